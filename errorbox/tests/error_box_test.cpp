// The error box: its lines for an error, the program and the advice.
#include <gtest/gtest.h>

#include "errorbox/error_box.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

ProgramFixture* shown_box(ProgramFixture& f) {
  f.type("x");
  f.run(show_error_box);
  return &f;
}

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
  EXPECT_EQ(f.row(13), "     SETUP");
  EXPECT_TRUE(f.shows("     Press any key to return to dos...."));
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
  EXPECT_EQ(f.row(5), "     Error # 61 - Disk full, occurred in");
  EXPECT_EQ(f.row(7), "     There is no more empty space left on your disk for data storage.");
}

TEST(ErrorBox, AdviceFollowsTheErrorNumber) {
  struct Case {
    int error;
    const char* data_path;
    const char* first_line;  // "" = no advice
  };
  const Case cases[] = {
      {76, "A:\\PAY91\\", "     Check to see that you have a \\pay91 directory on drive A:"},
      {76, "a:\\PAY91\\", "     Check to see that you have a \\pay91 directory on drive A:"},
      {76, "C:\\PAY91\\", ""},
      {75, "C:\\", "     Your buffers/files may need to be increased."},
      {52, "C:\\", "     Your buffers/files may need to be increased."},
      {67, "C:\\", "     Your buffers/files may need to be increased."},
      {7, "C:\\", "     This program needs 384K memory to operate."},
      {14, "C:\\", "     This program needs 384K memory to operate."},
      {70, "C:\\", "     Your data disk is write protected."},
      {71, "C:\\", "     Check to make sure the drive door is closed."},
      {72, "C:\\", "     Check your floppy/hard disk media."},
      {68, "C:\\", "     Your printer is not responding."},
      {11, "C:\\", ""},
  };
  for (const auto& c : cases) {
    auto advice = error_advice(c.error, c.data_path);
    if (*c.first_line == '\0') {
      EXPECT_TRUE(advice.empty()) << c.error;
      continue;
    }
    bool found = false;
    for (const auto& line : advice) found = found || line == c.first_line;
    EXPECT_TRUE(found) << c.error << " " << c.data_path;
  }
  EXPECT_EQ(error_advice(75, "C:\\").size(), 12u);
}

TEST(ErrorBox, NamesAndTexts) {
  EXPECT_EQ(error_program_name(9), "wtime.exe");
  EXPECT_EQ(error_program_name(10), "check.exe");
  EXPECT_EQ(error_program_name(11), "");
  EXPECT_EQ(error_text(53), "File not found");
  EXPECT_EQ(error_text(76), "Path not found");
  EXPECT_EQ(error_text(77), "");
}

}  // namespace
}  // namespace pay91
