#pragma once
// A small company on disk for the tests of the payroll run and of the
// programs that read what a run posts, and the run itself on the virtual
// terminal with scripted keys and a fixed date.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/change.h"
#include "common/program.h"
#include "tests/support/temp_home.h"

namespace pay91::testing {

// The shared block the master menu hands over: the company's values, check
// date 03-15-1991, period ending 03-09-1991, first check 00101, and both
// printers as files in the data folder ("REPORT.PRN", "CHECKS.PRN").
SharedBlock run_block();

// An hourly employee paid weekly in department "01", single with one
// exemption, who has FICA and SDI withheld.
Employee run_employee(std::string_view number, std::string_view last, std::string_view first,
                         std::string_view initial, std::string_view rate);

// An entry of regular hours at rate 1.
PayrollEntry hours_entry(std::string_view number, std::string_view hours);

class RunCompany;

// Prints a pre-paid check as the main program does on `made_on`
// (MM-DD-YY): computed on the master records, recorded in the check
// history with the number of entry field 17, its lasting changes saved in
// the master, and the entry put into ".PRE". Returns the check's record.
CheckHistoryRecord prepay(RunCompany& company, long record, PayrollEntry entry, std::string_view check_number,
                          std::string_view made_on = "03-12-91");

// What a command printed (standard output and error together) and its
// exit status.
struct CommandResult {
  int status = -1;
  std::string output;
};
// Runs `hledger -f JOURNAL ARGUMENTS` (the arguments as the shell reads
// them).
CommandResult hledger(const std::filesystem::path& journal, const std::string& arguments);

// Every file of a folder by name, with its bytes.
using FileSet = std::map<std::string, std::string>;
FileSet files_in(const std::filesystem::path& folder);

class RunCompany {
 public:
  RunCompany();

  // Commits a change of the company's books (through books of its own,
  // closed again).
  void change(const std::function<void(Change&)>& body);
  // Employees as records 1, 2, ... of ".EMP" and ".WRK", counted.
  void add_employees(const std::vector<Employee>& employees);
  void add_entry(EntryFile which, const PayrollEntry& entry);

  // Runs WRUN91's body with these keys; returns the screen text when it
  // stopped.
  Outcome run(std::string_view keys);
  std::string screen_text() const { return screen_text_; }

  std::filesystem::path file(std::string_view name) const { return data / std::string(name); }
  std::string read(std::string_view name) const;
  CompanyFiles files() const { return CompanyFiles(data); }
  // The data files (without the printouts).
  FileSet data_files() const;
  // The report printout and the checks, as printed.
  std::string report() const { return read("REPORT.PRN"); }
  std::string checks() const { return read("CHECKS.PRN"); }

  TempHome home;
  SharedBlock shared;
  std::string error_file;  // of the last run's error, if it ended in the error box
  std::filesystem::path data;
  std::vector<std::string> notes;  // the last run's notes for the next screen

 private:
  std::string screen_text_;
};

// The lines of a printout (CR LF ends).
std::vector<std::string> printed_lines(const std::string& printout);

}  // namespace pay91::testing
