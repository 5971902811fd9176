// A voided check's reversal entry as the payroll run computes it: every
// amount the exact negative of the check, and the employee's year-to-date
// figures back where they stood before the check was paid.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/data/money.h"
#include "review/void_check.h"
#include "tax/check_history.h"
#include "tax/pay_computation.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;

testing::EmployeeBuilder employee_paid(std::string_view pay_type, std::string_view rate, std::string_view frequency) {
  testing::EmployeeBuilder e = testing::hourly_employee("0012", "SMITH", "JOHN");
  e.with(F::department, "07")
      .with(F::pay_rate_1, rate)
      .with(F::pay_type_1, pay_type)
      .with(F::workers_comp_code, "8810")
      .with(F::deduction_1, "12.50")
      .with(F::deduction_2, "3.25")
      .with(F::pay_frequency, frequency);
  return e;
}

// One employee's pay period.
struct PayPeriod {
  std::string name;
  Employee employee;
  PayrollEntry entry;
  std::string deduction_3_name = "DEDUCTION #3";
};
void PrintTo(const PayPeriod& period, std::ostream* out) { *out << period.name; }

PayPeriod hourly_week() {
  return {"Hourly", employee_paid("H", "10.00", "W"), testing::EntryBuilder("0012")
                                                .hours("40.00", "5.00", "2.00")
                                                .with(E::commission_percent, "5.00")
                                                .with(E::commission_base, "2000.00")
                                                .with(E::tips, "25.50")};
}

// Meals count in the gross but not in the FUTA wages.
PayPeriod hourly_week_with_meals() {
  PayPeriod period = hourly_week();
  period.name = "HourlyWithMeals";
  period.entry.set_right(E::meals, "15.00");
  return period;
}

// A 403 plan in deduction 3 is left out of the FICA, FUTA and SUI wages.
PayPeriod hourly_week_with_a_403_plan() {
  PayPeriod period = hourly_week_with_meals();
  period.name = "HourlyWithA403Plan";
  period.entry.set_right(E::deduction_3_override, "40.00");
  period.deduction_3_name = "403(B) PLAN";
  return period;
}

// Overtime of a salary is not rounded before the gross.
PayPeriod salaried_half_month() {
  return {"Salaried", employee_paid("S", "1000.00", "S"),
          testing::EntryBuilder("0012").hours("", "1.00").with(E::federal_override, "120.00")};
}

struct Posted {
  PayComputation computation;
  YearToDate after;
};

Posted run_entry(const PayPeriod& period, const PayrollEntry& entry, const YearToDate& ytd,
                 const CompanyRules& rules) {
  Employee in_memory = period.employee;
  Posted p{compute_entry(entry, in_memory, ytd, rules, ComputationMode::payroll_run), ytd};
  add_to_year_to_date(p.after, 1, p.computation, p.computation.pay_frequency);
  return p;
}

class ReversalComputation : public ::testing::TestWithParam<PayPeriod> {
 protected:
  void SetUp() override { rules.deduction_names[2] = GetParam().deduction_3_name; }

  CompanyRules rules = CompanyRules::from(testing::loaded_company_block());
};

TEST_P(ReversalComputation, TakesTheCheckBackOutExactly) {
  const PayPeriod& period = GetParam();
  // An earlier check of the quarter, so that the figures do not start at 0.
  YearToDate before = run_entry(period, period.entry, YearToDate(), rules).after;
  Posted paid = run_entry(period, period.entry, before, rules);
  CheckHistoryRecord check = make_check_history(period.entry, period.employee, paid.computation, "03-08-91", "00123");

  Posted reversed = run_entry(period, reversal_entry(check), paid.after, rules);
  const PayComputation& r = reversed.computation;
  auto negative = [](float amount) { return round_to_cents(0.0 - amount); };
  EXPECT_EQ(r.regular, 0.0 - check.regular_earnings);
  EXPECT_EQ(r.overtime, 0.0 - check.overtime_earnings);
  EXPECT_EQ(r.double_time, 0.0 - check.double_time_earnings);
  EXPECT_EQ(round_to_cents(r.commission), negative(check.commission));
  EXPECT_EQ(r.gross, negative(check.gross));
  EXPECT_EQ(r.federal, negative(check.federal));
  EXPECT_EQ(r.fica, negative(check.fica));
  EXPECT_EQ(r.state, negative(check.state));
  EXPECT_EQ(r.sdi, negative(check.sdi));
  EXPECT_EQ(r.tips, negative(check.tips));
  EXPECT_EQ(r.meals, negative(check.meals));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.deduction(k), negative(check.deductions[k - 1])) << "deduction " << k;
  EXPECT_EQ(r.net, negative(check.net));

  EXPECT_EQ(reversed.after.bytes(), before.bytes()) << "the year-to-date record as before the check";
}

INSTANTIATE_TEST_SUITE_P(Checks, ReversalComputation,
                         ::testing::Values(hourly_week(), hourly_week_with_meals(), hourly_week_with_a_403_plan(),
                                           salaried_half_month()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace pay91
