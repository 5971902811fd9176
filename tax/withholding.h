#pragma once
// Withholding of one pay period: federal income tax, California income tax,
// SDI and FICA. Pure functions of their inputs; every result is unrounded
// (the pay computation adds its overrides and rounds once).
//
// Statuses are the employee record's letters: "S" single, "M" married,
// "H" head of household, "E" exempt. Exemptions are the record's number of
// exemptions. A pay frequency is a letter of pay_periods.
#include <optional>

namespace pay91 {

// Federal income tax by the annualised percentage method: the annual wages
// less 2150 per exemption, taxed by the married schedule for "M" and "H"
// and by the single schedule for any other status but "E", divided by the
// periods. Nothing for status "E", for wages of 0 (the frequency is then
// not looked at) and for annual taxable wages of 0 or less.
[[nodiscard]] double federal_withholding(double wages, char status, double exemptions, char frequency);

// California income tax: the annual wages less the standard deduction,
// taxed by the status's schedule, divided by the periods, less the
// exemption credit of 58 a year per exemption; never negative. Nothing for
// "E", for wages of 0 and for a status without a schedule.
[[nodiscard]] double state_withholding(double wages, char status, double exemptions, char frequency);

// SDI: the entry's SDI override when it was entered, else 1 % of the
// wages when the employee has SDI withheld (flag "Y"; "N" and "U" withhold
// nothing).
// The annual maximum is applied by apply_annual_limits.
[[nodiscard]] double sdi_contribution(std::optional<double> override, bool withholds_sdi, double wages);

// FICA against the year's wages: the entry's FICA override when it was
// entered; nothing unless the employee has FICA withheld (flag "Y");
// otherwise social
// security on the part of the period's FICA wages that stays within its
// wage base for the year, plus Medicare likewise. `period_wages` is the
// period's gross (less a 403 plan) less meals; `ytd_wages` the year's FICA
// wages before this period (see ytd_fica_wages). A negative period (a
// reversal) gives a negative FICA, refunding the tax it once withheld: the
// wages that lay above a wage base never bore that part and refund nothing.
[[nodiscard]] double fica_tax(std::optional<double> override, bool withholds_fica, double period_wages, double ytd_wages);

// FICA of one period's gross without year-to-date figures (gross from
// net): each part at its rate below its wage base, its maximum from there.
[[nodiscard]] double fica_tax_simple(double gross);

}  // namespace pay91
