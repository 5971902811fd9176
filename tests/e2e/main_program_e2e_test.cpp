// The main program in a real terminal: started without an installation,
// and handed a loaded company by another program.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/password.h"
#include "platform/drives.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using testing::TempHome;
using testing::TmuxSession;

// The folder gets the programs but no install(), so the start finds nothing to read and ends in
// the error box. The box waits for one key, and the exit status after it is still 0; the refusals
// tested further down give 1.
TEST(MainProgramEndToEnd, WithoutInstallationTheErrorBoxShowsError62) {
  TempHome home;
  auto folder = home.path() / "empty";
  testing::link_programs(folder);
  TmuxSession t("./1991MAIN", testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("Error Encountered")) << t.screen();
  std::string s = t.screen();
  EXPECT_NE(s.find("     Error # 62 - Input past end, occurred in 1991main.exe"), std::string::npos) << s;
  EXPECT_NE(s.find("     The program may not have been installed properly."), std::string::npos) << s;
  EXPECT_NE(s.find("Press any key to return to dos...."), std::string::npos) << s;
  t.type("x");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

// A password line is installed along with the company, and the program is started plainly instead
// of with a ready block, so that it goes through the prompt.
TEST(MainProgramEndToEnd, ThreeWrongPasswordsEndWithSorryLeftOnTheScreen) {
  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block, password_line("Secret"));
  auto folder = host_path(block.program_path);
  testing::link_programs(folder);
  TmuxSession t("./1991MAIN", testing::suite_environment(home), folder);
  // Three rounds use up the tries: the program then ends by itself with status 1, where a normal
  // shutdown gives 0.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(t.wait_for("Please enter password:")) << t.screen();
    t.type("wrong{Ret}");
  }
  EXPECT_EQ(t.wait_for_exit(), 1) << t.screen();
  EXPECT_NE(t.screen().find("Sorry..."), std::string::npos) << t.screen();
  // The screen is read after the exit, when everything the session left is on it, so an echo of
  // the typed word would show up here.
  EXPECT_EQ(t.screen().find("wrong"), std::string::npos) << "a typed password was shown";
}

// Google Test builds a new fixture for each test. A test may therefore remove a program or leave
// changed books behind without disturbing the next one.
class LoadedCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    block = testing::loaded_company_block();
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
  }
  TempHome home;
  SharedBlock block;
  std::filesystem::path folder;
};

TEST_F(LoadedCompany, MasterMenuWithClockAndHelpLineAndShutdown) {
  // The block stands for a company that is already loaded, so the program goes on to the master
  // menu as if another program had handed over to it.
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  ASSERT_TRUE(t.wait_for("03-15-1991")) << t.screen();
  std::string first = t.screen();
  EXPECT_NE(first.find(" Add a new employee "), std::string::npos);
  EXPECT_NE(first.find("CONFIGURATION ROUTINES:"), std::string::npos);
  // The colon of the clock blinks with the seconds.
  EXPECT_TRUE(t.wait_for("10:00 AM", 3)) << t.screen();
  // Both forms of the time have to turn up, each within its own wait. A single look at the screen
  // could catch only one of them.
  EXPECT_TRUE(t.wait_for("10 00 AM", 3)) << t.screen();
  // The help line moves on.
  std::string before = t.screen();
  // The pause gives the help line time to move. Two copies taken at once could show the same row,
  // and the comparison below would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::string after = t.screen();
  // Gives the last row that is not empty, since the screen text can end in line breaks. For
  // "A\nBC\n\n" the end is at C, index 3, and the break before it at 1, which gives "BC". With no
  // break before the row, rfind returns npos, and npos + 1 wraps to 0, the start of the text.
  auto last_row = [](const std::string& s) {
    std::size_t end = s.find_last_not_of('\n');
    std::size_t start = s.rfind('\n', end);
    return s.substr(start + 1, end - start);
  };
  EXPECT_NE(last_row(before), last_row(after));
  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

// The master menu still comes up, because the missing program is noticed only at the hand-over.
// The error therefore names 1991main.exe, which tried the hand-over, and not the program that is
// gone.
TEST_F(LoadedCompany, AnItemWhoseProgramIsMissingEndsInTheErrorBox) {
  // The review program is not part of this installation.
  std::filesystem::remove(folder / "WEDIT");
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ctrl-D}");
  ASSERT_TRUE(t.wait_for("Error Encountered")) << t.screen();
  EXPECT_NE(t.screen().find("Error # 53 - File not found, occurred in 1991main.exe"), std::string::npos)
      << t.screen();
  t.type("x");
  EXPECT_EQ(t.wait_for_exit(), 0);
}

// A terminal that cannot show the screens is refused with a word of why,
// before anything is read: no lock is left, and the next start in a
// proper terminal reaches the master menu.
TEST_F(LoadedCompany, ATerminalThatCannotShowTheScreensIsRefusedBeforeTheBooksAreOpened) {
  // Pairs a value of TERM with the whole message expected for it, so that the two reasons for a
  // refusal cannot be mixed up.
  struct Case {
    const char* term;
    const char* message;
  };
  const Case cases[] = {
      {"dumb", "pay91: The terminal type \"dumb\" (TERM) cannot place the cursor, so it cannot show the payroll's screens."},
      {"no-such-terminal", "pay91: The terminal type \"no-such-terminal\" (TERM) is not known on this computer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    auto environment = testing::suite_environment(home);
    // Replaces the terminal type for this session only; the map is made anew in each round.
    environment["TERM"] = c.term;
    TmuxSession t("./1991MAIN", environment, folder);
    EXPECT_EQ(t.wait_for_exit(), 1) << t.screen();
    std::string unwrapped = t.screen();
    // A long message can run over the edge of the screen and get a line break in the middle of a
    // word, so the breaks are taken out before the search.
    std::erase(unwrapped, '\n');
    EXPECT_NE(unwrapped.find(c.message), std::string::npos) << t.screen();
    EXPECT_FALSE(std::filesystem::exists(host_path(block.data_path) / "000001.LCK"));
  }
  // The same home is used again on purpose: reaching the menu shows that the two refusals left
  // nothing that blocks a later start.
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

// The programs that only the others start say so when started by hand,
// and touch nothing.
TEST_F(LoadedCompany, AProgramStartedWithoutItsHandOverSaysSoAndEnds) {
  for (const char* program : {"WRUN91", "WQTR91", "WEDIT", "WLIST", "WUTIL"}) {
    SCOPED_TRACE(program);
    // No block is handed over here, which is the very thing these programs miss when started by
    // hand.
    TmuxSession t(std::string("./") + program, testing::suite_environment(home), folder);
    EXPECT_EQ(t.wait_for_exit(), 1) << t.screen();
    EXPECT_NE(t.screen().find(std::string("pay91: ") + program +
                              " is started by the other programs of the payroll, not by hand"),
              std::string::npos)
        << t.screen();
    // A lock file would mean that the program had gone as far as opening the books.
    EXPECT_FALSE(std::filesystem::exists(host_path(block.data_path) / "000001.LCK"));
  }
}

TEST_F(LoadedCompany, TheBarMovesAndReturnRunsTheItem) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  // Item 17 (right three groups), then the reports menu and back.
  t.type("{Right}{Right}{Right}{Ret}");
  ASSERT_TRUE(t.wait_for("MISCELLANEOUS REPORTS MENU")) << t.screen();
  // The bar starts on a report, which Return alone would run. Up takes it to the item that leads
  // back to the master menu.
  t.type("{Up}{Ret}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0);
}

TEST_F(LoadedCompany, ComputeGrossFromNet) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ctrl-G}");
  ASSERT_TRUE(t.wait_for("COMPUTE NET TO GROSS")) << t.screen();
  t.type("100{Down}E{Down}{Down}W{F7}");
  ASSERT_TRUE(t.wait_for("STRIKE ANY KEY WHEN READY...")) << t.screen();
  std::string s = t.screen();
  // The row starts with the gross found and ends with the net asked for: 109.46 less 8.37 and 1.09
  // is 100.00. The two deductions are 7.65 and 1 percent of the gross, rounded to the cent.
  EXPECT_NE(s.find("   109.46      0.00      8.37      0.00      1.09    100.00"), std::string::npos) << s;
  EXPECT_NE(s.find(" IF YOU ARE GOING TO USE THESE FIGURES, ENTER THEM AS OVERRIDES."), std::string::npos) << s;
  // A key after the figures leads back to the form and not to the menu, so F4 is needed to leave
  // it.
  t.type("x");
  ASSERT_TRUE(t.wait_for("Enter net to pay:")) << t.screen();
  t.type("{F4}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0);
}

}  // namespace
}  // namespace pay91
