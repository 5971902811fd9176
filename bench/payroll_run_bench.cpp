// The payroll run of a company of 500 employees with 500 regular and 50
// pre-paid entries, from the start to the posting, printing to files, timed
// beside copying the same data files and syncing them (cp + sync); then how
// many pay computations one core does in a second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/text.h"
#include "tax/check_history.h"
#include "tax/pay_computation.h"
#include "tests/support/run_company.h"

using namespace pay91;
using namespace pay91::testing;

namespace {

using Timer = std::chrono::steady_clock;

double seconds_since(Timer::time_point start) {
  return std::chrono::duration<double>(Timer::now() - start).count();
}

constexpr int kEmployees = 500;
constexpr int kPrepaid = 50;

void make_company(RunCompany& company) {
  std::vector<Employee> staff;
  for (int n = 1; n <= kEmployees; ++n) {
    Employee e = run_employee(zero_pad(n, 4), "EMPLOYEE", "NUMBER", "", n % 3 == 0 ? "12.50" : "9.75");
    e.set(EmployeeField::department, zero_pad(n % 20, 2));
    if (n % 7 == 0) {
      e.set_right(EmployeeField::deduction_3, "25.00");
      e.set_right(EmployeeField::balance_3, "400.00");
    }
    staff.push_back(e);
  }
  company.add_employees(staff);
  company.change([&](Change& c) {
    c.put_tax_liability(TaxLiability::new_record("000001"));
    for (int n = 1; n <= kEmployees; ++n) {
      PayrollEntry entry = hours_entry(zero_pad(n, 4), n % 5 == 0 ? "44" : "40");
      if (n % 5 == 0) entry.set_right(EntryField::overtime_hours_1, "4");
      c.append_entry(EntryFile::pay, entry);
    }
    // Pre-paid checks as the main program records them.
    CompanyRules rules = CompanyRules::from(company.shared);
    for (int n = 1; n <= kPrepaid; ++n) {
      PayrollEntry entry = hours_entry(zero_pad(n * 10, 4), "16");
      entry.set_right(EntryField::check_number, std::to_string(9000 + n));
      Employee e = c.employee(n * 10);
      PayComputation computed = compute_entry(entry, e, c.year_to_date(n * 10), rules, ComputationMode::preview);
      c.append_check(make_check_history(entry, e, computed, "03-12-91", zero_pad(9000 + n, 5)));
      c.append_entry(EntryFile::prepaid, entry);
    }
  });
}

double copy_and_sync(const RunCompany& company) {
  std::string target = (company.home.path() / "copy").string();
  std::string command = "mkdir -p '" + target + "' && cp '" + company.data.string() + "'/000001.* '" + target +
                        "' && sync";
  auto start = Timer::now();
  if (std::system(command.c_str()) != 0) std::cerr << "the copy failed\n";
  return seconds_since(start);
}

double computations_per_second() {
  Employee employee = run_employee("0001", "EMPLOYEE", "NUMBER", "", "12.50");
  employee.set_right(EmployeeField::deduction_3, "25.00");
  employee.set_right(EmployeeField::balance_3, "400.00");
  PayrollEntry entry = hours_entry("0001", "40");
  entry.set_right(EntryField::overtime_hours_1, "4");
  YearToDate ytd;
  ytd.zero_blank_deductions();
  CompanyRules rules = CompanyRules::from(run_block());
  // compute_entry brings the employee's deduction balances down, so each
  // call gets a fresh copy, made before the clock runs.
  constexpr int kBatch = 200;
  long calls = 0;
  double sink = 0;
  double elapsed = 0;
  while (elapsed < 1.0) {
    std::vector<Employee> copies(kBatch, employee);
    auto start = Timer::now();
    for (Employee& in_memory : copies)
      sink += compute_entry(entry, in_memory, ytd, rules, ComputationMode::payroll_run).net;
    elapsed += seconds_since(start);
    calls += kBatch;
  }
  if (sink == 0) std::cerr << "";
  return static_cast<double>(calls) / elapsed;
}

}  // namespace

// With --run-only the computations a second are left out (for profiling
// the run alone).
int main(int argc, char** argv) {
  const bool run_only = argc > 1 && std::string(argv[1]) == "--run-only";
  RunCompany company;
  make_company(company);
  // What other work left unwritten goes out first, so that neither the
  // copy's sync nor the run's flushes wait for it.
  std::fflush(nullptr);
  if (std::system("sync") != 0) std::cerr << "sync failed\n";
  double copy = copy_and_sync(company);
  if (std::system("sync") != 0) std::cerr << "sync failed\n";
  auto start = Timer::now();
  Outcome outcome = company.run("yPy");
  double run = seconds_since(start);
  if (outcome.kind != Outcome::Kind::handed_over || company.files().exists(CompanyFile::pay_entries)) {
    std::cerr << "the run did not post (error " << company.shared.error_number << ")\n";
    return 1;
  }
  std::printf("payroll run of %d employees, %d regular and %d pre-paid entries: %.3f s\n", kEmployees, kEmployees,
              kPrepaid, run);
  std::printf("copying the same data files and syncing them (cp + sync): %.3f s\n", copy);
  std::printf("ratio run / copy: %.2f (goal: 3 or less)\n", run / copy);
  if (!run_only)
    std::printf("compute_entry calls a second on one core: %.0f (goal: 5000000)\n", computations_per_second());
  return 0;
}
