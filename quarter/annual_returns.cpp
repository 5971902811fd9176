/*
 * Builds three year-end pages, W-3, DE-43 and 940, from the employees' year-to-date figures. For
 * each form a totals function picks the employees who count and adds up their amounts, and a page
 * function prints those totals with the company's data from the shared block. The W-3 and DE-43
 * count those for whom gets_w2 holds; the 940 has its own test. Amounts are turned into Cents for
 * each employee before they are added, so the totals are sums of rounded figures.
 */
#include "quarter/annual_returns.h"

#include <string>

#include "common/tax_year.h"
#include "quarter/w2_1099.h"
#include "tax/constants.h"

namespace pay91 {

namespace {

using A = YtdAmount;

// The single-precision value, about 0.00800000038, widened to double. Writing 0.008 instead could
// change a product that lies right at a rounding boundary.
constexpr double kFutaRate = 0.008f;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

void company_lines(Printout& out, const SharedBlock& s, std::size_t indent) {
  out.line(blanks(indent) + s.company_owners);
  out.line(blanks(indent) + s.company_name);
  out.line(blanks(indent) + s.company_address);
  out.line(blanks(indent) + s.company_city_state_zip);
}

// Adds one employee, whom the caller has already found to get a W-2. The statement is counted even
// when all the amounts are zero.
void add_to_w3(W3Totals& t, const EmployeeWithYearToDate& r, const RetirementPlans& plans) {
  const CheckFigures year = r.year_to_date.figures(kYearTotal);
  ++t.statements;
  t.wages += Cents::of(year.gross) - Cents::of(year.meals);
  t.federal_tax += Cents::of(year.federal);
  if (r.employee.withholds_fica()) {
    FicaBoxes boxes = fica_boxes(r, plans);
    t.social_security_tax += Cents::of(boxes.social_security_tax);
    // The Social Security tax above is added without this test; the wage and tip boxes and the
    // Medicare boxes count only when the year's fica figure is above zero.
    if (year.fica > 0) {
      t.social_security_wages += Cents::of(boxes.social_security_wages);
      t.social_security_tips += Cents::of(boxes.social_security_tips);
      t.medicare_wages += Cents::of(boxes.medicare_wages);
      t.medicare_tax += Cents::of(boxes.medicare_tax);
    }
  }
  Cents d3 = Cents::of(year.deduction(3)), d4 = Cents::of(year.deduction(4));
  // The four flags are tested one by one, and each has its own total, because w3_page adds up only
  // some of them.
  if (plans.deduction3_401) t.plans_401_3 += d3;
  if (plans.deduction4_401) t.plans_401_4 += d4;
  if (plans.deduction3_403) t.plan_403_3 += d3;
  if (plans.deduction4_403) t.plan_403_4 += d4;
}

void add_to_940(Form940Totals& t, const YearToDate& ytd, const RetirementPlans& plans) {
  const CheckFigures year = ytd.figures(kYearTotal);
  t.payments += Cents::of(year.gross);
  t.meals += Cents::of(year.meals);
  t.sui_wages += Cents::of(year.sui_wages);
  double plan = plans.deduction3_403 ? year.deduction(3) : 0;
  // Deduction 3 counts as exempt here only under the 403 flag; the quarters below leave out the
  // same deduction, so both views of the year agree.
  t.exempt_plans += Cents::of(plan);
  // Spreads the wages up to the base over the quarters in order. With a base of 7000 and 3000 in
  // each quarter, the running sum goes 3000, 6000, 9000: the third quarter is cut to 3000 - 2000 =
  // 1000 and the fourth gets 0.
  double cumulative = 0;
  for (int q = 1; q <= 4; ++q) {
    double wages = 0;
    if (cumulative < futa_wage_base) {
      wages = wages_less_meals(ytd, q) - (plans.deduction3_403 ? ytd.deduction(3, q) : 0);
      // The running sum keeps the uncut wages, so once it reaches the base the later quarters fail
      // the test above and stay at 0.
      cumulative += wages;
      if (cumulative > futa_wage_base) wages = not_below_zero(wages - (cumulative - futa_wage_base));
    }
    // The quarter and the total take the same rounded amount, so futa_total is exactly the sum of
    // the four quarters.
    t.futa_wages[q - 1] += Cents::of(wages);
    t.futa_total += Cents::of(wages);
  }
  // Works from the year's figures, not from the loop: in the example above, 12000 - 7000 = 5000.
  // An employee below the base adds nothing, so a negative result can't reduce the excess of
  // others.
  double excess = wages_less_meals(ytd, kYearTotal) - plan - futa_wage_base;
  if (excess > 0) t.excess += Cents::of(excess);
}

void w3_amount_line(Printout& out, Cents a, Cents b, Cents c) {
  out.line("    #########,.##          ##########,.##         ##########,.##", {a.dollars(), b.dollars(), c.dollars()});
  out.line();
}

}  // namespace

W3Totals w3_totals(const EmployeeRecords& employees, const RetirementPlans& plans) {
  W3Totals t;
  for (const auto& r : employees)
    if (gets_w2(r)) add_to_w3(t, r, plans);
  return t;
}

Printout w3_page(const SharedBlock& s, const EmployeeRecords& employees) {
  W3Totals t = w3_totals(employees, RetirementPlans::of(s));
  Printout out;
  // Without statements the Printout goes back empty, with no heading and no page end.
  if (t.statements == 0) return out;
  out.empty_lines(2);
  out.line("                                  W-3 (Facsimile)");
  out.empty_lines(2);
  out.line("                    941/941E       State ID      # Of Statements");
  // The # runs and backslash pairs are the fields of the line, filled from the list in order; a
  // field added or moved needs the same change in the list.
  out.line("                       X           \\             \\          ####", {s.state_employer_number, t.statements});
  out.empty_lines(3);
  out.line("   6.  Estblsh. #           7. Alloc tips       8.   Advance EIC");
  // These three boxes don't come from the records: the first prints a rule, the other two a fixed
  // zero.
  out.line("      \\         \\          ##########,.##         ##########,.##", {"___________", 0, 0});
  out.line();
  out.line("   9. Federal Tax          10. Wages/Tips      11. Soc Sec Tax Withheld");
  // Box 10 shows the wages less the deferred amounts, while t.wages itself keeps them in.
  w3_amount_line(out, t.federal_tax, t.wages - t.deferred(), t.social_security_tax);
  // Boxes 14 and 15 are the Medicare boxes of the 1991 form.
  out.line("  12.  Fica Wages          13.  Fica Tips      14. Medicare Wages");
  w3_amount_line(out, t.social_security_wages, t.social_security_tips, t.medicare_wages);
  out.line("  15. Medicare Tax    16. Adj. Fica Wages      17. Def'd Compens");
  // plan_403_3 is left out of box 17; the 940 page prints the deduction under that flag as Sec.
  // 125 insurance.
  w3_amount_line(out, t.medicare_tax, t.social_security_tips + t.social_security_wages,
                 t.plans_401_3 + t.plans_401_4 + t.plan_403_4);
  out.line("  18. Employer ID");
  out.line(blanks(6) + s.federal_employer_id);
  out.line();
  company_lines(out, s, 5);
  out.end_page();
  return out;
}

De43Totals de43_totals(const EmployeeRecords& employees) {
  De43Totals t;
  for (const auto& r : employees) {
    if (!gets_w2(r)) continue;
    ++t.w2_count;
    for (int q = 1; q <= 4; ++q) t.quarters[q - 1] += Cents::of(r.year_to_date.amount(A::State, q));
    t.year += Cents::of(r.year_to_date.amount(A::State, kYearTotal));
  }
  return t;
}

Printout de43_page(const SharedBlock& s, const EmployeeRecords& employees) {
  De43Totals t = de43_totals(employees);
  Printout out;
  if (t.w2_count == 0) return out;
  out.line();
  out.line("                                 FORM DE-43");
  out.line("                                 (Facsimile)");
  out.empty_lines(4);
  out.line("                                                    YEAR " + std::string(tax_year));
  out.empty_lines(3);
  out.line("     " + s.company_owners + "       State employer # " + s.state_employer_number);
  out.line(blanks(5) + s.company_name);
  out.line(blanks(5) + s.company_address);
  out.line(blanks(5) + s.company_city_state_zip);
  out.line();
  out.line("                                               Federal id # " + s.federal_employer_id);
  out.empty_lines(7);
  out.line("   1. Total income tax withheld as reported on forms W-2  #########,.##", {t.year.dollars()});
  out.empty_lines(5);
  out.line("   2. California personal income tax, as reported on your Quarterly returns");
  out.line("            MAR 31 (A)  ########,.##", {t.quarters[0].dollars()});
  out.line("           JUNE 30 (B)  ########,.##", {t.quarters[1].dollars()});
  out.line("           SEPT 30 (C)  ########,.##", {t.quarters[2].dollars()});
  out.line("            DEC 31 (D)  ########,.##", {t.quarters[3].dollars()});
  out.line("                                             TOTAL (E)    #########,.##", {t.year.dollars()});
  out.empty_lines(3);
  out.line("   3. Subtract line 2e from line 1                        _____________");
  out.empty_lines(4);
  out.line("   5. Number of W-2 forms enclosed         ####", {t.w2_count});
  out.line();
  // The count on tape is a fixed 0, which is why the total below is again w2_count.
  out.line("      Number of W-2 forms on magnetic tape ####", {0});
  out.line("                                                       Total W-2's ####", {t.w2_count});
  out.end_page();
  return out;
}

// Takes employees with FICA withheld who are not 1099 payees. gets_w2 is not asked, so the number
// of people behind this form can differ from that of the W-3.
Form940Totals form_940_totals(const EmployeeRecords& employees, const RetirementPlans& plans) {
  Form940Totals t;
  for (const auto& r : employees)
    if (r.employee.withholds_fica() && !r.employee.is_1099_payee()) add_to_940(t, r.year_to_date, plans);
  return t;
}

// Unlike the other two pages, this one is printed even when no employee counts; the amounts are
// then zero.
Printout form_940_page(const SharedBlock& s, const EmployeeRecords& employees) {
  Form940Totals t = form_940_totals(employees, RetirementPlans::of(s));
  const double taxable = t.taxable().dollars();
  Printout out;
  out.line();
  out.line("                                FORM 940");
  out.line("                               (Facsimile)");
  out.empty_lines(2);
  out.line(blanks(10) + s.company_owners + blanks(20) + std::string(tax_year));
  out.line();
  out.line(blanks(10) + s.company_name);
  out.line();
  out.line(blanks(10) + s.company_address);
  out.line(blanks(10) + s.company_city_state_zip + blanks(20) + s.federal_employer_id);
  out.line();
  out.line("  A.  Did you pay all contributions by the due date of form 940?  YES");
  // The amount is worked out, not read from payments: the training tax and SUI rates are added and
  // applied to the SUI wages of all counted employees together.
  out.line("      Enter the amount you paid to state unemployment funds ########,.##",
           {(s.training_tax_rate + s.sui_rate) * t.sui_wages.dollars()});
  out.line("  B.  Are you required to pay contributions to only one state     YES");
  out.line("                      Enter the state name              California");
  out.line("                      Enter your state reporting number " + s.state_employer_number);
  out.line("  Part  I");
  out.line("  1.  Total payments during year for services of employees  ########,.##", {t.payments.dollars()});
  out.line();
  // Each of the two optional lines leaves an empty line when its amount is zero, so the lines
  // below keep their place on the form.
  if (t.exempt_plans > Cents())
    out.line("  2.  Exempt payments - Sec. 125 Insurance       #######,.##", {t.exempt_plans.dollars()});
  else
    out.line();
  if (t.meals > Cents())
    out.line("  2.  Exempt payments - Meals                    #######,.##", {t.meals.dollars()});
  else
    out.line();
  out.empty_lines(3);
  out.line("  3.  Payments for services in excess of $7,000  #######,.##", {t.excess.dollars()});
  out.line("  4.  Total exempt payments                                 #######,.##",
           {(t.meals + t.excess + t.exempt_plans).dollars()});
  out.line("  5.  Total taxable wages                                   #######,.##", {taxable});
  out.empty_lines(4);
  out.line("  PART II");
  out.line();
  out.line("  1.  Futa tax multiply the wages in part 1, line 5 by .008 #######,.##", {taxable * kFutaRate});
  out.line();
  out.line("  3.  Total Futa Tax                                        #######,.##", {taxable * kFutaRate});
  out.line("  4.  Minus:  Total futa deposited for the year             ___________");
  out.line("  5.  Balance Due (subtract line 4 from line 3)             ___________");
  out.empty_lines(12);
  out.line("  PART IV");
  out.line("  Quarter      First       Second        Third       Fourth        Total");
  // Each column is multiplied by itself and rounded only in print, so the printed quarters may
  // differ from the total by a cent. Wages of 3000, 3000, 1000 and 0 give 24.00, 24.00, 8.00, 0.00
  // and 56.00. The total uses futa_total, whereas part II uses taxable().
  out.line("         #######,.##  #######,.##  #######,.##  #######,.##  #######,.##",
           {kFutaRate * t.futa_wages[0].dollars(), kFutaRate * t.futa_wages[1].dollars(),
            kFutaRate * t.futa_wages[2].dollars(), kFutaRate * t.futa_wages[3].dollars(),
            kFutaRate * t.futa_total.dollars()});
  out.end_page();
  return out;
}

}  // namespace pay91
