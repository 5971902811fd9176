/*
 * Fills employee, year-to-date, entry and check records through chained calls, each setter
 * returning its builder so that the next call works on the same record. Employee and entry fields
 * pass through a with method that picks the justification from the field's layout, while check
 * amounts are narrowed to single. There is no finishing call: the record can be taken at any point
 * of the chain.
 */
#include "tests/support/builders.h"

namespace pay91::testing {

namespace {

using F = EmployeeField;

// Yes/no fields count as text, so a "Y" is stored through set and not right-justified.
bool is_text(FieldKind kind) { return kind == FieldKind::text || kind == FieldKind::yes_no; }

}  // namespace

EmployeeBuilder::EmployeeBuilder(std::string_view number, std::string_view last, std::string_view first,
                                 std::string_view initial) {
  employee_.set(F::employee_number, number);
  employee_.set(F::last_name, last);
  employee_.set(F::first_name, first);
  employee_.set(F::middle_initial, initial);
}

EmployeeBuilder& EmployeeBuilder::with(EmployeeField field, std::string_view text) {
  // The employee number goes through set whatever its kind, so it has to be given in the form the
  // record should hold, such as "0012".
  if (is_text(layout_of(field).kind) || field == F::employee_number)
    employee_.set(field, text);
  else
    employee_.set_right(field, text);
  return *this;
}

EmployeeBuilder& EmployeeBuilder::hourly(std::string_view rate_1, std::string_view rate_2) {
  with(F::pay_rate_1, rate_1).with(F::pay_type_1, "H").with(F::pay_type_2, "H");
  // Without a second rate, pay rate 2 is left untouched, though pay type 2 has already become "H".
  if (!rate_2.empty()) with(F::pay_rate_2, rate_2);
  return *this;
}

EmployeeBuilder& EmployeeBuilder::status(std::string_view exemption_status, int exemptions) {
  return with(F::exemption_status, exemption_status).with(F::exemptions, std::to_string(exemptions));
}

EmployeeBuilder& EmployeeBuilder::withholding() { return with(F::withhold_fica, "Y").with(F::withhold_sdi, "Y"); }

EmployeeBuilder& EmployeeBuilder::address(std::string_view street, std::string_view city, std::string_view zip) {
  return with(F::address, street).with(F::city, city).with(F::state, "CA").with(F::zip, zip);
}

EmployeeBuilder hourly_employee(std::string_view number, std::string_view last, std::string_view first,
                                std::string_view initial) {
  EmployeeBuilder b(number, last, first, initial);
  // These are starting values: the builder is returned, so a test can chain another with to
  // replace one of them.
  b.hourly("10.00").status("S", 1).withholding().with(F::automatic_check, "N");
  return b;
}

YearToDateBuilder& YearToDateBuilder::with(YtdAmount amount, int period, double value) {
  ytd_.set_amount(amount, period, value);
  return *this;
}

YearToDateBuilder& YearToDateBuilder::in_quarter(int quarter, YtdAmount amount, double value) {
  // The year total receives this same value, not a sum over the quarters. After 100 in quarter 1
  // and then 50 in quarter 2 the total is 50, so a test with figures in several quarters sets
  // kYearTotal itself, last.
  return with(amount, quarter, value).with(amount, kYearTotal, value);
}

YearToDateBuilder& YearToDateBuilder::deduction(int k, int period, double value) {
  // Runs before the figure is stored, so the value given here is the last one written.
  ytd_.zero_blank_deductions();
  ytd_.set_deduction(k, period, value);
  return *this;
}

YearToDateBuilder& YearToDateBuilder::weeks(int quarter, int weeks) {
  ytd_.set_weeks_worked(quarter, weeks);
  return *this;
}

// The number is stored directly, without with, so no justification is applied to it here.
EntryBuilder::EntryBuilder(std::string_view employee_number) { entry_.employee_number = std::string(employee_number); }

EntryBuilder& EntryBuilder::with(EntryField field, std::string_view text) {
  if (is_text(entry_field_layout(field).kind))
    entry_.set(field, text);
  else
    entry_.set_right(field, text);
  return *this;
}

EntryBuilder& EntryBuilder::hours(std::string_view regular, std::string_view overtime, std::string_view double_time) {
  // An empty text means the field is not touched, while "0" is stored. hours("", "5") therefore
  // sets overtime alone.
  if (!regular.empty()) with(EntryField::regular_hours_1, regular);
  if (!overtime.empty()) with(EntryField::overtime_hours_1, overtime);
  if (!double_time.empty()) with(EntryField::double_time_hours_1, double_time);
  return *this;
}

CheckBuilder::CheckBuilder(std::string_view date, std::string_view employee_number, std::string_view check_number) {
  check_.date = std::string(date);
  check_.employee_number = std::string(employee_number);
  check_.check_number = std::string(check_number);
}

CheckBuilder& CheckBuilder::with(CheckFigure figure, double amount) {
  // Narrowing can change the value: 0.10 has no exact single, so an expected figure must be
  // narrowed the same way before it is compared for equality.
  check_.set_single(figure, static_cast<float>(amount));
  return *this;
}

CheckBuilder& CheckBuilder::paid(double gross, double net) {
  // Net is taken as given, not worked out from taxes or deductions. paid(500, 400) makes gross and
  // regular both 500; a check with overtime needs a later with for the regular figure.
  return with(CheckFigure::gross, gross).with(CheckFigure::regular, gross).with(CheckFigure::net, net);
}

CheckBuilder& CheckBuilder::taxes(double federal, double fica, double state, double sdi) {
  return with(CheckFigure::federal, federal).with(CheckFigure::fica, fica).with(CheckFigure::state, state).with(
      CheckFigure::sdi, sdi);
}

CheckBuilder& CheckBuilder::deductions(double d1, double d2, double d3, double d4) {
  return with(CheckFigure::deduction_1, d1)
      .with(CheckFigure::deduction_2, d2)
      .with(CheckFigure::deduction_3, d3)
      .with(CheckFigure::deduction_4, d4);
}

// The omitted arguments are stored too: hours(40) also sets overtime and double time to 0,
// replacing earlier values.
CheckBuilder& CheckBuilder::hours(int regular, int overtime, int double_time) {
  check_.regular_hours = regular;
  check_.overtime_hours = overtime;
  check_.double_time_hours = double_time;
  return *this;
}

CheckBuilder& CheckBuilder::workers_comp(std::string_view code) {
  check_.workers_comp_code = std::string(code);
  return *this;
}

CheckBuilder& CheckBuilder::department(std::string_view code) {
  check_.department = std::string(code);
  return *this;
}

CheckBuilder& CheckBuilder::voided() {
  // Only the mark changes; the amounts and hours already given stay in the record.
  check_.void_mark = 'Y';
  return *this;
}

}  // namespace pay91::testing
