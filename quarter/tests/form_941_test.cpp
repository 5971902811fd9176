// Form 941: the quarter's totals (who counts, the wage bases, tips, plans,
// Medicare on its own line) and the liability record by deposit period
// with its reconciliation.
#include "quarter/form_941.h"

#include <gtest/gtest.h>

#include "common/data/money.h"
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

QuarterFigures wages(double gross, double tips = 0, double deduction_3 = 0, double deduction_4 = 0) {
  QuarterFigures q;
  q.gross = gross;
  q.federal = gross / 10;
  q.fica = gross / 20;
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
  EXPECT_DOUBLE_EQ(t.fica_withheld, c.expected.fica_withheld) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form941TotalsTest,
    ::testing::Values(
        TotalsCase{"no gross in the quarter: not counted", kFicaEmployee, {wages(5000), {}, {}, {}}, 2, {}, {}},
        TotalsCase{"a 1099 payee never counts", kPayee, {wages(5000), {}, {}, {}}, 1, {}, {}},
        TotalsCase{"without FICA: lines 2 and 3, and the FICA the checks still withheld", kNoFica, {wages(5000), {}, {}, {}}, 1, {},
                   {1, 5000, 500, 0, 0, 0, 0, 0, 250}},
        TotalsCase{"crossing the base in the quarter", kFicaEmployee, {wages(30000), wages(30000), {}, {}}, 2, {},
                   {1, 30000, 3000, 0, 0, 23400, 0, 30000, 1500}},
        TotalsCase{"above the base before the quarter", kFicaEmployee,
                   {wages(30000), wages(30000), wages(1000), {}}, 3, {}, {1, 1000, 100, 0, 0, 0, 0, 1000, 50}},
        TotalsCase{"tips cut by the excess, wages without tips kept", kFicaEmployee,
                   {wages(44000), wages(10000, 2000), {}, {}}, 2, {}, {1, 10000, 1000, 0, 0, 8000, 1400, 10000, 500}},
        TotalsCase{"tips dropped once the wages without them pass the base", kFicaEmployee,
                   {wages(50000), wages(10000, 2000), {}, {}}, 2, {}, {1, 10000, 1000, 0, 0, 3400, 0, 10000, 500}},
        TotalsCase{"a 403 plan of deduction 3 lowers lines 2 and 6", kFicaEmployee,
                   {wages(5000, 0, 400, 0), {}, {}, {}}, 1, plans_403_and_401(),
                   {1, 5000, 500, 400, 0, 4600, 0, 4600, 250}},
        TotalsCase{"a 401 plan of deduction 4 lowers line 2 only", kFicaEmployee,
                   {wages(5000, 0, 0, 300), {}, {}, {}}, 1, plans_403_and_401(),
                   {1, 5000, 500, 0, 300, 5000, 0, 5000, 250}},
        TotalsCase{"the plan of an employee without FICA still comes off line 2", kNoFica,
                   {wages(5000, 0, 400, 300), {}, {}, {}}, 1, plans_403_and_401(),
                   {1, 5000, 500, 400, 300, 0, 0, 0, 250}},
        TotalsCase{"Medicare up to its own base", kFicaEmployee,
                   {wages(100000), wages(40000), {}, {}}, 2, {}, {1, 40000, 4000, 0, 0, 0, 0, 25000, 2000}},
        TotalsCase{"a plan named otherwise lowers nothing", kFicaEmployee, {wages(5000, 0, 400, 300), {}, {}, {}},
                   1, {}, {1, 5000, 500, 0, 0, 5000, 0, 5000, 250}}));

TEST(Form941Lines, SocialSecurityAndMedicareAddUpToTheCombinedRateBelowTheBase) {
  Form941Totals t;
  t.wages = 10000;
  t.withholding = 1000;
  t.social_security_wages = 9000;
  t.social_security_tips = 1000;
  t.medicare_wages = 10000;
  t.fica_withheld = 765;
  Form941Lines l = form_941_lines(t);
  // The rates are the single-precision ones: amounts come within a
  // hundredth of a cent of the exact figures.
  EXPECT_NEAR(l.social_security_wages_tax, 1116.00, 1e-4);
  EXPECT_NEAR(l.social_security_tips_tax, 124.00, 1e-4);
  EXPECT_NEAR(l.medicare_tax, 290.00, 1e-4);
  // The same total as the combined FICA rate on all of them.
  EXPECT_NEAR(l.line_8, 2 * fica_rate * 10000, 0.005);
  EXPECT_DOUBLE_EQ(l.line_9, 0);
  EXPECT_DOUBLE_EQ(l.line_10, 1530);
  EXPECT_DOUBLE_EQ(l.line_14, 2530);
  EXPECT_DOUBLE_EQ(l.net_taxes, l.line_14);
}

TEST(Form941Lines, WagesPastTheSocialSecurityBaseStillPayMedicare) {
  QuarterFigures past_the_base = wages(10000);
  past_the_base.fica = 145;
  Form941Lines l = form_941_lines(form_941_totals(
      {employee_record(1, kFicaEmployee, {wages(60000), past_the_base, {}, {}})}, {}, 2));
  EXPECT_DOUBLE_EQ(l.social_security_wages, 0);
  EXPECT_NEAR(l.medicare_tax, 290.00, 1e-4);
  EXPECT_DOUBLE_EQ(l.line_9, 0);
  EXPECT_DOUBLE_EQ(l.net_taxes, 1290.00);
}

// Line 10 is what the checks withheld, both shares: line 9 is its
// difference from line 8, in whole cents, so that the two add up to it on
// paper, and the net taxes follow line 10.
TEST(Form941Lines, Line9AdjustsLine8ToTheFicaTheChecksWithheld) {
  struct Case {
    const char* what;
    double wages;          // social security and Medicare wages alike
    double fica_withheld;  // the employees' share, as the checks withheld it
    double line_8, line_9, line_10;
  };
  const Case cases[] = {
      {"the checks withheld the rates' figure", 10000, 765.00, 1530.00, 0, 1530.00},
      {"rounded up check by check", 10000, 765.03, 1530.00, 0.06, 1530.06},
      {"rounded down check by check", 10000, 764.98, 1530.00, -0.04, 1529.96},
      {"line 8 written in whole cents", 333.33, 25.49, 51.00, -0.02, 50.98},
      {"nothing withheld", 1000, 0, 153.00, -153.00, 0},
  };
  for (const Case& c : cases) {
    Form941Totals t;
    t.withholding = 100;
    t.social_security_wages = c.wages;
    t.medicare_wages = c.wages;
    t.fica_withheld = c.fica_withheld;
    Form941Lines l = form_941_lines(t);
    EXPECT_DOUBLE_EQ(l.line_8, c.line_8) << c.what;
    EXPECT_NEAR(l.line_9, c.line_9, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(l.line_10, c.line_10) << c.what;
    EXPECT_NEAR(l.line_8 + l.line_9, l.line_10, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(l.line_14, c.line_10 + 100) << c.what;
    EXPECT_DOUBLE_EQ(l.net_taxes, l.line_14) << c.what;
  }
}

// The payroll runs keep in the liability record what the checks withheld,
// both shares, and the federal tax: the net taxes of the return are that,
// and the table prints the record's weeks as they are.
TEST(Form941, TheLiabilityTableIsTheLiabilityRecordWhenTheChecksAreTheQuarter) {
  QuarterFigures quarter = wages(3333.33);
  quarter.federal = 400.00;
  // Three checks of 1,111.11, each withholding 85.00 of FICA (7.65 % is
  // 84.9999): 254.99 in all, rounded check by check.
  quarter.fica = 254.99;
  EmployeeRecords employees = {employee_record(1, kFicaEmployee, {quarter, {}, {}, {}})};
  // Each run owed its federal tax and both shares of its FICA.
  TaxLiability liability = testing::liability_with(1, {{2, "01-11", 303.33f}, {6, "02-08", 303.33f},
                                                       {11, "03-15", 303.32f}});
  Form941Lines lines = form_941_lines(form_941_totals(employees, {}, 1));
  EXPECT_DOUBLE_EQ(lines.line_8, 510.00);  // 15.3 % of 3,333.33 is 509.9995
  EXPECT_NEAR(lines.line_9, -0.02, 1e-9);
  EXPECT_DOUBLE_EQ(lines.net_taxes, 909.98);
  LiabilityTable t = liability_table(liability, 1, lines.net_taxes);
  EXPECT_EQ(t.at(3, 1), Cents::of(303.33));
  EXPECT_EQ(t.at(3, 2), Cents::of(303.33));
  EXPECT_EQ(t.at(4, 3), Cents::of(303.32));
  EXPECT_EQ(t.total(), Cents::of(909.98));
}

// The days stand on both sides of the first boundaries: 3 and 4, 7 and 8, 11 and 12. The periods
// are not of equal length, so the period cannot be had by a plain division of the day.
TEST(DepositPeriods, DayOfTheMonth) {
  const std::array<std::pair<int, int>, 12> days = {
      {{1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {11, 3}, {12, 4}, {16, 5}, {20, 6}, {23, 7}, {25, 7}, {31, 8}}};
  for (auto [day, period] : days) EXPECT_EQ(deposit_period(day), period) << "day " << day;
}

TEST(LiabilityTable, WeeksGoToThePeriodAndMonthOfTheirPayDates) {
  TaxLiability liability = testing::liability_with(2, {{1, "04-03", 100.f},
                                                       {2, "04-12", 200.f},
                                                       {6, "05-10", 300.f},
                                                       {13, "06-30", 400.f}});
  // A date of another quarter's month in this quarter's weeks counts nowhere.
  liability.week_pay_date(7, 2) = "01-15";
  liability.week_liability(7, 2) = 50.f;
  LiabilityTable t = liability_table(liability, 2, 1000);
  EXPECT_EQ(t.at(1, 1), Cents::of(100));
  EXPECT_EQ(t.at(4, 1), Cents::of(200));
  EXPECT_EQ(t.at(3, 2), Cents::of(300));
  EXPECT_EQ(t.at(8, 3), Cents::of(400));
  EXPECT_EQ(t.months[0], Cents::of(300));
  EXPECT_EQ(t.total(), Cents::of(1000));
}

TEST(LiabilityTable, TwoPayrollsOfOneDepositPeriodBothCount) {
  LiabilityTable t = liability_table(testing::liability_with(1, {{4, "01-26", 150.f}, {5, "01-30", 250.f}}), 1, 400);
  EXPECT_EQ(t.at(8, 1), Cents::of(400));
  EXPECT_EQ(t.total(), Cents::of(400));
}

// The liability record of payrolls as the run adds them: each payroll's
// federal liability, by check date (MM-DD-1991).
TaxLiability record_of_payrolls(const std::vector<std::pair<std::string, double>>& payrolls) {
  TaxLiability t = TaxLiability::new_record("000001");
  for (const auto& [date, federal] : payrolls) {
    DepositFigures f;
    f.federal = federal;
    (void)update_tax_liability(t, f, date + "-1991");
  }
  return t;
}

// A week that runs into the next month keeps only its latest pay date; its
// payrolls of the earlier month are still that month's, in its last
// deposit period, as the liability record holds them.
TEST(LiabilityTable, AMonthEndPayrollInTheWeekOfTheNextMonthsRunStaysInItsMonth) {
  struct Cell {
    int period, month;
    double amount;
  };
  struct Case {
    const char* what;
    int quarter;
    std::vector<std::pair<std::string, double>> payrolls;
    std::vector<Cell> cells;  // every other cell holds 0.00
    std::array<double, 3> months;
  };
  const Case cases[] = {
      {"January 31 and February 1", 1, {{"01-31", 1000}, {"02-01", 2000}}, {{8, 1, 1000}, {1, 2, 2000}}, {1000, 2000, 0}},
      {"both month ends of a quarter",
       2,
       {{"04-12", 500}, {"04-30", 600}, {"05-03", 700}, {"05-17", 600}, {"05-31", 400}, {"06-01", 800}, {"06-14", 900}},
       {{4, 1, 500}, {8, 1, 600}, {1, 2, 700}, {5, 2, 600}, {8, 2, 400}, {1, 3, 800}, {4, 3, 900}},
       {1100, 1700, 1700}},
      {"a week that begins the month's run only", 3, {{"07-26", 900}, {"08-02", 800}}, {{8, 1, 900}, {1, 2, 800}},
       {900, 800, 0}},
      // A month below the monthly deposit is carried into the next: the
      // record no longer holds January by date, and the week stays under
      // its pay date.
      {"a month carried into the next", 1, {{"01-18", 200}, {"01-31", 100}, {"02-01", 900}},
       {{5, 1, 200}, {1, 2, 1000}}, {200, 1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TaxLiability record = record_of_payrolls(c.payrolls);
    double total = 0;
    for (const auto& [date, federal] : c.payrolls) total += federal;
    const LiabilityTable t = liability_table(record, c.quarter, total);
    for (int p = 1; p <= 8; ++p)
      for (int m = 1; m <= 3; ++m) {
        double expected = 0;
        for (const Cell& cell : c.cells)
          if (cell.period == p && cell.month == m) expected = cell.amount;
        EXPECT_EQ(t.at(p, m), Cents::of(expected)) << "period " << p << " of month " << m;
      }
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(t.months[m - 1], Cents::of(c.months[m - 1])) << "month " << m;
  }
  // The record of the first case, month by month, and the printed rows.
  const TaxLiability record = record_of_payrolls({{"01-31", 1000}, {"02-01", 2000}});
  EXPECT_EQ(record.month_federal_liability(1, 1), 1000.f);
  EXPECT_EQ(record.month_federal_liability(2, 1), 2000.f);
  const std::string page =
      form_941_page(testing::sample_block(), 1, Form941Lines{}, liability_table(record, 1, 3000)).contents();
  for (std::string_view row : {"    1st  thru  3rd       A        0.00      I    2,000.00       Q        0.00",
                               "   26th   -   last       H    1,000.00      P        0.00       X        0.00",
                               "    Liability for month 1     1,000.00 Month 2   2,000.00 Month 3        0.00"})
    EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
}

TEST(LiabilityTable, WithoutPayDatesTheNetTaxesGoToTheFirstPeriodOfTheThirdMonth) {
  LiabilityTable t = liability_table(TaxLiability::new_record("000001"), 4, 1234.56);
  EXPECT_EQ(t.at(1, 3), Cents::of(1234.56));
  EXPECT_EQ(t.months[2], Cents::of(1234.56));
  EXPECT_EQ(t.months[0] + t.months[1], Cents());
}

// Above 131,072 a single steps by 1/64: a week's liability of 150,000.02
// is held as 150,000.015625 and printed as 150,000.02. Two such weeks make
// a month of 300,000.04, the sum of the lines printed above it, not the
// 300,000.03 the bare singles add up to.
TEST(LiabilityTable, EachMonthIsTheSumOfItsPrintedPeriods) {
  const float week = single_of_cents(150000.02);
  ASSERT_EQ(week, 150000.015625f);
  LiabilityTable t = liability_table(testing::liability_with(1, {{1, "01-04", week}, {2, "01-11", week}}), 1, 300000.04);
  EXPECT_EQ(t.at(2, 1), Cents::of(150000.02));
  EXPECT_EQ(t.at(3, 1), Cents::of(150000.02));
  EXPECT_EQ(t.months[0], Cents::of(300000.04));
  EXPECT_EQ(t.total(), Cents::of(300000.04));
  const std::string page = form_941_page(testing::sample_block(), 1, Form941Lines{}, t).contents();
  EXPECT_NE(page.find("Liability for month 1   300,000.04"), std::string::npos) << page;
}

TEST(LiabilityTable, ADifferenceUnderHalfACentLeavesTheTableAsItIs) {
  LiabilityTable t = liability_table(testing::liability_with(1, {{2, "01-10", 500.f}}), 1, 500.0048);
  EXPECT_EQ(t.at(3, 1), Cents::of(500));
  EXPECT_EQ(t.total(), Cents::of(500));
}

TEST(LiabilityTable, TheDifferenceGoesToTheLatestPeriodOfTheLastMonthWithALiability) {
  // Month 2 holds the last liability; its period D holds 0.50 only, so the
  // period before it with 1.00 or more takes the difference.
  TaxLiability liability = testing::liability_with(3, {{1, "07-05", 1000.f}, {6, "08-06", 900.f},
                                                       {7, "08-13", 0.5f}});
  LiabilityTable t = liability_table(liability, 3, 1910.5);
  EXPECT_EQ(t.at(2, 2), Cents::of(910));
  EXPECT_EQ(t.at(4, 2), Cents::of(0.5));
  EXPECT_EQ(t.months[1], Cents::of(910.5));
  EXPECT_EQ(t.total(), Cents::of(1910.5));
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
