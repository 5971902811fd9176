// Form 941: the quarter's totals (who counts, the wage bases, tips, plans,
// Medicare on its own line) and the liability record by deposit period
// with its reconciliation.
#include "quarter/form_941.h"

#include <gtest/gtest.h>

#include "quarter/tests/sample_company.h"
#include "tax/constants.h"

namespace pay91 {
namespace {

using testing::employee_record;
using testing::Person;
using testing::QuarterFigures;

constexpr Person kFicaEmployee{"0001", "ONE", "ANN", "", "111111111"};
constexpr Person kNoFica{"0002", "TWO", "BEN", "", "222222222", "N"};
constexpr Person kPayee{"0003", "THREE", "CY", "", "333333333", "N", "N", "1"};

// Federal tax is a tenth of the gross, so the withholding expected in each case can be read off
// the wages. The tips are part of the gross, not added to it.
QuarterFigures wages(double gross, double tips = 0, double deduction_3 = 0, double deduction_4 = 0) {
  QuarterFigures q;
  q.gross = gross;
  q.federal = gross / 10;
  q.tips = tips;
  q.deduction_3 = deduction_3;
  q.deduction_4 = deduction_4;
  return q;
}

// The flags are, in order, the 401 and 403 plans of deduction 3 and then those of deduction 4.
// This sets the 403 of deduction 3 and the 401 of deduction 4.
RetirementPlans plans_403_and_401() { return {false, true, true, false}; }

// The expected figures are written in the order employees, wages, withholding, plan 3, plan 4,
// social security wages, social security tips, Medicare wages. An empty list stands for an
// employee who adds nothing.
struct TotalsCase {
  const char* what;
  Person person;
  std::array<QuarterFigures, 4> quarters;
  int quarter;
  RetirementPlans plans;
  Form941Totals expected;
};

class Form941TotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(Form941TotalsTest, Figures) {
  const TotalsCase& c = GetParam();
  Form941Totals t = form_941_totals({employee_record(1, c.person, c.quarters)}, c.plans, c.quarter);
  EXPECT_EQ(t.employees, c.expected.employees) << c.what;
  EXPECT_DOUBLE_EQ(t.wages, c.expected.wages) << c.what;
  EXPECT_DOUBLE_EQ(t.withholding, c.expected.withholding) << c.what;
  EXPECT_DOUBLE_EQ(t.plan_3, c.expected.plan_3) << c.what;
  EXPECT_DOUBLE_EQ(t.plan_4, c.expected.plan_4) << c.what;
  EXPECT_DOUBLE_EQ(t.social_security_wages, c.expected.social_security_wages) << c.what;
  EXPECT_DOUBLE_EQ(t.social_security_tips, c.expected.social_security_tips) << c.what;
  EXPECT_DOUBLE_EQ(t.medicare_wages, c.expected.medicare_wages) << c.what;
}

// The social security base is 53400: after 30000, quarter 2 has 23400 left. With tips, 44000 +
// 10000 passes the base by 600, which comes off the tips first: 8000 of wages stay and 2000 - 600
// = 1400 of tips. After 50000, the 8000 without tips already passes the base, so 3400 of wages
// count and no tips. Medicare has its own base of 125000, which leaves 25000 after 100000.
INSTANTIATE_TEST_SUITE_P(
    Cases, Form941TotalsTest,
    ::testing::Values(
        TotalsCase{"no gross in the quarter: not counted", kFicaEmployee, {wages(5000), {}, {}, {}}, 2, {}, {}},
        TotalsCase{"a 1099 payee never counts", kPayee, {wages(5000), {}, {}, {}}, 1, {}, {}},
        TotalsCase{"without FICA: lines 2 and 3 only", kNoFica, {wages(5000), {}, {}, {}}, 1, {},
                   {1, 5000, 500, 0, 0, 0, 0, 0}},
        TotalsCase{"crossing the base in the quarter", kFicaEmployee, {wages(30000), wages(30000), {}, {}}, 2, {},
                   {1, 30000, 3000, 0, 0, 23400, 0, 30000}},
        TotalsCase{"above the base before the quarter", kFicaEmployee,
                   {wages(30000), wages(30000), wages(1000), {}}, 3, {}, {1, 1000, 100, 0, 0, 0, 0, 1000}},
        TotalsCase{"tips cut by the excess, wages without tips kept", kFicaEmployee,
                   {wages(44000), wages(10000, 2000), {}, {}}, 2, {}, {1, 10000, 1000, 0, 0, 8000, 1400, 10000}},
        TotalsCase{"tips dropped once the wages without them pass the base", kFicaEmployee,
                   {wages(50000), wages(10000, 2000), {}, {}}, 2, {}, {1, 10000, 1000, 0, 0, 3400, 0, 10000}},
        TotalsCase{"a 403 plan of deduction 3 lowers lines 2 and 6", kFicaEmployee,
                   {wages(5000, 0, 400, 0), {}, {}, {}}, 1, plans_403_and_401(),
                   {1, 5000, 500, 400, 0, 4600, 0, 4600}},
        TotalsCase{"a 401 plan of deduction 4 lowers line 2 only", kFicaEmployee,
                   {wages(5000, 0, 0, 300), {}, {}, {}}, 1, plans_403_and_401(),
                   {1, 5000, 500, 0, 300, 5000, 0, 5000}},
        TotalsCase{"the plan of an employee without FICA still comes off line 2", kNoFica,
                   {wages(5000, 0, 400, 300), {}, {}, {}}, 1, plans_403_and_401(),
                   {1, 5000, 500, 400, 300, 0, 0, 0}},
        TotalsCase{"Medicare up to its own base", kFicaEmployee,
                   {wages(100000), wages(40000), {}, {}}, 2, {}, {1, 40000, 4000, 0, 0, 0, 0, 25000}},
        TotalsCase{"a plan named otherwise lowers nothing", kFicaEmployee, {wages(5000, 0, 400, 300), {}, {}, {}},
                   1, {}, {1, 5000, 500, 0, 0, 5000, 0, 5000}}));

// Social security is 12.4%: 1116 on 9000 of wages and 124 on 1000 of tips. Medicare is 2.9% of
// 10000 = 290. Together they make 1530, and with the 1000 withheld the net taxes are 2530.
TEST(Form941Lines, SocialSecurityAndMedicareAddUpToTheCombinedRateBelowTheBase) {
  Form941Totals t;
  t.wages = 10000;
  t.withholding = 1000;
  t.social_security_wages = 9000;
  t.social_security_tips = 1000;
  t.medicare_wages = 10000;
  Form941Lines l = form_941_lines(t);
  // The rates are the single-precision ones: amounts come within a
  // hundredth of a cent of the exact figures.
  EXPECT_NEAR(l.social_security_wages_tax, 1116.00, 1e-4);
  EXPECT_NEAR(l.social_security_tips_tax, 124.00, 1e-4);
  EXPECT_NEAR(l.medicare_tax, 290.00, 1e-4);
  // The same total as the combined FICA rate on all of them.
  EXPECT_NEAR(l.line_8, 2 * fica_rate * 10000, 1e-9);
  EXPECT_NEAR(l.net_taxes, 2530.00, 1e-4);
  EXPECT_DOUBLE_EQ(l.line_10, l.line_8);
  EXPECT_DOUBLE_EQ(l.line_14, l.net_taxes);
}

// The 60000 of quarter 1 is already past the social security base, so quarter 2 pays only
// Medicare, 2.9% of 10000 = 290, on top of the 1000 of federal tax withheld.
TEST(Form941Lines, WagesPastTheSocialSecurityBaseStillPayMedicare) {
  Form941Lines l = form_941_lines(form_941_totals(
      {employee_record(1, kFicaEmployee, {wages(60000), wages(10000), {}, {}})}, {}, 2));
  EXPECT_DOUBLE_EQ(l.social_security_wages, 0);
  EXPECT_NEAR(l.medicare_tax, 290.00, 1e-4);
  EXPECT_NEAR(l.net_taxes, 1290.00, 1e-4);
}

// The days stand on both sides of the first boundaries: 3 and 4, 7 and 8, 11 and 12. The periods
// are not of equal length, so the period cannot be had by a plain division of the day.
TEST(DepositPeriods, DayOfTheMonth) {
  const std::array<std::pair<int, int>, 12> days = {
      {{1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {11, 3}, {12, 4}, {16, 5}, {20, 6}, {23, 7}, {25, 7}, {31, 8}}};
  for (auto [day, period] : days) EXPECT_EQ(deposit_period(day), period) << "day " << day;
}

// The first index of the table is the deposit period, the second the month within the quarter:
// 04-12 falls in period 4 of month 1 and 06-30 in period 8 of month 3. The net taxes equal the
// four dated liabilities, so no difference is spread and the table shows the weeks alone.
TEST(LiabilityTable, WeeksGoToThePeriodAndMonthOfTheirPayDates) {
  TaxLiability liability = testing::liability_with(2, {{1, "04-03", 100.f},
                                                       {2, "04-12", 200.f},
                                                       {6, "05-10", 300.f},
                                                       {13, "06-30", 400.f}});
  // A date of another quarter's month in this quarter's weeks counts nowhere.
  liability.week_pay_date(7, 2) = "01-15";
  // Were this 50 counted, the liabilities would come to 1050 and no longer match the net taxes of
  // 1000.
  liability.week_liability(7, 2) = 50.f;
  LiabilityTable t = liability_table(liability, 2, 1000);
  EXPECT_DOUBLE_EQ(t.at(1, 1), 100);
  EXPECT_DOUBLE_EQ(t.at(4, 1), 200);
  EXPECT_DOUBLE_EQ(t.at(3, 2), 300);
  EXPECT_DOUBLE_EQ(t.at(8, 3), 400);
  EXPECT_DOUBLE_EQ(t.months[0], 300);
  EXPECT_DOUBLE_EQ(t.total(), 1000);
}

// The 26th and the 30th both fall in period 8, so the second amount must be added to the first and
// not replace it: 150 + 250 = 400.
TEST(LiabilityTable, TwoPayrollsOfOneDepositPeriodBothCount) {
  LiabilityTable t = liability_table(testing::liability_with(1, {{4, "01-26", 150.f}, {5, "01-30", 250.f}}), 1, 400);
  EXPECT_DOUBLE_EQ(t.at(8, 1), 400);
  EXPECT_DOUBLE_EQ(t.total(), 400);
}

// A new record has no pay dates, so there is no period to adjust and the whole amount needs a
// fixed place.
TEST(LiabilityTable, WithoutPayDatesTheNetTaxesGoToTheFirstPeriodOfTheThirdMonth) {
  LiabilityTable t = liability_table(TaxLiability::new_record("000001"), 4, 1234.56);
  EXPECT_DOUBLE_EQ(t.at(1, 3), 1234.56);
  EXPECT_DOUBLE_EQ(t.months[2], 1234.56);
  EXPECT_DOUBLE_EQ(t.months[0] + t.months[1], 0);
}

// The net taxes differ by 0.0048, which is less than 0.005, so nothing is added to the 500.
TEST(LiabilityTable, ADifferenceUnderHalfACentLeavesTheTableAsItIs) {
  LiabilityTable t = liability_table(testing::liability_with(1, {{2, "01-10", 500.f}}), 1, 500.0048);
  EXPECT_DOUBLE_EQ(t.at(3, 1), 500);
  EXPECT_DOUBLE_EQ(t.total(), 500);
}

TEST(LiabilityTable, TheDifferenceGoesToTheLatestPeriodOfTheLastMonthWithALiability) {
  // Month 2 holds the last liability; its period D holds 0.50 only, so the
  // period before it with 1.00 or more takes the difference.
  TaxLiability liability = testing::liability_with(3, {{1, "07-05", 1000.f}, {6, "08-06", 900.f},
                                                       {7, "08-13", 0.5f}});
  // The liabilities come to 1000 + 900 + 0.50 = 1900.50, which is 10 short of the net taxes. The
  // 10 goes to period 2 of month 2, making it 910, and the later 0.50 stays as it was.
  LiabilityTable t = liability_table(liability, 3, 1910.5);
  EXPECT_DOUBLE_EQ(t.at(2, 2), 910);
  EXPECT_DOUBLE_EQ(t.at(4, 2), 0.5);
  EXPECT_DOUBLE_EQ(t.months[1], 910.5);
  EXPECT_DOUBLE_EQ(t.total(), 1910.5);
}

// March 12th lies in the first quarter, so for the others the label is printed with no number
// after it.
TEST(Form941Page, TheEmployeeCountIsPrintedForTheFirstQuarterOnly) {
  Form941Lines lines;
  lines.employees = 12;
  LiabilityTable table;
  auto count_line = [&](int quarter) {
    // The line is found by its place among the page's outputs, so an output added or removed above
    // it means changing this index.
    return form_941_page(testing::sample_block(), quarter, lines, table).outputs()[24].text;
  };
  EXPECT_EQ(count_line(1), "  1a Number of employees in the pay period that includes March 12th        12");
  EXPECT_EQ(count_line(2), "  1a Number of employees in the pay period that includes March 12th");
}

}  // namespace
}  // namespace pay91
