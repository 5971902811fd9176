/*
 * Builds a fixed set of employees and checks as plain values and stores them in the books through
 * one change. Checks belong to employees by employee number, and each call builds a new list, so a
 * test can alter its own before passing it to the writer. The amounts are typed in, not
 * calculated, so whoever edits one must keep net equal to gross less taxes and deductions. The
 * writer takes record numbers from list positions and derives the counters from the employees it
 * is given.
 */
#include "lists/tests/sample_company.h"

#include <algorithm>

#include "common/data/change.h"
#include "platform/drives.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"

namespace pay91::testing {

namespace {

using F = EmployeeField;

// Fills in what identifies a check and leaves the amounts for the caller to set. The department is
// "01" unless the caller replaces it afterwards, as the salary check does.
CheckHistoryRecord check(const char* date, const char* employee, const char* number, const char* comp) {
  CheckHistoryRecord c;
  c.date = date;
  c.employee_number = employee;
  c.check_number = number;
  c.workers_comp_code = comp;
  c.department = "01";
  return c;
}

// A week of 40 hours at 10.00 for BAKER: 400.00 less 40.00, 30.60, 8.00,
// 4.00 and deduction 1 of 5.00.
CheckHistoryRecord baker_week(const char* date, const char* number) {
  CheckHistoryRecord c = check(date, "0001", number, "8810");
  c.gross = 400.00f;
  c.federal = 40.00f;
  c.fica = 30.60f;
  c.state = 8.00f;
  c.sdi = 4.00f;
  c.deductions = {5.00f, 0, 0, 0};
  // The amounts taken off are 40.00 + 30.60 + 8.00 + 4.00 + 5.00 = 87.60, which leaves 312.40.
  // Nothing recomputes this, so a caller that changes gross or a tax must set net again.
  c.net = 312.40f;
  c.regular_earnings = 400.00f;
  c.regular_hours = 40;
  return c;
}

}  // namespace

// Each employee has at least one date in March, the month of kToday: the 10th for BAKER, the 1st
// and the 21st for the two ADAMS records, the 15th and the 31st for ZIMMER. Together they fall
// before, on and after the 15th, so moving one can change what a test by date covers.
std::vector<Employee> sample_employees() {
  EmployeeBuilder baker = EmployeeBuilder("0001", "BAKER", "BOB")
                              .with(F::department, "01")
                              .address("12 PINE STREET", "SAN DIEGO", "92101")
                              .with(F::social_security_number, "555443333")
                              .status("S", 1)
                              .hourly("10.00")
                              .with(F::workers_comp_code, "8810")
                              .with(F::deduction_1, "5.00")
                              .with(F::area_code, "619")
                              .with(F::telephone_exchange, "555")
                              .with(F::telephone_number, "1234")
                              .with(F::job_title, "CLERK")
                              .with(F::birth_month, "03").with(F::birth_day, "10").with(F::birth_year, "1960")
                              .with(F::spouse_first_name, "MARY")
                              .with(F::spouse_birth_month, "07").with(F::spouse_birth_day, "04")
                              .with(F::spouse_birth_year, "1962")
                              .with(F::anniversary_month, "05").with(F::anniversary_day, "01")
                              .with(F::anniversary_year, "1985")
                              .with(F::hire_month, "05").with(F::hire_day, "01").with(F::hire_year, "1985");
  // Has the same last and first name as the next record, so only the middle initial separates the
  // two names. The termination date, 02-28-1991, lies before kToday.
  EmployeeBuilder jane_a = EmployeeBuilder("0002", "ADAMS", "JANE", "A")
                               .with(F::department, "02")
                               .address("400 OCEAN BLVD", "LA JOLLA", "92037")
                               .with(F::social_security_number, "111223333")
                               .status("M", 2)
                               .with(F::pay_rate_1, "1500.00").with(F::pay_type_1, "S")
                               .with(F::pay_rate_2, "18.75").with(F::pay_type_2, "U")
                               .with(F::workers_comp_code, "8742")
                               .with(F::deduction_4, "12.50")
                               .with(F::pay_frequency, "M")
                               .with(F::job_title, "MANAGER")
                               .with(F::birth_month, "11").with(F::birth_day, "22").with(F::birth_year, "1955")
                               .with(F::anniversary_month, "03").with(F::anniversary_day, "01")
                               .with(F::anniversary_year, "1980")
                               .with(F::spouse_first_name, "PAT")
                               .with(F::hire_month, "06").with(F::hire_day, "15").with(F::hire_year, "1982")
                               .with(F::raise_month, "01").with(F::raise_day, "01").with(F::raise_year, "1991")
                               .with(F::termination_month, "02").with(F::termination_day, "28")
                               .with(F::termination_year, "1991");
  EmployeeBuilder jane_b = EmployeeBuilder("0003", "ADAMS", "JANE", "B")
                               .address("9 HILL ROAD", "EL CAJON", "92020")
                               .with(F::social_security_number, "222334444")
                               .status("H", 3)
                               .hourly("25.00")
                               .with(F::contractor_1099, "1")
                               .with(F::workers_comp_code, "8810")
                               .with(F::pay_frequency, "B")
                               .with(F::spouse_first_name, "TOM")
                               .with(F::birth_month, "08").with(F::birth_day, "08").with(F::birth_year, "1952")
                               .with(F::spouse_birth_month, "03").with(F::spouse_birth_day, "21")
                               .with(F::spouse_birth_year, "1950");
  // Letters outside the known ones: the texts of the previous employee.
  EmployeeBuilder zimmer = EmployeeBuilder("0004", "ZIMMER", "ALEXANDER")
                               .address("77 LAKE DRIVE", "SANTEE", "92071")
                               .with(F::social_security_number, "333445555")
                               .status("X", 0)
                               .with(F::pay_rate_1, "9.00").with(F::pay_type_1, "X")
                               .with(F::pay_frequency, "X")
                               .with(F::anniversary_month, "03").with(F::anniversary_day, "15")
                               .with(F::anniversary_year, "1990")
                               .with(F::spouse_first_name, "ZOE")
                               .with(F::birth_month, "03").with(F::birth_day, "31").with(F::birth_year, "1970");
  // The order matters: write_sample_company gives the first employee record 1, the second record 2
  // and so on. Here the record numbers therefore equal the employee numbers 0001 to 0004.
  return {baker, jane_a, jane_b, zimmer};
}

std::vector<CheckHistoryRecord> sample_checks() {
  // 36 hours at the 25.00 of employee 0003 make 900.00, and 100.00 commission brings gross to
  // 1000.00. Nothing is withheld from this 1099 contractor, so net equals gross.
  CheckHistoryRecord contractor = check("01-04-91", "0003", "00102", "8810");
  contractor.gross = 1000.00f;
  contractor.net = 1000.00f;
  contractor.regular_earnings = 900.00f;
  contractor.commission = 100.00f;
  contractor.regular_hours = 36;

  CheckHistoryRecord voided = baker_week("01-11-91", "00103");
  // The amounts stay at 400.00 gross and 312.40 net; only the mark sets this check apart from a
  // good one. Without voided checks, gross for January 1991 is 400.00 + 1000.00 + 1500.00 =
  // 2900.00.
  voided.void_mark = 'Y';

  // 5 overtime hours at 15.00, one and a half times the usual 10.00, add 75.00 to the 400.00 of
  // regular earnings. Taxes and the 5.00 deduction kept from baker_week come to 108.34, so net is
  // 366.66. Tips and meals are in neither gross nor net.
  CheckHistoryRecord overtime = baker_week("02-01-91", "00104");
  overtime.gross = 475.00f;
  overtime.federal = 52.00f;
  overtime.fica = 36.34f;
  overtime.state = 10.25f;
  overtime.sdi = 4.75f;
  overtime.tips = 20.00f;
  overtime.meals = 5.00f;
  overtime.net = 366.66f;
  overtime.overtime_earnings = 75.00f;
  overtime.overtime_hours = 5;

  CheckHistoryRecord salary = check("01-31-91", "0002", "00105", "8742");
  salary.department = "02";
  salary.gross = 1500.00f;
  salary.federal = 210.00f;
  salary.fica = 114.75f;
  salary.state = 45.00f;
  salary.sdi = 15.00f;
  // The fourth place is deduction 4, matching the 12.50 in the record of employee 0002. With
  // 384.75 of taxes it brings 1500.00 down to 1102.75.
  salary.deductions = {0, 0, 0, 12.50f};
  salary.net = 1102.75f;
  salary.regular_earnings = 1500.00f;

  // The list runs by check number, 00100 to 00105, not by date: the check of 02-01-91 stands
  // before that of 01-31-91. Employee 0004 has no check at all.
  return {baker_week("12-28-90", "00100"), baker_week("01-04-91", "00101"), contractor, voided, overtime, salary};
}

SharedBlock lists_block() {
  SharedBlock block = loaded_company_block();
  block.report_printer = "C:\\PAY91\\REPORT.PRN";
  return block;
}

void write_sample_company(const SharedBlock& block, const std::vector<Employee>& employees,
                          const std::vector<CheckHistoryRecord>& checks) {
  // The folder has to exist before the books are written into it; one that is already there is no
  // error.
  std::filesystem::create_directories(host_path(block.data_path));
  change_books(host_path(block.data_path), [&](Change& change) {
    // Stays 0 for an empty employee list, so the counters then hold a count of 0 and a highest
    // number of 0.
    long highest = 0;
    for (std::size_t i = 0; i < employees.size(); ++i) {
      // Records count from 1 and the list from 0, hence the added 1.
      change.put_employee(static_cast<long>(i) + 1, employees[i]);
      // The highest number is searched for, not taken from the last employee, so a list in any
      // order gives the right counter.
      highest = std::max(highest, static_cast<long>(employees[i].number(F::employee_number)));
    }
    Counters counters;
    counters.set_employees(static_cast<long>(employees.size()), highest);
    change.put_counters(counters);
    for (const CheckHistoryRecord& c : checks) change.append_check(c);
    put_year_files(change);
  });
}

}  // namespace pay91::testing
