// "VOID A CHECK" on the virtual screen: the voucher asked for, the check
// shown, the confirmation, the refusals, and the error box for a check
// that does not fit a reversal entry, with nothing written.
#include "review/void_screen.h"

#include <gtest/gtest.h>

#include "common/data/books.h"
#include "review/review_program.h"
#include "review/tests/review_company.h"
#include "review/void_check.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;
using testing::ReviewCompany;
using testing::sample_check;

// Only the number and the gross differ from the sample. The net stays at 420.99, which is why the
// screen shows that figure beside a gross of 600.00.
CheckHistoryRecord second_check() {
  CheckHistoryRecord c = sample_check();
  c.check_number = "00124";
  c.gross = 600;
  return c;
}

class VoidScreen : public ::testing::Test {
 protected:
  VoidScreen() {
    // Set before the fixture is built, because ProgramFixture is constructed from this block.
    company.block.function_code = 4;
    company.add_employees({testing::hourly_employee("0012", "SMITH", "JOHN")});
    company.add_checks({sample_check(), second_check()});
  }
  // Built on first use, so a test can still add checks or void one before the program exists.
  // Later calls return the same fixture, which lets the beeps add up over several runs.
  ProgramFixture& fixture() {
    if (!fx) fx = std::make_unique<ProgramFixture>(company.block, ProgramNumber::review, 41);
    return *fx;
  }
  // For keys that take the program to its hand-over; the outcome tells where it went.
  Outcome run(std::string_view keys) {
    fixture().type(keys);
    return fixture().run(run_review);
  }
  // For keys that leave the program waiting for more, so that the screen can be read at that
  // moment.
  bool run_until_keys_run_out(std::string_view keys) {
    fixture().type(keys);
    return fixture().run_until_keys_run_out(run_review);
  }

  ReviewCompany company;
  std::unique_ptr<ProgramFixture> fx;
};

TEST_F(VoidScreen, ShowsTheCheckAndAsksBeforeVoidingIt) {
  auto before = company.bytes();
  // The keys stop short of an answer, so the rows below show the screen while it waits at the
  // confirmation.
  ASSERT_TRUE(run_until_keys_run_out("2{Ret}"));
  ProgramFixture& f = fixture();
  EXPECT_EQ(f.row(1), std::string(25, ' ') + "┌─────────────────────────┐");
  EXPECT_EQ(f.row(2), std::string(25, ' ') + "│      VOID A CHECK       │");
  EXPECT_EQ(f.row(10), "Enter the voucher number of the check you want to void: 2");
  // Where the voucher number is found: it is on no check.
  EXPECT_EQ(f.row(12), "The voucher number is printed on the earnings register of the payroll run");
  EXPECT_EQ(f.row(13), "(VOUCHER NUMBER) and on the individual pay record (VCHR #), not on the check.");
  EXPECT_EQ(f.row(15), "    CHECK NUMBER: 00124       CHECK DATE: 03-08-91        EMPLOYEE NUMBER: 0012");
  EXPECT_EQ(f.row(16), "");
  EXPECT_EQ(f.row(17), "");
  EXPECT_EQ(f.row(18), "    GROSS     FWT     FICA     SWT    SDI     TIPS    MEALS  DED #1-4       NET");
  // The column DED #1-4 is a sum: 1.00 + 2.25 + 3.00 + 4.00 = 10.25. It happens to equal the 10.25
  // of state tax further left.
  EXPECT_EQ(f.row(19), "   600.00    50.50   42.46   10.25   5.55    10.00     5.00     10.25    420.99");
  EXPECT_EQ(f.row(22), std::string(18, ' ') + "IS THIS THE CHECK YOU WANT TO VOID (Y/N)?...█");
  EXPECT_EQ(f.row(25), std::string(23, ' ') + "F7: Process Data  F4: Abandon Entry");
  EXPECT_EQ(company.bytes(), before) << "nothing is written before the answer";
}

TEST_F(VoidScreen, VoidsEachConfirmedCheckUntilF4) {
  // Voucher 2 is entered with Return and confirmed with a small y, voucher 1 is entered with F7
  // and confirmed with a capital Y, so both ways of each step are covered before F4 leaves.
  Outcome out = run("2{Ret}y1{F7}Y{F4}");
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  CompanyFiles files = company.files();
  EXPECT_TRUE(files.check(1).is_voided());
  EXPECT_TRUE(files.check(2).is_voided());
  ASSERT_EQ(files.counters().prepaid_entries(), 2);
  // Reversals queue in the order of voiding, not of the vouchers: voucher 2 went first and is
  // entry 1.
  EXPECT_EQ(files.entry(EntryFile::prepaid, 1), reversal_entry(second_check()));
  EXPECT_EQ(files.entry(EntryFile::prepaid, 2), reversal_entry(sample_check()));
}

// After Y the screen starts again and says which check it voided, whose
// it was and that the next run takes it off the books; the next voucher
// typed replaces the words with that check.
TEST_F(VoidScreen, TheNextScreenConfirmsTheCheckVoided) {
  ASSERT_TRUE(run_until_keys_run_out("2{Ret}y"));
  ProgramFixture& f = fixture();
  EXPECT_EQ(f.row(10), "Enter the voucher number of the check you want to void:");
  EXPECT_EQ(f.row(15), "    CHECK 00124 OF EMPLOYEE 0012 JOHN SMITH IS VOIDED.");
  EXPECT_EQ(f.row(16), "    THE NEXT PAYROLL RUN TAKES IT OFF THE BOOKS.");
  EXPECT_TRUE(company.files().check(2).is_voided());

  ASSERT_TRUE(run_until_keys_run_out("1{Ret}"));
  EXPECT_EQ(f.row(15), "    CHECK NUMBER: 00123       CHECK DATE: 03-08-91        EMPLOYEE NUMBER: 0012");
  // The confirmation took two rows and the check's line only one, so the second row has to be
  // cleared as well.
  EXPECT_EQ(f.row(16), "");

  // A check of an employee no longer in the file is named by number.
  CheckHistoryRecord stranger = sample_check();
  stranger.employee_number = "0099";
  // The null pointer stands for an employee who was not found; the line then ends at the number,
  // without a name.
  EXPECT_EQ(voided_lines(stranger, nullptr)[0], "    CHECK 00123 OF EMPLOYEE 0099 IS VOIDED.");
}

TEST_F(VoidScreen, AnyOtherAnswerStartsAgainWithNothingWritten) {
  auto before = company.bytes();
  ASSERT_TRUE(run_until_keys_run_out("2{Ret}N"));
  EXPECT_EQ(fixture().row(10), "Enter the voucher number of the check you want to void:");
  EXPECT_EQ(fixture().row(15), "");
  EXPECT_EQ(run("{F4}").kind, Outcome::Kind::handed_over);
  // Compared only after F4, so the way out of the screen is covered as well as the refused
  // confirmation.
  EXPECT_EQ(company.bytes(), before);
}

TEST_F(VoidScreen, RefusesVouchersOutsideTheHistoryAndChecksAlreadyVoided) {
  {
    // Voided directly through the books, in a scope that closes them before the program starts.
    // The snapshot follows, so the mark and the reversal already belong to the state that must not
    // change.
    Books books = Books::open(company.data_folder(), "test");
    void_check(books, 1);
  }
  auto before = company.bytes();
  struct Case {
    const char* keys;
    const char* message;
  };
  // The cases run in order on one screen, and from the second on the keys start with Esc ahead of
  // the new number. Vouchers 0 and 3 lie just outside the two checks on file, 1.5 between them,
  // and 1 is the check voided above.
  const Case cases[] = {
      {"0{Ret}", "INVALID CHECK NUMBER"},
      {"{Esc}3{Ret}", "INVALID CHECK NUMBER"},
      {"{Esc}1.5{Ret}", "INVALID CHECK NUMBER"},
      {"{Esc}1{Ret}", "THIS CHECK HAS ALREADY BEEN VOIDED"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(run_until_keys_run_out(c.keys)) << c.keys;
    std::string row = fixture().row(23);
    // Drops the blanks that centre the message. On a row without text find_first_not_of gives npos
    // and substr throws, so a missing message fails the test as well.
    EXPECT_EQ(row.substr(row.find_first_not_of(' ')), c.message) << c.keys;
    EXPECT_EQ(fixture().row(15), "") << c.keys;
  }
  // One beep for each of the four refusals, counted over the whole test.
  EXPECT_EQ(fixture().terminal.beeps(), 4);
  EXPECT_EQ(company.bytes(), before);
}

TEST_F(VoidScreen, ACheckTooLargeForAReversalGoesToTheErrorBoxWithNothingWritten) {
  CheckHistoryRecord large = sample_check();
  large.gross = 12345.67f;
  company.add_checks({large});
  auto before = company.bytes();
  Outcome out = run("3{Ret}Y");
  // After Y the program does not come back to the voucher prompt: it hands over to the error
  // program, with the program and error numbers left in the shared block.
  EXPECT_EQ(out.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(fixture().program.shared.error_program, 3);
  EXPECT_EQ(fixture().program.shared.error_number, 6);
  EXPECT_EQ(company.bytes(), before);
}

}  // namespace
}  // namespace pay91
