// The error box: its lines for an error, the program and the advice.
#include <gtest/gtest.h>

#include "errorbox/error_box.h"

#include <cerrno>
#include <filesystem>

#include "platform/drives.h"
#include "platform/error.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

// Queues the key before the run, because show_error_box ends with wait_key and needs one to
// finish. The pointer returned is the caller's own fixture, which the caller still owns.
ProgramFixture* shown_box(ProgramFixture& f) {
  f.type("x");
  f.run(show_error_box);
  return &f;
}

// The default path is on drive C, so error 76 would get no advice from it; a test that needs
// another drive or an empty path passes its own.
SharedBlock error_block(int program, int error, std::string data_path = "C:\\PAY91\\") {
  SharedBlock b;
  b.error_program = program;
  b.error_number = error;
  b.data_path = std::move(data_path);
  b.display_type = "COL";
  return b;
}

TEST(ErrorBox, MissingConfigurationShowsTheInstallationAdvice) {
  ProgramFixture f(error_block(1, 62, ""), ProgramNumber::none, 40);
  shown_box(f);
  EXPECT_EQ(f.row(2), "                       │      Error Encountered       │");
  EXPECT_EQ(f.row(5), "     Error # 62 - Input past end, occurred in 1991main.exe");
  EXPECT_EQ(f.row(7), "     The program may not have been installed properly.");
  // The advice starts at row 7 and SETUP is its seventh line, so this also checks that the blank
  // lines between are printed.
  EXPECT_EQ(f.row(13), "     SETUP");
  EXPECT_TRUE(f.shows("     Press any key to return to dos...."));
  // "     Error #" fills columns 1 to 12, so column 13 is the first one printed after the change
  // to the heading colours.
  EXPECT_EQ(f.screen.cell(5, 13).fg, 14);  // the number and text in the heading colours
  EXPECT_EQ(f.screen.cell(5, 1).fg, 11);
}

TEST(ErrorBox, AnErrorWithoutTextIsShownAsError0) {
  ProgramFixture f(error_block(5, 20), ProgramNumber::none, 40);
  shown_box(f);
  EXPECT_EQ(f.row(5), "     Error # 0 - Unrecognized error, occurred in wrun91.exe");
}

TEST(ErrorBox, AnUnknownProgramHasNoName) {
  ProgramFixture f(error_block(0, 61), ProgramNumber::none, 40);
  shown_box(f);
  // The box prints ", occurred in " with a blank at its end, followed by an empty name; row()
  // gives the line without trailing blanks.
  EXPECT_EQ(f.row(5), "     Error # 61 - Disk full, occurred in");
  EXPECT_EQ(f.row(7), "     There is no more empty space left on your disk for data storage.");
}

TEST(ErrorBox, APayrollRunBeyondItsTablesSaysWhatTheyHold) {
  ProgramFixture f(error_block(5, 9), ProgramNumber::none, 40);
  shown_box(f);
  EXPECT_EQ(f.row(5), "     Error # 9 - Subscript out of range, occurred in wrun91.exe");
  EXPECT_EQ(f.row(7), "     The payroll run holds no more than 500 employees, 500 entries in");
  EXPECT_EQ(f.row(8), "     each of the payroll and pre-paid files, and 100 departments.");
}

// Calls error_advice directly, without a screen. first_line may be any line of the advice: for 71
// it is the third, which tells kDrive from kMedia, as both begin with the same text.
TEST(ErrorBox, AdviceFollowsTheErrorNumber) {
  struct Case {
    int error;
    ProgramNumber program;
    const char* data_path;
    const char* first_line;  // "" = no advice
  };
  const Case cases[] = {
      {76, ProgramNumber::main, "A:\\PAY91\\", "     Check to see that you have a \\pay91 directory on drive A:"},
      {76, ProgramNumber::main, "a:\\PAY91\\", "     Check to see that you have a \\pay91 directory on drive A:"},
      {76, ProgramNumber::main, "C:\\PAY91\\", ""},
      {75, ProgramNumber::main, "C:\\", "     Your buffers/files may need to be increased."},
      {52, ProgramNumber::main, "C:\\", "     Your buffers/files may need to be increased."},
      {67, ProgramNumber::main, "C:\\", "     Your buffers/files may need to be increased."},
      {7, ProgramNumber::main, "C:\\", "     This program needs 384K memory to operate."},
      {14, ProgramNumber::main, "C:\\", "     This program needs 384K memory to operate."},
      {70, ProgramNumber::main, "C:\\", "     Your data disk is write protected."},
      {71, ProgramNumber::main, "C:\\", "     Check to make sure the drive door is closed."},
      {72, ProgramNumber::main, "C:\\", "     Check your floppy/hard disk media."},
      {57, ProgramNumber::main, "C:\\", "     Check your floppy/hard disk media."},
      {68, ProgramNumber::main, "C:\\", "     Your printer is not responding."},
      {11, ProgramNumber::main, "C:\\", ""},
      {9, ProgramNumber::payroll_run, "C:\\", "     The payroll run holds no more than 500 employees, 500 entries in"},
      {9, ProgramNumber::main, "C:\\", ""},
  };
  for (const auto& c : cases) {
    auto advice = error_advice(c.error, c.program, c.data_path);
    // An empty first_line is an expectation of its own: the advice must have no lines at all, so
    // there is nothing to search for.
    if (*c.first_line == '\0') {
      EXPECT_TRUE(advice.empty()) << c.error;
      continue;
    }
    bool found = false;
    for (const auto& line : advice) found = found || line == c.first_line;
    EXPECT_TRUE(found) << c.error << " " << c.data_path;
  }
  // Counts the blank line too, so a line lost from kBuffers is noticed even when the one searched
  // for above is still there.
  EXPECT_EQ(error_advice(75, ProgramNumber::main, "C:\\").size(), 12u);
}

TEST(ErrorBox, NamesAndTexts) {
  EXPECT_EQ(error_program_name(9), "wtime.exe");
  EXPECT_EQ(error_program_name(10), "check.exe");
  EXPECT_EQ(error_program_name(11), "");
  EXPECT_EQ(error_text(53), "File not found");
  EXPECT_EQ(error_text(76), "Path not found");
  EXPECT_EQ(error_text(77), "");
}

// Whatever the host reports, the error box has a text for it: no I/O error
// is "Unrecognized error".
TEST(ErrorBox, EveryHostErrorHasATextOfItsOwn) {
  for (int e = 1; e <= 133; ++e) {
    int number = error_from_errno(e);
    // Error 0 has a text, so the check for an empty text below would let it through; it needs this
    // check of its own.
    EXPECT_NE(number, 0) << "errno " << e;
    EXPECT_NE(error_text(number), "") << "errno " << e << " is error " << number;
  }
  EXPECT_EQ(error_text(error_from_errno(EIO)), "Device I/O error");
}

// A file cut short, as the check of the books finds it at the start: the
// error box names the file under the error's line, through the
// hand-over, and says what to do.
TEST(ErrorBox, ACutShortFileIsNamedWithWhatToDo) {
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block);
  const std::filesystem::path employees = host_path(block.data_path) / "000001.EMP";
  home.write_file(employees, std::string(281 + 100, ' '));
  ProgramFixture program(block);
  Outcome o = program.run([](Program& p) { p.books(); });
  // An ASSERT, because without this hand-over there is no error to show and the checks below would
  // mean nothing.
  ASSERT_EQ(o.program_file, "C:\\PAY91\\WUTIL");

  // Takes the block and the file name through their encoded form and back, so a name lost on the
  // way shows up as a wrong row 6.
  HandedOver handed = decode_hand_over(encode_hand_over({program.program.shared, program.program.error_file}));
  ProgramFixture box(handed.block, ProgramNumber::none, 40);
  box.program.error_file = handed.error_file;
  shown_box(box);
  EXPECT_EQ(box.row(5), "     Error # 63 - Bad record number, occurred in 1991main.exe");
  EXPECT_EQ(box.row(6), "     File: " + employees.string());
  EXPECT_EQ(box.row(7), "     Run ./pay91 CHECK to see what disagrees, or restore the last backup");
  EXPECT_EQ(box.row(8), "     (the README says how, under \"When something goes wrong\").");
  // Error 63 has no advice of its own, so rows 9 and 10 are the blank lines that would stand
  // around it.
  EXPECT_EQ(box.row(9), "");
  EXPECT_EQ(box.row(11), "     If you need further help, please call your technical support");
}

// The file line counts characters, not bytes: a path of accented letters
// that fits is shown whole; a longer one keeps its last characters whole.
TEST(ErrorBox, AFilePathIsCutBetweenItsCharacters) {
  std::string letters;
  for (int i = 0; i < 80; ++i) letters += "é";
  // é is two bytes in UTF-8, so the cut must fall on an even count. The 66 characters fit the 69
  // columns beside the label, though 126 would not if bytes were counted.
  const std::string fits = "/data/" + letters.substr(0, 2 * 60);  // 66 characters, 126 bytes
  const std::string longer = "/data/" + letters + "/000001.EMP";   // 97 characters
  // The longer path loses 97 - 66 = 31 characters: "/data/" and 25 letters. The 55 letters left
  // and the 11 characters of "/000001.EMP" make 66, and "..." fills the 69 columns.
  const std::pair<std::string, std::string> cases[] = {
      {fits, "     File: " + fits},
      {longer, "     File: ..." + letters.substr(0, 2 * 55) + "/000001.EMP"},
  };
  for (const auto& [file, shown] : cases) {
    ProgramFixture f(error_block(1, 63), ProgramNumber::none, 40);
    f.program.error_file = file;
    shown_box(f);
    EXPECT_EQ(f.row(6), shown);
  }
}

// An error of no file keeps the box's lines where they were.
TEST(ErrorBox, AnErrorOfNoFileHasNoFileLine) {
  // 61 is not one of the damage errors either, so only a wrongly printed file line could move the
  // advice from row 7.
  ProgramFixture f(error_block(1, 61), ProgramNumber::none, 40);
  shown_box(f);
  EXPECT_EQ(f.row(6), "");
  EXPECT_EQ(f.row(7), "     There is no more empty space left on your disk for data storage.");
}

}  // namespace
}  // namespace pay91
