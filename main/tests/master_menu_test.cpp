// The master menu: light bar, groups, control keys, clock, help line and
// the items that hand over to other programs.
#include <gtest/gtest.h>

#include "main/master_menu.h"
#include "platform/drives.h"
#include "platform/utf8.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

TEST(MasterMenu, BarMovesThroughItemsAndGroups) {
  // Rightwards from the first, the groups start at items 1, 12, 3, 17 and 8, so their order is not
  // that of the item numbers. A move between groups lands on the first item of the group,
  // whichever item the bar left: 2 goes to 12 and 15 to 3. Both kinds of movement wrap around at
  // the ends.
  EXPECT_EQ(next_menu_item(22), 1);
  EXPECT_EQ(previous_menu_item(1), 22);
  EXPECT_EQ(next_group_item(2), 12);
  EXPECT_EQ(next_group_item(15), 3);
  EXPECT_EQ(next_group_item(22), 1);
  EXPECT_EQ(previous_group_item(1), 21);
  EXPECT_EQ(previous_group_item(12), 1);
  EXPECT_EQ(previous_group_item(8), 17);
}

TEST(MasterMenu, ControlKeysRunTheirItems) {
  const std::pair<char, int> keys[] = {{'D', 6}, {'E', 4}, {'G', 15}, {'N', 16}, {'R', 8}, {'S', 12}, {'V', 14}};
  for (auto [letter, item] : keys) EXPECT_EQ(control_key_item(Key::ctrl(letter).first), item) << letter;
  // Items count from 1, which leaves 0 to say that the key has no item.
  EXPECT_EQ(control_key_item(Key::ctrl('A').first), 0);
}

TEST(MasterMenu, ClockShowsTwelveHourTimeWithABlinkingColon) {
  DateTime t{1991, 3, 15, 12, 5, 1, 0};
  EXPECT_EQ(clock_time_text(t), "12:05 PM");
  // The colon shows in odd seconds and gives way to a blank in even ones, so the text keeps its
  // width.
  t.second = 2;
  EXPECT_EQ(clock_time_text(t), "12 05 PM");
  DateTime midnight{1991, 3, 15, 0, 30, 1, 0};
  // The hour after midnight reads 0, while the hour after noon reads 12; a single digit gets a
  // leading blank.
  EXPECT_EQ(clock_time_text(midnight), " 0:30 AM");
  DateTime evening{1991, 3, 15, 21, 45, 3, 0};
  EXPECT_EQ(clock_time_text(evening), " 9:45 PM");
  EXPECT_EQ(clock_date_text(t), "03-15-1991");
}

TEST(MasterMenu, HelpLineScrollsAndWrapsAround) {
  std::u32string line = decode_utf8(help_line());
  EXPECT_EQ(line.size(), 92u);
  EXPECT_EQ(decode_utf8(help_window(1)).size(), 79u);
  // The argument is the position of the first character shown, counted from 1, so 2 drops the T of
  // "To".
  EXPECT_EQ(help_window(2).substr(0, 20), "o move lightbar, use");
  // Near the end the window continues with the start of the line.
  EXPECT_NE(help_window(80).find("option.  To move"), std::string::npos);
}

struct MenuRun {
  Outcome outcome;
  SharedBlock shared;
};

MenuRun run_menu(const std::string& keys, SharedBlock block = testing::loaded_company_block()) {
  testing::TempHome home;
  ProgramFixture f(block);
  f.type(keys);
  MenuRun r;
  r.outcome = f.run([](Program& program) { run_master_menu(program); });
  // The block is copied out because the fixture goes away on return, and the tests read the
  // request codes afterwards.
  r.shared = f.program.shared;
  return r;
}

TEST(MasterMenu, ItemsHandOverWithTheirRequestCodes) {
  struct Case {
    const char* keys;
    const char* file;
    int code;
  };
  // The bar starts on item 1, so {Up} wraps to 22, and three {Right} lead to item 17, from where
  // {Down} goes to 18. {Space} moves the bar like {Down}: in the last case from 12 over 13 to 14.
  // Items that share a program file are told apart by their code.
  const Case cases[] = {
      {"{Ctrl-D}", "C:\\PAY91\\WEDIT", 1},
      {"{Down}{Down}{Down}{Down}{Down}{Ret}", "C:\\PAY91\\WEDIT", 1},          // item 6
      {"{Ctrl-V}", "C:\\PAY91\\WEDIT", 4},
      {"{Ctrl-N}", "C:\\PAY91\\WEDIT", 2},
      {"{Right}{Right}{Right}{Right}{Down}{Ret}", "C:\\PAY91\\WEDIT", 3},      // item 9
      {"{Up}{Up}{Ret}", "C:\\PAY91\\SETUP", 1},                                // item 21
      {"{Up}{Ret}", "C:\\PAY91\\SETUP", 2},                                    // item 22
      {"{Right}{Right}{Right}{Down}{Ret}", "C:\\PAY91\\WLIST", 2},                 // item 18
      {"{Right}{Right}{Right}{Down}{Down}{Ret}", "C:\\PAY91\\WLIST", 3},           // item 19
      {"{Right}{Right}{Right}{Right}{Down}{Down}{Ret}", "C:\\PAY91\\WQTR91", 1},   // item 10
      {"{Right}{Right}{Right}{Right}{Down}{Down}{Down}{Ret}", "C:\\PAY91\\WQTR91", 2},
      {"{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Ret}", "C:\\PAY91\\WEDIT", 2},              // item 16
      {"{Right}{Space}{Space}{Ret}", "C:\\PAY91\\WEDIT", 4},                   // item 14
  };
  for (const auto& c : cases) {
    MenuRun r = run_menu(c.keys);
    EXPECT_EQ(r.outcome.kind, Outcome::Kind::handed_over) << c.keys;
    EXPECT_EQ(r.outcome.program_file, c.file) << c.keys;
    EXPECT_EQ(r.shared.function_code, c.code) << c.keys;
  }
}

TEST(MasterMenu, TerminatedEmployeesQuestionSetsTheFlag) {
  // Item 20 is three below item 17, the first item of the fourth group to the right.
  MenuRun yes = run_menu("{Right}{Right}{Right}{Down}{Down}{Down}{Ret}y");
  EXPECT_EQ(yes.outcome.program_file, "C:\\PAY91\\WLIST");
  EXPECT_EQ(yes.shared.function_code, 1);
  // error_program carries the answer here: y, accepted in lower case, sets it to 1, and the x
  // below leaves it 0.
  EXPECT_EQ(yes.shared.error_program, 1);
  MenuRun no = run_menu("{Right}{Right}{Right}{Down}{Down}{Down}{Ret}x");
  EXPECT_EQ(no.shared.error_program, 0);
}

// The notes of the programs before (where their prints went) stand on rows
// 22 and 23 until the menu is drawn again: the last two, with the number
// of earlier ones, a long one cut at its front.
TEST(MasterMenu, ShowsTheNotesOfTheProgramsBefore) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  const std::string pdf = "/home/ann/payroll-pdf/" + std::string(40, 'x') + "/1991-03-15_10-00-00_WRUN91.pdf";
  f.program.notes = {"PRINTED ON LPT1: FILE /tmp/LPT1.PRN", "PRINTED ON LPT2: DEVICE /dev/usb/lp0",
                     "PRINTED ON LPT1: PDF " + pdf};
  f.type("{Down}");
  ASSERT_TRUE(f.run_until_keys_run_out([](Program& program) { run_master_menu(program); }));
  EXPECT_EQ(f.row(22), std::string(17, ' ') + "(1 MORE) PRINTED ON LPT2: DEVICE /dev/usb/lp0");
  std::string long_note = "(1 MORE) PRINTED ON LPT1: PDF " + pdf;
  EXPECT_EQ(f.row(23), " ..." + long_note.substr(long_note.size() - 75));
  EXPECT_TRUE(f.program.notes.empty());
}

TEST(MasterMenu, AKeyWithoutMeaningBeepsAndLeavesTheBar) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  f.type("{Down}Q{F7}");
  EXPECT_TRUE(f.run_until_keys_run_out([](Program& program) { run_master_menu(program); }));
  EXPECT_EQ(f.terminal.beeps(), 1);
  EXPECT_EQ(f.screen.cell(8, 10).bg, 11);  // the bar stays on item 2
}

TEST(MasterMenu, ScreenShowsEveryItemTheBarAndTheClock) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  f.type("{Wait 0.25}");
  EXPECT_TRUE(f.run_until_keys_run_out([](Program& program) { run_master_menu(program); }));
  EXPECT_EQ(f.row(1), "                          ┌──────────────────────────┐              03-15-1991");
  // A quarter of a second after 10:00:00 the second is still even, hence the blank for the colon.
  // The same wait moves the help line on by one character, as row 24 shows below.
  EXPECT_EQ(f.row(2), "                          │       MASTER MENU        │                10 00 AM");
  EXPECT_TRUE(f.shows("California - Version 1.05 1991"));
  for (const auto& item : master_menu_items()) {
    // Decoding gives one element per screen column, so an item's column, counted from 1, becomes
    // an index by subtracting 1. The length is taken in bytes, which matches as long as the item
    // texts are plain ASCII.
    std::u32string row = decode_utf8(f.screen.row_text(item.row));
    EXPECT_EQ(encode_utf8(row.substr(static_cast<std::size_t>(item.col - 1), item.text.size())), item.text);
  }
  EXPECT_EQ(f.screen.cell(7, 10).bg, 11);  // the light bar on item 1
  EXPECT_EQ(f.screen.cell(8, 10).bg, 0);
  EXPECT_EQ(f.screen.cell(6, 6).fg, 14);   // a group heading
  EXPECT_EQ(f.row(24).substr(0, 10), "o move lig");
}

TEST(MasterMenu, ShutdownChangesToTheProgramFolderAndEnds) {
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block);
  ProgramFixture f(block);
  f.type("{Ctrl-S}");
  Outcome o = f.run([](Program& program) { run_master_menu(program); });
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  // canonical() fails on a missing path, so the program folder has to exist by now. It also
  // resolves links, which keeps a linked temporary folder from making two names of the same place
  // differ.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(home.path() / "C" / "PAY91"));
}

// Each screen sets its colours before it clears itself: opened at once
// after the bar moved (before the clock's tick sets the heading colours
// again), none comes up in the bar's colours.
TEST(MasterMenu, AScreenOpenedRightAfterTheBarMovedIsNotClearedInTheBarsColours) {
  const std::pair<const char*, const char*> cases[] = {
      {"{Ret}", "ADD A NEW EMPLOYEE"},
      {"{Down}{Ret}", "SELECT AN EMPLOYEE"},
      {"{Right}{Right}{Ret}", "SELECT AN EMPLOYEE"},
      {"{Ctrl-E}", "SELECT AN EMPLOYEE"},
      {"{Right}{Right}{Down}{Down}{Ret}", "MODIFY PAYROLL DATA"},
      {"{Right}{Right}{Down}{Down}{Down}{Down}{Ret}", "REMOVE A PAYROLL ENTRY"},
      {"{Ctrl-R}", "PROCESS PAYROLL DATA"},
      {"{Right}{Down}{Ret}", "BACKUP DATA FILES"},
      {"{Ctrl-G}", "COMPUTE NET TO GROSS"},
      {"{Right}{Right}{Right}{Ret}", "MISCELLANEOUS REPORTS MENU"},
      {"{Right}{Right}{Right}{Down}{Down}{Down}{Ret}", "INCLUDE TERMINATED EMPLOYEES"},
  };
  for (auto [keys, title] : cases) {
    testing::TempHome home;
    SharedBlock block = testing::loaded_company_block();
    testing::install(home, block);
    std::filesystem::current_path(host_path("C:\\PAY91"));  // the batch file is read from the program folder
    home.write_file(host_path("C:\\PAY91\\BACK.BAT"), "ECHO OFF\r\n");
    ProgramFixture f(block);
    f.type(keys);
    EXPECT_TRUE(f.run_until_keys_run_out([](Program& program) { run_master_menu(program); })) << keys;
    // Without this check a script that opened the wrong screen could still pass the count below.
    ASSERT_TRUE(f.shows(title)) << keys << "\n" << f.text();
    // Counts the cells whose background is not black. A screen cleared in the bar's colours would
    // light nearly all of them, far more than the limit of 40.
    int lit = 0;
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenColumns; ++c) lit += f.screen.cell(r, c).bg != 0;
    EXPECT_LT(lit, 40) << keys;  // at most the field being edited or the bar
  }
}

}  // namespace
}  // namespace pay91
