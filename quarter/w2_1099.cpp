/*
 * Turns the year-to-date totals of employees into printed W-2 and 1099 forms. The work goes in two
 * steps: statements are first filled with plain values for those employees whom gets_w2 or
 * gets_1099 picks, and these are then printed at fixed line positions. The 1099 mark sends an
 * employee to one form or the other, so nobody gets both. Pages hold two W-2s or three 1099s and
 * are filled by line count alone, so each form must keep its exact number of lines.
 */
#include "quarter/w2_1099.h"

#include <array>
#include <string_view>

#include "common/data/money.h"
#include "common/text.h"
#include "tax/constants.h"

namespace pay91 {

namespace {

using A = YtdAmount;
using F = EmployeeField;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Social security tips: all of them while the wages without tips stay
// below the base, none once those reach it, else what is left of the base.
double social_security_tips(double wages, double tips, double wages_without_tips) {
  // Starts from the case where all the tips count; the branches below only replace it once the
  // base matters.
  double share = tips;
  if (wages_without_tips >= fica_wage_base) {
    share = 0;
  } else if (wages > fica_wage_base) {
    // With a base of 53400, wages of 53700 and 52200 without the tips, 1200 of the 1500 in tips
    // still count.
    share = fica_wage_base - wages_without_tips;
  }
  // The wages passed in still include a 403 plan that the wages without tips leave out, so the
  // share can come out above the tips. With a base of 53400, wages of 54000 and 49400 without tips
  // and plan, it would be 4000 for tips of 100.
  return share > tips ? tips : share;
}

// The city line of an employee's address: city, state and ZIP.
std::string city_line(const Employee& e) {
  // The city is trimmed so that the comma follows it directly, as in "SAN DIEGO, CA  92101".
  return rtrim(e.get(F::city)) + ", " + std::string(e.get(F::state)) + "  " + std::string(e.get(F::zip));
}

// The order matters: print_w2 gives the first three a line each and puts the fourth beside the
// federal tax and wages.
std::array<std::string, 4> company_lines(const SharedBlock& s) {
  return {s.company_owners, s.company_name, s.company_address, s.company_city_state_zip};
}

// A plan's code in box 17 as the paper form prints it: a blank and the
// letter, or two blanks.
std::string code_mark(const W2Statement::Code& code) { return code.letter.empty() ? "  " : " " + code.letter; }

// Prints 33 lines for each form, blank ones included, so two forms take 66. A line added or
// dropped moves everything below it, the second form on the page too. In the pictures a pair of
// backslashes marks a text field from the first to the second; they are doubled here only because
// C++ needs it.
void print_w2(Printout& out, const W2Statement& w) {
  out.empty_lines(2);
  out.line(blanks(59) + "\\\\", {w.pension_mark ? " X" : "  "});
  const std::string_view employer_picture = "  \\                                \\  ";
  for (std::size_t n = 0; n < 3; ++n) out.line(employer_picture, {w.employer[n]});
  out.line("  \\                                \\ ##########.##  ###########.##",
           {w.employer[3], w.federal_tax, w.wages});
  out.line();
  out.line("   \\             \\  \\             \\  ##########.##  ###########.##",
           {w.employer_id, w.employer_state_id, w.fica.social_security_tax, w.fica.social_security_wages});
  out.line();
  out.line("   \\         \\                       ##########.##  ###########.##",
           {w.social_security_number, w.fica.social_security_tips, w.fica.medicare_wages});
  out.line();
  out.line("  \\                                \\ ##########.##  ###########.##",
           {w.name, w.fica.medicare_tax, w.nonqualified_plans});
  out.empty_lines(2);
  const std::string_view code_picture = "  \\                                \\ \\\\ #######.##               ";
  // The first two codes share their lines with the street and the city, the third has a line of
  // its own. An unused code still prints its amount field, with two blanks for the letter.
  out.line(code_picture, {w.street, code_mark(w.codes[0]), w.codes[0].amount});
  out.line(code_picture, {w.city_line, code_mark(w.codes[1]), w.codes[1].amount});
  out.line(blanks(37) + "\\\\ #######.##               ", {code_mark(w.codes[2]), w.codes[2].amount});
  out.empty_lines(3);
  out.line("  #######.## #######.##  \\\\        #######.## #######.##  \\    \\  ",
           {w.state_tax, w.state_wages, w.state, w.sdi_tax, w.sdi_wages, w.locality});
  out.empty_lines(11);
}

// Prints 22 lines for each form, so three take 66. The text is joined without pictures and is not
// cut to a width: the stored length of the payer's number decides the column where the recipient's
// number begins.
void print_1099(Printout& out, const Form1099Statement& f) {
  const std::string indent = blanks(4);
  out.empty_lines(3);
  for (const std::string& line : f.payer) out.line(indent + line);
  out.line();
  out.line(indent + f.payer_id + "  " + f.recipient_id);
  out.line();
  out.line(blanks(52) + format_picture("#########.##", {f.nonemployee_compensation}));
  out.line(indent + f.recipient_name);
  out.line();
  out.line(indent + f.street);
  out.line();
  out.line(indent + f.city_line);
  out.empty_lines(6);
}

// The lines of a form's alignment pattern by line number; lines not
// listed are empty.
struct PatternLine {
  int line;
  std::string_view text;
};

// Prints exactly the given number of lines. A pattern entry beyond that number is never printed,
// and of two entries for the same line the later one wins.
void print_pattern(Printout& out, int lines, std::initializer_list<PatternLine> pattern) {
  for (int n = 1; n <= lines; ++n) {
    std::string_view text;
    for (const auto& p : pattern)
      if (p.line == n) text = p.text;
    out.line(text);
  }
}

}  // namespace

// The record holds only one FICA amount for both taxes, so it is split here: the Medicare tax is
// worked out from its wages and the rest is social security tax, which makes the two add up to
// what was withheld. At 1.45%, wages of 53700 give 778.65; from 4089.45 withheld, 3310.80 remains.
FicaBoxes fica_boxes(const EmployeeWithYearToDate& r, const RetirementPlans& plans) {
  const CheckFigures year = r.year_to_date.figures(kYearTotal);
  FicaBoxes b;
  double withheld = year.fica;
  if (r.employee.withholds_fica()) {
    double wages = year.gross - year.meals;
    double tips = year.tips;
    // Only a 403 plan in deduction 3 lowers the FICA wages; 401 plans and deduction 4 stay in
    // them.
    double plan_3 = plans.deduction3_403 ? year.deduction(3) : 0;
    double without_tips = wages - tips - plan_3;
    b.social_security_wages = at_most(without_tips, fica_wage_base);
    b.social_security_tips = social_security_tips(wages, tips, without_tips);
    // Tips stay in the Medicare wages, while the social security wages above leave them out for a
    // box of their own.
    b.medicare_wages = at_most(wages - plan_3, medicare_wage_base);
    double medicare = not_below_zero(round_to_cents(medicare_rate * b.medicare_wages));
    // Never more than was withheld, so that the social security tax left over does not fall below
    // zero.
    b.medicare_tax = at_most(medicare, not_below_zero(withheld));
  }
  b.social_security_tax = withheld - b.medicare_tax;
  return b;
}

// Sorts deductions 3 and 4 by kind of plan, since the boxes treat them differently: all of them
// lower the taxable wages, but only a 403 plan in deduction 3 lowers the FICA and SDI wages.
W2Amounts w2_amounts(const EmployeeWithYearToDate& r, const RetirementPlans& plans) {
  const CheckFigures year = r.year_to_date.figures(kYearTotal);
  W2Amounts a;
  double d3 = year.deduction(3), d4 = year.deduction(4);
  a.wages = year.gross - year.meals;
  a.plans_401 = (plans.deduction3_401 ? d3 : 0) + (plans.deduction4_401 ? d4 : 0);
  a.plan_3 = plans.deduction3_403 ? d3 : 0;
  a.plan_4 = plans.deduction4_403 ? d4 : 0;
  a.deferred = a.plans_401 + a.plan_3 + a.plan_4;
  a.fica = fica_boxes(r, plans);
  if (r.employee.withholds_sdi())
    a.sdi_wages = at_most(year.gross - a.plan_3, sdi_wage_base);
  // True when a 401 plan or a 403 plan in deduction 4 has an amount; a 403 plan in deduction 3
  // alone does not set the mark.
  a.pension_plan = a.deferred - a.plan_3 > 0;
  return a;
}

// Gathers the values for one employee without checking whether a W-2 is due; w2_statements does
// that first.
W2Statement w2_statement(const SharedBlock& shared, const EmployeeWithYearToDate& r, const RetirementPlans& plans) {
  const Employee& e = r.employee;
  const CheckFigures year = r.year_to_date.figures(kYearTotal);
  const W2Amounts a = w2_amounts(r, plans);
  W2Statement w;
  w.employer = company_lines(shared);
  w.employer_id = shared.federal_employer_id;
  w.employer_state_id = shared.state_employer_number;
  w.pension_mark = a.pension_plan;
  w.social_security_number = social_security_text(e);
  w.federal_tax = year.federal;
  // Meals are already taken off here but stay in the state wages below. Gross of 54000 with 300 in
  // meals and no plans gives 53700 here and 54000 there.
  w.wages = a.wages - a.deferred;
  w.fica = a.fica;
  // Each kind of plan has its own place, so a 403 plan in deduction 4 prints on the second code
  // line even when the first is unused.
  if (a.plans_401 > 0) w.codes[0] = {"D", a.plans_401};
  if (a.plan_4 > 0) w.codes[1] = {"E", a.plan_4};
  w.name = std::string(e.get(F::first_name)) + " " + std::string(e.get(F::middle_initial)) + " " +
           std::string(e.get(F::last_name));
  w.street = e.get(F::address);
  w.city_line = city_line(e);
  w.state_tax = year.state;
  w.state_wages = year.gross - a.deferred;
  w.state = e.get(F::state);
  w.sdi_tax = year.sdi;
  w.sdi_wages = a.sdi_wages;
  // Gives "CA-SDI" for California, which just fills the six-character field in print_w2.
  w.locality = w.state + "-SDI";
  return w;
}

// The plans depend on the company alone, so they are worked out once for all employees. Statements
// keep the order of the records.
std::vector<W2Statement> w2_statements(const SharedBlock& shared, const EmployeeRecords& employees) {
  const RetirementPlans plans = RetirementPlans::of(shared);
  std::vector<W2Statement> statements;
  for (const auto& r : employees)
    if (gets_w2(r)) statements.push_back(w2_statement(shared, r, plans));
  return statements;
}

// Reports the full gross: unlike on the W-2, neither meals nor plans are taken off.
Form1099Statement form_1099_statement(const SharedBlock& shared, const EmployeeWithYearToDate& r) {
  const Employee& e = r.employee;
  const YearToDate& ytd = r.year_to_date;
  Form1099Statement f;
  f.payer = company_lines(shared);
  f.payer_id = shared.federal_employer_id;
  f.recipient_id = social_security_text(e);
  // The blank before the initial is trimmed away with an empty initial, giving "FAY FOX" but "GUS
  // G GRAY".
  f.recipient_name = rtrim(e.get(F::first_name)) + rtrim(" " + std::string(e.get(F::middle_initial))) + " " +
                     std::string(e.get(F::last_name));
  f.street = e.get(F::address);
  f.city_line = city_line(e);
  f.nonemployee_compensation = ytd.amount(A::Gross, kYearTotal);
  f.federal_tax = ytd.amount(A::Federal, kYearTotal);
  f.state_tax = ytd.amount(A::State, kYearTotal);
  return f;
}

std::vector<Form1099Statement> form_1099_statements(const SharedBlock& shared, const EmployeeRecords& employees) {
  std::vector<Form1099Statement> statements;
  for (const auto& r : employees)
    if (gets_1099(r)) statements.push_back(form_1099_statement(shared, r));
  return statements;
}

// Tests for a gross other than zero, so a negative total still gets a form.
bool gets_w2(const EmployeeWithYearToDate& r) {
  return !r.employee.is_1099_payee() && r.year_to_date.amount(A::Gross, kYearTotal) != 0;
}

// The limit itself counts: 600.00 gets a form and 599.99 does not. A payee below it gets no W-2
// either.
bool gets_1099(const EmployeeWithYearToDate& r) {
  return r.employee.is_1099_payee() && r.year_to_date.amount(A::Gross, kYearTotal) >= 600;
}

// Prints two copies of the pattern, as many as a page holds, so that both form positions can be
// checked. Its line numbers have to follow print_w2: a field moved there must move here too.
Printout w2_alignment_page() {
  Printout out;
  for (int copy = 0; copy < 2; ++copy) {
    const std::string_view amounts = "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX XXXXXXXXXXX.XX  XXXXXXXXXXX.XX";
    const std::string_view state = "  XXXXXXX.XX XXXXXXX.XX  CALIF.    XXXXXXX.XX XXXXXXX.XX  CA-SDI";
    print_pattern(out, kW2FormLines,
                  {{1, "  XXXXXXXXXXXX"},
                   {3, "                                    X   X   X   X   X   X   X   X"},
                   {4, "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
                   {5, amounts},
                   {6, "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
                   {7, amounts},
                   {9, "     XX-XXXXXXX     XX-XXXXX-XX     XXXXXXXXXXX.XX  XXXXXXXXXXX.XX"},
                   {11, "     XXX-XX-XXX     XX-XXXXX-XX     XXXXXXXXXXX.XX  XXXXXXXXXXX.XX"},
                   {13, "  XXXXXXXXXXXXXXX X XXXXXXXXXXXXXXX XXXXXXXXXXX.XX  XXXXXXXXXXX.XX"},
                   {16, "  XXXX XXXXXXXXXXXXXXXXXXXXXXXXXXXX XXXXXXXXXXX.XX  XXXXXXXXXXX.XX"},
                   {17, "  XXXXXXXXXXXXXXXXX, XX  XXXXX-XXXX XXXXXXXXXXX.XX  XXXXXXXXXXX.XX"},
                   {18, "                                    XXXXXXXXXXX.XX  XXXXXXXXXXX.XX"},
                   {22, state},
                   {24, state}});
  }
  out.end_page();
  return out;
}

Printout w2_forms(const std::vector<W2Statement>& statements) {
  Printout out;
  for (const W2Statement& w : statements) print_w2(out, w);
  // An odd number leaves the last page half filled, so it has to be ended; an even number has used
  // up its pages by line count.
  if (statements.size() % 2 != 0) out.end_page();
  return out;
}

Printout w2_forms(const SharedBlock& shared, const EmployeeRecords& employees) {
  return w2_forms(w2_statements(shared, employees));
}

// Works like w2_alignment_page, with three copies because a 1099 is shorter.
Printout form_1099_alignment_page() {
  Printout out;
  for (int copy = 0; copy < 3; ++copy) {
    const std::string_view name = "    XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    const std::string_view name_amount = "    XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  XXXXXXXX.XX";
    print_pattern(out, k1099FormLines,
                  {{1, "                               X       X"},
                   {3, name_amount},
                   {4, name},
                   {5, name_amount},
                   {6, name},
                   {7, name_amount},
                   {9, "    XX-XXXXXX        XXX-XX-XXXX       XXXXXXXX.XX   XXXXXXXX.XX"},
                   {11, "                                       XXXXXXXX.XX   XXXXXXXX.XX"},
                   {12, name},
                   {14, "    XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  XXXXXXXX.XX             X"},
                   {16, "    XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  XXXXXXXX.XX   XXXXXXXX.XX"},
                   {18, name_amount}});
  }
  out.end_page();
  return out;
}

Printout form_1099s(const std::vector<Form1099Statement>& statements) {
  Printout out;
  for (const Form1099Statement& f : statements) print_1099(out, f);
  // One or two forms left over do not fill the page: four statements leave one on the second page,
  // which is then ended here.
  if (statements.size() % 3 != 0) out.end_page();
  return out;
}

Printout form_1099s(const SharedBlock& shared, const EmployeeRecords& employees) {
  return form_1099s(form_1099_statements(shared, employees));
}

}  // namespace pay91
