/*
 * Builds in memory the books that a series of payroll runs leaves, then writes them into a change.
 * post_payrolls takes the runs in order and carries the year-to-date records, the check number and
 * the tax liability from one entry to the next, so the order of runs and entries affects the
 * result. put_posted_books then stores the finished PostedBooks under record numbers counted from
 * 1.
 */
#include "tests/support/posted_payrolls.h"

#include <array>

#include "common/data/money.h"
#include "common/numbers.h"
#include "common/quarter.h"
#include "common/text.h"
#include "tax/check_history.h"
#include "tax/pay_computation.h"

namespace pay91::testing {

namespace {

struct Date {
  int month, day, year;
};

Date date_of(const std::string& mm_dd_yyyy) {
  return {static_cast<int>(text_value(mm_dd_yyyy.substr(0, 2))),
          static_cast<int>(text_value(mm_dd_yyyy.substr(3, 2))),
          static_cast<int>(text_value(mm_dd_yyyy.substr(6, 4)))};
}

int days_before_month(int month, int year) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = 0;
  for (int m = 1; m < month; ++m) days += kDays[static_cast<std::size_t>(m - 1)];
  // The leap day counts from March on: March 1992 gives 31 + 28 + 1 = 60, February 1992 still 31.
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return days + (leap && month > 2 ? 1 : 0);
}

}  // namespace

int week_of_quarter(const std::string& check_date) {
  Date d = date_of(check_date);
  int first_month = 3 * (quarter_of_month(d.month) - 1) + 1;
  int days = days_before_month(d.month, d.year) + d.day - days_before_month(first_month, d.year) - 1;
  int week = days / 7 + 1;
  // The third and fourth quarters have 92 days, so their last day would open a week 14: 12-31 is
  // day 91 counted from 0, and 91 / 7 + 1 = 14. It is kept in week 13.
  return week > 13 ? 13 : week;
}

PostedBooks post_payrolls(const SharedBlock& shared, const std::vector<Employee>& employees,
                          const std::vector<PayrollRunInput>& runs, int last_check_number) {
  PostedBooks books;
  books.employees = employees;
  books.year_to_date.resize(employees.size());
  for (YearToDate& ytd : books.year_to_date) ytd.zero_blank_deductions();
  CompanyRules rules = CompanyRules::from(shared);
  int check_number = last_check_number;
  for (const PayrollRunInput& run : runs) {
    rules.period_end_date = run.check_date;
    const Date date = date_of(run.check_date);
    const int quarter = quarter_of_month(date.month);
    double liability = 0;
    for (const PayrollEntry& entry : run.entries) {
      std::size_t n = 0;
      while (n < books.employees.size() &&
             text_value(books.employees[n].get(EmployeeField::employee_number)) != text_value(entry.employee_number))
        ++n;
      // The computation gets a copy, so the books keep the employee as given. An entry whose
      // number matches no employee leaves n at the size, and at() throws std::out_of_range.
      Employee in_memory = books.employees.at(n);
      PayComputation c = compute_entry(entry, in_memory, books.year_to_date[n], rules, ComputationMode::payroll_run);
      // Posted after the computation, so a later entry of the same employee is computed on totals
      // that include this check.
      add_to_year_to_date(books.year_to_date[n], quarter, period_amounts(c));
      books.checks.push_back(make_check_history(entry, in_memory, c, check_history_date(run.check_date),
                                                zero_pad(++check_number, 5)));
      if (books.employees[n].get(EmployeeField::contractor_1099) != "1") liability += c.federal + 2 * c.fica;
    }
    int week = week_of_quarter(run.check_date);
    // A reference into the record: runs in the same week add up, while the pay date below is that
    // of the last one posted.
    float& total = books.liability.week_liability(week, quarter);
    total = static_cast<float>(round_to_cents(total + liability));
    books.liability.week_pay_date(week, quarter) = run.check_date.substr(0, 5);
  }
  books.last_check_number = zero_pad(check_number, 5);
  return books;
}

void put_posted_books(Change& change, const PostedBooks& books) {
  Counters counters = change.counters();
  long count = static_cast<long>(books.employees.size());
  counters.set_employees(count, count);
  for (long n = 1; n <= count; ++n) {
    change.put_employee(n, books.employees[static_cast<std::size_t>(n - 1)]);
    change.put_working_employee(n, books.employees[static_cast<std::size_t>(n - 1)]);
    change.put_year_to_date(n, books.year_to_date[static_cast<std::size_t>(n - 1)]);
  }
  for (std::size_t v = 0; v < books.checks.size(); ++v)
    change.put_check(static_cast<long>(v) + 1, books.checks[v]);
  counters.set_checks(static_cast<long>(books.checks.size()), books.last_check_number);
  change.put_counters(counters);
  change.put_tax_liability(books.liability);
}

}  // namespace pay91::testing
