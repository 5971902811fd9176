// The pay computation: earnings by pay type and frequency, overrides,
// balances, retirement plans, contractors, union dues, the payroll run's
// differences and the lasting changes saved to the employee record.
#include "tax/pay_computation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/binary.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "tests/support/employees.h"
#include "tests/support/temp_home.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;

// An hourly weekly employee at 10.00, single with one exemption, FICA and
// SDI withheld, no deductions.
Employee hourly_employee() {
  // The base record of the cases below: a field that a case does not name keeps the value it has
  // here.
  return testing::EmployeeBuilder("0012", "SMITH", "JOHN", "Q")
      .hourly("10.00")
      .status("S", 1)
      .with(F::pay_frequency, "W")
      .withholding();
}

// The names hold neither "401" nor "403", so no deduction counts as a retirement plan until a case
// renames it. The pay cycle equals the employee's own frequency, so a test that must tell the two
// apart has to change one of them.
CompanyRules company_rules() {
  CompanyRules rules;
  rules.company_pay_cycle = 'W';
  for (int k = 1; k <= 4; ++k)
    rules.deduction_names[static_cast<std::size_t>(k - 1)] = right_justify("DEDUCTION #" + std::to_string(k), 15);
  // The raise and termination dates that the tests below expect, 03, 15 and 1991, are the parts of
  // this date.
  rules.period_end_date = "03-15-1991";
  return rules;
}

// Sets an entry field as the entry screen leaves it: amounts and integers
// right-justified, texts left-justified.
void put(PayrollEntry& entry, E f, std::string_view text) { entry = testing::EntryBuilder(entry).with(f, text); }

// The same for the employee record: the builder starts from the record as it stands, so fields set
// earlier are kept.
void put(Employee& employee, F f, std::string_view text) { employee = testing::EmployeeBuilder(employee).with(f, text); }

// The figures a case looks at: a check's figures by their index, and what
// the computation finds besides.
enum class Found { union_amount, new_balance_3, new_balance_4 };
using Is = std::variant<CheckFigure, Found>;
using C = CheckFigure;

// Lets one list of expectations mix the two kinds of result: a CheckFigure indexes the check's
// figures, and a Found names a member that only PayComputation has.
double figure(const PayComputation& c, Is what) {
  if (const CheckFigure* f = std::get_if<CheckFigure>(&what)) return c[*f];
  switch (std::get<Found>(what)) {
    case Found::union_amount: return c.union_amount;
    case Found::new_balance_3: return c.new_balance_3;
    case Found::new_balance_4: return c.new_balance_4;
  }
  // Reached only by a value outside the enumerators; the switch returns for each of them.
  return 0;
}

std::string name_of(Is what) {
  if (const CheckFigure* f = std::get_if<CheckFigure>(&what)) return std::string(figure_name(*f));
  // The order must be that of the enumerators of Found, whose value is the index. A new enumerator
  // needs its name at the same place here, or the lookup reads past the end.
  constexpr const char* names[] = {"union amount", "new balance 3", "new balance 4"};
  return names[static_cast<int>(std::get<Found>(what))];
}

// One row of the table below, filled by position. The members from mode on have defaults, so a
// plain case stops after its expectations, but a case that sets a later member must write out
// those before it, as in "M::preview, {}, {}, true".
struct Case {
  std::string name;
  // Changes to hourly_employee(), not a whole record.
  std::vector<std::pair<F, std::string>> employee;
  std::vector<std::pair<E, std::string>> entry;
  // Only the figures listed here are checked; the others may have any value without failing the
  // case.
  std::vector<std::pair<Is, double>> expected;
  ComputationMode mode = ComputationMode::preview;
  // Keyed by the deduction's number, 1 to 4; the others keep their names from company_rules().
  std::vector<std::pair<int, std::string>> deduction_names = {};
  std::vector<std::pair<YtdAmount, double>> year_to_date = {};  // quarter 1 and the year alike
  // Checked for every case, so leaving it out asserts that the computation has nothing lasting to
  // save.
  bool changed = false;
};

// How the salaried cases get their rates: the salary is divided by the hours of its period, then
// paid at one and a half times or double. Weekly, 800 / 40 = 20.00, so 4 hours of overtime earn 4
// x 30 = 120 and 2 hours of double time 2 x 40 = 80. Bi-weekly, 800 / 80 = 10.00, and 8 hours of
// overtime earn 8 x 15 = 120. Annually, 52000 / 2080 = 25.00 gives 37.50 and 50.00 for an hour.
const std::vector<Case>& cases() {
  using M = ComputationMode;
  // Semi-monthly, 1000 + 17.309023 + 23.0786974 = 1040.3877204, and only this sum is rounded, to
  // 1040.39. Union dues enter twice: 40 hours x 1.25 = 50 raises the gross to 450 and comes off
  // again as deduction 4. The 10 hours in column 2 earn nothing, because that column's rate is the
  // union rate.
  static const std::vector<Case> all = {
      {"hourly with overtime and double time",
       {},
       {{E::regular_hours_1, "40.00"}, {E::overtime_hours_1, "5.00"}, {E::double_time_hours_1, "2.00"}},
       {{C::regular, 400}, {C::overtime, 75}, {C::double_time, 40}, {C::gross, 515}}},
      {"a weekly 500.00 withholds every tax",
       {{F::pay_rate_1, "12.50"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::gross, 500}, {C::federal, 70.82}, {C::state, 16.42}, {C::fica, 38.25}, {C::sdi, 5}, {C::net, 369.51}}},
      {"hours at both rates",
       {{F::pay_rate_2, "20.00"}},
       {{E::regular_hours_1, "10.00"}, {E::regular_hours_2, "5.00"}, {E::overtime_hours_2, "1.00"}},
       {{C::regular, 200}, {C::overtime, 30}, {C::gross, 230}}},
      {"salaried weekly: overtime over 40 hours",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "800.00"}},
       {{E::overtime_hours_1, "4.00"}, {E::double_time_hours_1, "2.00"}},
       {{C::regular, 800}, {C::overtime, 120}, {C::double_time, 80}, {C::gross, 1000}}},
      {"salaried bi-weekly: over 80 hours",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "800.00"}, {F::pay_frequency, "B"}},
       {{E::overtime_hours_1, "8.00"}, {E::double_time_hours_1, "4.00"}},
       {{C::regular, 800}, {C::overtime, 120}, {C::double_time, 80}}},
      {"salaried semi-monthly: unrounded until the gross",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "1000.00"}, {F::pay_frequency, "S"}},
       {{E::overtime_hours_1, "1.00"}, {E::double_time_hours_1, "1.00"}},
       {{C::overtime, 17.309023}, {C::double_time, 23.0786974}, {C::gross, 1040.39}}},
      {"salaried monthly",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "2000.00"}, {F::pay_frequency, "M"}},
       {{E::overtime_hours_1, "1.00"}, {E::double_time_hours_1, "1.00"}},
       {{C::overtime, 17.308025}, {C::double_time, 23.0773666}}},
      {"salaried annually: over 2080 hours",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "52000.00"}, {F::pay_frequency, "A"}},
       {{E::overtime_hours_1, "1.00"}, {E::double_time_hours_1, "1.00"}},
       {{C::overtime, 37.5}, {C::double_time, 50}}},
      {"the alternate frequency sets the overtime rate",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "800.00"}},
       {{E::alternate_frequency, "B"}, {E::overtime_hours_1, "8.00"}},
       {{C::overtime, 120}}},
      {"the company's cycle when the employee has no frequency",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "800.00"}, {F::pay_frequency, ""}},
       {{E::overtime_hours_1, "4.00"}},
       {{C::overtime, 120}}},
      {"a daily salary pays no overtime; its taxes use 260 days",
       {{F::pay_type_1, "S"}, {F::pay_rate_1, "100.00"}},
       {{E::alternate_frequency, "D"}, {E::overtime_hours_1, "2.00"}, {E::double_time_hours_1, "1.00"}},
       {{C::regular, 100}, {C::overtime, 0}, {C::double_time, 0}, {C::federal, 14.16}, {C::state, 3.28},
        {C::fica, 7.65}, {C::sdi, 1}, {C::net, 73.91}}},
      {"a pay type that is neither H nor S earns nothing",
       {{F::pay_type_1, "X"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::regular, 0}, {C::gross, 0}}},
      {"commission: 5 % of 2000",
       {{F::pay_rate_1, ""}},
       {{E::commission_percent, "5.00"}, {E::commission_base, "2000.00"}},
       {{C::commission, 100}, {C::gross, 100}}},
      {"a percentage without its amount pays nothing",
       {{F::pay_rate_1, ""}},
       {{E::commission_percent, "5.00"}},
       {{C::commission, 0}, {C::gross, 0}}},
      {"tips and meals raise the gross and are not paid out",
       {},
       {{E::regular_hours_1, "40.00"}, {E::tips, "50.00"}, {E::meals, "20.00"}, {E::federal_override, "0.00"},
        {E::fica_override, "0.00"}, {E::state_override, "0.00"}, {E::sdi_override, "0.00"}},
       {{C::gross, 470}, {C::tips, 50}, {C::meals, 20}, {C::net, 400}}},
      {"meals stay out of the FICA wages, tips stay in",
       {},
       {{E::regular_hours_1, "40.00"}, {E::tips, "100.00"}, {E::meals, "100.00"}},
       {{C::gross, 600}, {C::fica, 38.25}, {C::sdi, 6}}},
      {"a gross override cuts the regular earnings",
       {},
       {{E::regular_hours_1, "40.00"}, {E::gross_override, "300.00"}},
       {{C::gross, 300}, {C::regular, 300}}},
      {"deduction 3 runs out its balance",
       {{F::deduction_3, "50.00"}, {F::balance_3, "30.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::deduction_3, 30}, {Found::new_balance_3, 0}},
       M::preview, {}, {}, true},
      {"deduction 3 within its balance",
       {{F::deduction_3, "50.00"}, {F::balance_3, "80.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::deduction_3, 50}, {Found::new_balance_3, 30}},
       M::preview, {}, {}, true},
      {"a negative balance runs out from below",
       {{F::deduction_4, "-15.00"}, {F::balance_4, "-10.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::deduction_4, -10}, {Found::new_balance_4, 0}},
       M::preview, {}, {}, true},
      {"an override of 0.00 is a value, a blank one is computed",
       {{F::pay_rate_1, "12.50"}, {F::deduction_1, "25.00"}, {F::deduction_2, "10.00"}},
       {{E::regular_hours_1, "40.00"}, {E::federal_override, "0.00"}, {E::state_override, "0.00"},
        {E::deduction_1_override, "0.00"}},
       {{C::federal, 0}, {C::state, 0}, {C::fica, 38.25}, {C::deduction_1, 0}, {C::deduction_2, 10}}},
      {"entered overrides replace every computed amount",
       {{F::deduction_3, "7.00"}},
       {{E::regular_hours_1, "40.00"}, {E::gross_override, "450.00"}, {E::federal_override, "12.34"},
        {E::fica_override, "5.00"}, {E::state_override, "1.00"}, {E::sdi_override, "2.00"},
        {E::deduction_3_override, "3.00"}},
       {{C::gross, 450}, {C::federal, 12.34}, {C::fica, 5}, {C::state, 1}, {C::sdi, 2}, {C::deduction_3, 3},
        {C::net, 426.66}}},
      {"the employee's tax override and tax to add",
       {{F::pay_rate_1, "12.50"}, {F::federal_tax_to_add, "5.00"}, {F::state_tax_override, "20.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::federal, 75.82}, {C::state, 20}}},
      {"the entry's override wins over the employee's",
       {{F::pay_rate_1, "12.50"}, {F::federal_tax_override, "20.00"}},
       {{E::regular_hours_1, "40.00"}, {E::federal_override, "30.00"}},
       {{C::federal, 30}}},
      {"a 401 plan lowers the income-tax wages only",
       {{F::pay_rate_1, "12.50"}, {F::deduction_3, "100.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::federal, 50.19}, {C::state, 9.67}, {C::fica, 38.25}, {C::sdi, 5}, {C::net, 296.89}},
       M::preview, {{3, "      401K PLAN"}}},
      {"a 403 plan lowers every taxable wage",
       {{F::pay_rate_1, "12.50"}, {F::deduction_3, "100.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::gross, 500}, {C::federal, 50.19}, {C::state, 9.67}, {C::fica, 30.60}, {C::sdi, 4}, {C::net, 305.54}},
       M::preview, {{3, "      403B PLAN"}}},
      {"a 401 plan in deduction 4",
       {{F::pay_rate_1, "12.50"}, {F::deduction_4, "100.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::federal, 50.19}, {C::fica, 38.25}},
       M::preview, {{4, "      401K PLAN"}}},
      {"income-tax wages never fall below 0",
       {{F::pay_rate_1, "12.50"}, {F::deduction_3, "600.00"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::federal, 0}, {C::state, 0}, {C::fica, 38.25}},
       M::preview, {{3, "      401K PLAN"}}},
      {"a 1099 contractor pays no taxes, overrides or not, but has deductions",
       {{F::pay_rate_1, "12.50"}, {F::contractor_1099, "1"}, {F::deduction_1, "25.00"}},
       {{E::regular_hours_1, "40.00"}, {E::federal_override, "10.00"}, {E::fica_override, "5.00"},
        {E::state_override, "3.00"}, {E::sdi_override, "2.00"}},
       {{C::federal, 0}, {C::fica, 0}, {C::state, 0}, {C::sdi, 0}, {C::deduction_1, 25}, {C::net, 475}}},
      {"union dues: hours at the union rate, rate column 2 unused",
       {{F::pay_type_2, "U"}, {F::pay_rate_2, "1.25"}},
       {{E::regular_hours_1, "40.00"}, {E::regular_hours_2, "10.00"}},
       {{C::regular, 400}, {Found::union_amount, 50}, {C::gross, 450}, {C::deduction_4, 50}}},
      {"the preview ignores a union amount in field 27",
       {{F::pay_type_2, "U"}, {F::pay_rate_2, "1.25"}},
       {{E::regular_hours_1, "40.00"}, {E::deduction_4_override, "60.00"}},
       {{Found::union_amount, 50}, {C::gross, 450}, {C::deduction_4, 50}}},
      {"the run takes the union amount of field 27",
       {{F::pay_type_2, "U"}, {F::pay_rate_2, "1.25"}},
       {{E::regular_hours_1, "40.00"}, {E::deduction_4_override, "60.00"}},
       {{Found::union_amount, 60}, {C::gross, 460}, {C::deduction_4, 60}},
       M::payroll_run},
      {"the year's FICA is capped at its maximum",
       {{F::pay_rate_1, "12.50"}},
       {{E::regular_hours_1, "40.00"}},
       {{C::fica, 3.30}},
       M::preview, {}, {{YtdAmount::Gross, 53400}, {YtdAmount::Fica, 5120}}},
      {"a vacation check marks the employee changed",
       {},
       {{E::regular_hours_1, "40.00"}, {E::check_kind, "V"}},
       {{C::gross, 400}},
       M::preview, {}, {}, true},
      {"a permanent rate change pays at once",
       {},
       {{E::regular_hours_1, "40.00"}, {E::permanent_rate_1, "12.00"}},
       {{C::regular, 480}},
       M::preview, {}, {}, true},
      {"a temporary rate wins over a permanent one",
       {},
       {{E::regular_hours_1, "40.00"}, {E::temporary_rate_1, "15.00"}, {E::permanent_rate_1, "12.00"}},
       {{C::regular, 600}},
       M::preview, {}, {}, true},
  };
  return all;
}

TEST(ComputeEntry, Cases) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case, because compute_entry writes rates and balances into the one
    // it is given.
    Employee employee = hourly_employee();
    for (const auto& [f, text] : c.employee) put(employee, f, text);
    PayrollEntry entry;
    entry.employee_number = "0012";
    // A field no case names stays blank, which for an override means "compute it", while "0.00" is
    // an entered amount. With deductions of 25.00 and 10.00 and only the first overridden by
    // "0.00", the check takes 0 and 10.
    for (const auto& [f, text] : c.entry) put(entry, f, text);
    CompanyRules rules = company_rules();
    // The name alone turns a deduction into a plan. With 100.00 of a 500.00 gross in a 401 plan,
    // FICA stays at 7.65 % of 500 = 38.25. As a 403 plan it lowers those wages too: 7.65 % of 400
    // = 30.60, and SDI falls from 5 to 4.
    for (const auto& [k, name] : c.deduction_names) rules.deduction_names[static_cast<std::size_t>(k - 1)] = name;
    YearToDate ytd;
    for (const auto& [amount, value] : c.year_to_date) {
      ytd.set_amount(amount, 1, value);
      // The annual limits work from this total: with 5120 of FICA so far and a maximum of 5123.30,
      // only 3.30 of the period's 38.25 is left to withhold.
      ytd.set_amount(amount, kYearTotal, value);
    }

    PayComputation result = compute_entry(entry, employee, ytd, rules, c.mode);

    // The tolerance covers binary fractions only. It is far below a cent, so an overtime figure
    // rounded too early, 17.31 for 17.309023, fails.
    for (const auto& [what, value] : c.expected) EXPECT_NEAR(figure(result, what), value, 1e-9) << name_of(what);
    // A balance that moves counts as a lasting change, and so does a permanent rate even when a
    // temporary one wins. A deduction without a balance and a temporary rate alone do not.
    EXPECT_EQ(result.employee_changed, c.changed);
  }
}

TEST(ComputeEntry, FrequencyUsedIsTheEntrysThenTheEmployeesThenTheCompanys) {
  Employee employee = hourly_employee();
  PayrollEntry entry;
  CompanyRules rules = company_rules();
  // Differs from the employee's W, so that each answer below shows which source it came from.
  rules.company_pay_cycle = 'M';
  EXPECT_EQ(pay_frequency_used(entry, employee, rules), 'W');
  entry.set(E::alternate_frequency, "B");
  EXPECT_EQ(pay_frequency_used(entry, employee, rules), 'B');
  // Blanked again, so that with the employee's frequency blank as well only the company's cycle is
  // left.
  entry.set(E::alternate_frequency, "");
  employee.set(F::pay_frequency, "");
  EXPECT_EQ(pay_frequency_used(entry, employee, rules), 'M');
  // The result must report the frequency really used, even for an entry without hours.
  EXPECT_EQ(compute_entry(entry, employee, YearToDate{}, rules, ComputationMode::preview).pay_frequency, 'M');
}

TEST(ComputeEntry, AFrequencyTheTaxTablesDoNotKnowIsAnError) {
  Employee employee = hourly_employee();
  employee.set(F::pay_frequency, "");
  PayrollEntry entry;
  entry.set_right(E::regular_hours_1, "40.00");
  CompanyRules rules = company_rules();
  // All three sources are now blank, so a blank becomes the frequency used, and pay_periods has no
  // such letter in its table.
  rules.company_pay_cycle = ' ';
  try {
    (void)compute_entry(entry, employee, YearToDate{}, rules, ComputationMode::preview);
    // Without this line a computation that throws nothing would pass the test.
    FAIL() << "computed without a pay frequency";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kIllegalFunctionCall);
  }
}

// The employee in memory carries the rates used and, in the run, the
// check's workers' comp code; the preview leaves the code alone.
TEST(ComputeEntry, ChangesTheEmployeeInMemoryOnly) {
  PayrollEntry entry;
  put(entry, E::regular_hours_1, "40.00");
  // Rate 1 gets a temporary value and rate 2 a permanent one, so that one computation shows both
  // reaching the record in memory.
  put(entry, E::temporary_rate_1, "15.00");
  put(entry, E::permanent_rate_2, "22.50");
  put(entry, E::workers_comp_code, "8810");

  Employee preview = hourly_employee();
  preview.set(F::workers_comp_code, "0042");
  (void)compute_entry(entry, preview, YearToDate{}, company_rules(), ComputationMode::preview);
  EXPECT_EQ(preview.get(F::pay_rate_1), "  15.00");
  EXPECT_EQ(preview.get(F::pay_rate_2), "  22.50");
  // The date of the last raise comes from the permanent rate 2 alone, since rate 1 is only
  // temporary here. The three parts together are the period ending date without its dashes.
  EXPECT_EQ(
      std::string(preview.get(F::raise_month)).append(preview.get(F::raise_day)).append(preview.get(F::raise_year)),
      "03151991");
  EXPECT_EQ(preview.get(F::workers_comp_code), "0042");

  Employee run = hourly_employee();
  // The same starting code as in the preview, so that the mode alone accounts for the different
  // outcome.
  run.set(F::workers_comp_code, "0042");
  (void)compute_entry(entry, run, YearToDate{}, company_rules(), ComputationMode::payroll_run);
  EXPECT_EQ(run.get(F::workers_comp_code), "8810");
}

// A void entry as the run receives it: the hours are already negative, while the amounts are still
// those of the voided check and positive. They agree with each other: 400 + 75 + 40 of earnings,
// 10 of commission, 20 of tips and 5 of meals make the gross of 550. Deductions 2 to 4 stay blank
// because the check had none.
PayrollEntry void_entry() {
  PayrollEntry entry;
  entry.employee_number = "0012";
  entry.void_mark = '1';
  entry.department = "07";
  entry.reserved = "8810";
  put(entry, E::regular_hours_1, "-40");
  put(entry, E::overtime_hours_1, "-5");
  put(entry, E::double_time_hours_1, "-2");
  // Three blanks fill the seven-character field, so that the single takes its last four bytes,
  // where carried_earnings looks. These fields are set directly and not through put, because the
  // bytes are not text to be justified.
  entry.set(E::temporary_rate_1, "   " + mbf_bytes(400));
  entry.set(E::permanent_rate_1, "   " + mbf_bytes(75));
  entry.set(E::temporary_rate_2, "   " + mbf_bytes(40));
  // A percentage of 100 makes the commission equal to its base, so negating the base alone
  // reverses it.
  put(entry, E::commission_percent, "100.00");
  put(entry, E::commission_base, " 10");
  put(entry, E::tips, " 20");
  put(entry, E::meals, " 5");
  put(entry, E::workers_comp_code, "8810");
  put(entry, E::gross_override, " 550");
  put(entry, E::federal_override, " 70.82");
  put(entry, E::fica_override, " 42.08");
  put(entry, E::state_override, " 16.42");
  put(entry, E::sdi_override, " 5.5");
  put(entry, E::deduction_1_override, " 25");
  return entry;
}

TEST(VoidReversal, NegatesTheAmountsAndMakesEveryOverrideCount) {
  PayrollEntry reversal = reversal_of(void_entry());
  // Each negated text is right-justified to the width of its own field: eight characters here, six
  // for the SDI override.
  EXPECT_EQ(reversal.field(E::commission_base), "     -10");
  EXPECT_EQ(reversal.field(E::tips), "     -20");
  EXPECT_EQ(reversal.field(E::gross_override), "    -550");
  EXPECT_EQ(reversal.field(E::sdi_override), "  -5.5");
  // Blank in the void entry. As "0" it counts as entered, which keeps the employee's present
  // deduction out of the reversal.
  EXPECT_EQ(reversal.field(E::deduction_2_override), "      0");
  // The hours are negative already, and the rate fields hold binary bytes; reading either as an
  // amount to negate would spoil it.
  EXPECT_EQ(reversal.field(E::regular_hours_1), void_entry().field(E::regular_hours_1));
  EXPECT_EQ(reversal.field(E::temporary_rate_1), void_entry().field(E::temporary_rate_1));

  CarriedEarnings carried = carried_earnings(void_entry());
  // Still positive: carried_earnings returns what the check paid, and the computation turns the
  // sign.
  EXPECT_EQ(carried.regular, 400);
  EXPECT_EQ(carried.overtime, 75);
  EXPECT_EQ(carried.double_time, 40);
}

TEST(VoidReversal, TheRunComputesTheNegatedCheck) {
  Employee employee = hourly_employee();
  // Differs from the entry's "07", so that the check below can tell that the entry's department
  // replaced it.
  employee.set(F::department, "01");
  // A deduction the voided check did not have, as if it was set up later. The reversal must not
  // take it.
  employee.set_right(F::deduction_2, "10.00");
  PayComputation c =
      compute_entry(void_entry(), employee, YearToDate{}, company_rules(), ComputationMode::payroll_run);

  EXPECT_EQ(c.regular, -400);
  EXPECT_EQ(c.overtime, -75);
  EXPECT_EQ(c.double_time, -40);
  EXPECT_EQ(c.commission, -10);
  EXPECT_EQ(c.gross, -550);
  EXPECT_EQ(c.tips, -20);
  EXPECT_EQ(c.meals, -5);
  EXPECT_EQ(c.federal, -70.82);
  EXPECT_EQ(c.fica, -42.08);
  EXPECT_EQ(c.state, -16.42);
  EXPECT_EQ(c.sdi, -5.5);
  EXPECT_EQ(c.deduction(1), -25);
  EXPECT_EQ(c.deduction(2), 0);  // the check had none: the employee's 10.00 does not count
  // The gross of -550 less the negative tips, meals, taxes and deduction: -550 + 20 + 5 + 70.82 +
  // 42.08 + 16.42 + 5.50 + 25 = -365.18.
  EXPECT_EQ(c.net, -365.18);
  EXPECT_EQ(employee.get(F::department), "07");
  EXPECT_EQ(employee.get(F::pay_rate_1), "  10.00");  // fields 4 and 5 carry earnings, not rates

  EXPECT_EQ(c.gross, -550);
  EXPECT_EQ(c.tips, -20);
  EXPECT_EQ(c.meals, -5);
  EXPECT_EQ(c.pay_frequency, 'W');
}

// A salary of 5360.24 paid whole: the check's regular earnings are the
// single 5360.240234375, its gross 5360.24. The reversal takes the
// earnings as the void entry carries them, below its gross of -5360.24;
// only a check's own regular earnings are held to its gross.
TEST(VoidReversal, RegularEarningsAreTakenAsCarriedNotHeldToTheGross) {
  PayrollEntry entry = void_entry();
  // The f matters: 5360.24 has no exact single value, and the nearest one, 5360.240234375, is what
  // the field carries.
  entry.set(E::temporary_rate_1, "   " + mbf_bytes(5360.24f));
  entry.set(E::permanent_rate_1, "   " + mbf_bytes(0));
  entry.set(E::temporary_rate_2, "   " + mbf_bytes(0));
  // Commission, tips and meals are emptied so that the regular earnings alone stand against the
  // gross.
  put(entry, E::commission_base, "");
  put(entry, E::tips, "");
  put(entry, E::meals, "");
  put(entry, E::gross_override, " 5360.24");
  Employee employee = hourly_employee();
  PayComputation c = compute_entry(entry, employee, YearToDate{}, company_rules(), ComputationMode::payroll_run);
  EXPECT_EQ(c.gross, -5360.24);
  // Compared exactly, because the carried value must come through without being rounded to cents.
  EXPECT_EQ(c.regular, -5360.240234375);
  EXPECT_LT(c.regular, c.gross);
}

TEST(VoidReversal, AnAmountTooWideOnceNegatedIsAnOverflowNotACutFigure) {
  PayrollEntry entry = void_entry();
  // The text fills all eight characters of the field, so the minus sign would make it nine.
  entry.set(E::gross_override, "99999.99");
  try {
    (void)reversal_of(entry);
    // Dropping a digit to make room would give a wrong amount without any sign of it, so a normal
    // return is a failure.
    FAIL() << "reversed a gross that does not fit its field";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
}

class SaveEmployeeChanges : public ::testing::Test {
 protected:
  // Must be declared before file, whose initial value uses its path; members are initialised in
  // the order they are declared.
  testing::TempHome home;
  std::filesystem::path file = home.path() / "000001.WRK";

  // Reads the record back from the disk, so that a test sees what was stored and not what is in
  // memory. Record 2 is the one that save writes.
  Employee saved() { return read_employee(file, 2); }
  // Saves into the working employee file through a change of the books.
  bool save(const PayrollEntry& entry, const PayComputation& c) {
    // Carries the answer of save_employee_changes out of the lambda, so that a test can check it
    // together with the stored record.
    bool written = false;
    testing::change_books(home.path(), [&](Change& change) {
      written = save_employee_changes(change, CompanyFile::working_employees, 2, entry, c, "03-15-1991");
    });
    return written;
  }
};

TEST_F(SaveEmployeeChanges, StoresOnlyTheLastingChanges) {
  Employee employee = hourly_employee();
  // The two balances cover both outcomes. A deduction of 50.00 takes the last 30.00 of balance 3,
  // so its amount is cleared as well; balance 4 goes from 80.00 to 30 and its amount stays.
  employee.set_right(F::deduction_3, "50.00");
  employee.set_right(F::balance_3, "30.00");
  employee.set_right(F::deduction_4, "50.00");
  employee.set_right(F::balance_4, "80.00");
  // A neighbour in record 1, checked at the end, to show that only the record asked for is
  // written.
  write_employee(file, 1, testing::named_employee("0001", "OTHER"));
  write_employee(file, 2, employee);

  PayrollEntry entry;
  put(entry, E::regular_hours_1, "40.00");
  // The temporary 15.00 is what this check pays, but the permanent 12.00 is what must be stored.
  put(entry, E::temporary_rate_1, "15.00");
  put(entry, E::permanent_rate_1, "12.00");
  put(entry, E::permanent_rate_2, "22.50");
  put(entry, E::alternate_frequency, "B");
  put(entry, E::check_kind, "T");
  // A copy, because the computation writes the temporary rate into it. The untouched original
  // serves below as the base of the expected record.
  Employee in_memory = employee;
  PayComputation c = compute_entry(entry, in_memory, YearToDate{}, company_rules(), ComputationMode::preview);
  ASSERT_TRUE(c.employee_changed);

  EXPECT_TRUE(save(entry, c));

  // Starts from the stored record, so whatever is not set here must come back unchanged, among it
  // the pay frequency, in spite of the entry's alternate B.
  Employee expected = employee;
  expected.set(F::pay_rate_1, "  12.00");
  expected.set(F::pay_rate_2, "  22.50");
  expected.set(F::raise_month, "03");
  expected.set(F::raise_day, "15");
  expected.set(F::raise_year, "1991");
  expected.set(F::termination_month, "03");
  expected.set(F::termination_day, "15");
  expected.set(F::termination_year, "1991");
  expected.set(F::deduction_3, "   0.00");  // its balance ran out
  // A new balance is stored as a plain number, so zero is "0" and thirty is "30", while the
  // cleared deduction amount above is the fixed text "   0.00".
  expected.set(F::balance_3, "       0");
  expected.set(F::balance_4, "      30");
  // Compares whole records, so a change to a field not listed above fails too.
  EXPECT_EQ(saved(), expected);
  EXPECT_EQ(read_employee(file, 1).trimmed(F::last_name), "OTHER");
}

TEST_F(SaveEmployeeChanges, AComputationWithoutLastingChangesWritesNothing) {
  Employee employee = hourly_employee();
  write_employee(file, 2, employee);
  PayrollEntry entry;
  put(entry, E::regular_hours_1, "40.00");
  // The only change entered is a temporary one, so the save must return false and leave the stored
  // record as it was.
  put(entry, E::temporary_rate_1, "15.00");
  Employee in_memory = employee;
  PayComputation c = compute_entry(entry, in_memory, YearToDate{}, company_rules(), ComputationMode::preview);

  EXPECT_FALSE(save(entry, c));
  EXPECT_EQ(saved(), employee);
}

TEST_F(SaveEmployeeChanges, AVacationCheckKeepsTheEmployeeActive) {
  Employee employee = hourly_employee();
  write_employee(file, 2, employee);
  PayrollEntry entry;
  put(entry, E::check_kind, "V");
  Employee in_memory = employee;
  PayComputation c = compute_entry(entry, in_memory, YearToDate{}, company_rules(), ComputationMode::preview);

  // A vacation check marks the employee changed, so the record is written, though no rate and no
  // date was entered.
  EXPECT_TRUE(save(entry, c));
  // Only the kind "T" sets a termination date; "V" must leave it blank.
  EXPECT_TRUE(saved().is_blank(F::termination_year));
  // The new balances are written with every save, so a deduction that has none is stored with a 0.
  EXPECT_EQ(saved().get(F::balance_3), "       0");
}

TEST(FindEntryEmployee, ByNumberAndNeverAnotherEmployee) {
  testing::TempHome home;
  std::filesystem::path file = home.path() / "000001.EMP";
  write_employee(file, 1, testing::named_employee("0003", "FIRST"));
  write_employee(file, 2, testing::named_employee("0012", "SMITH"));
  write_employee(file, 3, testing::named_employee("0099", "BEYOND THE COUNT"));
  // The count is 2 although the file holds three records, so the third lies beyond what the search
  // may look at.
  write_counters(home.path() / "000001.KEY", counters::kEmployees, 2, 12);
  CompanyFiles files(home.path());
  PayrollEntry entry;
  entry.employee_number = "0012";
  // The result is the place in the file, not the employee number 12.
  EXPECT_EQ(find_entry_employee(files, entry), 2);

  // This number does stand in record 3, so a search running to the end of the file instead of to
  // the count would find it.
  entry.employee_number = "0099";
  try {
    find_entry_employee(files, entry);
    FAIL() << "found an employee the counters file does not know";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kBadRecordNumber);
  }
}

}  // namespace
}  // namespace pay91
