// "./pay91 CHECK" in a real terminal: the books of real payroll runs
// checked screen by screen, and a difference printed with PRINT.
#include <gtest/gtest.h>

#include "check/tests/support/checked_company.h"
#include "common/data/change.h"
#include "platform/files.h"
#include "tests/support/books.h"
#include "tests/support/golden.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

namespace fs = std::filesystem;
using testing::TmuxSession;

// Each test starts from a company whose week has been run and posted and which has one pre-paid
// check still waiting. The launcher is started in the company's home folder, with the environment
// built here.
class BooksCheckEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    c.run_week("01-04-1991");
    // The pre-payment comes after the run, so no run has taken it up yet; the first screen must
    // name it as waiting in .PRE.
    c.prepay(3, "8", "01-08-91");
    // Any earlier listing is removed, so that the text read back later can only come from the
    // CHECK started by the test.
    fs::remove(c.company.file("REPORT.PRN"));
    environment = testing::suite_environment(c.company.home, "01-10-1991");
    // The launcher may have to bring the build up to date first.
    environment["PAY91_BUILD_DIR"] = testing::program_disk().parent_path().string();
  }
  std::string launcher() const { return testing::shell_quote((fs::path(PAY91_SOURCE_DIR) / "pay91").string()); }

  testing::CheckedCompany c;
  std::map<std::string, std::string> environment;
};

TEST_F(BooksCheckEndToEnd, TheBooksOfARunAgreeScreenByScreen) {
  TmuxSession t(launcher() + " CHECK", environment, c.company.home.path());
  ASSERT_TRUE(t.wait_for("SCREEN 1 OF", 120)) << t.screen();
  EXPECT_NE(t.screen().find("DO THE BOOKS AGREE?"), std::string::npos) << t.screen();
  EXPECT_NE(t.screen().find("PRE-PAID, WAITS IN .PRE"), std::string::npos) << t.screen();
  // The number of screens is not fixed, so each turn first looks one second for the end prompt.
  // With three screens, a key is typed twice and the turn for screen 4 stops the loop.
  for (int screen = 2; screen <= 6 && !t.wait_for("Press any key to end...", 1); ++screen) {
    t.type(" ");
    ASSERT_TRUE(t.wait_for("SCREEN " + std::to_string(screen) + " OF")) << t.screen();
  }
  t.type(" ");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
  EXPECT_NE(t.screen().find("THE BOOKS AGREE."), std::string::npos) << t.screen();
}

TEST_F(BooksCheckEndToEnd, ADifferencePrintedEndsWithStatusOne) {
  testing::change_books(c.company.data, [](Change& ch) {
    TaxLiability t = ch.tax_liability();
    // One SDI figure, quarter 1 month 1, is raised by 1.00 and the record put back, so exactly one
    // difference must be counted and the exit status is 1.
    t.month_sdi(1, 1) += 1.0f;
    ch.put_tax_liability(t);
  });
  TmuxSession t(launcher() + " CHECK PRINT", environment, c.company.home.path());
  EXPECT_EQ(t.wait_for_exit(120), 1) << t.screen();
  EXPECT_NE(t.screen().find("THE BOOKS DO NOT AGREE: 1 DIFFERENCE."), std::string::npos) << t.screen();
  std::string printed = testing::printer_listing(read_file(c.company.file("REPORT.PRN")));
  EXPECT_NE(printed.find("\nCOMPANY         Q1 M1  SDI         .TAX"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" DIFFERS\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace pay91
