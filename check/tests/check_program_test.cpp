// CHECK as the operator meets it: started from the command line in the
// program folder, its screens one after the other, the status it ends
// with, and the same check printed with PRINT (a golden printout).
#include <gtest/gtest.h>


#include "check/check_program.h"
#include "check/tests/support/checked_company.h"
#include "common/data/change.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/books.h"
#include "tests/support/golden.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

namespace fs = std::filesystem;
using testing::ProgramFixture;

// Each test starts from books that two weekly runs and two pre-paid checks have built. The second
// pre-paid check is made after the last run, so no run follows it. Tests that need a disagreement
// add it themselves with plant_difference.
class CheckProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    c.run_week("03-22-1991");
    c.prepay(1, "40", "03-28-91");
    c.run_week("04-05-1991");
    c.prepay(3, "12", "04-08-91");
    // The runs' printouts are not the check's.
    fs::remove(c.company.file("REPORT.PRN"));
    // The program runs on an empty shared block, so it has to find the company through "DRIVE.FL"
    // in the current folder. The folder is set for the whole process, not just for this fixture.
    fs::current_path(host_path(c.company.shared.program_path));
  }
  // JONES's second quarter gross a dollar above his checks.
  void plant_difference() {
    // The record is read into a local, raised and put back; without the put the books would keep
    // the old gross. Only the second quarter of record 2 moves, which is why the tests can count
    // on exactly one difference.
    testing::change_books(c.company.data, [](Change& ch) {
      YearToDate ytd = ch.year_to_date(2);
      for (int period : {2}) ytd.set_amount(YtdAmount::Gross, period, ytd.amount(YtdAmount::Gross, period) + 1.00);
      ch.put_year_to_date(2, ytd);
    });
  }
  // Without arguments the check shows its screens and waits for keys; with "print" it goes to the
  // report printer.
  static ProgramFixture fixture(std::vector<std::string> args = {}) {
    return ProgramFixture(SharedBlock{}, ProgramNumber::books_check, 41, "04-10-1991", "10:00:00", std::move(args));
  }

  testing::CheckedCompany c;
};

// Three separate starts, given no key, two keys and three keys, look at the first screen, the last
// screen and the state after the end. The first two stop while the program still waits, so its
// prompt can be read.
TEST_F(CheckProgram, ShowsTheCheckScreenByScreenAndEndsWithStatusZeroWhenTheBooksAgree) {
  {
    ProgramFixture f = fixture();
    ASSERT_TRUE(f.run_until_keys_run_out(run_books_check));
    EXPECT_EQ(f.row(1), "                         ┌───────────────────────────┐");
    EXPECT_EQ(f.row(2), "                         │    DO THE BOOKS AGREE?    │");
    EXPECT_EQ(f.row(5), "COUNTS OF .KEY AGAINST THE FILES");
    // The four are SMITH, JONES, LEE and the contractor KIM.
    EXPECT_EQ(f.row(7), "  .EMP  EMPLOYEES                      4          4  AGREES");
    EXPECT_EQ(f.row(24), "                                 SCREEN 1 OF 3");
    EXPECT_EQ(f.row(25), "                      Press any key for the next screen...");
  }
  {
    ProgramFixture f = fixture();
    // One key leaves screen 1 and one leaves screen 2; the prompt of screen 3 is still unanswered.
    f.type("  ");
    ASSERT_TRUE(f.run_until_keys_run_out(run_books_check));
    EXPECT_EQ(f.row(24), "                                 SCREEN 3 OF 3");
    EXPECT_EQ(f.row(25), "                             Press any key to end...");
    EXPECT_TRUE(f.shows("THE BOOKS AGREE.")) << f.text();
  }
  ProgramFixture f = fixture();
  // The third key answers the closing prompt, so this run ends by itself and has a status. The
  // verdict stays on the screen while row 25 is cleared.
  f.type("   ");
  Outcome out = f.run(run_books_check);
  EXPECT_EQ(out.kind, Outcome::Kind::ended);
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(f.shows("THE BOOKS AGREE.")) << f.text();
  EXPECT_EQ(f.row(25), "");
}

TEST_F(CheckProgram, EndsWithStatusOneWhenTheBooksDoNotAgreeAndChangesNothing) {
  plant_difference();
  // Names and contents are compared together, so a file added, removed or altered by the check
  // would fail the test.
  auto books = [&] {
    std::map<std::string, std::string> files = testing::snapshot(c.company.data);
    files.erase("000001.LCK");  // the session's lock
    return files;
  };
  // Taken after the dollar is planted, so the planted change is part of both sides.
  std::map<std::string, std::string> before = books();
  ProgramFixture f = fixture();
  f.type("   ");
  Outcome out = f.run(run_books_check);
  EXPECT_EQ(out.kind, Outcome::Kind::ended);
  EXPECT_EQ(out.status, 1);
  EXPECT_TRUE(f.shows("THE BOOKS DO NOT AGREE: 1 DIFFERENCE.")) << f.text();
  EXPECT_EQ(books(), before);
}

TEST_F(CheckProgram, ADifferenceStandsOutInTheHighlightColours) {
  plant_difference();
  ProgramFixture f = fixture();
  ASSERT_TRUE(f.run_until_keys_run_out(run_books_check));
  // Row 0 is never searched, so 0 means that no row was found, and the assertion below stops
  // before it is used as a row.
  int differs = 0;
  for (int r = 5; r <= 22; ++r)
    if (f.row(r).ends_with("DIFFERS")) differs = r;
  ASSERT_NE(differs, 0) << f.text();
  EXPECT_EQ(f.row(differs), "0002 JONES      Q2     GROSS       .YTD       463.00 CHECKS      462.00 DIFFERS");
  EXPECT_EQ(f.screen.cell(differs, 1).fg, f.program.colours.highlight.fg);
  // The row above keeps the normal colour, which shows that the highlight belongs to the differing
  // line and not to the whole screen.
  EXPECT_EQ(f.screen.cell(differs - 1, 1).fg, f.program.colours.normal.fg);
}

// No key is typed: printing asks for none. The verdict still appears on the screen and the status
// is 1, as with the screens. SetUp has removed the earlier "REPORT.PRN", so the file read here
// comes from this run.
TEST_F(CheckProgram, PrintPrintsTheSameCheckOnTheReportPrinter) {
  plant_difference();
  ProgramFixture f = fixture({"print"});
  Outcome out = f.run(run_books_check);
  EXPECT_EQ(out.kind, Outcome::Kind::ended);
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(f.row(7), "THE BOOKS DO NOT AGREE: 1 DIFFERENCE.");
  std::string printed = testing::printer_listing(read_file(c.company.file("REPORT.PRN")));
  testing::expect_golden("check/tests/golden/books_check.txt", printed);
}

// Sixty lines make 56 on page 1 and 4 on page 2.
TEST(BooksCheckPrintout, APageHolds56LinesUnderItsHeading) {
  std::vector<CheckLine> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back({"LINE " + std::to_string(i)});
  std::string printed = testing::printed_listing(SharedBlock{}, [&](ReportPrinter& printer) {
    print_books_check(printer, lines, "SAMPLE HARDWARE", "04-10-1991");
  });
  std::string page_2_heading = "SAMPLE HARDWARE                       CHECK OF THE BOOKS   04-10-1991   PAGE   2\n\n";
  EXPECT_NE(printed.find("\nLINE 56\n<12>\n" + page_2_heading + "LINE 57\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.substr(printed.size() - 14), "\nLINE 60\n<12>\n");
}

TEST_F(CheckProgram, ASecondSessionIsTurnedAwayWithoutReadingTheBooks) {
  // Not used again, but it must live to the end of the test: it is the session that holds the
  // books.
  Books held = Books::open(c.company.data, "04-10-1991 09:00:00");
  ProgramFixture f = fixture();
  Outcome out = f.run(run_books_check);
  EXPECT_EQ(out.kind, Outcome::Kind::ended);
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(f.row(1), "The payroll is in use in another session.");
}

// The program does not end with a status here; it hands over, leaving its own number and the
// error's number in the shared block.
TEST_F(CheckProgram, WithoutTheConfigurationFileTheErrorBoxNamesTheCheck) {
  fs::remove(host_path(c.company.shared.program_path) / "DRIVE.FL");
  ProgramFixture f = fixture();
  Outcome out = f.run(run_books_check);
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(f.program.shared.error_program, static_cast<double>(ProgramNumber::books_check));
  EXPECT_EQ(f.program.shared.error_number, 53);
}

}  // namespace
}  // namespace pay91
