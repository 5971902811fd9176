// The check of the books on the largest company through a year of real
// payroll runs: its department totals and its months' federal liability
// pass 131,072, where a single no longer holds every cent, and the books
// still agree after every run, to the bit.
#include <gtest/gtest.h>

#include "check/books_check.h"
#include "tests/support/largest_company.h"

namespace pay91 {
namespace {

std::string differences_of(const BooksCheck& check) {
  std::string text;
  for (const CheckLine& line : books_check_lines(check))
    if (line.difference) text += line.text + "\n";
  return text;
}

TEST(LargestCompanyBooks, AgreeAfterEveryOneOfFiftyTwoRuns) {
  testing::RunCompany company;
  int disagreeing = 0;
  testing::build_largest_company(company, [&](int week) {
    BooksCheck check = check_books(company.files());
    if (check.agree() || ++disagreeing > 3) return;
    ADD_FAILURE() << "after the run of week " << week << ": " << books_check_verdict(check) << "\n"
                  << differences_of(check);
  });
  CompanyFiles files = company.files();
  BooksCheck check = check_books(files);
  EXPECT_TRUE(check.agree()) << differences_of(check);
  EXPECT_GT(check.checks, testing::kLargestEmployees * testing::kLargestRuns);
  // Where a single steps by more than a cent.
  float largest_department = 0;
  for (const DepartmentTotals& d : files.departments())
    largest_department = std::max(largest_department, d.amount(DepartmentAmount::gross));
  EXPECT_GT(largest_department, 131072.0f);
  TaxLiability tax = files.tax_liability();
  EXPECT_GT(tax.month_federal_liability(3, 1), 131072.0f);
  EXPECT_GT(tax.month_federal_liability(3, 4), 131072.0f);
}

}  // namespace
}  // namespace pay91
