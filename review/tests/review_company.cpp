/*
 * Sets up a company with an installed suite whose books a test can fill and then compare byte for
 * byte. The two add functions go through change(), which hands their body to the data folder's
 * books, and both finish with put_year_files in the same change. bytes() takes its snapshot of
 * that same folder.
 */
#include "review/tests/review_company.h"

#include <algorithm>

#include "platform/drives.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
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
      // Numbering goes on from the stored count, with one record number for both files: after 2
      // employees the next is record 3 in each.
      c.put_employee(++n, e);
      c.put_working_employee(n, e);
      highest = std::max(highest, static_cast<long>(e.employee_number()));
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
  return CheckBuilder("03-08-91", "0012", "00123")
      .paid(555.00, 420.99)
      .taxes(50.50, 42.46, 10.25, 5.55)
      .with(CheckFigure::tips, 10.00)
      .with(CheckFigure::meals, 5.00)
      .deductions(1.00, 2.25, 3.00, 4.00)
      .with(CheckFigure::regular, 400.00)
      .with(CheckFigure::double_time, 40.00)
      .with(CheckFigure::commission, 100.00)
      .hours(40, 0, 2)
      .workers_comp("8810")
      .department("07");
}

}  // namespace pay91::testing
