#include "review/tests/review_company.h"

#include <algorithm>

#include "platform/drives.h"
#include "tests/support/books.h"
#include "tests/support/kill_points.h"
#include "tests/support/program_fixture.h"

namespace pay91::testing {

ReviewCompany::ReviewCompany() : block(loaded_company_block()) { install(home, block); }

std::filesystem::path ReviewCompany::data_folder() const { return host_path(block.data_path); }

void ReviewCompany::change(const std::function<void(Change&)>& body) const { change_books(data_folder(), body); }

void ReviewCompany::add_employees(const std::vector<Employee>& employees) const {
  change([&](Change& c) {
    Counters counters = c.counters();
    long n = counters.employees();
    long highest = counters.highest_employee_number();
    for (const Employee& e : employees) {
      c.put_employee(++n, e);
      c.put_working_employee(n, e);
      highest = std::max(highest, static_cast<long>(e.number(EmployeeField::employee_number)));
    }
    counters.set_employees(n, highest);
    c.put_counters(counters);
    put_year_files(c);
  });
}

void ReviewCompany::add_checks(const std::vector<CheckHistoryRecord>& checks) const {
  change([&](Change& c) {
    for (const CheckHistoryRecord& check : checks) c.append_check(check);
    put_year_files(c);
  });
}

FolderBytes ReviewCompany::bytes() const { return books_snapshot(data_folder()); }

CheckHistoryRecord sample_check() {
  CheckHistoryRecord c;
  c.date = "03-08-91";
  c.gross = 555.00f;
  c.federal = 50.50f;
  c.fica = 42.46f;
  c.state = 10.25f;
  c.sdi = 5.55f;
  c.tips = 10.00f;
  c.meals = 5.00f;
  c.deductions = {1.00f, 2.25f, 3.00f, 4.00f};
  c.net = 420.99f;
  c.employee_number = "0012";
  c.workers_comp_code = "8810";
  c.department = "07";
  c.check_number = "00123";
  c.regular_earnings = 400.00f;
  c.overtime_earnings = 0.00f;
  c.double_time_earnings = 40.00f;
  c.regular_hours = 40;
  c.overtime_hours = 0;
  c.double_time_hours = 2;
  c.commission = 100.00f;
  return c;
}

}  // namespace pay91::testing
