#pragma once
// WTIME, the time sheet: a blank form of three lines per active employee,
// on which the hours and amounts of the coming pay period are written by
// hand. Started from the command line in the program folder, it reads the
// configuration file, the company settings, the employee file and the last
// nets itself, prints the sheet on the report printer and ends.
#include <string>
#include <vector>

#include "common/data/company_files.h"
#include "common/data/employee.h"
#include "common/program.h"
#include "common/report_printer.h"

namespace pay91 {

// The dates of the last payroll run, each MM-DD-YYYY: from the last three
// records of the last-nets file when it holds more than three, otherwise
// January 1 of the tax year.
struct TimeSheetDates {
  std::string last_run;
  std::string last_check;
  std::string last_period_end;

  static TimeSheetDates of(const CompanyReader& files);
};

// What the sheet prints besides the employees. The control strings are
// those of the settings, which the program puts into its shared block for
// the report printer.
struct TimeSheetCompany {
  std::string owners;  // 35 characters, as stored
  std::string name;    // 35 characters
  std::string today;   // MM-DD-YYYY

  static TimeSheetCompany from(const CompanySettings& settings, std::string today);
};

// The report printer's width for the sheet.
inline constexpr int kTimeSheetWidth = 145;

// Prints the sheet for the employee records in record order; terminated
// employees are passed over. Nothing but the condensed control string when
// no employee is active.
void print_time_sheet(ReportPrinter& printer, const std::vector<Employee>& employees,
                      const TimeSheetCompany& company, const TimeSheetDates& dates);

// The program: reads "DRIVE.FL" of the current folder (error 62 when it
// cannot be read or holds fewer than four items), opens the books, prints
// the sheet and ends.
void run_time_sheet(Program& program);

}  // namespace pay91
