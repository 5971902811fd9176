#pragma once
// What one program of the suite hands the next: the programs' numbers (as
// the error box names them), the names a hand-over starts them by, and the
// request codes a program puts into function_code for the program it
// starts.
#include <string>
#include <string_view>

#include "common/shared_block.h"

namespace pay91 {

enum class ProgramNumber : int {
  none = 0,
  main = 1,
  lists = 2,
  review = 3,
  setup = 4,
  payroll_run = 5,
  quarter = 6,
  convert = 7,
  exporter = 8,
  time_sheet = 9,
  books_check = 10,
};

// The program files in program_path. The payroll run and the quarter
// reports carry the last two digits of the tax year in their names.
inline constexpr std::string_view kMainProgramName = "1991MAIN.EXE";
inline constexpr std::string_view kPayrollRunStem = "WRUN";
inline constexpr std::string_view kQuarterReportsStem = "WQTR";
inline constexpr std::string_view kReviewName = "WEDIT";
inline constexpr std::string_view kListsName = "WLIST";
inline constexpr std::string_view kSetupName = "SETUP";
inline constexpr std::string_view kConvertName = "CONVERT";
inline constexpr std::string_view kErrorBoxName = "WUTIL";
inline constexpr std::string_view kTimeSheetName = "WTIME";
inline constexpr std::string_view kBooksCheckName = "CHECK";
// The error box as it is started while no program path is known yet.
inline constexpr std::string_view kErrorBoxWithoutPath = "wutil";

// program_path + the program's name.
std::string main_program_file(const SharedBlock& shared);     // "1991MAIN.EXE"
std::string payroll_run_file(const SharedBlock& shared);      // "WRUN91"
std::string quarter_reports_file(const SharedBlock& shared);  // "WQTR91"
std::string review_file(const SharedBlock& shared);           // "WEDIT"
std::string lists_file(const SharedBlock& shared);            // "WLIST"
std::string setup_file(const SharedBlock& shared);            // "SETUP"
std::string convert_file(const SharedBlock& shared);          // "CONVERT"
// "WUTIL" in the program path; "wutil" without a path while "DRIVE.FL"
// has not been read.
std::string error_box_file(const SharedBlock& shared);
// The name the program is installed under ("1991MAIN", "WRUN91", "WUTIL"
// for the error box): the name of its print jobs on a PDF printer.
std::string program_name(ProgramNumber number);

// The request codes of function_code, by the program that receives them.
// The payroll run takes none: its inputs are check_date, period_end_date
// and next_check_number.
namespace request {

namespace review {
inline constexpr int kPayrollData = 1;
inline constexpr int kLastNets = 2;
inline constexpr int kTimeCardLabels = 3;
inline constexpr int kVoidCheck = 4;
}  // namespace review

namespace lists {
// With kEmployeeList, error_program says whether the terminated employees
// are listed too.
inline constexpr int kEmployeeList = 1;
inline constexpr int kWithTerminated = 1;
inline constexpr int kWithoutTerminated = 0;
inline constexpr int kAnniversaryList = 2;
inline constexpr int kBirthdayList = 3;
// The period registers: the period in check_date and period_end_date, the
// employee in report_employee_number.
inline constexpr int kCheckRegister = 4;
inline constexpr int kIndividualPayRecord = 5;
inline constexpr int kWorkersCompensation = 6;
}  // namespace lists

namespace quarter {
inline constexpr int kQuarterEnd = 1;
inline constexpr int kYearEnd = 2;
inline constexpr int kYearToDateRegister = 3;
}  // namespace quarter

namespace setup {
inline constexpr int kInstallation = 0;  // the empty block of a command-line start
// Sent at every fresh start of the main program: SETUP makes it 3 when
// there are no settings yet, else 4.
inline constexpr int kCompanyInformation = 1;
inline constexpr int kUpdateConfiguration = 2;
inline constexpr int kNewCompany = 3;
// Modify the company, or load its settings silently while none is loaded.
inline constexpr int kExistingCompany = 4;
}  // namespace setup

namespace convert {
// The data files found in an older record size; the check history and the
// year-to-date file add up to kBoth.
inline constexpr int kCheckHistory = 1;
inline constexpr int kYearToDate = 2;
inline constexpr int kBoth = kCheckHistory + kYearToDate;
inline constexpr int kSettings272 = 4;  // settings of 272 bytes
inline constexpr int kSettings278 = 5;  // settings of 278 bytes
}  // namespace convert

// What the main program does when another program hands back.
namespace main_program {
inline constexpr int kMasterMenu = 0;  // and any other code without a meaning
inline constexpr int kModifyPayrollData = 9;
inline constexpr int kReportsMenu = 10;
}  // namespace main_program

}  // namespace request

}  // namespace pay91
