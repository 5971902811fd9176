#include <array>
#include <string_view>

#include "common/editor.h"
#include "platform/printer.h"
#include "quarter/quarter_reports.h"

namespace pay91 {

namespace {

struct MenuItem {
  std::string_view text;
  int row, col;
};

constexpr std::array<MenuItem, 6> kYearEndItems = {{
    {" Print W-2's  (On W-2 forms) ", 11, 26},
    {" Print 1099's (On 1099 forms) ", 12, 26},
    {" Print W-3    (On plain paper) ", 13, 26},
    {" Print DE-43  (On plain paper) ", 14, 26},
    {" Print 940    (On plain paper) ", 15, 26},
    {" RETURN TO THE MAIN MENU ", 23, 29},
}};
constexpr int kReturnItem = 6;

void draw_menu(Program& program) {
  program.normal();
  program.screen.cls();
  program.title_box("┌───────────────────────────┐", "│  PRINT YEAR END REPORTS   │", "└───────────────────────────┘");
  program.normal();
  for (const MenuItem& item : kYearEndItems) {
    program.screen.locate(item.row, item.col);
    program.screen.print(item.text);
  }
}

void write_item(Program& program, int n, bool current) {
  const MenuItem& item = kYearEndItems[static_cast<std::size_t>(n - 1)];
  if (current)
    program.highlight();
  else
    program.normal();
  program.screen.locate(item.row, item.col);
  program.screen.print(item.text);
  program.normal();
  if (current) program.screen.locate(item.row, item.col);
}

// The light bar: space, Right or Down moves on, Left or Up back, around the
// ends; Return chooses; any other key beeps.
int choose_item(Program& program) {
  const int count = static_cast<int>(kYearEndItems.size());
  int current = 1;
  program.screen.show_cursor(true);
  write_item(program, current, true);
  for (;;) {
    KeyRead read = read_key(program.screen);
    if (read.key_class == 0) {
      program.screen.beep();
      continue;
    }
    write_item(program, current, false);
    if (read.key_class == 3) break;
    current = read.key_class == 1 ? (current == count ? 1 : current + 1) : (current == 1 ? count : current - 1);
    write_item(program, current, true);
  }
  program.screen.show_cursor(false);
  return current;
}

}  // namespace

void year_end_menu(Program& program) {
  for (;;) {
    draw_menu(program);
    int item = choose_item(program);
    if (item == kReturnItem) return;
    try {
      print_year_end_report(program, item);
    } catch (const PrintAbandoned&) {
      // Given up at the off-line message: the menu again.
    }
  }
}

}  // namespace pay91
