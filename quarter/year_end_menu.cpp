/*
 * Runs the year-end print menu: it draws the bar, prints the chosen report and draws the bar again
 * until the return item is picked. The bar's item number is handed on unchanged, so the order of
 * the items must agree with print_year_end_report.
 */
#include <array>
#include <optional>

#include "common/light_bar.h"
#include "platform/printer.h"
#include "quarter/quarter_reports.h"

namespace pay91 {

namespace {

constexpr std::array<BarItem, 6> kYearEndItems = {{
    {" Print W-2's  (On W-2 forms) ", 11, 26},
    {" Print 1099's (On 1099 forms) ", 12, 26},
    {" Print W-3    (On plain paper) ", 13, 26},
    {" Print DE-43  (On plain paper) ", 14, 26},
    {" Print 940    (On plain paper) ", 15, 26},
    {" RETURN TO THE MAIN MENU ", 23, 29},
}};
constexpr int kReturnItem = 6;

int choose_year_end_item(Program& program) {
  program.clear_screen(program.colours.normal);
  program.title_box("PRINT YEAR END REPORTS", kMenuTitleWidth);
  program.normal();
  return LightBar(program, kYearEndItems, LightBar::Cursor::on_bar).choose();
}

}  // namespace

void year_end_menu(Program& program) {
  std::optional<EmployeeRecords> employees;
  for (int item = choose_year_end_item(program); item != kReturnItem; item = choose_year_end_item(program)) {
    // Loaded at the first print and kept, so later prints of this visit use the same records.
    if (!employees) employees = counted_employees(program.books().files());
    try {
      print_year_end_report(program, item, *employees);
    } catch (const PrintAbandoned&) {
      // Given up at the off-line message: the menu again.
    }
  }
}

}  // namespace pay91
