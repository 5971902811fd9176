#include "tax/annual_limits.h"

#include "tax/constants.h"

namespace pay91 {

namespace {

// The period's amount less what would take the year's total over its
// maximum, never below 0.
double capped(double period, double ytd, double maximum) {
  double total = ytd + period;
  if (total <= maximum) return period;
  double allowed = period - (total - maximum);
  return allowed < 0 ? 0 : allowed;
}

// A reversal's taxable wages: the check's wages taken off again. While the
// year's taxable wages are below the base the check was taxable whole, so
// all of its wages come off; when they stand at the base, only what brings
// the year's wages below the base. The year's wages are counted as the
// period's are (for FUTA less meals, for both less a 403 plan), so that a
// check with meals or a plan comes off exactly.
double reversed_wages(double wages, double ytd_taxable, double ytd_wages, double base) {
  if (ytd_taxable != base) return wages;
  double year = ytd_wages + wages;
  return year < base ? year - base : 0;
}

// The period's taxable wages within the year's wage base.
double wages_within_base(double wages, double gross, double ytd_taxable, double ytd_wages, double base) {
  if (gross < 0) return reversed_wages(wages, ytd_taxable, ytd_wages, base);
  return capped(wages, ytd_taxable, base);
}

double futa_wages(const LimitInputs& period, const YearToDate& ytd) {
  if (!period.counts_futa_wages) return 0;
  double wages = period.gross - period.meals;
  if (period.deduction3_is_403) wages -= period.deduction3;
  return wages_within_base(wages, period.gross, ytd.amount(YtdAmount::FutaWages, kYearTotal),
                           ytd_fica_wages(ytd, period.deduction3_is_403), futa_wage_base);
}

double sui_wages(const LimitInputs& period, const YearToDate& ytd) {
  if (!period.counts_sui_wages) return 0;
  double wages = period.gross;
  if (period.deduction3_is_403) wages -= period.deduction3;
  double ytd_wages = ytd_fica_wages(ytd, period.deduction3_is_403) + ytd.amount(YtdAmount::Meals, kYearTotal);
  return wages_within_base(wages, period.gross, ytd.amount(YtdAmount::SuiWages, kYearTotal), ytd_wages,
                           sui_wage_base);
}

}  // namespace

LimitedAmounts apply_annual_limits(const LimitInputs& period, const YearToDate& ytd) {
  LimitedAmounts out;
  out.fica = capped(period.fica, ytd.amount(YtdAmount::Fica, kYearTotal), fica_max);
  out.sdi = capped(period.sdi, ytd.amount(YtdAmount::Sdi, kYearTotal), sdi_max);
  out.futa_wages = futa_wages(period, ytd);
  out.sui_wages = sui_wages(period, ytd);
  return out;
}

}  // namespace pay91
