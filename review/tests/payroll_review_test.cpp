// "REVIEW PAYROLL INPUT": the entries in employee order, three a page, the
// four lines of an entry, and the two light bars with their hand-overs.
#include "review/payroll_review.h"

#include <gtest/gtest.h>

#include "review/review_program.h"
#include "review/void_check.h"
#include "review/tests/review_company.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;
using testing::EntryBuilder;
using testing::ProgramFixture;
using testing::ReviewCompany;

// "0012" and "  12" are both employee 12, so entries 1 and 3 tie and stay in file order behind
// 0003 (entry 2) and 0007 (entry 4). Comparing the text instead would put the blank-padded number
// first.
TEST(ReviewOrder, SortsByEmployeeNumberKeepingFileOrderWithinAnEmployee) {
  std::vector<PayrollEntry> entries = {EntryBuilder("0012"), EntryBuilder("0003"), EntryBuilder("  12"),
                                       EntryBuilder("0007")};
  EXPECT_EQ(review_order(entries), (std::vector<long>{2, 4, 1, 3}));
  EXPECT_TRUE(review_order({}).empty());
}

TEST(ReviewEntryLines, ShowEveryFieldInItsPictureAndBlankFieldsAsBlanks) {
  Employee smith = testing::hourly_employee("0012", "SMITHERSONSON", "JOHNATHANS").with(F::department, "07");
  PayrollEntry entry = EntryBuilder("0012")
                           .hours("40.00", "5.50", "0.00")
                           .with(E::permanent_rate_1, "12.50")
                           .with(E::commission_percent, "5.00")
                           .with(E::commission_base, "2000.00")
                           .with(E::tips, "25.50")
                           .with(E::alternate_frequency, "B")
                           .with(E::workers_comp_code, "8810")
                           .with(E::check_number, "1234")
                           .with(E::check_kind, "T")
                           .with(E::regular_hours_2, "8.00")
                           .with(E::temporary_rate_2, "15.00")
                           .with(E::deduction_2_override, "3.25")
                           .with(E::gross_override, "515.00")
                           .with(E::fica_override, "0.00")
                           .with(E::sdi_override, "5.15");
  std::array<std::string, 4> lines = review_entry_lines(3, entry, &smith);
  EXPECT_EQ(lines[0], "   3   0012    07  JOHNATHAN SMITHERSON  40.00    5.50    0.00            12.50 ");
  EXPECT_EQ(lines[1], "         5.00  2000.00   25.50            8.00                   15.00          ");
  EXPECT_EQ(lines[2], "         B    8810      1234      T               3.25                   515.00 ");
  EXPECT_EQ(lines[3], "                  0.00             5.15 ");
  for (const std::string& line : {lines[0], lines[1], lines[2]}) EXPECT_EQ(line.size(), 80u);

  // Without an employee only the first 40 columns differ. The department goes blank along with the
  // names, because it is taken from the employee and not from the entry; the message is 20
  // characters long, exactly the 9 + 1 + 10 columns of the two names.
  std::array<std::string, 4> missing = review_entry_lines(3, entry, nullptr);
  EXPECT_EQ(missing[0].substr(0, 40), "   3   0012        NOT IN EMPLOYEE FILE ");
  EXPECT_EQ(missing[0].substr(40), lines[0].substr(40));
}

// The last page's bar: its items at their columns.
const std::string kLastPageBar = std::string(20, ' ') + "RETURN TO MAIN MENU      MODIFY PAYROLL";

class PayrollReview : public ::testing::Test {
 protected:
  PayrollReview() {
    company.block.function_code = 1;
    company.add_employees({
        testing::hourly_employee("0012", "SMITH", "JOHN").with(F::department, "01"),
        testing::hourly_employee("0003", "ADAMS", "ANN").with(F::department, "02").with(F::pay_type_2, "S"),
        testing::hourly_employee("0007", "JONES", "BOB"),
    });
  }
  void add_entries(const std::vector<PayrollEntry>& entries) {
    company.change([&](Change& c) {
      for (const PayrollEntry& e : entries) c.append_entry(EntryFile::pay, e);
    });
  }
  ProgramFixture& fixture() {
    if (!fx) fx = std::make_unique<ProgramFixture>(company.block, ProgramNumber::review, 41);
    return *fx;
  }
  bool run_until_keys_run_out(std::string_view keys) {
    fixture().type(keys);
    return fixture().run_until_keys_run_out(run_review);
  }
  // The first 18 columns of a row: reference, employee and department.
  std::string start_of(int row) { return fixture().row(row).substr(0, 18); }

  ReviewCompany company;
  std::unique_ptr<ProgramFixture> fx;
};

// Every entry takes five rows, its four lines and a blank one, so the three on a page start at
// rows 11, 16 and 21. Employee order puts references 2, 4 and 1 on the first page and leaves 3,
// the second entry of 0012, for the next.
TEST_F(PayrollReview, ShowsThreeEntriesAPageInEmployeeOrder) {
  add_entries({EntryBuilder("0012").hours("40.00"), EntryBuilder("0003").hours("30.00"),
               EntryBuilder("0012").hours("8.00"), EntryBuilder("0007").hours("20.00")});
  ASSERT_TRUE(run_until_keys_run_out(""));
  ProgramFixture& f = fixture();
  EXPECT_EQ(f.row(2), std::string(25, ' ') + "│   REVIEW PAYROLL INPUT   │");
  EXPECT_EQ(f.row(6), "REF #  EMP #  DEPT FIRST     LAST       REG #1    OT      DT  TEMP RTE  PERM RTE");
  EXPECT_EQ(f.row(9), "       FD-TAX     FICA  ST-TAX      SDI          <──────────── OVERRIDES ──────┘");
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  EXPECT_EQ(f.row(10), rule);
  EXPECT_EQ(start_of(11), "   2   0003    02 ");
  EXPECT_EQ(start_of(16), "   4   0007       ");
  EXPECT_EQ(start_of(21), "   1   0012    01 ");
  EXPECT_EQ(f.row(15), "");
  EXPECT_EQ(f.row(20), "");
  // The bar's items at their columns.
  EXPECT_EQ(f.row(25), std::string(10, ' ') + "VIEW NEXT PAGE       RETURN TO MAIN MENU     MODIFY PAYROLL");

  // The salaried employee's first line blinks in the highlight colours.
  const Cell& adams = f.screen.cell(11, 30);
  // Her second pay type "S" is enough for the blink, although the first is hourly.
  EXPECT_TRUE(adams.blink);
  EXPECT_EQ(adams.bg, 11);
  EXPECT_FALSE(f.screen.cell(16, 30).blink);
  // The highlight background does not depend on the blink: the first line of an hourly employee
  // has it too, while the second line, on row 17, is back on background 0.
  EXPECT_EQ(f.screen.cell(16, 30).bg, 11);
  EXPECT_EQ(f.screen.cell(17, 10).bg, 0);
  // The bar's first item is highlighted where it stands.
  EXPECT_EQ(f.screen.cell(25, 10).bg, 11);
  // Column 31 is the blank before RETURN TO MAIN MENU, just as column 10 is the blank before VIEW
  // NEXT PAGE; the highlight takes in that blank, so checking it is enough to tell which item is
  // chosen.
  EXPECT_EQ(f.screen.cell(25, 31).bg, 0);

  // Return on the first item turns the page. Row 16 being empty shows that the earlier entries
  // were cleared, and the bar has lost its next-page item.
  ASSERT_TRUE(run_until_keys_run_out("{Ret}"));
  EXPECT_EQ(start_of(11), "   3   0012    01 ");
  EXPECT_EQ(f.row(16), "");
  EXPECT_EQ(f.row(25), kLastPageBar);
}

// The boundary case: a full page with nothing after it must not offer a next page that would be
// empty.
TEST_F(PayrollReview, ThreeEntriesMakeOnePageWithTheLastPageBar) {
  add_entries({EntryBuilder("0012"), EntryBuilder("0003"), EntryBuilder("0007")});
  ASSERT_TRUE(run_until_keys_run_out(""));
  EXPECT_EQ(start_of(21), "   1   0012    01 ");
  EXPECT_EQ(fixture().row(25), kLastPageBar);
}

// After the regular entries, on a page of their own, what waits in ".PRE"
// for the next run: a pre-paid check marked PRE, the reversal of a voided
// check marked VOID (its check number shown, the earnings it carries for
// the run not shown as rates).
TEST_F(PayrollReview, ThePrepaidChecksAndVoidsWaitingFollowOnPagesOfTheirOwn) {
  add_entries({EntryBuilder("0012").hours("40.00")});
  company.change([&](Change& c) {
    c.append_entry(EntryFile::prepaid, reversal_entry(testing::sample_check()));
    c.append_entry(EntryFile::prepaid, EntryBuilder("0003").hours("30.00").with(E::check_number, "00125"));
  });
  ASSERT_TRUE(run_until_keys_run_out(""));
  ProgramFixture& f = fixture();
  EXPECT_EQ(start_of(11), "   1   0012    01 ");
  EXPECT_EQ(f.row(4), "");
  EXPECT_EQ(f.row(16), "");
  // A page of its own follows, so the bar offers it.
  EXPECT_EQ(f.row(25), std::string(10, ' ') + "VIEW NEXT PAGE       RETURN TO MAIN MENU     MODIFY PAYROLL");

  ASSERT_TRUE(run_until_keys_run_out("{Ret}"));
  EXPECT_EQ(f.row(2), std::string(25, ' ') + "│   REVIEW PAYROLL INPUT   │");
  EXPECT_EQ(f.row(4), std::string(11, ' ') + "PRE-PAID CHECKS AND VOIDS WAITING FOR THE NEXT PAYROLL RUN");
  EXPECT_EQ(f.row(5), std::string(9, ' ') + "PRE = A PRE-PAID CHECK, VOID = THE REVERSAL OF A VOIDED CHECK");
  EXPECT_EQ(f.row(11), "PRE    0003    02  ANN       ADAMS       30.00");
  EXPECT_EQ(f.row(13), std::string(23, ' ') + "00125");
  EXPECT_EQ(f.row(16), "VOID   0012    01  JOHN      SMITH      -40.00    0.00   -2.00");
  EXPECT_EQ(f.row(17), "       100.00   100.00   10.00     5.00");
  EXPECT_EQ(f.row(18), "              8810     00123              1.00    2.25    3.00    4.00   555.00");
  EXPECT_EQ(f.row(19), "        50.50    42.46   10.25     5.55");
  EXPECT_EQ(f.row(25), kLastPageBar);
}

// 0099 is not among the employees added by the fixture. The entry is still listed with its
// reference and number, so a bad number can be found on the page.
TEST_F(PayrollReview, AnEntryWhoseEmployeeIsMissingIsMarked) {
  add_entries({EntryBuilder("0099").hours("40.00")});
  ASSERT_TRUE(run_until_keys_run_out(""));
  EXPECT_EQ(fixture().row(11).substr(0, 39), "   1   0099        NOT IN EMPLOYEE FILE");
}

// Where each key sequence on the bars ends, and the request it leaves for
// the main program.
TEST_F(PayrollReview, TheBarsReturnToTheMainMenuOrToModifyPayroll) {
  // One walk along the bars: how many entries to write, the keys to type and the request expected
  // in the shared block at the hand-over.
  struct Case {
    int entries;
    const char* keys;
    double function_code;
  };
  // Without entries the bar has two items, return and modify; four entries give a first page with
  // three. Up and Left step back, Right, Down and the space bar step forward, and both directions
  // wrap. In the last case the new page's bar starts on its first item again, so one Down reaches
  // modify.
  const Case cases[] = {
      {0, "{Ret}", 1},                 // return to main menu
      {0, "{Right}{Ret}", 9},          // modify payroll
      {0, "{Right}{Right}{Ret}", 1},   // wraps around to return
      {0, "{Up}x{Ret}", 9},            // left from the first item; x only beeps
      {4, " {Ret}", 1},                // three-item bar: return
      {4, "{Left}{Ret}", 9},           // wraps to modify payroll
      {4, "{Ret}{Down}{Ret}", 9},      // next page, then modify on the last page's bar
  };
  // Each case gets its own company and program, because the number of entries differs and a
  // hand-over changes the request. All entries are for one employee, as only their count decides
  // which bar appears.
  for (const Case& c : cases) {
    ReviewCompany other;
    other.block.function_code = 1;
    other.add_employees({testing::hourly_employee("0012", "SMITH", "JOHN")});
    other.change([&](Change& change) {
      for (int i = 0; i < c.entries; ++i) change.append_entry(EntryFile::pay, EntryBuilder("0012"));
    });
    ProgramFixture f(other.block, ProgramNumber::review, 41);
    f.type(c.keys);
    Outcome out = f.run(run_review);
    EXPECT_EQ(out.kind, Outcome::Kind::handed_over) << c.keys;
    EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE") << c.keys;
    // The request starts as 1, so returning to the main menu leaves the value it came with, while
    // modify payroll must have replaced it by 9.
    EXPECT_EQ(f.program.shared.function_code, c.function_code) << c.keys;
  }
}

// The x is a key the bar does not know: it costs one beep and the highlight stays on the first
// item, whose leading blank is at column 20.
TEST_F(PayrollReview, NoEntriesShowTheHeadingAndTheLastPageBar) {
  ASSERT_TRUE(run_until_keys_run_out("x"));
  EXPECT_EQ(fixture().row(11), "");
  EXPECT_EQ(fixture().row(25), kLastPageBar);
  EXPECT_EQ(fixture().terminal.beeps(), 1);
  EXPECT_EQ(fixture().screen.cell(25, 20).bg, 11);
}

}  // namespace
}  // namespace pay91
