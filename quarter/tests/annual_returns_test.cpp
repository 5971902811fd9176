// W-3, DE-43 and Form 940: who counts in which box, the deferred
// compensation boxes, the FUTA wages by quarter, and the pages that are
// not printed without a W-2.
#include "quarter/annual_returns.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "quarter/tests/sample_company.h"

namespace pay91 {
namespace {

using testing::employee_record;
using testing::Person;
using testing::QuarterFigures;

// The tests copy this person and change one field, fica or contractor, to get someone left out of
// a total. The fields not given here keep their defaults, which stand for an employee under FICA.
constexpr Person kEmployee{"0001", "SMITH", "JOHN", "Q", "123456789"};

// One quarter's figures. Amounts left out are 0, so paid(4000) means that no FICA was withheld.
QuarterFigures paid(double gross, double fica = 0, double deduction_3 = 0, double deduction_4 = 0) {
  QuarterFigures q;
  q.gross = gross;
  q.fica = fica;
  q.deduction_3 = deduction_3;
  q.deduction_4 = deduction_4;
  return q;
}

TEST(W3Totals, FicaWagesCountOnlyWhereFicaWasWithheld) {
  Person no_fica = kEmployee;
  no_fica.fica = "N";
  // The second employee is under FICA but had none withheld, and so drops out of the FICA wages
  // just like the third. All three still count in the wages: 10000 + 4000 + 3000 = 17000.
  EmployeeRecords records = {employee_record(1, kEmployee, {paid(10000, 765), {}, {}, {}}),
                             employee_record(2, kEmployee, {paid(4000, 0), {}, {}, {}}),
                             employee_record(3, no_fica, {paid(3000, 0), {}, {}, {}})};
  W3Totals t = w3_totals(records, {});
  EXPECT_EQ(t.statements, 3);
  EXPECT_EQ(t.wages, Cents::of(17000));
  EXPECT_EQ(t.social_security_wages, Cents::of(10000));
  EXPECT_EQ(t.medicare_wages, Cents::of(10000));
  // Medicare is 1.45 % of 10000, and the other 620 of the 765 withheld is social security tax.
  EXPECT_EQ(t.medicare_tax, Cents::of(145));
  EXPECT_EQ(t.social_security_tax, Cents::of(620));
}

TEST(W3Page, Box10TakesOffEveryPlanWhileBox17LeavesOutA403PlanOfDeduction3) {
  SharedBlock b = testing::sample_block();
  b.deduction_name_3 = right_justify("403 401", 15);  // both a 401 and a 403 plan
  b.deduction_name_4 = right_justify("401 403", 15);
  // The 403 plan of deduction 3 brings the FICA wages down to 20000 - 100 = 19900. Medicare on
  // them is 288.55, and social security tax is what remains of the FICA withheld: 1530 - 288.55 =
  // 1241.45, not 6.2 % of 19900, which would be 1233.80.
  Printout p = w3_page(b, {employee_record(1, kEmployee, {paid(20000, 1530, 100, 1000), {}, {}, {}})});
  const std::string all = p.contents();
  // Box 10: 20000 - (100 + 1000) x 2.
  EXPECT_NE(all.find("\n             0.00               17,800.00               1,241.45\n"), std::string::npos)
      << all;
  // Box 11 is social security tax, box 15 the Medicare tax on 19900.
  // Box 17: 401 of deduction 3 (100) + 401 of deduction 4 (1000) + 403 of deduction 4 (1000).
  EXPECT_NE(all.find("\n           288.55               19,900.00               2,100.00\n"), std::string::npos)
      << all;
}

TEST(W3AndDe43, NotPrintedWithoutAW2) {
  Person payee = kEmployee;
  payee.contractor = "1";
  // Neither record gives a W-2: the first is a 1099 payee, the second an employee with no gross.
  // Form 940 does not depend on a W-2 and is still printed.
  EmployeeRecords records = {employee_record(1, payee, {paid(5000), {}, {}, {}}),
                             employee_record(2, kEmployee, {paid(0), {}, {}, {}})};
  EXPECT_TRUE(w3_page(testing::sample_block(), records).empty());
  EXPECT_TRUE(de43_page(testing::sample_block(), records).empty());
  EXPECT_FALSE(form_940_page(testing::sample_block(), records).empty());
}

TEST(De43, TheTotalRepeatsTheYearNotTheSumOfTheQuarters) {
  EmployeeWithYearToDate r = employee_record(1, kEmployee, {paid(5000), {}, {}, {}});
  r.year_to_date.set_amount(YtdAmount::State, 1, 100);
  // The year is set apart from the quarters on purpose: a total added up from the quarters would
  // show 100.00 instead of 120.00.
  r.year_to_date.set_amount(YtdAmount::State, kYearTotal, 120);
  De43Totals t = de43_totals({r});
  EXPECT_EQ(t.quarters[0], Cents::of(100));
  EXPECT_EQ(t.year, Cents::of(120));
  const std::string all = de43_page(testing::sample_block(), {r}).contents();
  EXPECT_NE(all.find("\n   1. Total income tax withheld as reported on forms W-2         120.00\n"), std::string::npos);
  EXPECT_NE(all.find("\n                                             TOTAL (E)           120.00\n"), std::string::npos);
}

TEST(Form940, FiveThousandEachQuarter) {
  QuarterFigures q = paid(5000);
  Form940Totals t = form_940_totals({employee_record(1, kEmployee, {q, q, q, q})}, {});
  // The first 7000 of the year is taxable: 5000 in quarter 1, the 2000 left in quarter 2, then
  // nothing. The excess is 20000 - 7000 = 13000. The tax is 0.8 %, so 40.00 and 16.00 make the
  // 56.00 checked below.
  EXPECT_EQ(t.futa_wages, (std::array<Cents, 4>{Cents::of(5000), Cents::of(2000), Cents(), Cents()}));
  EXPECT_EQ(t.excess, Cents::of(13000));
  EXPECT_EQ(t.taxable(), Cents::of(7000));
  const std::string all = form_940_page(testing::sample_block(), {employee_record(1, kEmployee, {q, q, q, q})})
                              .contents();
  EXPECT_NE(all.find("\n  3.  Payments for services in excess of $7,000    13,000.00\n"), std::string::npos);
  EXPECT_NE(all.find("\n  5.  Total taxable wages                                      7,000.00\n"), std::string::npos);
  EXPECT_NE(all.find("\n  3.  Total Futa Tax                                              56.00\n"), std::string::npos);
  EXPECT_NE(all.find("\n               40.00        16.00         0.00         0.00        56.00\n"),
            std::string::npos);
}

TEST(Form940, ANo403PlanAndEmployeesWithoutFicaAndPayeesAreLeftOut) {
  Person no_fica = kEmployee;
  no_fica.fica = "N";
  Person payee = kEmployee;
  payee.contractor = "1";
  RetirementPlans plan_403{false, true, false, false};
  Form940Totals t = form_940_totals({employee_record(1, kEmployee, {paid(6000, 0, 500), paid(2000, 0, 500), {}, {}}),
                                     employee_record(2, no_fica, {paid(4000), {}, {}, {}}),
                                     employee_record(3, payee, {paid(4000), {}, {}, {}})},
                                    plan_403);
  // Only the first employee counts; the other two would bring the payments to 16000. The payments
  // are taken before the plan comes off, the FUTA wages after it: 6000 - 500 = 5500 and 2000 - 500
  // = 1500. Together they reach 7000 exactly, so there is no excess.
  EXPECT_EQ(t.payments, Cents::of(8000));
  EXPECT_EQ(t.exempt_plans, Cents::of(1000));
  EXPECT_EQ(t.futa_wages, (std::array<Cents, 4>{Cents::of(5500), Cents::of(1500), Cents(), Cents()}));
  EXPECT_EQ(t.excess, Cents::of(0));
  EXPECT_EQ(t.taxable(), Cents::of(7000));
}

}  // namespace
}  // namespace pay91
