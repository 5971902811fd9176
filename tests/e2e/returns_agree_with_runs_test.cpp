// The quarter's returns agree with what the payroll runs posted: thirteen
// weekly payroll runs of the first quarter, one employee paid past the
// social security wage base and a 1099 payee among them; line 3 of the
// 941 is the federal tax of the checks in the check history, line 16 the
// liabilities the runs recorded in ".TAX", and the liability record needs
// no reconciliation. The wages make every check's FICA whole cents (the
// cents a check's rounding adds are what the reconciliation would move).
#include <gtest/gtest.h>

#include "common/text.h"
#include "quarter/company_figures.h"
#include "quarter/de3.h"
#include "quarter/form_941.h"
#include "tax/check_printing.h"
#include "tests/support/run_company.h"

namespace pay91 {
namespace {

// The Fridays of the first quarter, January 4 to March 29, as MM-DD-YYYY.
std::vector<std::string> fridays_of_the_first_quarter() {
  std::vector<std::string> dates;
  for (int day_of_year = 4; day_of_year <= 90; day_of_year += 7) {
    int month = day_of_year <= 31 ? 1 : day_of_year <= 59 ? 2 : 3;
    int day = day_of_year - (month == 1 ? 0 : month == 2 ? 31 : 59);
    dates.push_back(zero_pad(month, 2) + "-" + zero_pad(day, 2) + "-1991");
  }
  return dates;
}

class ReturnsAgreeWithRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    Employee payee = testing::run_employee("0003", "CRUZ", "CY", "", "25.00");
    payee.set(EmployeeField::contractor_1099, "1");
    company.add_employees({testing::run_employee("0001", "ADAMS", "ANN", "", "10.00"),
                           testing::run_employee("0002", "BAKER", "BOB", "", "200.00"), payee});
    for (const std::string& date : fridays_of_the_first_quarter()) {
      for (auto [number, hours] : {std::pair{"0001", "40"}, {"0002", "40"}, {"0003", "20"}})
        company.add_entry(EntryFile::pay, testing::hours_entry(number, hours));
      company.shared.check_date = date;
      company.shared.period_end_date = date;
      company.shared.next_check_number =
          five_digit_check_number(static_cast<double>(company.files().counters().last_check_number() + 1));
      Outcome outcome = company.run("yPy");
      ASSERT_EQ(outcome.kind, Outcome::Kind::handed_over) << date << "\n" << company.screen_text();
      ASSERT_EQ(outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
    }
  }

  testing::RunCompany company;
};

TEST_F(ReturnsAgreeWithRuns, Line3IsTheChecksFederalTaxAndLine16TheLiabilitiesOfTheRuns) {
  CompanyFiles files = company.files();
  std::vector<CheckHistoryRecord> checks = files.checks();
  ASSERT_EQ(checks.size(), 39u);
  double federal = 0, fica = 0;
  for (const CheckHistoryRecord& check : checks) {
    if (check.employee_number == "0003") continue;  // the 1099 payee
    federal += check.federal;
    fica += check.fica;
  }
  TaxLiability liability = files.tax_liability();
  double liabilities = 0;
  for (int week = 1; week <= 13; ++week) liabilities += liability.week_liability(week, 1);

  EmployeeRecords records = counted_employees(files);
  Form941Lines lines = form_941_lines(form_941_totals(records, RetirementPlans::of(company.shared), 1));
  EXPECT_NEAR(lines.line_3, federal, 0.005);
  // BAKER passed the social security wage base in the quarter; social
  // security and Medicare together are still twice what was withheld.
  EXPECT_DOUBLE_EQ(lines.social_security_wages, 53400 + 13 * 400);
  EXPECT_DOUBLE_EQ(lines.medicare_wages, 13 * 8400);
  EXPECT_NEAR(lines.line_8, 2 * fica, 0.005);
  EXPECT_NEAR(lines.net_taxes, liabilities, 0.0049);
  EXPECT_EQ(lines.employees, 2);

  LiabilityTable table = liability_table(liability, 1, lines.net_taxes);
  EXPECT_EQ(table.total(), Cents::of(liabilities)) << "the liability record needed no reconciliation";
  // Each payroll in its deposit period: January 4 in B, March 29 in X.
  EXPECT_EQ(table.at(2, 1), Cents::of(liability.week_liability(1, 1)));
  EXPECT_EQ(table.at(8, 3), Cents::of(liability.week_liability(13, 1)));
}

TEST_F(ReturnsAgreeWithRuns, TheDe3IsTheChecksStateTaxAndSubjectWages) {
  CompanyFiles files = company.files();
  double state = 0, gross = 0, sdi = 0;
  for (const CheckHistoryRecord& check : files.checks()) {
    if (check.employee_number == "0003") continue;
    state += check.state;
    gross += check.gross;
    sdi += check.sdi;
  }
  De3Totals t = de3_totals(counted_employees(files), company.shared, 1);
  EXPECT_NEAR(t.state_tax, state, 0.005);
  EXPECT_NEAR(t.subject_wages(), gross, 0.005);
  // SDI withheld: 1 % of the wages up to the SDI wage base.
  EXPECT_NEAR(0.01 * t.di_wages, sdi, 0.01);
  EXPECT_EQ(t.sdi_employees, 2);
}

}  // namespace
}  // namespace pay91
