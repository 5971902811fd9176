#pragma once
// The master menu: 22 items in six groups chosen with a light bar, seven
// control-key shortcuts, the clock and the scrolling help line.
#include <array>
#include <string>
#include <string_view>

#include "common/program.h"

namespace pay91 {

struct MenuItem {
  int number;
  std::string_view text;
  int row, col, group;
};

const std::array<MenuItem, 22>& master_menu_items();

// The help line that scrolls on row 24 (92 characters).
std::string help_line();

// The item the light bar moves to.
int next_menu_item(int item);
int previous_menu_item(int item);
int next_group_item(int item);
int previous_group_item(int item);
// The item a control key runs at once, or 0.
int control_key_item(int key_code);

// The clock of rows 1 and 2 for a date and time: the date, and the hour,
// a colon on odd seconds (a blank on even ones), the minutes and AM/PM.
std::string clock_date_text(const DateTime& now);
std::string clock_time_text(const DateTime& now);
// The 79 characters of the help line shown for start position p (1-based).
std::string help_window(int p);

// Shows the master menu and runs what the operator chooses, then shows it
// again, until an item hands over or the system is shut down. Start-up
// requests: function_code 9 goes straight to "Modify payroll data", 10 to
// the miscellaneous reports menu.
void run_master_menu(Program& program);

// Runs one item of the menu (as Return on it would).
void run_menu_item(Program& program, int item);

}  // namespace pay91
