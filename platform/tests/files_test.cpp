// Drives, DOS names and the files of fixed records and lines.
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using testing::TempHome;

// Gives 0 when nothing is thrown, so a test can compare with the expected number directly. Other
// exceptions pass through and fail the test.
int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(Drives, DosNamesBecomeUpperCaseHostPathsInTheDriveFolders) {
  TempHome home;
  EXPECT_EQ(host_path("C:\\pay91\\000001.emp"), home.path() / "C" / "PAY91" / "000001.EMP");
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / "C"));  // drive C is made on first use
  EXPECT_EQ(host_path("back.bat"), std::filesystem::current_path() / "BACK.BAT");
  // Unlike C, drive A is not made on first use: the same kind of name works only after its folder
  // has been created.
  EXPECT_EQ(error_of([] { host_path("A:\\X"); }), err::kPathNotFound);
  std::filesystem::create_directories(home.path() / "A");
  EXPECT_EQ(host_path("a:\\x"), home.path() / "A" / "X");
  // The variable names the folder of drive D outright, outside the lettered folders of the home;
  // the closing backslash of the name adds nothing to the path.
  testing::ScopedEnv d("PAY91_DRIVE_D", (home.path() / "elsewhere").string());
  EXPECT_EQ(host_path("D:\\PAY91\\"), home.path() / "elsewhere" / "PAY91");
}

TEST(Drives, TheCurrentFolderReadsBackAsDriveAndPath) {
  TempHome home;
  std::filesystem::create_directories(home.path() / "C" / "PAY91");
  change_directory("C:\\PAY91");
  EXPECT_EQ(current_dos_directory(), "C:\\PAY91");
  change_directory("C:\\");
  EXPECT_EQ(current_dos_directory(), "C:\\");
  EXPECT_EQ(error_of([] { change_directory("C:\\NOWHERE"); }), err::kPathNotFound);
}

// Records count from 1 and lie end to end: with length 4, record 1 is bytes 0 to 3 and record 2 is
// bytes 4 to 7, so two writes give exactly eight bytes.
TEST(RandomFile, ReadsBlanksPastTheEndAndWritesWholeRecords) {
  TempHome home;
  auto path = home.path() / "TEST.DAT";
  RandomFile file(path, 4);
  EXPECT_EQ(file.read(1), "    ");  // a missing file reads as empty
  EXPECT_FALSE(file_exists(path));  // and is not made by reading
  file.write(1, "ABCDEFG");         // cut to the record length
  file.write(2, "X");               // padded with blanks
  EXPECT_EQ(TempHome::read_file(path), "ABCDX   ");
  EXPECT_EQ(file.record_count(), 2);
  EXPECT_EQ(file.read(3), "    ");
}

TEST(RandomFile, AWriteFarPastTheEndLeavesBlankRecordsBetween) {
  TempHome home;
  auto path = home.path() / "TEST.DAT";
  home.write_file(path, "ABCDEF");  // one record and a half
  RandomFile file(path, 4);
  EXPECT_EQ(file.read(2), "EF  ");
  file.write(4, "WXYZ");
  // Record 4 starts at byte 12 and the file had 6 bytes, so six blanks fill the gap, the missing
  // half of record 2 included.
  EXPECT_EQ(TempHome::read_file(path), "ABCDEF" + std::string(6, ' ') + "WXYZ");
}

TEST(RandomFile, BadRecordNumbersAndMissingFoldersAreErrors) {
  TempHome home;
  RandomFile file(home.path() / "TEST.DAT", 4);
  EXPECT_EQ(error_of([&] { file.read(0); }), err::kBadRecordNumber);
  EXPECT_EQ(error_of([&] { file.write(-1, "x"); }), err::kBadRecordNumber);
  // The missing folder is reported by the constructor, before any read or write, whereas a missing
  // file is accepted there.
  EXPECT_EQ(error_of([&] { RandomFile(home.path() / "NO" / "TEST.DAT", 4); }), err::kPathNotFound);
}

TEST(LineFiles, LinesAreReadWithEitherLineEndAndWrittenWithCrLf) {
  TempHome home;
  auto path = home.path() / "LINES.TXT";
  home.write_file(path, "ONE\r\nTWO\nTHREE");
  // The last line counts although no line end follows it.
  EXPECT_EQ(read_lines(path), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
  // An empty line is kept as a line of its own, and the last line is ended too.
  replace_lines(path, {"A", "", "B"});
  EXPECT_EQ(TempHome::read_file(path), "A\r\n\r\nB\r\n");
  EXPECT_EQ(error_of([&] { read_lines(home.path() / "NONE.TXT"); }), err::kFileNotFound);
}

TEST(LineFiles, AFailedReplacementLeavesTheOldFile) {
  TempHome home;
  auto path = home.path() / "DRIVE.FL";
  home.write_file(path, "old");
  // The folder cannot take the file written beside: the old file stays.
  std::filesystem::create_directory(home.path() / "DRIVE.FL.NEW" += std::to_string(::getpid()));
  // Which number comes is left open; what matters is that the failure is reported and the old
  // bytes survive.
  EXPECT_NE(error_of([&] { replace_file(path, "new"); }), 0);
  EXPECT_EQ(TempHome::read_file(path), "old");
}

TEST(Files, DeletingAndSizes) {
  TempHome home;
  auto path = home.path() / "X.DAT";
  // A missing file is an ordinary answer for this call, but an error for the two below.
  EXPECT_FALSE(delete_file_if_exists(path));
  EXPECT_EQ(error_of([&] { delete_file(path); }), err::kFileNotFound);
  EXPECT_EQ(error_of([&] { pay91::file_size(path); }), err::kFileNotFound);
  home.write_file(path, "12345");
  EXPECT_EQ(pay91::file_size(path), 5u);
  EXPECT_TRUE(delete_file_if_exists(path));
}

}  // namespace
}  // namespace pay91
