#include "quarter/form_941.h"

#include <cmath>
#include <string>
#include <string_view>

#include "common/data/money.h"
#include "common/numbers.h"
#include "common/quarter.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "tax/constants.h"

namespace pay91 {

namespace {

using A = YtdAmount;

// The combined employee and employer rates of the return.
constexpr double kSocialSecurityRate = 2 * oasdi_rate;  // 12.4 %
constexpr double kMedicareRate = 2 * medicare_rate;      // 2.9 %

// The rows of the liability record, A to H of the first month; the second
// and third months' letters follow on the same row.
constexpr std::array<std::string_view, 8> kDepositPeriodCaptions = {
    " 1st  thru  3rd       A", " 4th   -    7th       B", " 8th   -   11th       C", "12th   -   15th       D",
    "16th   -   19th       E", "20th   -   22nd       F", "23rd   -   25th       G", "26th   -   last       H",
};
constexpr std::array<int, 8> kDepositPeriodStarts = {1, 4, 8, 12, 16, 20, 23, 26};

// The wage-base limit of social security, tips taken off last.
struct SocialSecurityShare {
  double wages;
  double tips;
};
// The wages passed in include the tips, those returned do not. With a base of 50,000, a year so
// far of 50,500 with 3,000 in tips, and a quarter of 10,000 with 1,000 in tips, 500 is over the
// base: the tips become 500, the quarter 9,500 and the wages returned 9,000.
SocialSecurityShare social_security_share(double cumulative, double cumulative_tips, double wages, double tips) {
  const double base = fica_wage_base;
  if (cumulative > base) {
    double excess = cumulative - base;
    // The wages other than tips have used up the base alone, so none of the tips is taxable.
    if (cumulative_tips > 0 && cumulative - cumulative_tips >= base) {
      tips = 0;
    } else if (cumulative_tips > 0) {
      tips = not_below_zero(tips - excess);
    }
    wages = not_below_zero(wages - excess);
  }
  return {wages - tips, tips};
}

// An employee's FICA wages of the quarter into the totals.
void add_fica_wages(Form941Totals& t, const YearToDate& ytd, const RetirementPlans& plans, int q) {
  // Runs through quarter q itself, so that an excess over a base can be taken off the quarter's
  // wages.
  double cumulative = 0;
  for (int k = 1; k <= q; ++k) cumulative += wages_less_meals(ytd, k);
  double cumulative_tips = quarters_to(ytd, A::Tips, q);
  double wages = wages_less_meals(ytd, q);
  double tips = ytd.amount(A::Tips, q);
  if (plans.deduction3_403) {
    // The plan has to leave both figures, or the excess over a base would come out too high.
    wages -= ytd.deduction(3, q);
    cumulative -= deduction_quarters_to(ytd, 3, q);
  }
  // Medicare has a base of its own and keeps the tips in. With a base of 100,000, 104,000 so far
  // and 30,000 this quarter, 26,000 remains.
  double medicare = wages;
  if (cumulative > medicare_wage_base) medicare = not_below_zero(medicare - (cumulative - medicare_wage_base));
  SocialSecurityShare share = social_security_share(cumulative, cumulative_tips, wages, tips);
  t.social_security_wages += share.wages;
  t.social_security_tips += share.tips;
  t.medicare_wages += medicare;
}

// The month (1 to 12) and day of a pay date "MM-DD"; a blank date has
// month 0.
struct PayDate {
  int month;
  int day;
};
// Takes the first two and the last two characters, so "03-15" gives 3 and 15 whatever the
// separator is.
PayDate pay_date(std::string_view mm_dd) {
  std::string_view month = mm_dd.substr(0, 2);
  std::string_view day = mm_dd.size() >= 2 ? mm_dd.substr(mm_dd.size() - 2) : mm_dd;
  return {static_cast<int>(text_value(month)), static_cast<int>(text_value(day))};
}

Cents month_total(const LiabilityTable& t, int month) {
  Cents total;
  for (int p = 1; p <= 8; ++p) total += t.at(p, month);
  return total;
}

// A week that runs from the end of month m into month m + 1 keeps only its
// latest pay date, in month m + 1, and so the whole week's liability stands
// there. Its payrolls of month m are the liability record's month m less
// what the table holds of that month: the run adds each payroll to the
// month of its own check date. They go to the last deposit period of month
// m, where all its days of such a week lie: the week begins on the 29th of
// the quarter's first month, on the 26th or 27th of its second.
void move_month_end_payrolls(LiabilityTable& t, const TaxLiability& liability, int quarter, int month) {
  const int next_month = 3 * quarter - 3 + month + 1;
  const int week = deposit_calendar(zero_pad(next_month, 2) + "-01-" + std::string(tax_year)).week;
  const PayDate date = pay_date(liability.week_pay_date(week, quarter));
  if (date.month != next_month) return;
  const Cents earlier = Cents::of(liability.month_federal_liability(month, quarter)) - month_total(t, month);
  // Only a part of the week can be month m's. Anything else means that
  // the record's month no longer holds its payrolls by date (a month below
  // the monthly deposit is carried into the next one): the week then stays
  // under its pay date.
  if (earlier <= Cents() || earlier > Cents::of(liability.week_liability(week, quarter))) return;
  t.at(deposit_period(date.day), month + 1) -= earlier;
  t.at(8, month) += earlier;
}

void reconcile(LiabilityTable& t, double net_taxes) {
  Cents difference = Cents::of(net_taxes) - t.total();
  if (difference == Cents()) return;
  int month = 3;
  for (int m = 1; m <= 3; ++m)
    if (t.months[m - 1] != Cents()) month = m;
  t.months[month - 1] += difference;
  int p = 8;
  while (p > 1 && t.at(p, month) < Cents::of(1)) --p;
  t.at(p, month) += difference;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

void company_block(Printout& out, const SharedBlock& s, int quarter) {
  const std::string indent = blanks(18);
  out.line(indent + s.company_owners);
  // Cutting the name at 34 characters keeps a long one from pushing the date to the right.
  out.line(indent + s.company_name.substr(0, 34) + " " + quarter_end_date(quarter));
  out.line();
  out.line(indent + s.company_address.substr(0, 27) + "  " + s.federal_employer_id);
  out.line();
  out.line(indent + s.company_city_state_zip);
  out.empty_lines(8);
}

void return_lines(Printout& out, int quarter, const Form941Lines& l) {
  std::string employees_line = "  1a Number of employees in the pay period that includes March 12th";
  if (quarter == 1) employees_line += format_picture("       ###", {l.employees});
  out.line(employees_line);
  out.empty_lines(2);
  out.line("  2  Total wages and tips subject to withholding                  #######,.##", {l.line_2});
  out.line("  3  Total income tax withheld from wages, tips, pensions, etc.   #######,.##", {l.line_3});
  out.line();
  out.line("  5  Adjusted total of income tax withheld                        #######,.##", {l.line_5});
  out.line("  6  Taxable social security wages   #######,.##                  #######,.##",
           {l.social_security_wages, l.social_security_wages_tax});
  out.line("  7a Taxable tips reported           #######,.##                  #######,.##",
           {l.social_security_tips, l.social_security_tips_tax});
  out.line("  7b Taxable Medicare wages and tips #######,.##                  #######,.##",
           {l.medicare_wages, l.medicare_tax});
  out.line();
  out.line("  8  Total social security and Medicare taxes (lines 6, 7a, 7b)   #######,.##", {l.line_8});
  out.line("  9  Adjustment of social security and Medicare taxes             #######,.##", {l.line_9});
  out.line(" 10  Adjusted total of social security and Medicare taxes         #######,.##", {l.line_10});
  out.empty_lines(3);
  out.line(" 14  Total taxes (add lines 5, 10, and 13)                        #######,.##", {l.line_14});
  out.line();
  out.line(" 16  Net taxes                                                    #######,.##", {l.net_taxes});
  out.line(" 17  Total deposits for quarter                                   ___________");
  out.line(" 18  Balance due (subtract line 17 from line 16).                 ___________");
  out.empty_lines(3);
}

void liability_record(Printout& out, const LiabilityTable& t) {
  out.line("   DATE WAGES PAID    1ST MONTH OF QTR   2nd MONTH OF QTR    3rd MONTH OF QTR");
  for (int p = 1; p <= 8; ++p) {
    out.line("   " + std::string(kDepositPeriodCaptions[p - 1]) +
             format_picture(" #######,.##      ", {t.at(p, 1).dollars()}) + static_cast<char>(72 + p) +
             format_picture(" #######,.##       ", {t.at(p, 2).dollars()}) + static_cast<char>(80 + p) +
             format_picture(" #######,.##", {t.at(p, 3).dollars()}));
  }
  out.line("    Liability for month 1 ########,.## Month 2#######,.## Month 3########,.##",
           {t.months[0].dollars(), t.months[1].dollars(), t.months[2].dollars()});
  out.line("                                     Total liability for quarter ########,.##", {t.total().dollars()});
}

}  // namespace

Form941Totals form_941_totals(const EmployeeRecords& employees, const RetirementPlans& plans, int quarter) {
  Form941Totals t;
  for (const auto& r : employees) {
    const YearToDate& ytd = r.year_to_date;
    if (r.employee.is_1099_payee() || ytd.amount(A::Gross, quarter) == 0) continue;
    ++t.employees;
    t.wages += wages_less_meals(ytd, quarter);
    t.withholding += ytd.amount(A::Federal, quarter);
    t.fica_withheld += ytd.amount(A::Fica, quarter);
    if (plans.deduction3_403) t.plan_3 += ytd.deduction(3, quarter);
    if (plans.deduction4_401 || plans.deduction4_403) t.plan_4 += ytd.deduction(4, quarter);
    if (r.employee.withholds_fica()) add_fica_wages(t, ytd, plans, quarter);
  }
  return t;
}

Form941Lines form_941_lines(const Form941Totals& t) {
  Form941Lines l;
  l.employees = t.employees;
  l.line_2 = t.wages - t.plan_4 - t.plan_3;
  l.line_3 = t.withholding;
  l.line_5 = t.withholding;
  l.social_security_wages = t.social_security_wages;
  l.social_security_wages_tax = kSocialSecurityRate * t.social_security_wages;
  l.social_security_tips = t.social_security_tips;
  l.social_security_tips_tax = kSocialSecurityRate * t.social_security_tips;
  l.medicare_wages = t.medicare_wages;
  l.medicare_tax = kMedicareRate * t.medicare_wages;
  // Lines 8 to 10 in whole cents, as they are written on the form, so
  // that line 8 and line 9 add up to line 10 on paper: line 10 is the
  // employee's share as withheld and the employer's, equal to it.
  l.line_8 = round_to_cents(l.social_security_wages_tax + l.social_security_tips_tax + l.medicare_tax);
  l.line_10 = round_to_cents(2 * t.fica_withheld);
  l.line_9 = l.line_10 - l.line_8;
  l.line_14 = l.line_10 + t.withholding;
  l.net_taxes = l.line_14;
  return l;
}

// Searches down from the last period until a start is not after the day: for the 10th it passes
// 26, 23, 20, 16 and 12 and stops at 8, period 3. Day 0 ends in period 1.
int deposit_period(int day) {
  int p = 8;
  while (p > 1 && kDepositPeriodStarts[p - 1] > day) --p;
  return p;
}

LiabilityTable liability_table(const TaxLiability& liability, int quarter, double net_taxes) {
  LiabilityTable t;
  for (int week = 1; week <= TaxLiability::kWeeks; ++week) {
    PayDate date = pay_date(liability.week_pay_date(week, quarter));
    int month = date.month - 3 * quarter + 3;
    if (month < 1 || month > 3) continue;
    // Two payrolls of one deposit period both count in it.
    t.at(deposit_period(date.day), month) += Cents::of(liability.week_liability(week, quarter));
  }
  for (int m = 1; m <= 2; ++m) move_month_end_payrolls(t, liability, quarter, m);
  for (int m = 1; m <= 3; ++m) t.months[m - 1] = month_total(t, m);
  reconcile(t, net_taxes);
  return t;
}

Printout form_941_page(const SharedBlock& shared, int quarter, const Form941Lines& lines,
                       const LiabilityTable& table) {
  Printout out;
  out.empty_lines(7);
  out.line("                     FEDERAL FORM 941 (Facsimile)");
  out.empty_lines(2);
  company_block(out, shared, quarter);
  return_lines(out, quarter, lines);
  liability_record(out, table);
  out.end_page();
  return out;
}

Printout form_941(const SharedBlock& shared, const EmployeeRecords& employees, const TaxLiability& liability,
                  int quarter) {
  Form941Lines lines = form_941_lines(form_941_totals(employees, RetirementPlans::of(shared), quarter));
  return form_941_page(shared, quarter, lines, liability_table(liability, quarter, lines.net_taxes));
}

}  // namespace pay91
