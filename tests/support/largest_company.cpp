#include "tests/support/largest_company.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "common/data/settings.h"
#include "common/text.h"
#include "tests/support/review_voids.h"

namespace pay91::testing {

namespace {

using E = EntryField;
using F = EmployeeField;

// Day `day` of 1991 (1 = January 1) as MM-DD-YYYY.
std::string date_of_day(int day) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (day > kDays[static_cast<std::size_t>(month)]) day -= kDays[static_cast<std::size_t>(month++)];
  return zero_pad(month + 1, 2) + "-" + zero_pad(day, 2) + "-1991";
}
int friday_day(int week) { return 4 + 7 * (week - 1); }

std::string mm_dd_yy(const std::string& mm_dd_yyyy) { return mm_dd_yyyy.substr(0, 6) + mm_dd_yyyy.substr(8, 2); }

// The weeks after whose run pre-paid checks are made (one the day after
// the first quarter's last run), and the weeks after whose run two of its
// checks are voided; in week 30 a check of week 27 is voided too.
const std::set<int> kPrepaidWeeks = {2, 6, 10, 13, 17, 22, 26, 30, 35, 39, 43, 48};
const std::set<int> kVoidWeeks = {8, 20, 33, 45};
constexpr int kLateVoidWeek = 30;
constexpr int kLateVoidedWeek = 27;

bool salaried(int n) { return n % 50 == 1; }
bool union_member(int n) { return n % 50 == 2; }

Employee employee_of(int n) {
  Employee e = run_employee(zero_pad(n, 4), "EMPLOYEE", "NUMBER", "", n % 3 == 0 ? "12.50" : "9.75");
  e.set(F::department, zero_pad(n % kLargestDepartments + 1, 2));
  if (n % 7 == 0) {
    e.set_right(F::deduction_3, "25.00");
    e.set_right(F::balance_3, "400.00");
  }
  if (salaried(n)) {
    e.set_right(F::pay_rate_1, "912.34");
    e.set(F::pay_type_1, "S");
  }
  if (union_member(n)) {
    e.set_right(F::pay_rate_2, "0.555");
    e.set(F::pay_type_2, "U");
  }
  return e;
}

// Week w's entry for employee n: 40 hours; overtime for every fifth, and
// every other week for the salaried and the union members (whose dues come
// to half cents then).
PayrollEntry entry_of(int n, int week) {
  PayrollEntry entry = hours_entry(zero_pad(n, 4), "40");
  if (n % 5 == 0) entry.set_right(E::overtime_hours_1, "4");
  if ((salaried(n) || union_member(n)) && week % 2 == 1) entry.set_right(E::overtime_hours_1, "3");
  return entry;
}

std::string next_check_number(const RunCompany& company) {
  return zero_pad(static_cast<double>(company.files().counters().last_check_number() + 1), 5);
}

void run_week(RunCompany& company, int week, const std::function<void(int week)>& before_run) {
  company.change([&](Change& c) {
    for (int n = 1; n <= kLargestEmployees; ++n) c.append_entry(EntryFile::pay, entry_of(n, week));
  });
  company.shared.check_date = friday_of_week(week);
  company.shared.period_end_date = friday_of_week(week);
  company.shared.next_check_number = next_check_number(company);
  if (before_run) before_run(week);
  Outcome out = company.run("yPy");
  ASSERT_EQ(out.kind, Outcome::Kind::handed_over) << "week " << week << "\n" << company.screen_text();
  ASSERT_FALSE(company.files().exists(CompanyFile::pay_entries)) << "the run of week " << week << " was not posted";
}

// Five pre-paid checks made the day after week w's run.
void prepay_after(RunCompany& company, int week) {
  std::string made_on = mm_dd_yy(date_of_day(friday_day(week) + 1));
  for (int i = 0; i < 5; ++i) {
    int n = (week * 37 + i * 101) % kLargestEmployees + 1;
    prepay(company, n, hours_entry(zero_pad(n, 4), "16"), next_check_number(company), made_on);
  }
}

// Voids the first two checks of week w's run (its first voucher given).
void void_checks(RunCompany& company, long first_voucher, int count) {
  company.change([&](Change& c) {
    for (long v = first_voucher; v < first_voucher + count; ++v) ASSERT_TRUE(void_as_the_review_does(c, v));
  });
}

}  // namespace

std::string friday_of_week(int week) { return date_of_day(friday_day(week)); }

void build_largest_company(RunCompany& company, const std::function<void(int week)>& after_run,
                           const std::function<void(int week)>& before_run) {
  std::vector<Employee> staff;
  for (int n = 1; n <= kLargestEmployees; ++n) staff.push_back(employee_of(n));
  company.add_employees(staff);
  std::vector<long> first_voucher_of_week(kLargestRuns + 1, 0);
  for (int week = 1; week <= kLargestRuns; ++week) {
    run_week(company, week, before_run);
    if (::testing::Test::HasFatalFailure()) return;
    long first = company.files().counters().checks() - kLargestEmployees + 1;
    if (kPrepaidWeeks.contains(week)) prepay_after(company, week);
    if (kVoidWeeks.contains(week)) void_checks(company, first, 2);
    if (week == kLateVoidWeek) void_checks(company, first_voucher_of_week[kLateVoidedWeek] + 10, 1);
    first_voucher_of_week[static_cast<std::size_t>(week)] = first;
    if (after_run) after_run(week);
  }
}

void put_settings_of_block(RunCompany& company) {
  const SharedBlock& b = company.shared;
  CompanySettings s = CompanySettings::new_company();
  s.set_field(settings_field::kOwners, b.company_owners);
  s.set_field(settings_field::kName, b.company_name);
  s.set_field(settings_field::kAddress, b.company_address);
  s.set_field(settings_field::kCityStateZip, b.company_city_state_zip);
  const std::string* names[] = {&b.deduction_name_1, &b.deduction_name_2, &b.deduction_name_3, &b.deduction_name_4};
  for (int d = 0; d < 4; ++d) s.set_field(settings_field::kDeduction1 + d, *names[d]);
  company.change([&](Change& c) { c.put_settings(s); });
}

}  // namespace pay91::testing
