// The departmental register, the totals page and the general ledger
// summary of a run, compared whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/text.h"
#include "run/company_reports.h"
#include "run/earnings_register.h"
#include "tests/support/run_company.h"

namespace pay91::testing {
namespace {

using A = DepartmentAmount;

// A check of 500 gross with 400 regular and 100 overtime earnings.
PayComputation check_of_500() {
  // The earnings less the taxes, SDI and deductions come to the net: 500 - 60.50 - 38.25 - 12.10 -
  // 5 - 35 = 349.15. The register's overtime column takes overtime and double time together, 60 +
  // 40 = 100. The fields are set by hand, so a test that changes one must change gross or net
  // itself if it needs them to agree.
  PayComputation c;
  c.regular = 400;
  c.overtime = 60;
  c.double_time = 40;
  c.gross = 500;
  c.federal = 60.5;
  c.fica = 38.25;
  c.state = 12.1;
  c.sdi = 5;
  c.tips = 0;
  c.meals = 0;
  c.deductions = {10, 0, 25, 0};
  c.net = 349.15;
  c.futa_wages = 500;
  c.sui_wages = 500;
  return c;
}

// Department 20 starts from stored totals and department 10 is new in the run. For 20 the year's
// gross is 1000 + 500 = 1500 and its net 800 + 349.15 = 1149.15; for 10 the year line repeats the
// run's line. The total lines add up the departments, so the year's gross is 500 + 1500 = 2000.
TEST(DepartmentalRegister, ShowsEachDepartmentWithItsYearAndTheTotals) {
  DepartmentTotals stored;
  stored.code = "20";
  stored.amount(A::regular) = 1000;
  stored.amount(A::gross) = 1000;
  stored.amount(A::net) = 800;
  DepartmentList list({stored});
  list.add("10", check_of_500());
  list.add("20", check_of_500());
  std::vector<std::string> expected = {
      "\x0f",
      "                                                        DEPARTMENTAL REGISTER",
      "                                                                  FOR",
      "                                                              03-15-1991",
      "",
      "",
      "DEPARTMENT    REGULAR    OVERTIME       GROSS     FEDERAL      FICA       STATE       SDI      TIPS     MEALS  DED #1-4     NET PAY",
      "---------- ----------  ----------  ----------  ----------  --------  ----------  --------  --------  --------  --------  ----------",
      "",
      "    10         400.00      100.00      500.00       60.50     38.25       12.10      5.00      0.00      0.00     35.00      349.15",
      "YTD-10         400.00      100.00      500.00       60.50     38.25       12.10      5.00      0.00      0.00     35.00      349.15",
      "",
      "    20         400.00      100.00      500.00       60.50     38.25       12.10      5.00      0.00      0.00     35.00      349.15",
      "YTD-20        1400.00      100.00     1500.00       60.50     38.25       12.10      5.00      0.00      0.00     35.00     1149.15",
      "",
      "---------- ----------  ----------  ----------  ----------  --------  ----------  --------  --------  --------  --------  ----------",
      "    TOTAL      800.00      200.00     1000.00      121.00     76.50       24.20     10.00      0.00      0.00     70.00      698.30",
      "YTD-TOTAL     1800.00      200.00     2000.00      121.00     76.50       24.20     10.00      0.00      0.00     70.00     1498.30",
  };
  EXPECT_EQ(departmental_register_lines(list.sorted(), run_block()), expected);
}

// Union dues of half cents (104.935, held unrounded by the computation):
// each department's line shows its checks' dues rounded, 104.94, 209.88
// for two; the total is the sum of the lines, 314.82 (not the 314.81 of
// the unrounded dues rounded), the year's total likewise, and the file
// keeps what the lines show.
TEST(DepartmentalRegister, EveryTotalIsTheSumOfItsLines) {
  PayComputation dues = check_of_500();
  dues.deductions = {0, 0, 0, 104.935};
  // The net takes off the dues as rounded, 104.94, so it comes to whole cents, 279.21.
  dues.net = 500 - 60.5 - 38.25 - 12.1 - 5 - 104.94;
  DepartmentList list({});
  list.add("10", dues);
  list.add("20", dues);
  list.add("20", dues);
  std::vector<std::string> lines = departmental_register_lines(list.sorted(), run_block());
  // The deductions column is eight characters wide from offset 111, under DED #1-4 in the heading.
  auto deductions = [](const std::string& line) { return line.substr(111, 8); };
  // Takes the first line that begins with the given text; the leading blanks keep a department's
  // run line apart from its YTD line. The text must match some line, since the result of the
  // search is dereferenced at once.
  auto line_of = [&](std::string_view start) {
    return *std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  };
  EXPECT_EQ(deductions(line_of("    10")), "  104.94");
  EXPECT_EQ(deductions(line_of("    20")), "  209.88");
  EXPECT_EQ(deductions(line_of("    TOTAL")), "  314.82");
  EXPECT_EQ(deductions(line_of("YTD-TOTAL")), "  314.82");
  std::vector<DepartmentFigures> sorted = list.sorted();
  // Index 1 is department 20 after the sort. Nothing was stored for it before, so the total it
  // keeps is the two rounded dues alone, compared in single precision.
  EXPECT_EQ(sorted[1].after().amount(A::deductions), 209.88f);
}

// Eighteen departments make 54 lines, just past the limit. A department is not split over two
// pages: the break waits until the one that passes fifty lines is complete.
TEST(DepartmentalRegister, BreaksThePageAfterFiftyLinesOfDepartments) {
  DepartmentList list({});
  // Added from 18 down to 1, so the order on the page depends on sorted(). Codes are compared as
  // text, and without the padding 10 would come before 2.
  for (int d = 18; d >= 1; --d) list.add(zero_pad(d, 2), check_of_500());
  std::vector<std::string> lines = departmental_register_lines(list.sorted(), run_block());
  auto feed = std::find(lines.begin(), lines.end(), std::string(kFormFeed));
  // Ends the test when there is no page break, since the lines around feed are read next.
  ASSERT_NE(feed, lines.end());
  // The seventeenth department (three lines each, 51 lines) ends the page;
  // the eighteenth follows a new heading.
  EXPECT_EQ(*(feed - 2), "YTD-17         400.00      100.00      500.00       60.50     38.25       12.10      5.00      0.00      0.00     35.00      349.15");
  EXPECT_EQ(*(feed + 1), "                                                        DEPARTMENTAL REGISTER");
  // As on the first page, the first department comes eight lines after the title.
  EXPECT_EQ((feed + 9)->substr(0, 6), "    18");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kFormFeed)), 1);
}

// Department 02 is added after 05 came from the file, yet sorts ahead of it, and the 700 must move
// with code 05. Department 05 has no check in this run and is still listed, its total unchanged.
TEST(DepartmentList, KeepsEachDepartmentsEarlierTotalsWithItsCode) {
  DepartmentTotals b;
  b.code = "05";
  b.amount(A::gross) = 700;
  DepartmentList list({b});
  list.add("02", check_of_500());
  std::vector<DepartmentFigures> sorted = list.sorted();
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0].code, "02");
  EXPECT_EQ(sorted[0].after().amount(A::gross), 500);
  EXPECT_EQ(sorted[1].code, "05");
  EXPECT_EQ(sorted[1].after().amount(A::gross), 700);
}

TEST(DepartmentList, AYearOfRunsKeepsTheTotalsOnTheCent) {
  // Each run's totals are added to the single the department file kept;
  // week after week the sum stays the cents the checks add up to.
  PayComputation check = check_of_500();
  check.net = 1089.67;
  check.federal = 389.71;
  // Empty before the first run, so department 01 starts from zero.
  std::vector<DepartmentTotals> file;
  for (int run = 1; run <= 52; ++run) {
    DepartmentList list(file);
    list.add("01", check);
    // What one run leaves is what the next one starts from, so any rounding error would build up
    // over the 52 runs.
    file = {list.sorted()[0].after()};
  }
  // 52 x 1089.67 is 56662.84, where neighbouring singles lie about 0.0039 apart, so the decimal
  // amount cannot be expected exactly. The tolerance leaves room for that and stays under half a
  // cent, so a total that drifted by a cent fails.
  EXPECT_NEAR(file[0].amount(A::net), 52 * 1089.67, 0.004);
  EXPECT_NEAR(file[0].amount(A::federal), 52 * 389.71, 0.004);
}

// The quarter and year columns are the prior totals plus the run: gross 2000 + 1000 = 3000 and
// 5000 + 1000 = 6000. The federal liability counts FICA twice, for the employees and the
// employer's equal share: 121.00 + 76.50 + 76.50 = 274.00. The state's is 10.00 + 24.20 = 34.20.
TEST(TotalsPage, ShowsCurrentQuarterYearAndLiabilities) {
  CheckTotals current;
  current.add(check_of_500());
  PayComputation tipped = check_of_500();
  // Tips and meals are set without raising the gross, so the two checks still add up to 1000.
  tipped.tips = 20;
  tipped.meals = 15;
  current.add(tipped);
  PriorTotals prior;
  using C = CheckFigure;
  prior.quarter[C::gross] = Cents::of(2000);
  prior.quarter[C::federal] = Cents::of(200);
  prior.year[C::gross] = Cents::of(5000);
  prior.year[C::federal] = Cents::of(500);
  prior.year[C::futa_wages] = Cents::of(5000);
  // The run falls in quarter 2, so its 1000 of FUTA wages joins the 2000 here: 3000 at 0.8% is
  // 24.00, the same as for quarter 1. The year's 5000 + 1000 = 6000 gives 48.00. Keep the four
  // quarters adding up to the year's prior FUTA wages, or the printed quarters and year will
  // disagree.
  prior.futa_wages_by_quarter = {Cents::of(3000), Cents::of(2000), Cents(), Cents()};
  SharedBlock s = run_block();
  s.check_date = "05-10-1991";
  s.period_end_date = "05-04-1991";
  // Three employees on file less two active leave the one inactive; the zero for pre-paid checks
  // prints as NONE.
  RunCounts counts{3, 2, 0, 2};
  std::vector<std::string> expected = {
      "\x12",
      " +------ CURRENT ONLY ------+                         PAY DATE:  05-10-1991",
      " | REGULAR EARN      800.00 |                    PERIOD ENDING:  05-04-1991",
      " | OVER TIME         200.00 |                         RUN DATE:  05-11-1991",
      " | BONUS/COMM          0.00 |                   ACCOUNT NUMBER:  000001",
      " +--------------------------+",
      "",
      "                  CURRENT      QUARTER       Y.T.D.       CURRENT LIABILITY",
      " --------------------------------------------------------------------------",
      " GROSS-EARN       1000.00      3000.00      6000.00     F/W-TAX      121.00",
      " FEDERAL-TAX       121.00       321.00       621.00     FICA---       76.50",
      " FICA-TAX           76.50        76.50        76.50     EMP-SHR       76.50",
      " STATE-TAX          24.20        24.20        24.20     TOT-FED      274.00",
      " CA-SDI             10.00        10.00        10.00     SDI----       10.00",
      " TOT-DED            70.00        70.00        70.00     S/W-TAX       24.20",
      " NET CHECK         698.30                               TOT-STE       34.20",
      "",
      "",
      " TOTAL TIPS         20.00        20.00        20.00       Q1-FUTA     24.00",
      " TOTAL MEALS        15.00        15.00        15.00       Q2-FUTA     24.00",
      " UNITED WAY         20.00        20.00        20.00       Q3-FUTA      0.00",
      " CREDIT UNION        0.00         0.00         0.00       Q4-FUTA      0.00",
      " LOAN               50.00        50.00        50.00      YTD-FUTA     48.00",
      " UNIFORMS            0.00         0.00         0.00",
      "",
      "  EMPLOYEES ON FILE:    3          FEDERAL ID # 95-1234567     ",
      "   ACTIVE EMPLOYEES:    2            STATE ID # 123-4567-8     ",
      " INACTIVE EMPLOYEES:    1            SUI RATE    3.4% +  0.1% TRAINING",
      "    PRE-PAID CHECKS: NONE           TELEPHONE # 619 555-1234",
      "     PAYROLL CHECKS:    2           PAY CYCLE   WEEKLY",
  };
  // The quarter is an argument of its own, and 2 has to fit the May check date set in the block.
  EXPECT_EQ(totals_page_lines(current, prior, 2, counts, s, "05-11-1991"), expected);
}

// Here the gross includes tips and meals, 500 + 20 + 15 = 535; the summary prints 500.00 and the
// file gets 535.00. The employer's amounts follow from the wages of 500: FUTA at 0.8% is 4.00 and
// state unemployment at 3.4% + 0.1% is 17.50.
TEST(LedgerSummary, PrintsTheWagesLessTipsAndMealsAndTheFileTheFullGross) {
  CheckTotals current;
  PayComputation c = check_of_500();
  c.tips = 20;
  c.meals = 15;
  c.gross = 535;
  current.add(c);
  SharedBlock s = run_block();
  std::vector<std::string> expected = {
      "                    * * * GENERAL LEDGER POSTING SUMMARY * * *",
      "",
      "",
      "             GROSS WAGES     500.00     FEDERAL WITHHOLDING TAX      60.50",
      "         EMPLOYER'S FICA      38.25             EMPLOYEE'S FICA      38.25",
      "         EMPLOYER'S FUTA       4.00       STATE WITHHOLDING TAX      12.10",
      "      STATE UNEMPLOYMENT      17.50            STATE DISABILITY       5.00",
      "              UNITED WAY      10.00                        LOAN      25.00",
      "            CREDIT UNION       0.00                    UNIFORMS       0.00",
      "                                                      NET CHECK     349.15",
      "",
      "",
      "",
      "                                             JOHN AND MARY SAMPLE               ",
      "                                             SAMPLE HARDWARE                    ",
      "                                             100 MAIN STREET                    ",
      "                                             SAN DIEGO, CA 92101                ",
      "",
      "",
      "\x0f\x12",
      "\x12\f",
  };
  EXPECT_EQ(ledger_summary_lines(current, s), expected);
  std::vector<std::string> file = {"     535.00", "      60.50", "      38.25", "      38.25", "       4.00",
                                   "      12.10", "       5.00", "      17.50", "      10.00", "       0.00",
                                   "      25.00", "       0.00", "     349.15"};
  // The file holds bare amounts with no labels, so their position alone tells them apart. Its
  // order is not that of the printed summary: state unemployment follows disability, and the
  // credit union comes before the loan.
  EXPECT_EQ(ledger_file_lines(current, s), file);
}

}  // namespace
}  // namespace pay91::testing
