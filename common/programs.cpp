/*
 * Builds the file names used for hand-overs by putting program_path straight in front of a stem.
 * No separator is added, so a path that is not empty must end with its own: "C:\PAY\" gives
 * "C:\PAY\WEDIT".
 */
#include "common/programs.h"

#include "common/tax_year.h"

namespace pay91 {

std::string main_program_file(const SharedBlock& s) { return s.program_path + "1991MAIN.EXE"; }
std::string payroll_run_file(const SharedBlock& s) { return s.program_path + "WRUN" + std::string(tax_year_2); }
std::string quarter_reports_file(const SharedBlock& s) { return s.program_path + "WQTR" + std::string(tax_year_2); }
std::string review_file(const SharedBlock& s) { return s.program_path + "WEDIT"; }
std::string lists_file(const SharedBlock& s) { return s.program_path + "WLIST"; }
std::string setup_file(const SharedBlock& s) { return s.program_path + "SETUP"; }
std::string convert_file(const SharedBlock& s) { return s.program_path + "CONVERT"; }
// Unlike the other names, this one changes to lower case when the path is empty.
std::string error_box_file(const SharedBlock& s) {
  return s.program_path.empty() ? std::string("wutil") : s.program_path + "WUTIL";
}

}  // namespace pay91
