// "DISPLAY LAST NET AMOUNTS": five checks a line under the column pairs,
// 85 a screen, pre-paid checks blinking, and the three dates of the run.
#include "review/last_nets_screen.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "review/review_program.h"
#include "review/tests/review_company.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;
using testing::ReviewCompany;

// The number takes four columns, the net is right-aligned in the next nine, and three blanks close
// the text: 4 + 9 + 3 = 16. 99999.99 is the widest net that still leaves a blank after the number;
// 100000.00 gets the percent sign and stretches the text to 18 columns, so the pairs after it on a
// line would shift.
TEST(LastNetText, FillsSixteenColumnsOrShowsAWideNetBehindAPercentSign) {
  EXPECT_EQ(last_net_text({"0012", 421.5f, '1'}), "0012   421.50   ");
  EXPECT_EQ(last_net_text({"0003", 99999.99f, '2'}), "0003 99999.99   ");
  EXPECT_EQ(last_net_text({"0003", 100000.00f, '1'}), "0003 %100000.00   ");
}

// The three dates are filled in before the first expectation, so it is the empty list of nets, not
// blank dates, that selects 01-01-1991. Adding a single net brings out the run's own dates.
TEST(LastNetDates, AreTheRunsOrTheFirstDayOfTheYearWithoutChecks) {
  LastNets nets;
  nets.run_date = "03-15-1991";
  nets.check_date = "03-16-1991";
  nets.period_end_date = "03-09-1991";
  EXPECT_EQ(last_net_dates(nets), (std::array<std::string, 3>{"01-01-1991", "01-01-1991", "01-01-1991"}));
  nets.nets.push_back({"0012", 10, '1'});
  EXPECT_EQ(last_net_dates(nets), (std::array<std::string, 3>{"03-15-1991", "03-16-1991", "03-09-1991"}));
}

class LastNetsScreen : public ::testing::Test {
 protected:
  // Request 2 has to be in the block before the first call of fixture(), which builds the program
  // from that block.
  LastNetsScreen() { company.block.function_code = 2; }
  // A run of `count` checks with nets 1.00, 2.00, ...; every tenth one
  // pre-paid.
  void write_run(int count) {
    LastNets nets;
    for (int i = 1; i <= count; ++i) {
      // Dropping the first digit of 10000 + i pads the number to four digits: 7 gives 10007 and
      // then "0007". This holds up to 9999 checks.
      std::string number = std::to_string(10000 + i).substr(1);
      nets.nets.push_back({number, static_cast<float>(i), i % 10 == 0 ? '2' : '1'});
    }
    nets.run_date = "03-15-1991";
    nets.check_date = "03-16-1991";
    nets.period_end_date = "03-09-1991";
    company.change([&](Change& c) { c.put_last_nets(nets); });
  }
  // The row's text from a column on.
  std::string from_column(int row, int col) {
    // The row is decoded first so that a column counts characters and not UTF-8 bytes; column 58
    // is index 57.
    return encode_utf8(decode_utf8(fixture().row(row)).substr(static_cast<std::size_t>(col - 1)));
  }
  ProgramFixture& fixture() {
    // Built at the first call and then kept, so a test can write its run beforehand and type more
    // keys into the same program afterwards.
    if (!fx) fx = std::make_unique<ProgramFixture>(company.block, ProgramNumber::review, 41);
    return *fx;
  }

  ReviewCompany company;
  std::unique_ptr<ProgramFixture> fx;
};

// Five checks on each of rows 7 to 23 make 17 x 5 = 85. The pairs start at columns 2, 18, 34, 50
// and 66, so on row 8 the ninth check stands at column 50 and the tenth at column 66, its amount
// reaching column 74.
TEST_F(LastNetsScreen, EightyFiveChecksFillOneScreen) {
  write_run(85);
  fixture().type("x");
  Outcome out = fixture().run(run_review);
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");

  ProgramFixture& f = fixture();
  EXPECT_EQ(from_column(1, 58), "  RUN DATE: 03-15-1991");
  EXPECT_EQ(from_column(2, 58), "CHECK DATE: 03-16-1991");
  EXPECT_EQ(from_column(3, 58), "PER ENDING: 03-09-1991");
  EXPECT_EQ(f.row(5), " EMP#      AMT   EMP#      AMT   EMP#      AMT   EMP#      AMT   EMP#      AMT");
  EXPECT_EQ(f.row(7), " 0001     1.00   0002     2.00   0003     3.00   0004     4.00   0005     5.00");
  EXPECT_EQ(f.row(23), " 0081    81.00   0082    82.00   0083    83.00   0084    84.00   0085    85.00");
  EXPECT_EQ(f.row(24), "");
  EXPECT_EQ(f.row(25), std::string(19, ' ') + "Press any key to return to the main menu...█");
  // The tenth check, pre-paid, blinks; the ninth does not.
  EXPECT_TRUE(f.screen.cell(8, 66).blink);
  EXPECT_TRUE(f.screen.cell(8, 74).blink);
  EXPECT_FALSE(f.screen.cell(8, 50).blink);
}

// One check more than a screen holds changes the prompt on row 25 and needs one key to go on. Row
// 7 then holds check 86 alone, which shows that nothing of the first screen is left beside it.
TEST_F(LastNetsScreen, TheEightySixthCheckIsOnASecondScreen) {
  write_run(86);
  ASSERT_TRUE(fixture().run_until_keys_run_out(run_review));
  ProgramFixture& f = fixture();
  EXPECT_EQ(f.row(25), std::string(23, ' ') + "Press any key to view next page...█");
  EXPECT_EQ(from_column(23, 66), "0085    85.00");

  f.type("x");
  ASSERT_TRUE(f.run_until_keys_run_out(run_review));
  EXPECT_EQ(f.row(7), " 0086    86.00");
  EXPECT_EQ(f.row(25), std::string(19, ' ') + "Press any key to return to the main menu...█");
}

// No run is written here, so this covers a company without last nets: the screen still appears,
// with the prompt of a last page.
TEST_F(LastNetsScreen, NoRunShowsNoChecksAndTheFirstDayOfTheYear) {
  ASSERT_TRUE(fixture().run_until_keys_run_out(run_review));
  ProgramFixture& f = fixture();
  EXPECT_EQ(from_column(1, 58), "  RUN DATE: 01-01-1991");
  EXPECT_EQ(from_column(2, 58), "CHECK DATE: 01-01-1991");
  EXPECT_EQ(from_column(3, 58), "PER ENDING: 01-01-1991");
  EXPECT_EQ(f.row(7), "");
  EXPECT_EQ(f.row(25), std::string(19, ' ') + "Press any key to return to the main menu...█");
}

}  // namespace
}  // namespace pay91
