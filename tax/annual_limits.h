#pragma once
// The annual limits of one employee's pay period: the year's maximum FICA
// and SDI, and the FUTA and SUI taxable wages within their wage bases.
#include "common/data/year_to_date.h"

namespace pay91 {

struct LimitInputs {
  double gross = 0;  // the period's gross, not reduced by a 403 plan
  double meals = 0;
  double deduction3 = 0;
  double fica = 0;  // as computed, unrounded
  double sdi = 0;
  bool counts_futa_wages = false;  // as the employee record tells
  bool counts_sui_wages = false;
  bool deduction3_is_403 = false;
};

struct LimitedAmounts {
  double fica = 0;
  double sdi = 0;
  double futa_wages = 0;  // unrounded; posted by add_to_year_to_date
  double sui_wages = 0;
};

// Caps the period's FICA and SDI so that the year's totals stay within
// fica_max and sdi_max (never below 0), and finds the period's FUTA and SUI
// wages against the year's wages so far.
//
// FUTA wages count for an employee whose withhold-FICA flag is not "N" and
// who is no 1099 payee (Employee::counts_futa_wages): gross less meals, less deduction 3 when it is
// a 403 plan, up to what is left of futa_wage_base. SUI wages count for
// withhold-SDI flag "Y" or "U" and no 1099 payee (counts_sui_wages): gross less a 403 plan
// (meals stay in), up to what is left of sui_wage_base. A reversal (a
// negative gross) takes off its wages, counted the same way, when the
// year's taxable wages are below the base; when they stand at the base
// exactly, it takes off only what brings the year's wages (its gross less
// meals and a 403 plan for FUTA, less a 403 plan for SUI) below the base.
[[nodiscard]] LimitedAmounts apply_annual_limits(const LimitInputs& period, const YearToDate& ytd);

}  // namespace pay91
