/*
 * Figures California's quarterly return from the employee records and prints it as lines of text.
 * One pass in de3_totals gathers the totals and the employee entries, and the return and its
 * continuation pages print from that result without reading the records again. Both must therefore
 * be given the same totals, and the quarter those totals were figured for. Blank lines keep the
 * total lines at a fixed place when a page holds fewer entries than it has room for.
 */
#include "quarter/de3.h"

#include <array>

#include "common/data/money.h"
#include "tax/constants.h"

namespace pay91 {

namespace {

using A = YtdAmount;

// Must stay equal to the limit of seven in De3Totals::needs_continuation_pages, which decides
// whether the entries are printed in this space.
constexpr int kEntriesOnReturn = 7;
constexpr int kEntriesPerPage = 20;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Quarter wages less what came before the wage base was reached.
double within_base(double wages, double cumulative, double base) {
  // The cumulative figure includes this quarter. With a base of 20,000, wages of 5,000 and a
  // cumulative 23,000, the excess of 3,000 leaves 2,000. With a cumulative 30,000 the result would
  // be -5,000 and becomes 0, as the base was used up in earlier quarters.
  if (cumulative > base) wages -= cumulative - base;
  return not_below_zero(wages);
}

De3Entry entry_of(const Employee& e, int weeks, double wages) {
  std::string name = std::string(e.get(EmployeeField::first_name).substr(0, 1)) + ". ";
  name += e.get(EmployeeField::last_name);
  return {social_security_text(e), name, weeks > 13 ? 13 : weeks, wages};
}

// Gross and state tax are added for an employee of either kind. With no coverage the gross is also
// noted as non-subject, so that subject_wages takes it out again.
void add_employee(De3Totals& t, const EmployeeWithYearToDate& r, bool plan_403, int q) {
  const YearToDate& ytd = r.year_to_date;
  double gross = ytd.amount(A::Gross, q);
  t.total_gross += gross;
  t.state_tax += ytd.amount(A::State, q);
  double plan = plan_403 ? ytd.deduction(3, q) : 0;
  // Runs through quarter q itself and leaves out the same plan amounts as the quarter's wages, so
  // that within_base compares like with like.
  double cumulative = quarters_to(ytd, A::Gross, q) - (plan_403 ? deduction_quarters_to(ytd, 3, q) : 0);
  SdiCoverage coverage = r.employee.sdi_coverage();
  if (coverage == SdiCoverage::none) {
    t.non_subject_wages += gross;
    return;
  }
  // Added only after the return above. Otherwise subject_wages would subtract the plan of an
  // employee whose whole gross it already leaves out.
  t.plan_deduction += plan;
  if (coverage == SdiCoverage::disability_and_unemployment) t.di_wages += within_base(gross - plan, cumulative, sdi_wage_base);
  if (coverage == SdiCoverage::disability_and_unemployment || coverage == SdiCoverage::unemployment_only)
    t.ui_wages += within_base(gross - plan, cumulative, sui_wage_base);
  if (coverage == SdiCoverage::disability_and_unemployment) {
    if (gross > 0) ++t.sdi_employees;
    t.entries.push_back(entry_of(r.employee, ytd.weeks_worked(q), gross - plan));
  }
}

// Expects a quarter from 1 to 4, which is used directly as the index.
std::string quarter_line(int quarter) {
  static constexpr std::array<std::string_view, 4> kLines = {
      "   Qtr ended  03/31/91    Due  04/01/1991      Mail by    04/30/91        91  1",
      "   Qtr ended  06/30/91    Due  07/01/1991      Mail by    07/31/91        91  2",
      "   Qtr ended  09/30/91    Due  10/01/1991      Mail by    10/31/91        91  3",
      "   Qtr ended  12/31/91    Due  01/01/1992      Mail by    01/31/92        91  4",
  };
  return std::string(kLines[static_cast<std::size_t>(quarter - 1)]);
}

void return_heading(Printout& out, const SharedBlock& s, int quarter) {
  out.line();
  out.line("                       DE-3 Quarterly Contribution Return");
  out.line("                                  (Facsimile)");
  out.empty_lines(3);
  out.line("                                                                          YR QTR");
  out.line(quarter_line(quarter));
  out.empty_lines(2);
  out.line(blanks(26) + s.state_employer_number);
  out.line();
  out.line(blanks(5) + s.company_owners);
  out.line(blanks(5) + s.company_name + blanks(7) + "Employer acct #");
  out.line(blanks(5) + s.company_address + blanks(7) + s.state_employer_number);
  out.line(blanks(5) + s.company_city_state_zip);
  out.empty_lines(7);
}

// The rates are fractions and are multiplied by 100 only for print, so 0.054 shows as 5.4%. No
// deposits are subtracted: lines F and G print the same amount on both sides, and line J adds the
// full contributions and state tax.
void return_lines(Printout& out, const SharedBlock& s, const De3Totals& t) {
  double ui = s.sui_rate * t.ui_wages;
  double training = s.training_tax_rate * t.ui_wages;
  double di = sdi_rate * t.di_wages;
  out.line("   B. TOTAL WAGES IN SUBJECT EMPLOYMENT                       B   ########,.##", {t.subject_wages()});
  out.line();
  out.line("   C. UI TAXABLE WAGES  #######                               C   ########,.##",
           {sui_wage_base, t.ui_wages});
  out.line();
  out.line("   D. DI taxable wages  #######                               D   ########,.##",
           {sdi_wage_base, t.di_wages});
  out.line();
  out.line("   E. UI contributions   #.#%                                 E   ########,.##", {100 * s.sui_rate, ui});
  out.line();
  out.line("  E1. Training tax       #.#%                                 E1  ########,.##",
           {100 * s.training_tax_rate, training});
  out.line();
  out.line("   F. DI    #.#%        ########,.##   Less (deposits)        F3  ########,.##", {100 * sdi_rate, di, di});
  out.line();
  out.line("   G. California PIT    ########,.##   Less (deposits)        G3  ########,.##", {t.state_tax, t.state_tax});
  out.line();
  out.line("   H. Adjustment from prior quarters (attach form DE 938)     H           0.00");
  out.line();
  out.line("   J. Taxes due this quarter                                  J   ########,.##",
           {ui + training + di + t.state_tax});
}

void employee_area(Printout& out, const De3Totals& t) {
  out.empty_lines(4);
  out.line("                 Social Security  Employee Name            Weeks         Wages");
  out.line("                 Account number    First, Last             Worked        Paid");
  out.line();
  if (t.needs_continuation_pages()) {
    // Leaves the space of seven entries blank, so that the M3 total stays on its line.
    out.empty_lines(2 * kEntriesOnReturn);
    return;
  }
  for (const De3Entry& e : t.entries) {
    out.line(blanks(20) + format_picture("\\         \\    \\                \\       ##     #######,.##",
                                         {e.social_security, e.name, e.weeks, e.wages}));
    out.line();
  }
  // An entry takes two lines, so three entries print 6 lines and leave 8 blank, 14 together.
  out.empty_lines(2 * (kEntriesOnReturn - static_cast<int>(t.entries.size())));
}

void continuation_heading(Printout& out, const SharedBlock& s, int quarter, int page, int pages, double subject) {
  // Ends the page before this one. Doing it here rather than after the foot means a full last page
  // is ended just once, by de3b_pages.
  if (page > 1) out.end_page_without_line_end();
  out.empty_lines(4);
  out.line(blanks(12) + s.state_employer_number + blanks(11) + "X");
  out.line();
  out.line("  " + s.company_owners);
  out.line("  " + s.company_name);
  out.line("  " + s.company_address);
  out.line("  " + s.company_city_state_zip);
  out.empty_lines(6);
  std::string date_line = blanks(8) + " " + quarter_end_date(quarter);
  if (page == 1) date_line += blanks(23) + format_picture("###       #########.##", {pages, subject});
  out.line(date_line);
  out.empty_lines(3);
}

// The page's total: the sum of the wages printed on it.
void continuation_page_foot(Printout& out, Cents page_total, int page) {
  out.line(blanks(51) + format_picture("########.##", {page_total.dollars()}));
  out.line(blanks(72) + format_picture("###", {page}));
}

}  // namespace

De3Totals de3_totals(const EmployeeRecords& employees, const SharedBlock& shared, int quarter) {
  De3Totals t;
  bool plan_403 = RetirementPlans::of(shared).deduction3_403;
  for (const auto& r : employees) {
    // Only a gross of exactly zero is passed over. A negative gross is kept and lowers the totals.
    if (r.employee.is_1099_payee() || r.year_to_date.amount(A::Gross, quarter) == 0) continue;
    add_employee(t, r, plan_403, quarter);
  }
  return t;
}

Printout de3_return(const SharedBlock& shared, int quarter, const De3Totals& totals) {
  Printout out;
  return_heading(out, shared, quarter);
  return_lines(out, shared, totals);
  employee_area(out, totals);
  out.text(format_picture("                     M3 Total of this page or of DE-3B's attached ########,.##",
                          {totals.subject_wages()}));
  out.end_page();
  return out;
}

// Has the line count of a real continuation page: 20 lines of heading, 40 for the entries and 2
// for the foot. A change to the layout in continuation_heading or de3b_pages has to be made here
// as well.
Printout de3b_alignment_page() {
  Printout out;
  out.empty_lines(4);
  out.line("           XXXXXXXXXXXXXXXX           X");
  for (int i = 0; i < 3; ++i) {
    out.line();
    out.line("                                      X");
  }
  out.empty_lines(5);
  out.line("         XX/XX/XX                  XXXXXXXXXX    XXXXXXXXXXXXX");
  out.empty_lines(3);
  for (int i = 0; i < kEntriesPerPage; ++i) {
    out.line("   XXXXXXXXXXXX   XXXXXXXXXXXXXXXXXXXXXX   XXX   XXXXXXXXXX.XX");
    out.line();
  }
  out.line();
  out.line("                                                                      XXXXXXXXX");
  out.end_page();
  return out;
}

Printout de3b_pages(const SharedBlock& shared, int quarter, const De3Totals& totals) {
  Printout out;
  // Adding 19 before the division below rounds it up: 20 entries give 39 / 20 = 1 page, and 21
  // give 40 / 20 = 2.
  const int count = static_cast<int>(totals.entries.size());
  // Every listed employee is on a page, also one listed with a negative
  // gross, so the pages are counted from the entries.
  const int pages = (count + kEntriesPerPage - 1) / kEntriesPerPage;
  int page = 1, slot = 1;
  Cents page_total;
  for (const De3Entry& e : totals.entries) {
    if (slot == 1) continuation_heading(out, shared, quarter, page, pages, totals.subject_wages());
    out.line(format_picture("   \\         \\    \\                \\        ##     ########.##",
                            {e.social_security, e.name, e.weeks, e.wages}));
    out.line();
    ++slot;
    // Each wage becomes whole cents before it is added, so fractions that the lines do not show
    // cannot build up in the page total.
    page_total += Cents::of(e.wages);
    // The slot is the next free place, 1 to 20, and 21 means the page is full.
    if (slot == kEntriesPerPage + 1) {
      slot = 1;
      continuation_page_foot(out, page_total, page);
      page_total = Cents();
      ++page;
      out.line();
    }
  }
  // After five entries on the page the slot is 6, and 2 * (21 - 6) = 30 blank lines bring the foot
  // to its place. A slot of 1 means that the last page was full and already has its foot.
  if (slot != 1) {
    out.empty_lines(2 * (kEntriesPerPage + 1 - slot));
    continuation_page_foot(out, page_total, page);
  }
  out.end_page();
  return out;
}

}  // namespace pay91
