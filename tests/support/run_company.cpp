/*
 * Builds a company in a temporary home, posts records to its books, runs the payroll on a scripted
 * terminal and reads back the files it left. RunCompany's constructor lays down the folder and the
 * first counters. Employees and entries are then added through change, which opens books for one
 * call, and run starts the payroll on the same data folder. The shared block ties the steps
 * together: prepay takes its rules and period from it, and run copies it back, so a second run
 * goes on from the first. Employees must be added before prepay or an entry refers to them.
 */
#include "tests/support/run_company.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/data/books.h"
#include "common/text.h"
#include "platform/drives.h"
#include "platform/virtual_terminal.h"
#include "run/payroll_run.h"
#include "tax/check_history.h"
#include "tests/support/program_fixture.h"
#include "tests/support/tmux_session.h"

namespace pay91::testing {

namespace {
using F = EmployeeField;
}

// The loaded company of every test, with the deduction names of the run's
// printouts, printers that are files, and the dates of a run.
SharedBlock run_block() {
  SharedBlock b = loaded_company_block();
  b.deduction_name_1 = right_justify("UNITED WAY", 15);
  b.deduction_name_2 = right_justify("CREDIT UNION", 15);
  b.deduction_name_3 = right_justify("LOAN", 15);
  b.deduction_name_4 = right_justify("UNIFORMS", 15);
  // These two names must agree with those that report(), checks() and data_files() use, since the
  // printouts land in the data folder itself.
  b.report_printer = "C:\\PAY91\\REPORT.PRN";
  b.check_printer = "C:\\PAY91\\CHECKS.PRN";
  b.drive_file_reserved.clear();
  b.check_date = "03-15-1991";
  b.period_end_date = "03-09-1991";
  b.next_check_number = "00101";
  return b;
}

Employee run_employee(std::string_view number, std::string_view last, std::string_view first,
                         std::string_view initial, std::string_view rate) {
  Employee e;
  e.set(F::employee_number, number);
  e.set(F::department, "01");
  e.set(F::last_name, last);
  e.set(F::first_name, first);
  e.set(F::middle_initial, initial);
  e.set(F::address, "12 OAK STREET");
  e.set(F::city, "SAN DIEGO");
  e.set(F::state, "CA");
  e.set(F::zip, "92101");
  e.set(F::social_security_number, "555443333");
  e.set(F::exemption_status, "S");
  e.set_right(F::exemptions, "1");
  e.set_right(F::pay_rate_1, rate);
  e.set_right(F::pay_rate_2, "0.00");
  e.set(F::pay_type_1, "H");
  e.set(F::pay_type_2, "H");
  e.set(F::workers_comp_code, "8810");
  for (int k = 1; k <= 4; ++k) e.set_right(deduction_field(k), "0.00");
  e.set_right(F::balance_3, "0.00");
  e.set_right(F::balance_4, "0.00");
  e.set(F::pay_frequency, "W");
  e.set(F::withhold_fica, "Y");
  e.set(F::withhold_sdi, "Y");
  return e;
}

PayrollEntry hours_entry(std::string_view number, std::string_view hours) {
  PayrollEntry entry;
  entry.employee_number = std::string(number);
  entry.set_right(EntryField::regular_hours_1, hours);
  return entry;
}

CheckHistoryRecord prepay(RunCompany& company, long record, PayrollEntry entry, std::string_view check_number,
                          std::string_view made_on) {
  // The number goes into the entry before anything is computed or stored, so the entry queued in
  // ".PRE" carries the same number as the history record.
  entry.set_right(EntryField::check_number, check_number);
  CheckHistoryRecord printed;
  // One change holds the history record, the employee's saved changes and the queued entry, so
  // they are committed together. The employee record must exist already.
  company.change([&](Change& c) {
    Employee employee = c.employee(record);
    PayComputation computed = compute_entry(entry, employee, c.year_to_date(record),
                                            CompanyRules::from(company.shared), ComputationMode::preview);
    printed = make_check_history(entry, employee, computed, made_on, check_number);
    c.append_check(printed);
    save_employee_changes(c, CompanyFile::employees, record, entry, computed, company.shared.period_end_date);
    c.append_entry(EntryFile::prepaid, entry);
  });
  return printed;
}

CommandResult hledger(const std::filesystem::path& journal, const std::string& arguments) {
  // Only the journal path is quoted; the arguments stay open to the shell so that one string can
  // hold several words. The redirection puts error text into the one pipe that is read.
  std::string command = "hledger -f " + shell_quote(journal.string()) + " " + arguments + " 2>&1";
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  int status = ::pclose(pipe);
  // A normal exit gives its own code, for example 127 when the shell finds no such command; a
  // command ended by a signal gives -1, as does a pipe that could not be opened.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Subfolders are neither entered nor listed, and a folder that does not exist throws. Two results
// can be compared with == to see whether a run touched a file.
FileSet files_in(const std::filesystem::path& folder) {
  FileSet out;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    out[item.path().filename().string()] = TempHome::read_file(item.path());
  }
  return out;
}

RunCompany::RunCompany() : shared(run_block()) {
  data = host_path(shared.data_path);
  std::filesystem::create_directories(data);
  // The counters are stored at once because add_employees reads them before it changes them.
  change([](Change& c) { c.put_counters(Counters{}); });
}

void RunCompany::change(const std::function<void(Change&)>& body) {
  // The stamp is an hour before the clock of run, so setup comes before the payroll in time. The
  // books go out of scope on return, before a program needs them.
  Books books = Books::open(data, "03-15-1991 09:00:00");
  books.change(body);
}

void RunCompany::add_employees(const std::vector<Employee>& employees) {
  change([&](Change& c) {
    long n = 0;
    long highest = 0;
    // Record numbers restart at 1 in each call, so one call must bring all the employees. Numbers
    // 0001, 0002 and 0007 are stored as records 1 to 3 and counted as (3, 7): how many there are,
    // and the highest number.
    for (const Employee& e : employees) {
      ++n;
      c.put_employee(n, e);
      c.put_working_employee(n, e);
      highest = std::max(highest, static_cast<long>(e.employee_number()));
    }
    Counters counters = c.counters();
    counters.set_employees(n, highest);
    c.put_counters(counters);
  });
}

void RunCompany::add_entry(EntryFile which, const PayrollEntry& entry) {
  change([&](Change& c) { c.append_entry(which, entry); });
}

Outcome RunCompany::run(std::string_view keys) {
  DateTime now;
  now.month = 3;
  now.day = 15;
  now.year = 1991;
  now.hour = 10;
  ManualClock clock(now);
  VirtualTerminal terminal(keys, &clock);
  Screen screen(terminal);
  Outcome outcome;
  {
    // The program lives only in this inner block. What tests look at is copied out before it is
    // destroyed, while the screen outlives it and is read afterwards.
    Program program(ProgramNumber::payroll_run, 41, screen, clock, shared);
    try {
      outcome = run_trapped(program, run_payroll);
    } catch (const ScriptExhausted&) {
      outcome.kind = Outcome::Kind::ended;
      // Status -1 marks a run that stopped because it wanted a key and the script had none left.
      outcome.status = -1;
    }
    shared = program.shared;
    error_file = program.error_file;
    notes = program.notes;
  }
  screen_text_.clear();
  for (int r = 1; r <= 25; ++r) screen_text_ += rtrim(screen.row_text(r)) + "\n";
  return outcome;
}

// A missing file reads as an empty string, just like an empty file; a test that must tell them
// apart has to check for the file itself.
std::string RunCompany::read(std::string_view name) const {
  std::filesystem::path p = file(name);
  return std::filesystem::exists(p) ? TempHome::read_file(p) : std::string();
}

FileSet RunCompany::data_files() const {
  FileSet all = files_in(data);
  all.erase("REPORT.PRN");
  all.erase("CHECKS.PRN");
  all.erase("000001.LCK");
  return all;
}

std::vector<std::string> printed_lines(const std::string& printout) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < printout.size(); ++i) {
    // Only the pair CR LF ends a line; a lone CR or LF stays in the text. "A", CR LF, CR LF, "B"
    // gives "A", "" and "B", while a printout ending in CR LF gets no extra empty line.
    if (printout[i] == '\r' && i + 1 < printout.size() && printout[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += printout[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace pay91::testing
