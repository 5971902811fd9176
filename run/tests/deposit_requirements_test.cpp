// The tax liability record through the payrolls of a year, and the deposit
// requirements each payroll prints.
#include <gtest/gtest.h>

#include "common/text.h"
#include "run/deposit_requirements.h"
#include "tests/support/run_company.h"

namespace pay91::testing {
namespace {

// Runs made-up payrolls through the tax liability record and compares the printed deposit
// requirements with expected text. A test lists its payrolls as plain figures; figures_of() turns
// one into DepositFigures, and printout_after() takes them in order through update_tax_liability()
// and print_deposit_requirements(), keeping the last printout. The record is the state carried
// from payroll to payroll, so the order of the list matters and a case starts with a new record.
// messages_of(), week_line() and a slice of the first lines pick out the part to compare. The
// calendar and the amount text are tested without a record.
struct Payroll {
  // The cases below fill this struct by position, so a field moved or inserted among the doubles
  // would shift their numbers without a compile error.
  std::string check_date;
  double federal = 0;
  double fica = 0;  // the employees' share; the employer's is the same
  double state = 0;
  double sdi = 0;
  // Stands for the SUI wages too. The expected texts rest on 0.008 of it for FUTA and 3.5% for
  // SUI: 15000 gives 120.00 and 1000 gives 35.00.
  double futa_wages = 0;
  double year_futa_wages = 0;  // 0: the FUTA wages of this payroll
};

// Puts the one FICA amount into both shares, so it counts twice in the federal deposit: 2000
// withheld and a fica of 600 make the 3200.00 of the ThreeDayDeposit case.
DepositFigures figures_of(const Payroll& p) {
  DepositFigures f;
  f.federal = p.federal;
  f.employee_fica = p.fica;
  f.employer_fica = p.fica;
  f.state = p.state;
  f.sdi = p.sdi;
  f.sui_wages = p.futa_wages;
  f.futa_wages = p.futa_wages;
  // A payroll that follows others in the year has to give the year's total with its own wages in
  // it, such as 13250 for 2000 after 11250. Left at 0, the total would be the 2000 alone.
  f.year_futa_wages = p.year_futa_wages != 0 ? p.year_futa_wages : p.futa_wages;
  return f;
}

// The printout of the last payroll, after every payroll in turn updated
// the record.
std::vector<std::string> printout_after(TaxLiability& record, const std::vector<Payroll>& payrolls) {
  std::vector<std::string> lines;
  for (const Payroll& p : payrolls) {
    SharedBlock s = run_block();
    // Replaces the date run_block() comes with, so that the update and the printout work from the
    // same check date.
    s.check_date = p.check_date;
    // The update has to come before the print, which needs both the changed record and the outcome
    // returned here.
    DepositOutcome o = update_tax_liability(record, figures_of(p), p.check_date);
    // Assigned anew for each payroll, so the earlier printouts are dropped; an empty list of
    // payrolls returns no lines.
    lines = print_deposit_requirements(record, o, s);
  }
  return lines;
}

// The messages of the "IMPORTANT" page: the lines after its opening
// sentence up to the blank lines that end it.
std::vector<std::string> messages_of(const std::vector<std::string>& printout) {
  auto start = std::find_if(printout.begin(), printout.end(),
                            [](const std::string& l) { return l.starts_with("DEPOSIT REQUIREMENTS AS OF"); });
  // Leaves out the heading found above and the line after it. Blank lines are then taken off the
  // end only. Those between two messages stay, which is why the expected lists have empty strings
  // in them.
  std::vector<std::string> out(start + 2, printout.end());
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Finds a week's row by its label. A week that has no row gives an empty string, which then fails
// the comparison with the expected line instead of stopping the test.
std::string week_line(const std::vector<std::string>& printout, int week) {
  // The number is set to two places, so week 1 looks for "WEEK- 1" and cannot match the row of
  // week 10 or 13.
  std::string label = "WEEK-" + right_justify(std::to_string(week), 2);
  for (const std::string& line : printout)
    if (line.starts_with(label)) return line;
  return "";
}

// Stands in each expected list below: last when a deposit is due, and first when none is, followed
// by a blank line and the sentence that there are no others.
const std::string kSui = "SUI PAYMENTS ARE NOT REQUIRED UNTIL QUARTER END AND ARE PAID WITH YOUR DE-3.";

struct MessageCase {
  std::string name;
  std::vector<Payroll> payrolls;
  std::vector<std::string> messages;
};

class DepositMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(DepositMessages, AreThoseOfTheLastPayroll) {
  // A record of its own for each case, so that no liability is left over from the case before.
  TaxLiability record = TaxLiability::new_record("000001");
  EXPECT_EQ(messages_of(printout_after(record, GetParam().payrolls)), GetParam().messages);
}

// The case names become part of the test names, so they have to be unique and without blanks. FUTA
// is 0.008 of the wages: 11250 and 2000 make 90.00 and 16.00, together the 106.00 carried into the
// second quarter, while 16.00 alone after a deposit asks for nothing. The December case expects
// 120.00, from the payroll's own 15000 and not the year's 30000, which would give 240.00. In
// ThreeDayDeposit the state amounts fall due with the federal ones, although 120 of SWT is below
// 350.
INSTANTIATE_TEST_SUITE_P(
    Quarter, DepositMessages,
    ::testing::Values(
        MessageCase{"NothingDue",
                    {{"01-11-1991", 100, 30, 10, 5, 400}},
                    {kSui, "", "THERE ARE NO OTHER SPECIAL DEPOSIT REQUIREMENTS AS OF 01-11-1991."}},
        // 450 in January is carried into February's 300.
        MessageCase{"SmallMonthCarried",
                    {{"01-18-1991", 450, 0, 0, 0, 0}, {"02-15-1991", 300, 0, 0, 0, 0}},
                    {"A DEPOSIT OF 750.00 IS DUE BY MARCH 15th, 1991.  USE A DEPOSIT COUPON FROM",
                     "YOUR BLUE BOOK.  MARK THE OVALS FOR THE 941, THE 1st QUARTER, AND FILL IN THE",
                     "AMOUNTS IN THE APPROPRIATE BOXES.  TAKE THE COUPON AND YOUR CHECK TO THE BANK.",
                     "DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST PAYROLL FOR FEBRUARY.", "", kSui}},
        MessageCase{"ThreeDayDeposit",
                    {{"02-05-1991", 2000, 600, 120, 32.5, 0}},
                    {"LAST PAY DATE WAS 02-05-1991.  A DEPOSIT OF 3200.00 IS DUE WITHIN THREE",
                     "BANKING DAYS.  USE A DEPOSIT COUPON FROM YOUR BLUE BOOK.  MARK THE OVALS FOR",
                     "THE 941, THE 1st QUARTER, AND FILL IN THE AMOUNTS IN THE APPROPRIATE BOXES.",
                     "TAKE THE COUPON AND YOUR CHECK TO THE BANK.", "",
                     "LAST PAY DATE WAS 02-05-1991.  A DEPOSIT OF 120.00 SWT AND 32.50 SDI IS DUE",
                     "WITHIN THREE BANKING DAYS.  USE A DEPOSIT COUPON FROM YOUR WHITE BOOK.  IN",
                     "COLUMN #1 MARK THE DATE PAYROLL WAS PAID (02-05-1991.)  IN COLUMN #2 MARK",
                     "THE PAY PERIOD.  IN BOX A ENTER THE SDI AMOUNT (32.50) IN BOX B ENTER THE",
                     "STATE WITHHOLDING AMOUNT (120.00)  ENTER THE TOTAL (152.50) IN THE LAST BOX.",
                     "SEND THE COUPON AND YOUR CHECK TO THE EMPLOYMENT DEVELOPMENT DEPARTMENT.",
                     "THERE IS A MAILING LABEL IN THE BACK OF YOUR COUPON BOOK.", "", kSui}},
        // The payroll after a three-day deposit starts anew; February is
        // above 3000, so what is left is due by the end of March.
        MessageCase{"AfterAMonthOver3000",
                    {{"02-05-1991", 2000, 600, 120, 32.5, 0}, {"02-12-1991", 100, 0, 0, 0, 0}},
                    {"A DEPOSIT OF 100.00 IS DUE BY THE END OF MARCH, 1991.  USE A DEPOSIT COUPON",
                     "FROM YOUR BLUE BOOK.  MARK THE OVALS FOR THE 941, THE 1st QUARTER, AND FILL",
                     "IN THE AMOUNTS IN THE APPROPRIATE BOXES.  TAKE THE COUPON AND YOUR CHECK TO",
                     "THE BANK.  YOU MUST DEPOSIT THIS AMOUNT IF IT AND THE REST OF YOUR TOTAL",
                     "FEDERAL TAXES TO THE END OF THIS QUARTER WILL NOT EXCEED $3000.", "", kSui}},
        MessageCase{"StateDeposit",
                    {{"01-10-1991", 200, 0, 360, 40, 0}},
                    {"LAST PAY DATE WAS 01-10-1991.  A DEPOSIT OF 360.00 SWT AND 40.00 SDI IS DUE",
                     "WITHIN THREE BANKING DAYS.  USE A DEPOSIT COUPON FROM YOUR WHITE BOOK.  IN",
                     "COLUMN #1 MARK THE DATE PAYROLL WAS PAID (01-10-1991.)  IN COLUMN #2 MARK",
                     "THE PAY PERIOD.  IN BOX A ENTER THE SDI AMOUNT (40.00) IN BOX B ENTER THE",
                     "STATE WITHHOLDING AMOUNT (360.00)  ENTER THE TOTAL (400.00) IN THE LAST BOX.",
                     "SEND THE COUPON AND YOUR CHECK TO THE EMPLOYMENT DEVELOPMENT DEPARTMENT.",
                     "THERE IS A MAILING LABEL IN THE BACK OF YOUR COUPON BOOK.", "", kSui}},
        // The state amounts start again after the deposit fell due.
        MessageCase{"StateStartsAgain",
                    {{"01-10-1991", 200, 0, 360, 40, 0}, {"01-17-1991", 200, 0, 10, 4, 0}},
                    {kSui, "", "THERE ARE NO OTHER SPECIAL DEPOSIT REQUIREMENTS AS OF 01-17-1991."}},
        MessageCase{"FutaOver100",
                    {{"03-29-1991", 0, 0, 0, 0, 15000}},
                    {"A FUTA DEPOSIT OF 120.00 IS DUE BY 04/30/91 USE A DEPOSIT COUPON FROM YOUR",
                     "BLUE BOOK.  MARK THE OVALS FOR 940 AND THE 1st QUARTER.  TAKE THE COUPON AND",
                     "YOUR CHECK TO THE BANK.  DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST",
                     "PAYROLL FOR MARCH.", "", kSui}},
        // 90 of FUTA tax in the first quarter carries into the second.
        MessageCase{"FutaCarriedIntoTheNextQuarter",
                    {{"03-29-1991", 0, 0, 0, 0, 11250}, {"04-05-1991", 0, 0, 0, 0, 2000, 13250}},
                    {"A FUTA DEPOSIT OF 106.00 IS DUE BY 07/31/91 USE A DEPOSIT COUPON FROM YOUR",
                     "BLUE BOOK.  MARK THE OVALS FOR 940 AND THE 2nd QUARTER.  TAKE THE COUPON AND",
                     "YOUR CHECK TO THE BANK.  DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST",
                     "PAYROLL FOR JUNE.", "", kSui}},
        // A FUTA deposit that fell due in the first quarter starts the
        // second quarter from 0.
        MessageCase{"FutaStartsAgainInTheNextQuarter",
                    {{"03-29-1991", 0, 0, 0, 0, 15000}, {"04-05-1991", 0, 0, 0, 0, 2000, 17000}},
                    {kSui, "", "THERE ARE NO OTHER SPECIAL DEPOSIT REQUIREMENTS AS OF 04-05-1991."}},
        MessageCase{"DecemberDueInTheNewYear",
                    {{"12-13-1991", 800, 0, 0, 0, 15000, 30000}},
                    {"A DEPOSIT OF 800.00 IS DUE BY JANUARY 15th, 1992.  USE A DEPOSIT COUPON FROM",
                     "YOUR BLUE BOOK.  MARK THE OVALS FOR THE 941, THE 4th QUARTER, AND FILL IN THE",
                     "AMOUNTS IN THE APPROPRIATE BOXES.  TAKE THE COUPON AND YOUR CHECK TO THE BANK.",
                     "DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST PAYROLL FOR DECEMBER.", "",
                     "A FUTA DEPOSIT OF 120.00 IS DUE BY 01/31/92 USE A DEPOSIT COUPON FROM YOUR",
                     "BLUE BOOK.  MARK THE OVALS FOR 940 AND THE 4th QUARTER.  TAKE THE COUPON AND",
                     "YOUR CHECK TO THE BANK.  DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST",
                     "PAYROLL FOR DECEMBER.", "", kSui}}),
    [](const ::testing::TestParamInfo<MessageCase>& p) { return p.param.name; });

// The weeks' lines of the table after the payrolls.
TEST(DepositTable, WeekLinesShowTheLiabilitiesTheirDatesAndWhatFallsDue) {
  // Only the weeks listed in a case are compared; the other rows of its table may hold anything.
  struct Case {
    std::string name;
    std::vector<Payroll> payrolls;
    std::vector<std::pair<int, std::string>> weeks;  // week, its line
  };
  // Weeks count in sevens from the first day of the quarter. 02-05 is day 36, in week 6; 01-29 and
  // 02-01 are days 29 and 32, both in week 5, so 300 and 400 make 700.00 there. The rows of weeks
  // 3 and 7 also carry the totals of the first and second month, and the row of week 1 the
  // three-day amount, with a control byte before and after its check date. Blanks count, since
  // whole lines are compared.
  const Case cases[] = {
      {"a three-day liability shows under the three-day column with the check date",
       {{"02-05-1991", 2000, 600, 120, 32.5, 0}},
       {{1, "WEEK- 1     0.00                                            3,200.00\x0f  02-05-1991\x12"},
        {6, "WEEK- 6  3200.00           02-05          2ND MONTH"},
        {7, "WEEK- 7     0.00                            3200.00"}}},
      // January's 300 went into February: February is due once March has
      // liabilities, so no due month shows yet.
      {"payrolls of one week share its line with the later date",
       {{"01-29-1991", 300, 0, 0, 0, 0}, {"02-01-1991", 400, 0, 0, 0, 0}},
       {{5, "WEEK- 5   700.00           02-01                   "},
        {3, "WEEK- 3     0.00                               0.00"},
        {7, "WEEK- 7     0.00                             700.00"}}},
      {"the month due shows when the next month has liabilities",
       {{"01-18-1991", 800, 0, 0, 0, 0}, {"02-15-1991", 600, 0, 0, 0, 0}},
       {{3, "WEEK- 3   800.00           01-18             800.00   DUE BY FEBRUARY 15th"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share no liabilities: each one builds up its own record before its rows are read.
    TaxLiability record = TaxLiability::new_record("000001");
    std::vector<std::string> printout = printout_after(record, c.payrolls);
    for (const auto& [week, line] : c.weeks) EXPECT_EQ(week_line(printout, week), line) << "week " << week;
  }
}

TEST(DepositTable, StateBoxShowsTheMonthsOfTheQuarter) {
  TaxLiability record = TaxLiability::new_record("000001");
  // One payroll in February fills only the MONTH-2 column. The SUI row is worked out from the
  // wages, 1000 x 3.5% = 35.00, while SWT and DIS-INS show the amounts as given.
  std::vector<std::string> printout = printout_after(record, {{"02-15-1991", 0, 0, 12.34, 5.67, 1000}});
  // The state box is the first ten lines of the printout, with the blank line before it and the
  // one after it. A line added above the box would shift this slice.
  std::vector<std::string> box(printout.begin(), printout.begin() + 10);
  std::vector<std::string> expected = {
      "",
      "           ** STATE TAX DEPOSIT DUE IF SWT-AMT EXCEEDS $350.00 **",
      "           *                MONTH-1      MONTH-2      MONTH-3   *",
      "           *                                                    *",
      "           * 1)       SWT      0.00        12.34         0.00   *",
      "           * 2)   DIS-INS      0.00         5.67         0.00   *",
      "           * 3)       SUI      0.00        35.00         0.00   *",
      "           *                                                    *",
      "           ******************************************************",
      "",
  };
  EXPECT_EQ(box, expected);
}

// Tries the edges of the weeks: day 7 is still week 1 and day 8 begins week 2. 12-31 is day 92 of
// its quarter, which by sevens would fall in week 14, but the last week is held at 13.
TEST(DepositCalendar, WeeksOfTheQuarter) {
  struct Case {
    std::string date;
    // The month is counted within the quarter, from 1 to 3, so May is 2 and December is 3.
    int quarter, month, week;
  };
  for (const Case& c : std::vector<Case>{{"01-01-1991", 1, 1, 1},
                                         {"01-07-1991", 1, 1, 1},
                                         {"01-08-1991", 1, 1, 2},
                                         {"03-31-1991", 1, 3, 13},
                                         {"05-15-1991", 2, 2, 7},
                                         {"12-31-1991", 4, 3, 13}}) {
    DepositCalendar cal = deposit_calendar(c.date);
    EXPECT_EQ(cal.quarter, c.quarter) << c.date;
    EXPECT_EQ(cal.month, c.month) << c.date;
    EXPECT_EQ(cal.week, c.week) << c.date;
  }
}

// The amounts inside the messages have no thousands comma, and below one dollar no 0 before the
// point. 1.005 is stored as a double slightly under the half cent, so plain rounding to two places
// would give 1.00; the text has to be 1.01.
TEST(DepositAmountText, HasTwoDecimalsAndNoLeadingZero) {
  const std::pair<double, std::string> cases[] = {
      {7, "7.00"}, {1234.5, "1234.50"}, {0.25, ".25"}, {-3.5, "-3.50"}, {1.005, "1.01"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(deposit_amount_text(amount), text) << amount;
}

}  // namespace
}  // namespace pay91::testing
