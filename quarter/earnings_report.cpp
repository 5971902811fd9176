/*
 * Pairs the records of the year-to-date file with their employees and lays them out in pages of
 * nine amounts by quarter and year. earnings_report takes records such as
 * every_year_to_date_record gathers and puts page headings and employee blocks, in record order,
 * into one Printout.
 */
#include "quarter/earnings_report.h"

#include <array>
#include <string>

#include "common/text.h"

namespace pay91 {

namespace {

using A = YtdAmount;
using F = EmployeeField;

// A heading takes 5 lines and an employee's block 9, so a full page is 5 + 6 * 9 = 59 lines; a
// line added to the block lengthens it by six.
constexpr int kEmployeesPerPage = 6;

// The columns of the report in their order.
constexpr std::array<YtdAmount, 9> kColumns = {A::Gross, A::Federal, A::Fica,  A::State,   A::Sdi,
                                               A::Tips,  A::Meals,   A::FutaWages, A::SuiWages};

std::string blanks(std::size_t n) { return std::string(n, ' '); }

void page_heading(Printout& out, const SharedBlock& s) {
  out.line(blanks(45) + s.company_owners);
  out.line(blanks(45) + s.company_name);
  out.line(blanks(45) + "QUARTER & YTD EARNINGS REPORT");
  out.empty_lines(2);
}

std::string employee_line(const Employee& e) {
  std::string line = "         EMPLOYEE NUMBER: " + std::string(e.get(F::employee_number)) + "  " +
                     rtrim(e.get(F::first_name)) + " " + std::string(e.get(F::middle_initial)) + " " +
                     std::string(e.get(F::last_name));
  // Two blanks in the day field alone mean no termination; the month and year are not looked at.
  if (e.get(F::termination_day) != "  ")
    line += "    TERMINATED:  " + std::string(e.get(F::termination_month)) + "-" +
            std::string(e.get(F::termination_day)) + "-" + std::string(e.get(F::termination_year));
  return line;
}

void period_line(Printout& out, std::string_view picture, const YearToDate& ytd, int period) {
  std::vector<PictureValue> values;
  // The values follow kColumns, so its order must match the captions in employee_block and the
  // nine fields of each picture.
  for (YtdAmount column : kColumns) values.emplace_back(ytd.amount(column, period));
  out.line(picture, values);
}

void employee_block(Printout& out, const EmployeeWithYearToDate& r) {
  out.line(employee_line(r.employee));
  out.line();
  out.line("                  GROSS       FWT      FICA       SWT       SDI      TIPS      MEALS     FUTA       SUI   ");
  static constexpr std::array<std::string_view, 4> kQuarterPictures = {
      "           Q1  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##",
      "           Q2  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##",
      "           Q3  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##",
      "           Q4  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##",
  };
  for (int q = 1; q <= 4; ++q) period_line(out, kQuarterPictures[static_cast<std::size_t>(q - 1)], r.year_to_date, q);
  period_line(out, "          YTD  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##  #####.##",
              r.year_to_date, kYearTotal);
  out.line();
}

}  // namespace

std::vector<EmployeeWithYearToDate> every_year_to_date_record(const CompanyReader& files) {
  std::vector<EmployeeWithYearToDate> records;
  long count = files.records_in(CompanyFile::year_to_date);
  for (long r = 1; r <= count; ++r)
    records.push_back({r, Employee::from_record(files.record(CompanyFile::employees, r)), files.year_to_date(r)});
  return records;
}

Printout earnings_report(const SharedBlock& shared, const std::vector<EmployeeWithYearToDate>& records) {
  Printout out;
  out.setup_codes(shared.printer_setup_codes);
  int on_page = 0;
  for (const auto& r : records) {
    // The heading waits for a record: six records leave no headed empty page behind them, and no
    // records give only the printer's codes.
    if (on_page == 0) page_heading(out, shared);
    employee_block(out, r);
    if (++on_page == kEmployeesPerPage) {
      out.end_page();
      on_page = 0;
    }
  }
  // With 7 records the reset codes stand after the second page's one block and before its form
  // feed; with 6 the feed is already out and the codes come last.
  out.reset_codes(shared.printer_reset_codes);
  if (on_page != 0) out.end_page();
  return out;
}

}  // namespace pay91
