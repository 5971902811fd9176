#include "tax/withholding.h"

#include <span>

#include "tax/constants.h"
#include "tax/pay_frequency.h"

namespace pay91 {

namespace {

// The bracket an amount falls in; each upper bound belongs to the lower
// bracket.
const TaxBracket& bracket_of(double amount, std::span<const TaxBracket> brackets) {
  for (const TaxBracket& b : brackets)
    if (amount <= b.upper) return b;
  return brackets.back();
}

std::span<const TaxBracket> federal_brackets(char status) {
  if (status == 'M' || status == 'H') return federal_married_brackets;
  return federal_single_brackets;
}

// The state's schedule and standard deduction for a status; no schedule
// (an empty span) for a status other than "S", "M" and "H".
struct StateSchedule {
  std::span<const TaxBracket> brackets;
  double standard_deduction = 0;
};

StateSchedule state_schedule(char status, double exemptions) {
  switch (status) {
    case 'S':
      return {state_single_brackets, state_standard_deduction};
    case 'M':
      return {state_married_brackets,
              exemptions > 1 ? state_standard_deduction_high : state_standard_deduction};
    case 'H':
      return {state_head_of_household_brackets, state_standard_deduction_high};
    default:
      return {};
  }
}

// The period's state tax before the exemption credit. The lowest bracket
// is figured per period, the others on the year.
double state_schedule_tax(double amount, std::span<const TaxBracket> brackets, double periods) {
  const TaxBracket& b = bracket_of(amount, brackets);
  if (&b == &brackets.front()) return (amount / periods) * b.rate;
  return (b.rate * amount - b.subtract) / periods;
}

// One part of FICA: the rate on the period's wages that lie within the
// wage base for the year. A reversal that takes the year's wages from above
// the base back below it refunds only the part that was within the base.
double fica_part(double rate, double wage_base, double period_wages, double ytd_wages) {
  if (period_wages + ytd_wages > wage_base) {
    double room = wage_base - ytd_wages;
    return room > 0 ? rate * room : 0;
  }
  if (ytd_wages > wage_base) return rate * (period_wages + ytd_wages - wage_base);
  return rate * period_wages;
}

}  // namespace

double federal_withholding(double wages, char status, double exemptions, char frequency) {
  if (status == 'E' || wages == 0) return 0;
  double periods = pay_periods(frequency);
  double taxable = wages * periods - exemptions * federal_allowance;
  if (taxable <= 0) return 0;
  const TaxBracket& b = bracket_of(taxable, federal_brackets(status));
  return (b.rate * taxable - b.subtract) / periods;
}

double state_withholding(double wages, char status, double exemptions, char frequency) {
  if (status == 'E' || wages == 0) return 0;
  double periods = pay_periods(frequency);
  StateSchedule schedule = state_schedule(status, exemptions);
  if (schedule.brackets.empty()) return 0;
  double amount = wages * periods - schedule.standard_deduction;
  double tax = state_schedule_tax(amount, schedule.brackets, periods);
  double credit = (exemptions / periods) * state_exemption_credit;
  tax -= credit;
  return tax < 0 ? 0 : tax;
}

double sdi_contribution(std::optional<double> override, bool withholds_sdi, double wages) {
  if (override) return *override;
  return withholds_sdi ? sdi_rate * wages : 0;
}

double fica_tax(std::optional<double> override, bool withholds_fica, double period_wages, double ytd_wages) {
  if (override) return *override;
  if (!withholds_fica) return 0;
  return fica_part(oasdi_rate, oasdi_wage_base, period_wages, ytd_wages) +
         fica_part(medicare_rate, medicare_wage_base, period_wages, ytd_wages);
}

double fica_tax_simple(double gross) {
  double social_security = gross < oasdi_wage_base ? oasdi_rate * gross : oasdi_max;
  double medicare = gross < medicare_wage_base ? medicare_rate * gross : medicare_max;
  return social_security + medicare;
}

}  // namespace pay91
