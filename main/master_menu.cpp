/*
 * Draws the master menu, waits for a choice and sends it on its way. run_master_menu first serves
 * a start-up request, then builds a new MasterMenu for each round and passes the chosen number to
 * run_menu_item. Items that belong to another program store a request in the shared block and hand
 * over without returning; the others run through run_main_program_function and come back to the
 * loop. While no key is pressed, the menu keeps the clock and the scrolling help line moving.
 */
#include "main/master_menu.h"

#include <vector>

#include "common/light_bar.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "main/menu_actions.h"
#include "platform/drives.h"
#include "platform/utf8.h"

namespace pay91 {

namespace {

// The number of an item must be its position counted from 1, because group_of looks it up at item
// - 1. The items of a group stand together, and kFirstItem repeats where each group begins, so
// inserting an item changes both tables and the switches on item numbers.
constexpr std::array<MenuItem, 22> kItems = {{
    {1, " Add a new employee ", 7, 10, 1},
    {2, " Modify an existing employee ", 8, 10, 1},
    {3, " Pre-pay or termination ", 11, 10, 2},
    {4, " Enter payroll data ", 12, 10, 2},
    {5, " Modify payroll data ", 13, 10, 2},
    {6, " Display payroll data ", 14, 10, 2},
    {7, " Delete a payroll entry ", 15, 10, 2},
    {8, " Run the payroll ", 18, 10, 3},
    {9, " Time card labels ", 19, 10, 3},
    {10, " Print quarter end reports ", 20, 10, 3},
    {11, " Print year end reports ", 21, 10, 3},
    {12, " System shutdown ", 7, 54, 4},
    {13, " Backup files ", 8, 54, 4},
    {14, " Void a check ", 9, 54, 4},
    {15, " Compute gross from net ", 10, 54, 4},
    {16, " Display last nets ", 11, 54, 4},
    {17, " Misc reports menu ", 14, 54, 5},
    {18, " Print anniversary list ", 15, 54, 5},
    {19, " Print birthday list ", 16, 54, 5},
    {20, " Print employee list ", 17, 54, 5},
    {21, " Update company info ", 20, 54, 6},
    {22, " Update system config ", 21, 54, 6},
}};

// The items another program's request goes straight to.
constexpr int kModifyPayrollDataItem = 5;
constexpr int kReportsMenuItem = 17;

struct GroupHeading {
  std::string_view text;
  int row, col;
};

constexpr std::array<GroupHeading, 6> kHeadings = {{
    {"PERSONNEL MAINTENANCE:", 6, 6},
    {"PAYROLL MAINTENANCE:", 10, 6},
    {"PAYROLL PROCESSING:", 17, 6},
    {"SYSTEM UTILITIES:", 6, 50},
    {"OPTIONAL REPORTS:", 13, 50},
    {"CONFIGURATION ROUTINES:", 19, 50},
}};

// Groups in the order of the left and right arrows, with their first items.
constexpr std::array<int, 6> kGroupOrder = {1, 4, 2, 5, 3, 6};
// Groups count from 1, so element 0 is a filler that is not looked up.
constexpr std::array<int, 7> kFirstItem = {0, 1, 3, 8, 12, 17, 21};  // by group

// Counts characters, not bytes: each arrow in the help line takes three bytes in UTF-8, while the
// scroll position moves by whole characters.
int help_length() { return static_cast<int>(decode_utf8(help_line()).size()); }

int group_of(int item) { return kItems[static_cast<std::size_t>(item - 1)].group; }

// Gives the place of a group in kGroupOrder, counted from 0; group 4 is at place 1. The final 0 is
// a fallback for a group not in the table.
int group_position(int group) {
  for (std::size_t i = 0; i < kGroupOrder.size(); ++i)
    if (kGroupOrder[i] == group) return static_cast<int>(i);
  return 0;
}

std::vector<BarItem> bar_items() {
  std::vector<BarItem> items;
  for (const MenuItem& m : kItems) items.push_back({m.text, m.row, m.col});
  return items;
}

// Serves one showing of the menu. The bar and the help position live here, so a new object starts
// with item 1 highlighted and the help line at its beginning.
class MasterMenu {
 public:
  explicit MasterMenu(Program& program) : p_(program), s_(program.screen), bar_(program, bar_items()) {}

  // Shows the menu and waits for a choice; returns the item to run.
  int choose() {
    draw();
    double last = seconds_now();
    for (;;) {
      // The wait is limited so that the loop gets round to the clock even when no key comes.
      auto key = s_.poll_key(50);
      if (!key) {
        double now = seconds_now();
        // The seconds of the day fall back to zero at midnight. Without the second test, the
        // difference would stay negative and the display would stand still for almost a day.
        if (now - last >= 0.2 || now < last) {
          tick();
          last = now;
        }
        continue;
      }
      // Shortcuts come first and run at once, without moving the bar. Items count from 1, so 0 can
      // mean that the key is no shortcut.
      if (int item = control_key_item(key->first)) return item;
      // An extended key that is not an arrow also ends up here: item_after returns the current
      // item, and the key passes without a beep.
      if (key->is_extended() || key->is_char(' ')) {
        bar_.move_to(item_after(*key));
        continue;
      }
      if (key->is_char(keycode::kReturn)) return bar_.current();
      s_.beep();
    }
  }

 private:
  double seconds_now() const { return seconds_of_day(p_.clock.now()); }

  void draw() {
    p_.clear_screen(p_.colours.heading);
    s_.show_cursor(false);
    p_.title_box("MASTER MENU", 26);
    p_.normal();
    p_.centre_text(4, "California - Version 1.05 " + std::string(tax_year));
    bar_.show_items();
    p_.heading();
    for (const auto& h : kHeadings) {
      s_.locate(h.row, h.col);
      s_.print(h.text);
    }
    bar_.highlight(1);
    help_position_ = 1;
    p_.show_notes(22);
  }

  // The item the bar goes to for a key that moves it; any other key
  // leaves it where it is.
  int item_after(Key key) const {
    int current = bar_.current();
    if (key.is_scan(scan::kDown) || key.is_char(' ')) return next_menu_item(current);
    if (key.is_scan(scan::kUp)) return previous_menu_item(current);
    if (key.is_scan(scan::kRight)) return next_group_item(current);
    if (key.is_scan(scan::kLeft)) return previous_group_item(current);
    return current;
  }

  void tick() {
    // The cursor position is saved here and restored at the end, since the clock and the help line
    // are printed elsewhere on the screen.
    int row = s_.row(), col = s_.col();
    p_.heading();
    DateTime now = p_.clock.now();
    s_.locate(1, 69);
    s_.print(clock_date_text(now));
    s_.locate(2, 71);
    s_.print(clock_time_text(now));
    // The step comes before the printing, so the first window shown starts at character 2.
    ++help_position_;
    s_.locate(24, 1);
    s_.print(help_window(help_position_));
    // Going back to 1 after the last character keeps the position within the range help_window
    // accepts.
    if (help_position_ == help_length()) help_position_ = 1;
    s_.locate(row, col);
  }

  Program& p_;
  Screen& s_;
  LightBar bar_;
  int help_position_ = 1;
};

[[noreturn]] void terminated_employees_question(Program& program) {
  program.clear_screen(program.colours.normal);
  program.centre_text(12, "INCLUDE TERMINATED EMPLOYEES (Y/N)? ");
  Key key = program.answer_at_block();
  // Any key other than Y or y counts as no.
  bool with_terminated = key.is_char('Y') || key.is_char('y');
  // The answer travels to the lists program in error_program. Both fields must be set before
  // hand_over, which does not return.
  program.shared.error_program = with_terminated ? request::lists::kWithTerminated : request::lists::kWithoutTerminated;
  program.shared.function_code = request::lists::kEmployeeList;
  hand_over(lists_file(program.shared));
}

[[noreturn]] void system_shutdown(Program& program) {
  std::string path = program.shared.program_path;
  // Turns "C:\PAY\" into "C:\PAY" but leaves "C:\" alone, because "C:" without the backslash means
  // the current directory of that drive, not its root.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  change_directory(path);
  program.clear_screen(program.colours.normal);
  end_program(0);
}

[[noreturn]] void hand_over_with(Program& program, int code, const std::string& file) {
  program.shared.function_code = code;
  hand_over(file);
}

}  // namespace

const std::array<MenuItem, 22>& master_menu_items() { return kItems; }

std::string help_line() {
  return "To move lightbar, use → ↑ ↓ ← keys or space bar.  Press <RETURN> to select desired option.  ";
}

int next_menu_item(int item) { return next_bar_item(item, static_cast<int>(kItems.size())); }
int previous_menu_item(int item) { return previous_bar_item(item, static_cast<int>(kItems.size())); }

int next_group_item(int item) {
  int pos = group_position(group_of(item));
  // The remainder wraps round at the end. From item 9, in group 3 at place 4, the bar goes to
  // group 6 and so to item 21.
  return kFirstItem[static_cast<std::size_t>(kGroupOrder[static_cast<std::size_t>((pos + 1) % 6)])];
}

int previous_group_item(int item) {
  int pos = group_position(group_of(item));
  // Adding 5 steps back by one without a negative remainder. From item 9 the bar goes to group 5,
  // item 17; from item 1 it wraps to group 6, item 21.
  return kFirstItem[static_cast<std::size_t>(kGroupOrder[static_cast<std::size_t>((pos + 5) % 6)])];
}

int control_key_item(int code) {
  // A control key arrives as the place of its letter in the alphabet, so Ctrl-D is 4.
  switch (code) {
    case 4: return 6;    // Ctrl-D
    case 5: return 4;    // Ctrl-E
    case 7: return 15;   // Ctrl-G
    case 14: return 16;  // Ctrl-N
    case 18: return 8;   // Ctrl-R
    case 19: return 12;  // Ctrl-S
    case 22: return 14;  // Ctrl-V
    default: return 0;
  }
}

std::string clock_date_text(const DateTime& now) { return date_text(now); }

// At 13:05:07 the text is " 1:05 PM", and a second later the colon is a blank. Padding the hour to
// two places keeps the width the same, so each time overwrites the last.
std::string clock_time_text(const DateTime& now) {
  int h = now.hour;
  std::string suffix = " AM";
  if (h > 12) {
    h -= 12;
    suffix = " PM";
  } else if (h == 12) {
    suffix = " PM";
  }
  std::string hour = right_justify(std::to_string(h), 2);
  std::string minutes = (now.minute < 10 ? "0" : "") + std::to_string(now.minute);
  return hour + (now.second % 2 == 1 ? ":" : " ") + minutes + suffix;
}

// The position must lie between 1 and the length of the line; outside that range substr would
// throw.
std::string help_window(int p) {
  std::u32string line = decode_utf8(help_line());
  int length = static_cast<int>(line.size());
  std::u32string window;
  if (p + 79 <= length) {
    window = line.substr(static_cast<std::size_t>(p - 1), 80);
  } else {
    // The end of the line is joined to its beginning. With 92 characters and p = 90, three
    // characters remain and q = 77 more come from the front, 80 in all, of which 79 are returned.
    int q = p + 79 - length;
    window = line.substr(static_cast<std::size_t>(p - 1)) + line.substr(0, static_cast<std::size_t>(q));
  }
  return encode_utf8(window.substr(0, 79));
}

void run_menu_item(Program& program, int item) {
  const SharedBlock& s = program.shared;
  // The cases need no break, because hand_over_with, system_shutdown and the question about
  // terminated employees never return. A case that can return would fall into the next one.
  switch (item) {
    case 6: hand_over_with(program, request::review::kPayrollData, review_file(s));
    case 9: hand_over_with(program, request::review::kTimeCardLabels, review_file(s));
    case 10: hand_over_with(program, request::quarter::kQuarterEnd, quarter_reports_file(s));
    case 11: hand_over_with(program, request::quarter::kYearEnd, quarter_reports_file(s));
    case 12: system_shutdown(program);
    case 14: hand_over_with(program, request::review::kVoidCheck, review_file(s));
    case 16: hand_over_with(program, request::review::kLastNets, review_file(s));
    case 18: hand_over_with(program, request::lists::kAnniversaryList, lists_file(s));
    case 19: hand_over_with(program, request::lists::kBirthdayList, lists_file(s));
    case 20: terminated_employees_question(program);
    case 21: hand_over_with(program, request::setup::kCompanyInformation, setup_file(s));
    case 22: hand_over_with(program, request::setup::kUpdateConfiguration, setup_file(s));
    default: run_main_program_function(program, item);
  }
}

void run_master_menu(Program& program) {
  const int code = static_cast<int>(program.shared.function_code);
  if (code == request::main_program::kModifyPayrollData || code == request::main_program::kReportsMenu) {
    // The request is used up before the function runs, so the shared block no longer holds it when
    // the operator gets back to the menu.
    program.shared.function_code = request::main_program::kMasterMenu;
    run_main_program_function(program, code == request::main_program::kModifyPayrollData ? kModifyPayrollDataItem
                                                                                           : kReportsMenuItem);
  }
  for (;;) {
    MasterMenu menu(program);
    run_menu_item(program, menu.choose());
  }
}

}  // namespace pay91
