#pragma once
// A small company whose books are made by real payroll runs (WRUN91 on the
// virtual terminal), with pre-paid checks and voids made the way the main
// program and the review make them, for the tests of the check of the books.
#include <string>
#include <string_view>
#include <vector>

#include "check/books_check.h"
#include "tests/support/run_company.h"

namespace pay91::testing {

class CheckedCompany {
 public:
  // SMITH (0001) and JONES (0002) in department 01, LEE (0003) in
  // department 02, all weekly and hourly; KIM (0004), a 1099 contractor in
  // department 02. The installation's "DRIVE.FL" names the company's
  // folder and its report printer "REPORT.PRN".
  CheckedCompany();

  // One weekly payroll run of the four, posted, with this check date
  // (MM-DD-YYYY).
  void run_week(const std::string& check_date);
  // A payroll run of these entries, posted.
  void run(const std::string& check_date, const std::vector<PayrollEntry>& entries);
  // A pre-paid check for employee record `record` of so many hours, made
  // on `made_on` (MM-DD-YY) as the main program makes it: computed on the
  // master records, recorded in the check history, its entry put into
  // ".PRE". Returns its voucher number.
  long prepay(long record, std::string_view hours, std::string_view made_on);
  // Voids a check as the review does: the check marked, its reversal
  // queued in ".PRE".
  void void_check(long voucher);

  BooksCheck check() const { return check_books(company.files()); }
  CheckHistoryRecord check_record(long voucher) const { return company.files().check(voucher); }

  RunCompany company;

 private:
  std::string next_check_number() const;
};

// The entry of regular hours for one employee.
PayrollEntry hours(std::string_view employee, std::string_view hours);

}  // namespace pay91::testing
