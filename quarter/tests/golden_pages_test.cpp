// The printed returns of the sample company compared whole with their
// golden printouts: the 941 and DE-3 of the third quarter (with DE-3B
// pages, and with seven employees listed on the DE-3 itself), the W-2s
// and 1099s with their alignment patterns, the W-3, DE-43, Form 940 and
// the quarter and year-to-date earnings report.
#include <gtest/gtest.h>

#include "quarter/annual_returns.h"
#include "quarter/de3.h"
#include "quarter/earnings_report.h"
#include "quarter/form_941.h"
#include "quarter/tests/sample_company.h"
#include "quarter/w2_1099.h"
#include "tests/support/golden.h"

namespace pay91 {
namespace {

using testing::sample_block;
using testing::sample_employees;

void expect_golden(const std::string& name, const std::string& printed) {
  testing::expect_golden("quarter/tests/golden/" + name + ".txt", printed);
}

TEST(GoldenPages, Form941OfTheThirdQuarter) {
  // Two payrolls in the last deposit period of July; the payrolls' own
  // liabilities fall 0.50 short of the net taxes, which the last payroll's
  // period takes.
  TaxLiability liability = testing::liability_with(3, {{1, "07-05", 4000.00f},
                                                       {3, "07-19", 4000.00f},
                                                       {4, "07-26", 1500.00f},
                                                       {5, "07-30", 2500.00f},
                                                       {7, "08-16", 6000.00f},
                                                       {11, "09-13", 7796.00f}});
  expect_golden("form_941_q3", form_941(sample_block(), sample_employees(), liability, 3).contents());
}

TEST(GoldenPages, Form941OfTheFirstQuarterCountsTheEmployees) {
  // ADAMS's checks withheld three cents less than the rates give: line 9
  // takes six cents off line 8.
  EmployeeRecords employees = sample_employees();
  employees[0].year_to_date.set_amount(YtdAmount::Fica, 1, 1369.32);
  expect_golden("form_941_q1",
                form_941(sample_block(), employees, TaxLiability::new_record("000001"), 1).contents());
}

TEST(GoldenPages, De3WithItsEmployeesOnDe3bPages) {
  De3Totals totals = de3_totals(sample_employees(), sample_block(), 3);
  ASSERT_TRUE(totals.needs_continuation_pages());
  expect_golden("de3_q3", de3_return(sample_block(), 3, totals).contents());
  expect_golden("de3b_q3", de3b_pages(sample_block(), 3, totals).contents());
}

TEST(GoldenPages, De3ListsSevenEmployeesItself) {
  De3Totals totals = de3_totals(testing::seven_sdi_employees(), sample_block(), 3);
  ASSERT_FALSE(totals.needs_continuation_pages());
  expect_golden("de3_q3_seven", de3_return(sample_block(), 3, totals).contents());
}

TEST(GoldenPages, AlignmentPatterns) {
  expect_golden("de3b_alignment", de3b_alignment_page().contents());
  expect_golden("w2_alignment", w2_alignment_page().contents());
  expect_golden("1099_alignment", form_1099_alignment_page().contents());
}

TEST(GoldenPages, W2sAnd1099s) {
  expect_golden("w2_forms", w2_forms(sample_block(), sample_employees()).contents());
  expect_golden("1099_forms", form_1099s(sample_block(), sample_employees()).contents());
}

TEST(GoldenPages, AnnualReturns) {
  expect_golden("w3", w3_page(sample_block(), sample_employees()).contents());
  expect_golden("de43", de43_page(sample_block(), sample_employees()).contents());
  expect_golden("form_940", form_940_page(sample_block(), sample_employees()).contents());
}

TEST(GoldenPages, EarningsReport) {
  expect_golden("earnings_report", earnings_report(sample_block(), sample_employees()).contents());
}

}  // namespace
}  // namespace pay91
