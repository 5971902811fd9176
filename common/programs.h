#pragma once
// The programs of the suite: their numbers (as the error box names them)
// and the names a hand-over starts them by.
#include <string>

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
};

// program_path + the program's stem.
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

}  // namespace pay91
