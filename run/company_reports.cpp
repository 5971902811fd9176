#include "run/company_reports.h"

#include <cmath>

#include "common/picture.h"
#include "common/text.h"
#include "run/earnings_register.h"

namespace pay91 {

namespace {

using A = DepartmentAmount;

std::string blanks(long n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

constexpr std::string_view kDepartmentPicture =
    "#######.##  #######.##  #######.##  #######.##  #####.##  #######.##  #####.##  #####.##  #####.##  "
    "#####.##  #######.##";

constexpr std::array<A, kDepartmentAmounts> kDepartmentOrder = {
    A::regular, A::overtime, A::gross, A::federal, A::fica, A::state, A::sdi, A::tips, A::meals, A::deductions, A::net};

std::string department_figures(const std::array<double, kDepartmentAmounts>& amounts) {
  std::vector<PictureValue> values;
  for (A a : kDepartmentOrder) values.emplace_back(amounts[static_cast<std::size_t>(a)]);
  return format_picture(kDepartmentPicture, values);
}

std::array<double, kDepartmentAmounts> year_amounts(const DepartmentFigures& d) {
  std::array<double, kDepartmentAmounts> out{};
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a) out[a] = static_cast<double>(d.before.amounts[a]) + d.run[a];
  return out;
}

void add_amounts(std::array<double, kDepartmentAmounts>& sum, const std::array<double, kDepartmentAmounts>& more) {
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a) sum[a] += more[a];
}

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
  if (cycle == "W") return "WEEKLY";
  if (cycle == "B") return "BI-WEEKLY";
  if (cycle == "S") return "SEMI-MONTHLY";
  if (cycle == "M") return "MONTHLY";
  if (cycle == "A") return "ANNUALLY";
  return "";
}

std::string count_or_none(long count) { return count == 0 ? "NONE" : format_picture(" ###", {count}); }

// A deduction name left-justified in 15 with a blank in front.
std::string left_name(const std::string& stored) { return " " + left_justify(ltrim(stored), 15); }

double futa_tax(double wages) { return wages * deposit::kFutaRate; }

}  // namespace

double combined_sui_rate(const SharedBlock& shared) { return shared.sui_rate + shared.training_tax_rate; }

std::string centred_report_line(const SharedBlock& s, std::string_view text) {
  double half = static_cast<double>(text.size()) / 2;
  return s.report_line_prefix + blanks(static_cast<long>(std::nearbyint(67 - half))) + std::string(text);
}

std::vector<std::string> departmental_register_lines(const std::vector<DepartmentFigures>& departments,
                                                     const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  std::vector<std::string> lines = {s.printer_setup_codes};
  append(lines, departmental_heading(s));
  std::array<double, kDepartmentAmounts> run_total{}, year_total{};
  int on_page = 0;
  for (const DepartmentFigures& d : departments) {
    std::array<double, kDepartmentAmounts> year = year_amounts(d);
    lines.push_back(p + blanks(4) + d.code + blanks(5) + department_figures(d.run));
    lines.push_back(p + "YTD-" + d.code + blanks(5) + department_figures(year));
    lines.push_back("");
    add_amounts(run_total, d.run);
    add_amounts(year_total, year);
    on_page += 3;
    if (on_page >= 50) {
      lines.emplace_back(kFormFeed);
      append(lines, departmental_heading(s));
      on_page = 0;
    }
  }
  lines.push_back(p + "---------- ----------  ----------  ----------  ----------  --------  ----------  --------  "
                      "--------  --------  --------  ----------");
  lines.push_back(p + "    TOTAL  " + department_figures(run_total));
  lines.push_back(p + "YTD-TOTAL  " + department_figures(year_total));
  return lines;
}

std::vector<std::string> totals_page_lines(const RunFigures& cur, const PriorTotals& prior, int quarter,
                                           const RunCounts& counts, const SharedBlock& s, std::string_view run_date) {
  const std::string& p = s.report_line_prefix;
  RunFigures qtr = prior.quarter + cur;
  RunFigures ytd = prior.year + cur;
  auto three = [&](std::string_view picture, double RunFigures::*field, double liability) {
    return p + format_picture(picture, {cur.*field, qtr.*field, ytd.*field, liability});
  };
  auto three_deduction = [&](int k, std::string_view tail, double futa) {
    std::vector<PictureValue> values = {cur.deduction(k), qtr.deduction(k), ytd.deduction(k)};
    if (k < 4) values.emplace_back(futa);
    return p + left_name(s.deduction_name(k)) + format_picture(tail, values);
  };
  std::array<double, 4> futa_wages = prior.futa_wages_by_quarter;
  futa_wages[static_cast<std::size_t>(quarter - 1)] += cur.futa_wages;
  auto quarter_futa = [&](int q) { return futa_tax(futa_wages[static_cast<std::size_t>(q - 1)]); };
  double year_futa = futa_tax(ytd.futa_wages);

  std::vector<std::string> lines = {
      s.printer_reset_codes,
      p + " +------ CURRENT ONLY ------+" + blanks(19) + "      PAY DATE:  " + s.check_date,
      p + format_picture(" | REGULAR EARN ########.## |", {cur.regular}) + blanks(19) + " PERIOD ENDING:  " +
          s.period_end_date,
      p + format_picture(" | OVER TIME    ########.## |", {cur.overtime}) + blanks(19) + "      RUN DATE:  " +
          std::string(run_date),
      p + format_picture(" | BONUS/COMM   ########.## |", {cur.commission}) + blanks(19) + "ACCOUNT NUMBER:  " +
          s.company_number,
      p + " +--------------------------+",
      "",
      p + "                  CURRENT      QUARTER       Y.T.D.       CURRENT LIABILITY",
      p + " " + std::string(74, '-'),
      three(" GROSS-EARN   ########.##  ########.##  ########.##     F/W-TAX ########.##", &RunFigures::gross,
            cur.federal),
      three(" FEDERAL-TAX  ########.##  ########.##  ########.##     FICA--- ########.##", &RunFigures::federal,
            cur.fica),
      three(" FICA-TAX     ########.##  ########.##  ########.##     EMP-SHR ########.##", &RunFigures::fica, cur.fica),
      three(" STATE-TAX    ########.##  ########.##  ########.##     TOT-FED ########.##", &RunFigures::state,
            cur.federal + cur.fica + cur.fica),
      three(" CA-SDI       ########.##  ########.##  ########.##     SDI---- ########.##", &RunFigures::sdi, cur.sdi),
      three(" TOT-DED      ########.##  ########.##  ########.##     S/W-TAX ########.##",
            &RunFigures::total_deductions, cur.state),
      p + format_picture(" NET CHECK    ########.##                               TOT-STE ########.##",
                         {cur.net, cur.sdi + cur.state}),
      "",
      "",
      three(" TOTAL TIPS      #####.##     #####.##     #####.##       Q1-FUTA ######.##", &RunFigures::tips,
            quarter_futa(1)),
      three(" TOTAL MEALS     #####.##     #####.##     #####.##       Q2-FUTA ######.##", &RunFigures::meals,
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

std::vector<std::string> ledger_summary_lines(const RunFigures& c, const SharedBlock& s) {
  std::vector<std::string> lines = {
      "                    * * * GENERAL LEDGER POSTING SUMMARY * * *",
      "",
      "",
      format_picture("             GROSS WAGES #######.##     FEDERAL WITHHOLDING TAX #######.##",
                     {c.gross - c.meals - c.tips, c.federal}),
      format_picture("         EMPLOYER'S FICA #######.##             EMPLOYEE'S FICA #######.##", {c.fica, c.fica}),
      format_picture("         EMPLOYER'S FUTA #######.##       STATE WITHHOLDING TAX #######.##",
                     {futa_tax(c.futa_wages), c.state}),
      format_picture("      STATE UNEMPLOYMENT #######.##            STATE DISABILITY #######.##",
                     {c.sui_wages * combined_sui_rate(s), c.sdi}),
      blanks(9) + s.deduction_name_1 + format_picture(" #######.##", {c.deduction(1)}) + blanks(13) +
          s.deduction_name_3 + format_picture(" #######.##", {c.deduction(3)}),
      blanks(9) + s.deduction_name_2 + format_picture(" #######.##", {c.deduction(2)}) + blanks(13) +
          s.deduction_name_4 + format_picture(" #######.##", {c.deduction(4)}),
      format_picture("                                                      NET CHECK #######.##", {c.net}),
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

std::vector<std::string> ledger_file_lines(const RunFigures& c, const SharedBlock& s) {
  std::vector<std::string> lines;
  for (double amount : {c.gross, c.federal, c.fica, c.fica, futa_tax(c.futa_wages), c.state, c.sdi,
                        c.sui_wages * combined_sui_rate(s), c.deduction(1), c.deduction(2), c.deduction(3),
                        c.deduction(4), c.net})
    lines.push_back(format_picture("########.##", {amount}));
  return lines;
}

}  // namespace pay91
