#include "common/hand_over.h"

#include "common/tax_year.h"

namespace pay91 {

namespace {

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
  return s.program_path.empty() ? std::string(kErrorBoxWithoutPath) : in_program_path(s, kErrorBoxName);
}

}  // namespace pay91
