#pragma once
// The books as payroll runs leave them, for the tests of the programs that
// read what the runs posted: every entry computed by the pay computation
// as the run computes it, its amounts added to the employee's year-to-date
// record in the quarter of the check date, its check recorded in the check
// history, and the federal deposit liability of each run (federal tax and
// twice the FICA of the employees who are no 1099 payees) added to the
// week of its check date in the tax liability record with the check date
// as the week's pay date.
#include <filesystem>
#include <string>
#include <vector>

#include "common/data/change.h"
#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/tax_liability.h"
#include "common/data/year_to_date.h"
#include "common/shared_block.h"

namespace pay91::testing {

struct PayrollRunInput {
  std::string check_date;  // MM-DD-YYYY
  std::vector<PayrollEntry> entries;
};

struct PostedBooks {
  std::vector<Employee> employees;
  std::vector<YearToDate> year_to_date;  // record n for employee n
  std::vector<CheckHistoryRecord> checks;
  TaxLiability liability = TaxLiability::new_record("000001");
  std::string last_check_number;  // five digits
};

// The runs in order, the first check numbered after `last_check_number`.
PostedBooks post_payrolls(const SharedBlock& shared, const std::vector<Employee>& employees,
                          const std::vector<PayrollRunInput>& runs, int last_check_number = 100);

// The week (1 to 13) of its quarter a check date MM-DD-YYYY falls in.
int week_of_quarter(const std::string& check_date);

// Puts the books into a change: employees, year-to-date records, checks,
// the tax liability record and the counters.
void put_posted_books(Change& change, const PostedBooks& books);

}  // namespace pay91::testing
