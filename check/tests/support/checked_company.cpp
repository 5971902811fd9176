/*
 * Builds books for the tests by letting the payroll program run on typed keys and by writing
 * pre-paid checks and voids straight into the company's files. The constructor prepares the
 * company; after that every call adds to what the earlier ones left, so the order of calls decides
 * check numbers and year-to-date figures. Check numbers come from the counters in the files, while
 * dates pass through the company's shared block, where a run leaves them for a later pre-paid
 * check.
 */
#include "check/tests/support/checked_company.h"

#include <gtest/gtest.h>

#include "common/data/money.h"
#include "common/text.h"
#include "tax/check_history.h"
#include "tax/pay_computation.h"
#include "tests/support/program_fixture.h"
#include "tests/support/review_voids.h"

namespace pay91::testing {

namespace {
using E = EntryField;
using F = EmployeeField;
}  // namespace

PayrollEntry hours(std::string_view employee, std::string_view hours) { return hours_entry(employee, hours); }

// The employees are added in the order of their numbers, so that record 1 is 0001 and record 4 is
// 0004; tests use these record numbers directly.
CheckedCompany::CheckedCompany() {
  install(company.home, company.shared);
  Employee lee = run_employee("0003", "LEE", "ANN", "", "15.00");
  lee.set(F::department, "02");
  Employee kim = run_employee("0004", "KIM", "SUE", "", "20.00");
  kim.set(F::department, "02");
  kim.set(F::contractor_1099, "1");
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                         run_employee("0002", "JONES", "AL", "B", "12.00"), lee, kim});
  company.change([](Change& c) {
    CompanySettings settings = CompanySettings::new_company();
    settings.set_field(settings_field::kName, "SAMPLE HARDWARE");
    settings.set_field(settings_field::kDeduction1, "UNITED WAY");
    c.put_settings(settings);
  });
}

// Reads the counter afresh on each call, so checks from runs and pre-paid checks share one
// sequence: after 7 comes "00008".
std::string CheckedCompany::next_check_number() const {
  return zero_pad(static_cast<double>(company.files().counters().last_check_number() + 1), 5);
}

// Both ASSERTs only leave this function; the calling test goes on unless it looks for the failure
// itself. The vanished pay entry file is the sign of posting, and it also means the next run
// starts without old entries.
void CheckedCompany::run(const std::string& check_date, const std::vector<PayrollEntry>& entries) {
  for (const PayrollEntry& entry : entries) company.add_entry(EntryFile::pay, entry);
  company.shared.check_date = check_date;
  company.shared.period_end_date = check_date;
  company.shared.next_check_number = next_check_number();
  Outcome out = company.run("yPy");
  ASSERT_EQ(out.kind, Outcome::Kind::handed_over) << company.screen_text();
  ASSERT_FALSE(company.files().exists(CompanyFile::pay_entries)) << "the run of " << check_date << " was not posted";
}

void CheckedCompany::run_week(const std::string& check_date) {
  // At the rates of the constructor the gross pays are 400.00, 462.00, 300.00 and 200.00.
  run(check_date, {hours("0001", "40"), hours("0002", "38.5"), hours("0003", "20"), hours("0004", "10")});
}

// Entry, check history and employee record are all written in one change and carry the same check
// number. The period end date is the one the last run left in the shared block.
long CheckedCompany::prepay(long record, std::string_view hours_worked, std::string_view made_on) {
  std::string number = next_check_number();
  PayrollEntry entry = hours(company.files().employee(record).get(F::employee_number), hours_worked);
  entry.set_right(E::check_number, number);
  long voucher = 0;
  company.change([&](Change& c) {
    Employee employee = c.employee(record);
    // Computed from the year-to-date figures as they stand before this check, which is why it
    // comes ahead of the writes below.
    PayComputation computed = compute_entry(entry, employee, c.year_to_date(record), CompanyRules::from(company.shared),
                                            ComputationMode::preview);
    voucher = c.append_check(make_check_history(entry, employee, computed, made_on, number));
    save_employee_changes(c, CompanyFile::employees, record, entry, computed, company.shared.period_end_date);
    c.append_entry(EntryFile::prepaid, entry);
  });
  return voucher;
}

void CheckedCompany::void_check(long voucher) {
  // ASSERT_TRUE needs a function returning void; here it leaves only the lambda.
  company.change([&](Change& c) { ASSERT_TRUE(void_as_the_review_does(c, voucher)) << "voucher " << voucher; });
}

}  // namespace pay91::testing
