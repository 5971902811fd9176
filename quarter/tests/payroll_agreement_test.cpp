// The returns agree with what the payroll runs posted: a quarter of weekly
// payrolls, one employee paid past the social security wage base, one
// 1099 payee; line 3 of the 941 is the federal tax of the quarter's
// checks, line 16 the liability the runs recorded by week, and the
// liability record needs no reconciliation. The wages make every check's
// FICA whole cents; the cents a check's rounding adds are what the
// reconciliation of the liability record moves.
#include <gtest/gtest.h>

#include <cmath>

#include "common/text.h"
#include "quarter/de3.h"
#include "quarter/form_941.h"
#include "quarter/tests/sample_company.h"
#include "tests/support/builders.h"
#include "tests/support/posted_payrolls.h"

namespace pay91 {
namespace {

using testing::EntryBuilder;
using testing::hourly_employee;

struct PostedQuarter {
  testing::PostedBooks books;
  EmployeeRecords records;
};

PostedQuarter weekly_payrolls_of_the_first_quarter(const SharedBlock& shared) {
  std::vector<Employee> employees = {
      hourly_employee("0001", "ADAMS", "ANN").hourly("10.00"),
      hourly_employee("0002", "BAKER", "BOB").hourly("200.00"),
      hourly_employee("0003", "CRUZ", "CY").with(EmployeeField::contractor_1099, "1").hourly("25.00"),
  };
  std::vector<testing::PayrollRunInput> runs;
  for (int week = 0; week < 13; ++week) {
    int day_of_year = 4 + 7 * week;  // Fridays from January 4
    int month = day_of_year <= 31 ? 1 : day_of_year <= 59 ? 2 : 3;
    int day = day_of_year - (month == 1 ? 0 : month == 2 ? 31 : 59);
    std::string date = zero_pad(month, 2) + "-" + zero_pad(day, 2) + "-1991";
    runs.push_back({date, {EntryBuilder("0001").hours("40"), EntryBuilder("0002").hours("40"),
                           EntryBuilder("0003").hours("20")}});
  }
  PostedQuarter q{testing::post_payrolls(shared, employees, runs), {}};
  for (std::size_t n = 0; n < employees.size(); ++n)
    q.records.push_back({static_cast<long>(n) + 1, q.books.employees[n], q.books.year_to_date[n]});
  return q;
}

TEST(PayrollAgreement, The941AgreesWithTheChecksAndTheLiabilityRecord) {
  SharedBlock shared = testing::sample_block();
  PostedQuarter q = weekly_payrolls_of_the_first_quarter(shared);
  ASSERT_EQ(q.books.checks.size(), 39u);

  double federal_of_checks = 0, fica_of_checks = 0;
  for (const CheckHistoryRecord& check : q.books.checks) {
    if (check.employee_number == "0003") continue;  // the 1099 payee
    federal_of_checks += check.federal;
    fica_of_checks += check.fica;
  }
  double liabilities = 0;
  for (int week = 1; week <= 13; ++week) liabilities += q.books.liability.week_liability(week, 1);

  Form941Lines lines = form_941_lines(form_941_totals(q.records, RetirementPlans::of(shared), 1));
  EXPECT_NEAR(lines.line_3, federal_of_checks, 0.005);
  // Social security and Medicare together are what was withheld, twice:
  // BAKER's wages passed the social security wage base in the quarter.
  EXPECT_NEAR(lines.line_8, 2 * fica_of_checks, 0.005);
  EXPECT_NEAR(lines.net_taxes, liabilities, 0.0049);
  EXPECT_DOUBLE_EQ(lines.social_security_wages, 53400 + 13 * 400);

  LiabilityTable table = liability_table(q.books.liability, 1, lines.net_taxes);
  EXPECT_NEAR(table.total(), liabilities, 1e-6) << "the record needed no reconciliation";
  // The 941's page shows the same line 16 and quarter total.
  std::string page = form_941_page(shared, 1, lines, table).contents();
  std::string net = format_picture("#######,.##", {lines.net_taxes});
  EXPECT_NE(page.find(" 16  Net taxes" + std::string(52, ' ') + net), std::string::npos) << page;
  EXPECT_NE(page.find("Total liability for quarter " + format_picture("########,.##", {table.total()})),
            std::string::npos);
}

TEST(PayrollAgreement, TheDe3AgreesWithTheChecks) {
  SharedBlock shared = testing::sample_block();
  PostedQuarter q = weekly_payrolls_of_the_first_quarter(shared);
  double state = 0, sdi = 0, gross = 0;
  for (const CheckHistoryRecord& check : q.books.checks) {
    if (check.employee_number == "0003") continue;
    state += check.state;
    sdi += check.sdi;
    gross += check.gross;
  }
  De3Totals t = de3_totals(q.records, shared, 1);
  EXPECT_NEAR(t.state_tax, state, 0.005);
  EXPECT_NEAR(t.subject_wages(), gross, 0.005);
  // SDI withheld is 1 % of the DI wages, up to the SDI base.
  EXPECT_NEAR(0.01 * t.di_wages, sdi, 0.05);
}

}  // namespace
}  // namespace pay91
