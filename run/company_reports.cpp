/*
 * Turns the figures of a payroll run into finished lines of text for the departmental register,
 * the totals page, the ledger summary and the ledger file. Nothing is printed or stored here: each
 * function returns a list of strings, with printer codes and form feeds placed among them where
 * needed. Quarter and year figures come from adding this run to totals that were kept before it,
 * so those totals must not include the run yet. Sums are kept in cents and become dollars when a
 * picture is filled or a tax rate is applied.
 */
#include "run/company_reports.h"

#include <cmath>

#include "common/picture.h"
#include "common/text.h"
#include "run/earnings_register.h"

namespace pay91 {

namespace {

using A = DepartmentAmount;

// A negative count gives an empty string; centred_report_line relies on this for a text too long
// to centre.
std::string blanks(long n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

// Eleven fields, filled by position in the order of kDepartmentOrder; the titles in
// departmental_heading follow the same order, so a change to one needs a change to all three.
constexpr std::string_view kDepartmentPicture =
    "#######.##  #######.##  #######.##  #######.##  #####.##  #######.##  #####.##  #####.##  #####.##  "
    "#####.##  #######.##";

// The order of printing. The amount arrays are indexed by the enum's own values, so this list can
// be rearranged without touching the sums.
constexpr std::array<A, kDepartmentAmounts> kDepartmentOrder = {
    A::regular, A::overtime, A::gross, A::federal, A::fica, A::state, A::sdi, A::tips, A::meals, A::deductions, A::net};

using DepartmentCents = std::array<Cents, kDepartmentAmounts>;

std::string department_figures(const DepartmentCents& amounts) {
  std::vector<PictureValue> values;
  for (A a : kDepartmentOrder) values.emplace_back(amounts[static_cast<std::size_t>(a)].dollars());
  return format_picture(kDepartmentPicture, values);
}

DepartmentCents run_amounts(const DepartmentFigures& d) {
  DepartmentCents out{};
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a) out[a] = department_amount(d.run, static_cast<A>(a));
  return out;
}

// The year's line: the department file's total and this run's.
DepartmentCents year_amounts(const DepartmentFigures& d) {
  DepartmentCents out = run_amounts(d);
  // Each amount of the department file becomes cents before it is added: 1000.10 on file and
  // 250.25 in this run give 1250.35. The file's amounts must be those from before the run, or the
  // run would count twice.
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a) out[a] += Cents::of(d.before.amounts[a]);
  return out;
}

void add_amounts(DepartmentCents& sum, const DepartmentCents& more) {
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a) sum[a] += more[a];
}

// Repeated at the top of each page of the register. These eight lines are not part of the line
// count that decides the page break.
std::vector<std::string> departmental_heading(const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  return {centred_report_line(s, "DEPARTMENTAL REGISTER"),
          centred_report_line(s, "FOR"),
          centred_report_line(s, s.check_date),
          "",
          "",
          p + "DEPARTMENT    REGULAR    OVERTIME       GROSS     FEDERAL      FICA       STATE       SDI      TIPS     "
              "MEALS  DED #1-4     NET PAY",
          p + "---------- ----------  ----------  ----------  ----------  --------  ----------  --------  --------  "
              "--------  --------  ----------",
          ""};
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The name of the company's pay cycle on the totals page.
std::string pay_cycle_name(const std::string& cycle) {
  // The codes are matched exactly, in capitals; a code that is not listed leaves the space after
  // PAY CYCLE empty.
  if (cycle == "W") return "WEEKLY";
  if (cycle == "B") return "BI-WEEKLY";
  if (cycle == "S") return "SEMI-MONTHLY";
  if (cycle == "M") return "MONTHLY";
  if (cycle == "A") return "ANNUALLY";
  return "";
}

// Both results are four characters wide for counts up to 999, so the column to the right stays in
// place.
std::string count_or_none(long count) { return count == 0 ? "NONE" : format_picture(" ###", {count}); }

// A deduction name left-justified in 15 with a blank in front.
std::string left_name(const std::string& stored) { return " " + left_justify(ltrim(stored), 15); }

// The tax is left unrounded and the picture rounds it for print. Callers pass the summed wages of
// a period, not a sum of taxes, so no rounding builds up from run to run.
double futa_tax(Cents wages) { return wages.dollars() * deposit::kFutaRate; }

}  // namespace

// The rate is a fraction to multiply wages by. The ledger summary, the ledger file and the state
// box of the deposit requirements share it, so their unemployment figures agree; the totals page
// shows its two parts separately, as percentages.
double combined_sui_rate(const SharedBlock& shared) { return shared.sui_rate + shared.training_tax_rate; }

std::string centred_report_line(const SharedBlock& s, std::string_view text) {
  // An odd length leaves half a blank, which nearbyint gives to the even count in the default
  // rounding mode: the 21 characters of "DEPARTMENTAL REGISTER" make 56.5 and get 56 blanks, the 3
  // of "FOR" make 65.5 and get 66.
  double half = static_cast<double>(text.size()) / 2;
  return s.report_line_prefix + blanks(static_cast<long>(std::nearbyint(67 - half))) + std::string(text);
}

std::vector<std::string> departmental_register_lines(const std::vector<DepartmentFigures>& departments,
                                                     const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  std::vector<std::string> lines = {s.printer_setup_codes};
  append(lines, departmental_heading(s));
  DepartmentCents run_total{}, year_total{};
  // Counts department lines only, three for each department with its blank line.
  int on_page = 0;
  for (const DepartmentFigures& d : departments) {
    DepartmentCents run = run_amounts(d);
    DepartmentCents year = year_amounts(d);
    lines.push_back(p + blanks(4) + d.code + blanks(5) + department_figures(run));
    // "YTD-" takes the place of the four blanks of the line above, which keeps the two rows of
    // figures in the same columns.
    lines.push_back(p + "YTD-" + d.code + blanks(5) + department_figures(year));
    lines.push_back("");
    add_amounts(run_total, run);
    add_amounts(year_total, year);
    on_page += 3;
    // Three lines at a time, the count passes 50 at 51, so a page holds 17 departments. The test
    // comes after the department is added, so with exactly 17 the totals stand alone under a new
    // heading.
    if (on_page >= 50) {
      lines.emplace_back(kFormFeed);
      append(lines, departmental_heading(s));
      on_page = 0;
    }
  }
  lines.push_back(p + "---------- ----------  ----------  ----------  ----------  --------  ----------  --------  "
                      "--------  --------  --------  ----------");
  // The label is 11 characters, as wide as the four blanks, a two-character department code and
  // five blanks of the lines above.
  lines.push_back(p + "    TOTAL  " + department_figures(run_total));
  lines.push_back(p + "YTD-TOTAL  " + department_figures(year_total));
  return lines;
}

std::vector<std::string> totals_page_lines(const CheckTotals& cur, const PriorTotals& prior, int quarter,
                                           const RunCounts& counts, const SharedBlock& s, std::string_view run_date) {
  using C = CheckFigure;
  const std::string& p = s.report_line_prefix;
  // The prior totals end before this run, so adding the current figures gives quarter and year to
  // date with the run included.
  CheckTotals qtr = prior.quarter + cur;
  CheckTotals ytd = prior.year + cur;
  // One row of the page: the same figure taken from the current, quarter and year totals, then an
  // amount for the right-hand column, which is a list of its own and need not relate to the row's
  // figure.
  auto three = [&](std::string_view picture, auto figure, double liability) {
    return p + format_picture(picture, {figure(cur).dollars(), figure(qtr).dollars(), figure(ytd).dollars(), liability});
  };
  // Makes the function that `three` applies to each of the totals; TOT-DED passes its own instead,
  // because it is a sum and not a stored figure.
  auto of = [](C f) { return [f](const CheckTotals& t) { return t[f]; }; };
  auto three_deduction = [&](int k, std::string_view tail, double futa) {
    std::vector<PictureValue> values = {cur.deduction(k).dollars(), qtr.deduction(k).dollars(),
                                        ytd.deduction(k).dollars()};
    // The picture for deduction 4 has only three fields, so its FUTA argument is dropped to keep
    // the values and fields equal in number.
    if (k < 4) values.emplace_back(futa);
    return p + left_name(s.deduction_name(k)) + format_picture(tail, values);
  };
  std::array<Cents, 4> futa_wages = prior.futa_wages_by_quarter;
  // The run's wages go into its own quarter alone. The quarter must be 1 to 4, as it is used as an
  // index without a check.
  futa_wages[static_cast<std::size_t>(quarter - 1)] += cur[C::futa_wages];
  auto quarter_futa = [&](int q) { return futa_tax(futa_wages[static_cast<std::size_t>(q - 1)]); };
  double year_futa = futa_tax(ytd[C::futa_wages]);

  // On the right, TOT-FED counts FICA twice, for the employee's and the employer's share: federal
  // tax 100.00 and FICA 50.00 give 200.00. TOT-STE is SDI plus state tax. NET CHECK shows the
  // current run only, and inactive employees are those on file without an entry in the run.
  std::vector<std::string> lines = {
      s.printer_reset_codes,
      p + " +------ CURRENT ONLY ------+" + blanks(19) + "      PAY DATE:  " + s.check_date,
      p + format_picture(" | REGULAR EARN ########.## |", {cur[C::regular].dollars()}) + blanks(19) + " PERIOD ENDING:  " +
          s.period_end_date,
      p + format_picture(" | OVER TIME    ########.## |", {cur.overtime_and_double_time().dollars()}) + blanks(19) + "      RUN DATE:  " +
          std::string(run_date),
      p + format_picture(" | BONUS/COMM   ########.## |", {cur[C::commission].dollars()}) + blanks(19) + "ACCOUNT NUMBER:  " +
          s.company_number,
      p + " +--------------------------+",
      "",
      p + "                  CURRENT      QUARTER       Y.T.D.       CURRENT LIABILITY",
      p + " " + std::string(74, '-'),
      three(" GROSS-EARN   ########.##  ########.##  ########.##     F/W-TAX ########.##", of(C::gross),
            cur[C::federal].dollars()),
      three(" FEDERAL-TAX  ########.##  ########.##  ########.##     FICA--- ########.##", of(C::federal),
            cur[C::fica].dollars()),
      three(" FICA-TAX     ########.##  ########.##  ########.##     EMP-SHR ########.##", of(C::fica), cur[C::fica].dollars()),
      three(" STATE-TAX    ########.##  ########.##  ########.##     TOT-FED ########.##", of(C::state),
            (cur[C::federal] + 2 * cur[C::fica]).dollars()),
      three(" CA-SDI       ########.##  ########.##  ########.##     SDI---- ########.##", of(C::sdi), cur[C::sdi].dollars()),
      three(" TOT-DED      ########.##  ########.##  ########.##     S/W-TAX ########.##",
            [](const CheckTotals& t) { return t.total_deductions(); }, cur[C::state].dollars()),
      p + format_picture(" NET CHECK    ########.##                               TOT-STE ########.##",
                         {cur[C::net].dollars(), (cur[C::sdi] + cur[C::state]).dollars()}),
      "",
      "",
      three(" TOTAL TIPS      #####.##     #####.##     #####.##       Q1-FUTA ######.##", of(C::tips),
            quarter_futa(1)),
      three(" TOTAL MEALS     #####.##     #####.##     #####.##       Q2-FUTA ######.##", of(C::meals),
            quarter_futa(2)),
      three_deduction(1, " #####.##     #####.##     #####.##       Q3-FUTA ######.##", quarter_futa(3)),
      three_deduction(2, " #####.##     #####.##     #####.##       Q4-FUTA ######.##", quarter_futa(4)),
      three_deduction(3, " #####.##     #####.##     #####.##      YTD-FUTA ######.##", year_futa),
      three_deduction(4, " #####.##     #####.##     #####.##", 0),
      "",
      p + format_picture("  EMPLOYEES ON FILE:  ###", {counts.employees}) + "          FEDERAL ID # " +
          s.federal_employer_id,
      p + format_picture("   ACTIVE EMPLOYEES:  ###", {counts.active}) + "            STATE ID # " +
          s.state_employer_number,
      p + format_picture(" INACTIVE EMPLOYEES:  ###", {counts.employees - counts.active}) +
          format_picture("            SUI RATE   ##.#% + ##.#% TRAINING", {s.sui_rate * 100, s.training_tax_rate * 100}),
      p + "    PRE-PAID CHECKS: " + count_or_none(counts.prepaid_entries) + "           TELEPHONE # " + s.company_phone,
      p + "     PAYROLL CHECKS: " + count_or_none(counts.pay_entries) + "           PAY CYCLE   " +
          pay_cycle_name(s.company_pay_cycle),
  };
  return lines;
}

std::vector<std::string> ledger_summary_lines(const CheckTotals& c, const SharedBlock& s) {
  using C = CheckFigure;
  auto d = [&](C f) { return c[f].dollars(); };
  // Gross wages are shown without meals and tips: a gross of 1000.00 with meals 20.00 and tips
  // 30.00 prints 950.00. FICA appears twice because the employer matches the employee's share.
  // These lines do not carry the report prefix, and the last one ends the page with a form feed.
  std::vector<std::string> lines = {
      "                    * * * GENERAL LEDGER POSTING SUMMARY * * *",
      "",
      "",
      format_picture("             GROSS WAGES #######.##     FEDERAL WITHHOLDING TAX #######.##",
                     {(c[C::gross] - c[C::meals] - c[C::tips]).dollars(), d(C::federal)}),
      format_picture("         EMPLOYER'S FICA #######.##             EMPLOYEE'S FICA #######.##", {d(C::fica), d(C::fica)}),
      format_picture("         EMPLOYER'S FUTA #######.##       STATE WITHHOLDING TAX #######.##",
                     {futa_tax(c[C::futa_wages]), d(C::state)}),
      format_picture("      STATE UNEMPLOYMENT #######.##            STATE DISABILITY #######.##",
                     {d(C::sui_wages) * combined_sui_rate(s), d(C::sdi)}),
      blanks(9) + s.deduction_name_1 + format_picture(" #######.##", {c.deduction(1).dollars()}) + blanks(13) +
          s.deduction_name_3 + format_picture(" #######.##", {c.deduction(3).dollars()}),
      blanks(9) + s.deduction_name_2 + format_picture(" #######.##", {c.deduction(2).dollars()}) + blanks(13) +
          s.deduction_name_4 + format_picture(" #######.##", {c.deduction(4).dollars()}),
      format_picture("                                                      NET CHECK #######.##", {d(C::net)}),
      "",
      "",
      "",
      blanks(45) + s.company_owners,
      blanks(45) + s.company_name,
      blanks(45) + s.company_address,
      blanks(45) + s.company_city_state_zip,
      "",
      "",
      s.printer_setup_codes + s.printer_reset_codes,
      s.printer_reset_codes + std::string(kFormFeed),
  };
  return lines;
}

std::vector<std::string> ledger_file_lines(const CheckTotals& c, const SharedBlock& s) {
  using C = CheckFigure;
  auto d = [&](C f) { return c[f].dollars(); };
  std::vector<std::string> lines;
  // The lines carry no names, so a reader of the file can tell the amounts apart only by position.
  // The gross goes out whole here, with the meals and tips that the summary takes off.
  for (double amount : {d(C::gross), d(C::federal), d(C::fica), d(C::fica), futa_tax(c[C::futa_wages]), d(C::state),
                        d(C::sdi), d(C::sui_wages) * combined_sui_rate(s), d(C::deduction_1), d(C::deduction_2),
                        d(C::deduction_3), d(C::deduction_4), d(C::net)})
    lines.push_back(format_picture("########.##", {amount}));
  return lines;
}

}  // namespace pay91
