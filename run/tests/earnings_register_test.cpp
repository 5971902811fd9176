// The earnings register: headings and employee blocks compared whole.
#include <gtest/gtest.h>

#include "common/text.h"
#include "run/earnings_register.h"
#include "tests/support/run_company.h"

namespace pay91::testing {
namespace {

using F = EmployeeField;
using E = EntryField;

// Lays out earnings register blocks and headings and compares them with the exact expected lines,
// blanks included. A BlockCase gathers what one employee's block is made from: employee, entry,
// computed pay and year-to-date record. The tests set the pay figures by hand and add them to the
// year-to-date record themselves; block_of() then passes everything to register_block_lines(). The
// headings and frequency names need none of this and are tested on their own.
struct BlockCase {
  Employee employee = run_employee("0007", "GARCIA", "MARIA", "L", "10.00");
  PayrollEntry entry = hours_entry("0007", "40");
  PayComputation c;
  YearToDate ytd;
};

// MARIA L GARCIA: 40 regular, 5 overtime and 2 double-time hours, a 5 %
// commission on 2000, tips 50 and meals 20, deductions 5, 10 and a loan of
// 30 that pays off its balance; an earlier check of the quarter is in the
// year-to-date record.
BlockCase full_block() {
  BlockCase b;
  // The balance before the check. The block has to print BAL-3 as 0.00, which is new_balance_3 and
  // not this amount.
  b.employee.set_right(F::balance_3, "30.00");
  b.entry.set_right(E::overtime_hours_1, "5");
  b.entry.set_right(E::double_time_hours_1, "2");
  b.entry.set_right(E::commission_percent, "5");
  b.entry.set_right(E::commission_base, "2000");
  b.entry.set_right(E::tips, "50");
  b.entry.set_right(E::meals, "20");
  PayComputation& c = b.c;
  c.regular = 400;
  c.overtime = 75;
  c.double_time = 40;
  // 5% of 2000. The block shows it in the -BONUS- column.
  c.commission = 100;
  c.tips = 50;
  c.meals = 20;
  // 400 + 75 + 40 + 100 + 50 + 20. The sums are not worked out here, so a changed part needs a new
  // gross and net as well.
  c.gross = 685;
  c.federal = 80.12;
  c.fica = 52.40;
  c.state = 12.34;
  c.sdi = 6.85;
  c.deductions = {5, 10, 30, 0};
  c.new_balance_3 = 0;
  // Tips and meals are in the gross but are not paid out: 685 less 70, less 151.71 of taxes, less
  // 45 of deductions leaves 418.29.
  c.net = 418.29;
  c.pay_frequency = 'W';
  CheckFigures earlier;
  earlier.gross = 500;
  earlier.federal = 60;
  earlier.fica = 38.25;
  earlier.state = 10;
  earlier.sdi = 5;
  earlier.deductions = {5, 10, 0, 0};
  b.ytd.zero_blank_deductions();
  add_to_year_to_date(b.ytd, 1, earlier, 'W');
  // The check itself has to be added too, since the QTR and YTD lines include it: 500 + 685 =
  // 1185.00. Both checks go in under the same 1 that block_of() passes.
  add_to_year_to_date(b.ytd, 1, c, c.pay_frequency);
  return b;
}

// The voucher is the number printed at the end of the block's third line; the void test passes
// none and expects VOID there.
std::vector<std::string> block_of(const BlockCase& b, std::optional<long> voucher) {
  return register_block_lines({b.employee, b.entry, b.c, b.ytd, 1, voucher}, run_block());
}

TEST(EarningsRegister, BlockShowsTheCheckTheQuarterAndTheYear) {
  std::vector<std::string> expected = {
      "",
      "EMP # 0007     MARIA L GARCIA              12 OAK STREET  SAN DIEGO, CA  92101                               PAY FREQ: WEEKLY      ",
      "DEPT:   01 SSN: 555-44-3333   SINGLE-01 EXEMPTION(S)  PAY RATE1:    10.00  HRLY   PAY RATE2:     0.00  HRLY    VOUCHER NUMBER:   12",
      "          REG     O/T     D/T  -BONUS-  -GROSS-  -FED-TAX-   -FICA-     -SWT-    -SDI-    -TIPS-   -MEALS- -DED 1 to 4- -NET PAY-",
      "HRS     40.00    5.00    2.00 ",
      "AMT    400.00   75.00   40.00   100.00   685.00      80.12    52.40     12.34     6.85     50.00     20.00      45.00      418.29",
      "DED-1    5.00   DED-2   10.00    QTR    1185.00     140.12    90.65     22.34    11.85     50.00     20.00",
      "DED-3   30.00   DED-4    0.00    YTD    1185.00     140.12    90.65     22.34    11.85     50.00     20.00",
      "",
      "YTD-3   30.00   YTD-4    0.00",
      "BAL-3    0.00   BAL-4    0.00",
      "-----------------------------------------------------------------------------------------------------------------------------------",
  };
  EXPECT_EQ(block_of(full_block(), 12), expected);
}

// A reversal has every amount negative, the net too: -400 + 50.19 + 30.60 + 9.67 + 4 = -305.54.
// Unused overtime still prints 0.00, while bonus, tips and meals stay blank.
TEST(EarningsRegister, VoidBlockShowsVoidAndNegativeAmountsWithBlankTipsAndMeals) {
  BlockCase b;
  b.employee = run_employee("0003", "LEE", "ANN", "", "10.00");
  b.entry = hours_entry("0003", "");
  b.entry.void_mark = '1';
  b.c.regular = -400;
  b.c.gross = -400;
  b.c.federal = -50.19;
  b.c.fica = -30.60;
  b.c.state = -9.67;
  b.c.sdi = -4;
  b.c.net = -305.54;
  b.c.pay_frequency = 'W';
  b.ytd.zero_blank_deductions();
  add_to_year_to_date(b.ytd, 1, b.c, b.c.pay_frequency);
  std::vector<std::string> lines = block_of(b, std::nullopt);
  // The missing middle initial keeps its place, so the last name starts in the same column as for
  // other employees.
  EXPECT_EQ(lines[1].substr(0, 30), "EMP # 0003     ANN   LEE      ");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 22), "  VOUCHER NUMBER: VOID");
  EXPECT_EQ(lines[5],
            "AMT   -400.00    0.00    0.00           -400.00     -50.19   -30.60     -9.67    -4.00                           0.00     -305.54");
  EXPECT_EQ(lines[6], "DED-1    0.00   DED-2    0.00    QTR    -400.00     -50.19   -30.60     -9.67    -4.00                   ");
  // With no earlier check in the record, the quarter equals this one check.
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "");
}

TEST(EarningsRegister, HeadingNamesTheRegisterAndTheCompany) {
  SharedBlock s = run_block();
  // Shows in front of the rule of 131 dashes that ends the heading.
  s.report_line_prefix = "  ";
  std::vector<std::string> lines = register_heading_lines(RegisterKind::prepaid, s);
  std::vector<std::string> expected = {
      "",
      "       PRE PAID EARNINGS REGISTER                     JOHN AND MARY SAMPLE                                   03-15-1991",
      "                                                      SAMPLE HARDWARE                    ",
      "",
      "                                                      100 MAIN STREET                    ",
      "                                                      SAN DIEGO, CA 92101                ",
      "",
      "  " + std::string(131, '-'),
  };
  EXPECT_EQ(lines, expected);
  // For the other kind of register only the title is compared, up to the blank after it.
  EXPECT_EQ(register_heading_lines(RegisterKind::current, s)[1].substr(0, 33), "       CURRENT EARNINGS REGISTER ");
}

// Known names are filled with blanks to the 12 places of SEMI-MONTHLY, which keeps the block's
// line length the same; a letter without a name gives an empty text, not 12 blanks.
TEST(EarningsRegister, FrequencyNames) {
  EXPECT_EQ(register_frequency_name('B'), "BI-WEEKLY   ");
  EXPECT_EQ(register_frequency_name('S'), "SEMI-MONTHLY");
  EXPECT_EQ(register_frequency_name('D'), "");
}

}  // namespace
}  // namespace pay91::testing
