// The annual limits: FICA and SDI maxima, FUTA and SUI wages within their
// bases, and the reversal rule.
#include "tax/annual_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "common/data/employee.h"
#include "common/data/money.h"
#include "tax/retirement_plans.h"
#include "tax/withholding.h"

namespace pay91 {
namespace {

// The order of the members matters: the reversal cases below fill them by position, so {7200, 0,
// 0, 7000, 7000} is gross, FICA, SDI, FUTA wages and SUI wages.
struct YearSoFar {
  double gross = 0;
  double fica = 0;
  double sdi = 0;
  double futa_wages = 0;
  double sui_wages = 0;
  double meals = 0;
};

// Sets the year's total only and leaves the quarters alone, so these tests hold the limits to the
// year's figures.
YearToDate year_to_date(const YearSoFar& y) {
  YearToDate ytd;
  ytd.set_amount(YtdAmount::Gross, kYearTotal, y.gross);
  ytd.set_amount(YtdAmount::Fica, kYearTotal, y.fica);
  ytd.set_amount(YtdAmount::Sdi, kYearTotal, y.sdi);
  ytd.set_amount(YtdAmount::FutaWages, kYearTotal, y.futa_wages);
  ytd.set_amount(YtdAmount::SuiWages, kYearTotal, y.sui_wages);
  ytd.set_amount(YtdAmount::Meals, kYearTotal, y.meals);
  return ytd;
}

// Both kinds of wages count unless a case switches one off. A negative gross makes the period a
// reversal.
LimitInputs period_of(double gross) {
  LimitInputs p;
  p.gross = gross;
  p.counts_futa_wages = true;
  p.counts_sui_wages = true;
  return p;
}

TEST(AnnualLimits, FicaAndSdiStopAtTheYearsMaximum) {
  struct Case {
    const char* name;
    YearSoFar year;
    double fica, sdi;
    double capped_fica, capped_sdi;
  };
  // The maxima show in the sums: 5100 + 23.30 gives 5123.30 for FICA, and 310 + 7.67 gives 317.67
  // for SDI. The year's gross is 0 in each case, so the cap must come from the tax already
  // withheld and not from the wages.
  const Case cases[] = {
      {"below both", {.fica = 5000, .sdi = 300}, 30, 5, 30, 5},
      {"FICA reaches its maximum", {.fica = 5100}, 30, 0, 23.30, 0},
      {"FICA already at its maximum", {.fica = 5123.30}, 30, 0, 0, 0},
      {"SDI reaches its maximum", {.sdi = 310}, 0, 10, 0, 7.67},
      {"SDI already at its maximum", {.sdi = 317.67}, 0, 10, 0, 0},
      {"SDI at its maximum, a large gross", {.sdi = 317.67}, 0, 250, 0, 0},
      {"a refund below the maximum stays", {.fica = 1000, .sdi = 100}, -38.25, -5, -38.25, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitInputs p = period_of(500);
    p.fica = c.fica;
    p.sdi = c.sdi;
    LimitedAmounts out = apply_annual_limits(p, year_to_date(c.year));
    // Rounded before the exact comparison, because a difference such as 5123.30 - 5100 has no
    // exact binary value.
    EXPECT_EQ(round_to_cents(out.fica), c.capped_fica);
    EXPECT_EQ(round_to_cents(out.sdi), c.capped_sdi);
  }
}

TEST(AnnualLimits, FutaAndSuiWagesWithinTheirBases) {
  struct Case {
    const char* name;
    LimitInputs period;
    YearSoFar year;
    double futa_wages, sui_wages;
  };
  // Changes a copy of the period in place, so that a case names only what sets it apart.
  auto with = [](double gross, auto change) {
    LimitInputs p = period_of(gross);
    change(p);
    return p;
  };
  // The base is 7000 for both: with 6900 of FUTA wages so far, 100 of the 500 still counts, and
  // with 6800 of SUI wages, 200.
  const Case cases[] = {
      {"nothing so far", period_of(500), {}, 500, 500},
      {"reaching the bases", period_of(500), {.futa_wages = 6900, .sui_wages = 6800}, 100, 200},
      {"at the bases", period_of(500), {.futa_wages = 7000, .sui_wages = 7000}, 0, 0},
      {"no FUTA wages for the employee (withhold-FICA N or a 1099 payee)",
       with(500, [](LimitInputs& p) { p.counts_futa_wages = false; }),
       {.futa_wages = 6900},
       0,
       500},
      {"no SUI wages for the employee (withhold-SDI N or a 1099 payee)",
       with(500, [](LimitInputs& p) { p.counts_sui_wages = false; }),
       {},
       500,
       0},
      {"meals come off FUTA wages only",
       with(500, [](LimitInputs& p) { p.meals = 50; }),
       {},
       450,
       500},
      {"a 403 plan comes off both",
       with(500,
            [](LimitInputs& p) {
              p.deduction3 = 40;
              p.deduction3_is_403 = true;
            }),
       {},
       460,
       460},
      {"deduction 3 that is no 403 plan stays in",
       with(500, [](LimitInputs& p) { p.deduction3 = 40; }),
       {},
       500,
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitedAmounts out = apply_annual_limits(c.period, year_to_date(c.year));
    EXPECT_EQ(out.futa_wages, c.futa_wages);
    EXPECT_EQ(out.sui_wages, c.sui_wages);
  }
}

TEST(AnnualLimits, ReversalTakesOffOnlyWhatBringsTheYearBelowTheBase) {
  struct Case {
    const char* name;
    YearSoFar year;
    double wages;  // both FUTA and SUI
  };
  // With a year's gross of 7200, taking off 300 leaves 6900, which is 100 below the base of 7000,
  // so only 100 comes off. From 7400 the year stays at 7100 and nothing comes off.
  const Case cases[] = {
      {"at the base, the year's gross falls below it", {7200, 0, 0, 7000, 7000}, -100},
      {"at the base, the year's gross stays above it", {7400, 0, 0, 7000, 7000}, 0},
      {"below the base: the whole reversal", {5000, 0, 0, 5000, 5000}, -300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitedAmounts out = apply_annual_limits(period_of(-300), year_to_date(c.year));
    EXPECT_EQ(out.futa_wages, c.wages);
    EXPECT_EQ(out.sui_wages, c.wages);
  }
}

// A voided check with meals: its FUTA wages were its gross less the meals,
// and that is what its reversal takes off, below the base and at it.
TEST(AnnualLimits, AReversalTakesOffTheWagesItsCheckCounted) {
  struct Case {
    const char* name;
    YearSoFar year;
    double futa_wages, sui_wages;
  };
  // The period's FUTA wages are -300 + 15 = -285. At both bases the year's gross less meals is
  // 7200 - 200 = 7000, so all 285 falls below the base, while for SUI 7200 - 300 = 6900 takes off
  // only 100. In the last case 7400 - 285 = 7115 is still above 7000.
  const Case cases[] = {
      {"below the base", {.gross = 5000, .futa_wages = 4900, .sui_wages = 5000, .meals = 100}, -285, -300},
      {"at both bases", {.gross = 7200, .futa_wages = 7000, .sui_wages = 7000, .meals = 200}, -285, -100},
      {"meals keep the year's FUTA wages above the base",
       {.gross = 7600, .futa_wages = 7000, .sui_wages = 7000, .meals = 200},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitInputs p = period_of(-300);
    p.meals = -15;
    LimitedAmounts out = apply_annual_limits(p, year_to_date(c.year));
    EXPECT_EQ(out.futa_wages, c.futa_wages);
    EXPECT_EQ(out.sui_wages, c.sui_wages);
  }
}

// An employee covered by unemployment insurance only: SUI wages, no SDI.
TEST(AnnualLimits, UnemploymentInsuranceOnlyEmployee) {
  Employee e;
  // The one flag feeds two questions: with "U" the employee counts for SUI wages but has no SDI
  // withheld, so the two results must differ.
  e.set(EmployeeField::withhold_sdi, "U");
  LimitInputs p = period_of(500);
  p.counts_sui_wages = e.counts_sui_wages();
  p.sdi = sdi_contribution(std::nullopt, e.withholds_sdi(), p.gross);
  LimitedAmounts out = apply_annual_limits(p, YearToDate());
  EXPECT_EQ(out.sdi, 0);
  EXPECT_EQ(out.sui_wages, 500);
}

// The digits must stand together: "4 0 3" marks no plan, and blanks before the name do not matter.
TEST(RetirementPlans, ByTheDeductionsName) {
  EXPECT_TRUE(is_403_plan("       403(B) PLAN"));
  EXPECT_FALSE(is_403_plan("     401K"));
  EXPECT_TRUE(is_401_plan("     401K"));
  EXPECT_FALSE(is_401_plan("    UNION DUES"));
  EXPECT_FALSE(is_403_plan("   4 0 3"));
}

}  // namespace
}  // namespace pay91
