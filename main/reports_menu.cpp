/*
 * Runs a menu loop that turns the chosen item into a function code in the shared block and hands
 * over to the program that prints the report. Three of the reports first pass through a period
 * form, whose dates and employee number also travel in the shared block. The loop ends when the
 * operator picks the return item, and abandoning the form shows the menu again.
 */
#include "main/reports_menu.h"

#include <array>

#include "common/light_bar.h"
#include "common/tax_year.h"

namespace pay91 {

namespace {

// The items of the menu and what they print.
constexpr int kCheckRegisterItem = 1;
constexpr int kYearToDateRegisterItem = 4;
constexpr int kReturnItem = 5;

// The order is tied to the item constants above and to kPeriodReports below; moving a line here
// means changing those too.
constexpr std::array<BarItem, 5> kItems = {{
    {" Print check register ", 11, 26},
    {" Print individual pay record ", 12, 26},
    {" Print workers' comp report ", 13, 26},
    {" Print ytd earnings register ", 14, 26},
    {" RETURN TO THE MAIN MENU ", 23, 28},
}};

// The period registers of items 1 to 3, in the order of the items.
constexpr std::array<int, 3> kPeriodReports = {request::lists::kCheckRegister, request::lists::kIndividualPayRecord,
                                               request::lists::kWorkersCompensation};

// The message row of the period selection's date checks.
constexpr int kPeriodMessageRow = 23;

// Returns the chosen item.
int choose_report(Program& program) {
  program.clear_screen(program.colours.normal);
  program.title_box("MISCELLANEOUS REPORTS MENU", 28);
  program.show_notes(17);
  return LightBar(program, kItems, LightBar::Cursor::on_bar).choose();
}

// "MM-DD-YY" of three date fields.
std::string short_date(const Form& f, int first) {
  // Keeps the last two digits of a four-digit year: "01", "31" and "1991" give "01-31-91".
  return f.value(first) + "-" + f.value(first + 1) + "-" + f.value(first + 2).substr(2, 2);
}

// True when the operator asked for a period (then the hand-over follows);
// false after F4.
bool select_period(Program& program) {
  Screen& s = program.screen;
  program.clear_screen(program.colours.normal);
  program.title_box("PERIOD SELECTION", 27);
  program.legend(legend::kProcessOrAbandon);
  program.normal();
  s.locate(11, 5);
  s.print("ENTER PERIOD BEGINNING DATE:");
  s.locate(12, 5);
  s.print("   ENTER PERIOD ENDING DATE:");
  s.locate(13, 5);
  s.print("            EMPLOYEE NUMBER:        (ENTER 0000 TO PRINT ALL)");
  Form form = period_selection_form();
  program.editor.show_fields(form);
  for (int row : {11, 12})
    for (int col : {37, 40}) {
      // Columns 37 and 40 are the gaps between the two-character fields at 35 and 38 and the year
      // at 41.
      s.locate(row, col);
      s.print("-");
    }
  // The shared block is written only after this point, so F4 leaves its dates and employee number
  // as they were.
  if (edit_until_valid(program.editor, form, date_error) == EditResult::abandon) return false;
  // The check date field carries the beginning of the period to the report.
  program.shared.check_date = short_date(form, 1);
  program.shared.period_end_date = short_date(form, 4);
  program.shared.report_employee_number = form.value(7);
  return true;
}

}  // namespace

Form period_selection_form() {
  Form form;
  // value() counts these from 1: 1 to 3 are the beginning date, 4 to 6 the ending date and 7 the
  // employee number.
  form.fields = {make_field(11, 35, 2, FieldKind::month), make_field(11, 38, 2, FieldKind::day),
                 make_field(11, 41, 4, FieldKind::year),  make_field(12, 35, 2, FieldKind::month),
                 make_field(12, 38, 2, FieldKind::day),   make_field(12, 41, 4, FieldKind::year),
                 make_field(13, 35, 4, FieldKind::zero_filled)};
  form.value(1) = "01";
  form.value(2) = "01";
  form.value(3) = std::string(tax_year);
  form.value(4) = "12";
  form.value(5) = "31";
  form.value(6) = std::string(tax_year);
  form.value(7) = "0000";
  form.message_row = kPeriodMessageRow;
  return form;
}

void misc_reports_menu(Program& program) {
  for (;;) {
    int item = choose_report(program);
    if (item == kReturnItem) {
      program.shared.function_code = request::main_program::kMasterMenu;
      return;
    }
    if (item == kYearToDateRegisterItem) {
      program.shared.function_code = request::quarter::kYearToDateRegister;
      // The code relies on hand_over not returning: item 4 would otherwise reach index 3 of a
      // three-element array below.
      hand_over(quarter_reports_file(program.shared));
    }
    // Item 2 gives index 1, the individual pay record. After F4 the code stays set until the next
    // choice replaces it.
    program.shared.function_code = kPeriodReports[static_cast<std::size_t>(item - kCheckRegisterItem)];
    if (select_period(program)) hand_over(lists_file(program.shared));
  }
}

}  // namespace pay91
