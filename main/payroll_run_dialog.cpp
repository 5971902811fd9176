// "Run the payroll": the check date, the period ending date and the first
// check number of the run, checked and handed over to the payroll run.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "main/payroll_entry_screens.h"
#include "tax/check_printing.h"

namespace pay91 {

namespace {

constexpr int kMessageRow = 4;
constexpr double kLastCheckNumber = 99999;

// The fields of the dialog, in the order the cursor visits them.
namespace run_field {
inline constexpr int kCheckMonth = 1;
inline constexpr int kCheckDay = 2;
inline constexpr int kCheckYear = 3;
inline constexpr int kPeriodMonth = 4;
inline constexpr int kPeriodDay = 5;
inline constexpr int kPeriodYear = 6;
inline constexpr int kStartingCheck = 7;
}  // namespace run_field

constexpr std::array<std::string_view, 3> kLabels = {
    "        Enter check date:    -  -",
    "      Period ending date:    -  -",
    "        Starting check #:        ",
};

void draw_run_dialog(Program& program) {
  program.screen.show_cursor(false);
  program.clear_screen(program.colours.heading);
  program.title_box("PROCESS PAYROLL DATA", 26);
  program.legend(legend::kProcessOrAbandon);
  program.normal();
  int row = 10;
  for (std::string_view label : kLabels) {
    program.screen.locate(row++, 1);
    program.screen.print(label);
  }
}

FormField preset(int row, int col, int width, FieldKind kind, const std::string& value) {
  FormField field = make_field(row, col, width, kind);
  field.value = right_justify(value, static_cast<std::size_t>(width));
  return field;
}

// The check after the last one printed; none after 99999, the last with
// five digits (the operator types the first check).
std::string next_check_text(long last_check_number) {
  const double next = static_cast<double>(last_check_number) + 1;
  return next > kLastCheckNumber ? std::string() : five_digit_check_number(next);
}

// Both dates default to today's month and day in the tax year; the first
// check follows the last one printed.
Form run_form(const DateTime& today, long last_check_number) {
  std::string month = zero_pad(today.month, 2), day = zero_pad(today.day, 2), year(tax_year);
  Form form;
  for (int row : {10, 11}) {
    form.fields.push_back(preset(row, 28, 2, FieldKind::month, month));
    form.fields.push_back(preset(row, 31, 2, FieldKind::day, day));
    form.fields.push_back(preset(row, 34, 4, FieldKind::year, year));
  }
  form.fields.push_back(preset(12, 28, 5, FieldKind::integer, next_check_text(last_check_number)));
  form.message_row = kMessageRow;
  form.go_to(run_field::kCheckMonth);
  return form;
}

bool is_whole(double value) { return value == std::floor(value); }

// What the date check of the editor passes over but a run cannot take: a
// blank month, and parts that are no whole numbers (a day of -3 or 1.5).
std::optional<FieldError> unusable_date_part(const Form& form, int month_field) {
  double month = text_value(form.value(month_field));
  double day = text_value(form.value(month_field + 1));
  double year = text_value(form.value(month_field + 2));
  if (is_blank(form.value(month_field)) || !is_whole(month))
    return FieldError{"INVALID MONTH - ENTER AGAIN", month_field};
  if (day < 1 || !is_whole(day)) return FieldError{"INVALID DAY - ENTER AGAIN", month_field + 1};
  if (!is_whole(year)) return FieldError{"INVALID YEAR - ENTER AGAIN", month_field + 2};
  return std::nullopt;
}

// The checks after F7, in their order: the first failure.
std::optional<FieldError> run_error(Program& program, const Form& form) {
  if (std::optional<FieldError> error = date_error(form)) return error;
  for (int month_field : {run_field::kCheckMonth, run_field::kPeriodMonth})
    if (std::optional<FieldError> error = unusable_date_part(form, month_field)) return error;
  if (text_value(form.value(run_field::kCheckYear)) != text_value(tax_year))
    return FieldError{"CHECK YEAR MUST BE " + std::string(tax_year), run_field::kCheckYear};
  double first_check = text_value(form.value(run_field::kStartingCheck));
  if (first_check < 1) return FieldError{"CHECK NUMBER MUST BE POSITIVE", run_field::kStartingCheck};
  // Every regular entry gets a check, numbered on from the first; a check
  // number has five digits.
  const CompanyReader& files = program.books().files();
  long checks = std::max(1L, files.counters().pay_entries());
  double last_check = first_check + static_cast<double>(checks) - 1;
  if (last_check > kLastCheckNumber)
    return FieldError{"THE LAST CHECK WOULD BE " + number_text(last_check).substr(1) + ", PAST 99999",
                      run_field::kStartingCheck};
  if (std::optional<double> used = files.first_recorded_check_number(first_check, checks))
    return FieldError{"CHECK NUMBER " + five_digit_check_number(*used) + " HAS ALREADY BEEN USED",
                      run_field::kStartingCheck};
  return std::nullopt;
}

// MM-DD-YYYY from the three fields of a date.
std::string date_of(const Form& form, int month_field) {
  auto part = [&](int field, int width) { return zero_pad(text_value(form.value(field)), width); };
  return part(month_field, 2) + "-" + part(month_field + 1, 2) + "-" + part(month_field + 2, 4);
}

// The check date of the last posted payroll, MM-DD-YYYY: the latest pay
// date the liability record holds (the runs write it as they post), none
// before the year's first run.
std::optional<std::string> last_payroll_date(const CompanyReader& files) {
  if (!files.exists(CompanyFile::tax_liability)) return std::nullopt;
  const TaxLiability liability = files.tax_liability();
  std::string latest;
  for (int quarter = 1; quarter <= TaxLiability::kQuarters; ++quarter)
    for (int week = 1; week <= TaxLiability::kWeeks; ++week) {
      const std::string& date = liability.week_pay_date(week, quarter);
      if (date.size() == 5 && date[2] == '-' && date > latest) latest = date;
    }
  if (latest.empty()) return std::nullopt;
  return latest + "-" + std::string(tax_year);
}

constexpr int kEarlierDateRow = 14;

// A check date before the last posted payroll's posts this run into a
// month or quarter that may be filed already: the operator says whether
// that is meant (Y) or goes back to the check date.
bool check_date_confirmed(Program& program, Form& form) {
  std::optional<std::string> last = last_payroll_date(program.books().files());
  std::string date = date_of(form, run_field::kCheckMonth);
  if (!last || date.substr(0, 5) >= last->substr(0, 5)) return true;
  program.normal();
  program.centre_text(kEarlierDateRow, "CHECK DATE " + date + " IS BEFORE THE LAST PAYROLL'S (" + *last + ")");
  program.centre_text(kEarlierDateRow + 1, "RUN THE PAYROLL WITH THIS CHECK DATE (Y/N)? ");
  Key key = program.answer_at_block();
  for (int row : {kEarlierDateRow, kEarlierDateRow + 1}) {
    program.screen.locate(row, 1);
    program.screen.print(std::string(80, ' '));
  }
  if (key.is_char('Y') || key.is_char('y')) return true;
  form.go_to(run_field::kCheckMonth);
  return false;
}

}  // namespace

void run_the_payroll(Program& program) {
  long last_check = program.books().files().counters().last_check_number();
  program.shared.next_check_number = five_digit_check_number(static_cast<double>(last_check));
  draw_run_dialog(program);
  Form form = run_form(program.clock.now(), last_check);
  program.editor.show_fields(form);
  auto check = [&](const Form& f) { return run_error(program, f); };
  do {
    if (edit_until_valid(program.editor, form, check) == EditResult::abandon) return;
  } while (!check_date_confirmed(program, form));
  SharedBlock& shared = program.shared;
  shared.check_date = date_of(form, run_field::kCheckMonth);
  shared.period_end_date = date_of(form, run_field::kPeriodMonth);
  shared.next_check_number = five_digit_check_number(text_value(form.value(run_field::kStartingCheck)));
  hand_over(payroll_run_file(shared));
}

}  // namespace pay91
