/*
 * Turns year-to-date records into the lines of W-2 and 1099 forms. For the W-2s, the retirement
 * plans are read once from the shared block; each record that passes gets_w2 then goes through
 * w2_amounts, which calls fica_boxes, and the result is laid out by print_w2. The 1099s need no
 * such step: a record that passes gets_1099 is printed straight from its year gross. Pages stay in
 * step because a form has a fixed number of lines, so a form feed is added just when the last page
 * is not full.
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

// These two counts size the alignment patterns alone. print_w2 and print_1099 reach 33 and 22
// through their own line and empty_lines calls, so a line added there must be taken out elsewhere
// in the form, or later forms on the page shift.
constexpr int kW2Lines = 33;
constexpr int k1099Lines = 22;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Social security tips: all of them while the wages without tips stay
// below the base, none once those reach it, else what is left of the base.
double social_security_tips(double wages, double tips, double wages_without_tips) {
  // With a base of 53400, wages of 53900 that include 800 of tips are 53100 without them, which
  // leaves 300 for the tips. The cap at the end is needed because a 403 plan lowers
  // wages_without_tips but not wages, so what is left of the base can exceed the tips paid.
  double share = tips;
  if (wages_without_tips >= fica_wage_base) {
    share = 0;
  } else if (wages > fica_wage_base) {
    share = fica_wage_base - wages_without_tips;
  }
  return share > tips ? tips : share;
}

// The city line of an employee's address: city, state and ZIP.
std::string city_line(const Employee& e) {
  return rtrim(e.get(F::city)) + ", " + e.get(F::state) + "  " + e.get(F::zip);
}

void company_lines_of_w2(Printout& out, const SharedBlock& s) {
  const std::string_view picture = "  \\                                \\  ";
  out.line(picture, {s.company_owners});
  out.line(picture, {s.company_name});
  out.line(picture, {s.company_address});
}

// The order of lines and gaps follows the pre-printed boxes. Amounts arrive already worked out in
// W2Amounts, apart from the federal, state and SDI tax withheld and the gross, which are read
// here.
void print_w2(Printout& out, const SharedBlock& s, const EmployeeWithYearToDate& r, const W2Amounts& a) {
  const Employee& e = r.employee;
  const YearToDate& ytd = r.year_to_date;
  // The fields keep their padding, so the initial stands in a fixed column: "JOHN       Q SMITH".
  std::string name = e.get(F::first_name) + " " + e.get(F::middle_initial) + " " + e.get(F::last_name);
  out.empty_lines(2);
  out.line(blanks(59) + "\\\\", {a.pension_plan ? " X" : "  "});
  company_lines_of_w2(out, s);
  out.line("  \\                                \\ ##########.##  ###########.##",
           {s.company_city_state_zip, ytd.amount(A::Federal, kYearTotal), a.wages - a.deferred});
  out.line();
  out.line("   \\             \\  \\             \\  ##########.##  ###########.##",
           {s.federal_employer_id, s.state_employer_number, a.fica.social_security_tax,
            a.fica.social_security_wages});
  out.line();
  out.line("   \\         \\                       ##########.##  ###########.##",
           {social_security_text(e), a.fica.social_security_tips, a.fica.medicare_wages});
  out.line();
  out.line("  \\                                \\ ##########.##  ###########.##", {name, a.fica.medicare_tax, 0});
  out.empty_lines(2);
  const std::string_view code_picture = "  \\                                \\ \\\\ #######.##               ";
  // Code D belongs to the address line and code E to the city line. A line without its plan still
  // prints, with a blank code and 0.00, to keep the form's length. A 403 plan of deduction 3 gets
  // no code.
  bool code_d = a.plans_401 > 0, code_e = a.plan_4 > 0;
  out.line(code_picture, {e.get(F::address), code_d ? " D" : "  ", code_d ? a.plans_401 : 0.0});
  out.line(code_picture, {city_line(e), code_e ? " E" : "  ", code_e ? a.plan_4 : 0.0});
  out.line(blanks(37) + "\\\\ #######.##               ", {"  ", 0});
  out.empty_lines(3);
  const std::string state = e.get(F::state);
  // State wages start from the full gross, while the federal wages box above starts from a.wages,
  // where meals are already taken off. The state fills both two-character fields, the second
  // making "CA-SDI".
  out.line("  #######.## #######.##  \\\\        #######.## #######.##  \\\\-SDI  ",
           {ytd.amount(A::State, kYearTotal), ytd.amount(A::Gross, kYearTotal) - a.deferred, state,
            ytd.amount(A::Sdi, kYearTotal), a.sdi_wages, state});
  out.empty_lines(11);
}

void print_1099(Printout& out, const SharedBlock& s, const EmployeeWithYearToDate& r) {
  const Employee& e = r.employee;
  const std::string indent = blanks(4);
  out.empty_lines(3);
  out.line(indent + s.company_owners);
  out.line(indent + s.company_name);
  out.line(indent + s.company_address);
  out.line(indent + s.company_city_state_zip);
  out.line();
  out.line(indent + s.federal_employer_id + "  " + social_security_text(e));
  out.line();
  out.line(blanks(52) + format_picture("#########.##", {r.year_to_date.amount(A::Gross, kYearTotal)}));
  // Trimming the blank together with the initial makes both vanish when there is no initial, so
  // the names stay one blank apart.
  out.line(indent + rtrim(e.get(F::first_name)) + rtrim(" " + e.get(F::middle_initial)) + " " + e.get(F::last_name));
  out.line();
  out.line(indent + e.get(F::address));
  out.line();
  out.line(indent + city_line(e));
  out.empty_lines(6);
}

// The lines of a form's alignment pattern by line number; lines not
// listed are empty.
struct PatternLine {
  int line;
  std::string_view text;
};

// Line numbers count from 1. Should a number be listed twice, the later entry wins; one beyond
// `lines` is never printed.
void print_pattern(Printout& out, int lines, std::initializer_list<PatternLine> pattern) {
  for (int n = 1; n <= lines; ++n) {
    std::string_view text;
    for (const auto& p : pattern)
      if (p.line == n) text = p.text;
    out.line(text);
  }
}

}  // namespace

FicaBoxes fica_boxes(const EmployeeWithYearToDate& r, const RetirementPlans& plans) {
  const YearToDate& ytd = r.year_to_date;
  FicaBoxes b;
  double withheld = ytd.amount(A::Fica, kYearTotal);
  if (withholds_fica(r.employee)) {
    double wages = wages_less_meals(ytd, kYearTotal);
    double tips = ytd.amount(A::Tips, kYearTotal);
    double plan_3 = plans.deduction3_403 ? ytd.deduction(3, kYearTotal) : 0;
    // Tips have a box of their own, so they come off here but stay in the Medicare wages below. A
    // 403 plan in deduction 4 is not subtracted from either.
    double without_tips = wages - tips - plan_3;
    b.social_security_wages = at_most(without_tips, fica_wage_base);
    b.social_security_tips = social_security_tips(wages, tips, without_tips);
    b.medicare_wages = at_most(wages - plan_3, medicare_wage_base);
    // The second cap keeps the social security part from going negative: on Medicare wages of
    // 10000 the rate gives 145.00, but with 100.00 withheld the Medicare tax is 100.00.
    double medicare = not_below_zero(round_to_cents(medicare_rate * b.medicare_wages));
    b.medicare_tax = at_most(medicare, not_below_zero(withheld));
  }
  // Done outside the condition so that the two taxes add up to what was withheld even for an
  // employee not subject to FICA.
  b.social_security_tax = withheld - b.medicare_tax;
  return b;
}

W2Amounts w2_amounts(const EmployeeWithYearToDate& r, const RetirementPlans& plans) {
  const YearToDate& ytd = r.year_to_date;
  W2Amounts a;
  double d3 = ytd.deduction(3, kYearTotal), d4 = ytd.deduction(4, kYearTotal);
  a.wages = wages_less_meals(ytd, kYearTotal);
  a.plans_401 = (plans.deduction3_401 ? d3 : 0) + (plans.deduction4_401 ? d4 : 0);
  a.plan_3 = plans.deduction3_403 ? d3 : 0;
  a.plan_4 = plans.deduction4_403 ? d4 : 0;
  a.deferred = a.plans_401 + a.plan_3 + a.plan_4;
  a.fica = fica_boxes(r, plans);
  // Without the 'Y' the box stays at zero. The base of comparison is the gross, meals included.
  if (sdi_choice(r.employee) == 'Y')
    a.sdi_wages = at_most(ytd.amount(A::Gross, kYearTotal) - a.plan_3, sdi_wage_base);
  a.pension_plan = a.deferred - a.plan_3 > 0;
  return a;
}

// Any gross other than zero counts, a negative one too.
bool gets_w2(const EmployeeWithYearToDate& r) {
  return !is_1099_payee(r.employee) && r.year_to_date.amount(A::Gross, kYearTotal) != 0;
}

bool gets_1099(const EmployeeWithYearToDate& r) {
  return is_1099_payee(r.employee) && r.year_to_date.amount(A::Gross, kYearTotal) >= 600;
}

Printout w2_alignment_page() {
  Printout out;
  for (int copy = 0; copy < 2; ++copy) {
    const std::string_view amounts = "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX XXXXXXXXXXX.XX  XXXXXXXXXXX.XX";
    const std::string_view state = "  XXXXXXX.XX XXXXXXX.XX  CALIF.    XXXXXXX.XX XXXXXXX.XX  CA-SDI";
    print_pattern(out, kW2Lines,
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

Printout w2_forms(const SharedBlock& shared, const EmployeeRecords& employees) {
  Printout out;
  RetirementPlans plans = RetirementPlans::of(shared);
  int printed = 0;
  for (const auto& r : employees) {
    if (!gets_w2(r)) continue;
    print_w2(out, shared, r, w2_amounts(r, plans));
    ++printed;
  }
  // Counts forms and not records, so skipped records do not upset the pairing; with no form
  // printed there is no feed.
  if (printed % 2 != 0) out.end_page();
  return out;
}

Printout form_1099_alignment_page() {
  Printout out;
  for (int copy = 0; copy < 3; ++copy) {
    const std::string_view name = "    XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    const std::string_view name_amount = "    XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  XXXXXXXX.XX";
    print_pattern(out, k1099Lines,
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

Printout form_1099s(const SharedBlock& shared, const EmployeeRecords& employees) {
  Printout out;
  int printed = 0;
  for (const auto& r : employees) {
    if (!gets_1099(r)) continue;
    print_1099(out, shared, r);
    ++printed;
  }
  if (printed % 3 != 0) out.end_page();
  return out;
}

}  // namespace pay91
