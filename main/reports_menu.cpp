#include "main/reports_menu.h"

#include <array>

#include "common/tax_year.h"

namespace pay91 {

namespace {

struct ReportItem {
  std::string_view text;
  int row, col;
};

constexpr std::array<ReportItem, 5> kItems = {{
    {" Print check register ", 11, 26},
    {" Print individual pay record ", 12, 26},
    {" Print workers' comp report ", 13, 26},
    {" Print ytd earnings register ", 14, 26},
    {" RETURN TO THE MAIN MENU ", 23, 28},
}};

// The message row of the period selection's date checks.
constexpr int kPeriodMessageRow = 23;

void show_item(Program& p, int item) {
  const ReportItem& it = kItems[static_cast<std::size_t>(item - 1)];
  p.screen.locate(it.row, it.col);
  p.screen.print(it.text);
}

void highlight_item(Program& p, int item) {
  p.highlight();
  show_item(p, item);
  p.screen.locate(kItems[static_cast<std::size_t>(item - 1)].row, kItems[static_cast<std::size_t>(item - 1)].col);
  p.screen.show_cursor(true);
}

// Returns the chosen item.
int choose_report(Program& p) {
  Screen& s = p.screen;
  s.cls();
  p.title_box("┌────────────────────────────┐", "│ MISCELLANEOUS REPORTS MENU │", "└────────────────────────────┘");
  p.normal();
  for (int i = 1; i <= 5; ++i) show_item(p, i);
  int current = 1;
  highlight_item(p, current);
  for (;;) {
    KeyRead k = read_key(s);
    if (k.key_class == 0) {
      s.beep();
      continue;
    }
    p.normal();
    show_item(p, current);
    if (k.key_class == 1) current = current == 5 ? 1 : current + 1;
    if (k.key_class == 2) current = current == 1 ? 5 : current - 1;
    if (k.key_class == 3) {
      s.show_cursor(false);
      return current;
    }
    highlight_item(p, current);
  }
}

// "MM-DD-YY" of three date fields.
std::string short_date(const Form& f, int first) {
  return f.value(first) + "-" + f.value(first + 1) + "-" + f.value(first + 2).substr(2, 2);
}

// True when the operator asked for a period (then the hand-over follows);
// false after F4.
bool select_period(Program& p) {
  Screen& s = p.screen;
  s.cls();
  p.title_box("┌───────────────────────────┐", "│     PERIOD SELECTION      │", "└───────────────────────────┘");
  p.centre_text(25, "F7: Process Data  F4: Abandon Entry");
  p.normal();
  s.locate(11, 5);
  s.print("ENTER PERIOD BEGINNING DATE:");
  s.locate(12, 5);
  s.print("   ENTER PERIOD ENDING DATE:");
  s.locate(13, 5);
  s.print("            EMPLOYEE NUMBER:        (ENTER 0000 TO PRINT ALL)");
  Form form = period_selection_form();
  p.editor.show_fields(form);
  for (int row : {11, 12})
    for (int col : {37, 40}) {
      s.locate(row, col);
      s.print("-");
    }
  for (;;) {
    if (p.editor.edit(form) == EditResult::abandon) return false;
    if (!p.editor.check_dates(form)) break;
  }
  p.shared.check_date = short_date(form, 1);
  p.shared.period_end_date = short_date(form, 4);
  p.shared.report_employee_number = form.value(7);
  return true;
}

}  // namespace

Form period_selection_form() {
  Form form;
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

void misc_reports_menu(Program& p) {
  for (;;) {
    int item = choose_report(p);
    if (item == 5) {
      p.shared.function_code = 0;
      return;
    }
    if (item == 4) {
      p.shared.function_code = 3;
      hand_over(quarter_reports_file(p.shared));
    }
    p.shared.function_code = item + 3;
    if (select_period(p)) hand_over(lists_file(p.shared));
  }
}

}  // namespace pay91
