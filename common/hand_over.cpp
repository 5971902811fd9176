/*
 * Builds the names by which the programs of the suite start and identify each other. The *_file
 * functions put program_path in front of a name, while program_name gives the name alone. Names
 * that depend on the tax year get tax_year_2 appended in both.
 */
#include "common/hand_over.h"

#include "common/tax_year.h"

namespace pay91 {

namespace {

// Joins the two with nothing between them, so a directory in program_path has to bring its own
// closing separator.
std::string in_program_path(const SharedBlock& s, std::string_view name) { return s.program_path + std::string(name); }

}  // namespace

std::string main_program_file(const SharedBlock& s) { return in_program_path(s, kMainProgramName); }
std::string payroll_run_file(const SharedBlock& s) {
  return in_program_path(s, kPayrollRunStem) + std::string(tax_year_2);
}
std::string quarter_reports_file(const SharedBlock& s) {
  return in_program_path(s, kQuarterReportsStem) + std::string(tax_year_2);
}
std::string review_file(const SharedBlock& s) { return in_program_path(s, kReviewName); }
std::string lists_file(const SharedBlock& s) { return in_program_path(s, kListsName); }
std::string setup_file(const SharedBlock& s) { return in_program_path(s, kSetupName); }
std::string convert_file(const SharedBlock& s) { return in_program_path(s, kConvertName); }
std::string error_box_file(const SharedBlock& s) {
  // Tested here and not in in_program_path, so with an empty path the other programs keep their
  // usual names, just without a directory.
  return s.program_path.empty() ? std::string(kErrorBoxWithoutPath) : in_program_path(s, kErrorBoxName);
}

std::string program_name(ProgramNumber number) {
  switch (number) {
    // Cuts at the point: in "1991MAIN.EXE" it is at index 8, so the first 8 characters,
    // "1991MAIN", remain.
    case ProgramNumber::main: return std::string(kMainProgramName.substr(0, kMainProgramName.find('.')));
    case ProgramNumber::lists: return std::string(kListsName);
    case ProgramNumber::review: return std::string(kReviewName);
    case ProgramNumber::setup: return std::string(kSetupName);
    case ProgramNumber::payroll_run: return std::string(kPayrollRunStem) + std::string(tax_year_2);
    case ProgramNumber::quarter: return std::string(kQuarterReportsStem) + std::string(tax_year_2);
    case ProgramNumber::convert: return std::string(kConvertName);
    case ProgramNumber::time_sheet: return std::string(kTimeSheetName);
    case ProgramNumber::books_check: return std::string(kBooksCheckName);
    case ProgramNumber::none: return std::string(kErrorBoxName);
    // exporter has no case above and gets this name too.
    default: return "PAY91";
  }
}

}  // namespace pay91
