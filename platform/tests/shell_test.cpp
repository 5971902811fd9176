/*
 * Runs batch files and single command lines against a temporary home whose folders serve as the
 * DOS drives, then compares the printed text and the host files left behind. The fixture fills
 * C:\PAY91 and makes it the current folder before each test, so short names and the prompt depend
 * on that step. Whole batches go through run_batch_file and single lines through run_command_line,
 * with the output caught in a string stream. The current folder belongs to the whole process, so a
 * test that changes it affects the lines it runs afterwards.
 */
#include "platform/shell.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace pay91 {
namespace {

using testing::TempHome;

// An installation on drive C (program and data folder C:\PAY91), the
// current folder in it, with the company's files and a few others.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    for (const char* name : {"000001.EMP", "000001.YTD", "000001.GL", "000002.EMP", "0000001.EMP", "DRIVE.FL"})
      home.write_file(pay91 / name, std::string("bytes of ") + name);
    // One file a folder deeper makes the effect of the /S switch visible, and gives COPY OLD
    // something to find.
    home.write_file(pay91 / "OLD" / "000001.CHK", "older checks");
    fs::current_path(pay91);
  }

  std::string run_batch(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    home.write_file(pay91 / "BACK.BAT", text);
    std::ostringstream out;
    run_batch_file(pay91 / "BACK.BAT", out);
    return out.str();
  }

  // No batch file is involved here, so the expected texts contain no prompt and no echoed command.
  std::string run(std::string_view line) {
    std::ostringstream out;
    run_command_line(line, out);
    return out.str();
  }

  // Gives paths relative to `folder`, with host slashes and without the folders themselves. The
  // folder must exist, or the iterator throws.
  std::vector<std::string> files_below(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).string());
    // Directory order is unspecified, so the list is sorted to compare equal on every host.
    std::sort(out.begin(), out.end());
    return out;
  }

  TempHome home;
  // Must stay below `home`: members are initialised in declaration order and this one calls
  // home.drive.
  fs::path pay91 = home.drive('C') / "PAY91";
  // Keeps a PAY91_DRIVE_A from the surrounding environment from deciding where drive A is.
  testing::ScopedEnv no_drive_a{"PAY91_DRIVE_A", std::nullopt};
};

const std::vector<std::string> kGeneratedBackup = {
    "Echo Off",
    "CLS",
    "Backup C:\\PAY91\\?????1.* A:/S",
    "",
    "REM The above lines can be changed for different drives/software",
    "REM by modifying the file 'back.bat'.",
};

TEST_F(ShellTest, GeneratedBackupCopiesCompanyFilesToDriveA) {
  fs::create_directories(home.drive('A'));
  std::string out = run_batch(kGeneratedBackup);

  EXPECT_EQ(files_below(home.drive('A')),
            (std::vector<std::string>{"000001.EMP", "000001.GL", "000001.YTD", "OLD/000001.CHK"}));
  EXPECT_EQ(TempHome::read_file(home.drive('A') / "000001.YTD"), "bytes of 000001.YTD");
  // Echo is still on when the first line is read, so that line appears with its prompt; the later
  // commands show only their own output. The blank line and the REM lines print nothing.
  EXPECT_EQ(out,
            "\nC:\\PAY91>Echo Off\n"
            "\033[H\033[2J"
            "*** Backing up files to drive A: ***\n"
            "C:\\PAY91\\000001.EMP\n"
            "C:\\PAY91\\000001.GL\n"
            "C:\\PAY91\\000001.YTD\n"
            "C:\\PAY91\\OLD\\000001.CHK\n");
}

TEST_F(ShellTest, BackupWithoutSubfoldersSwitchStaysInFolder) {
  fs::path target = home.path() / "diskette";
  fs::create_directories(target);
  // Points drive A at a folder with another name, overriding the fixture's setting until the test
  // ends.
  testing::ScopedEnv drive_a("PAY91_DRIVE_A", target.string());
  run("backup c:\\pay91\\000001.* a:");
  // OLD/000001.CHK fits the pattern too but is left behind, because the command has no /S.
  EXPECT_EQ(files_below(target), (std::vector<std::string>{"000001.EMP", "000001.GL", "000001.YTD"}));
}

// Neither drive A, Q nor B has a folder here. Each failing command prints one line, and the final
// ECHO proves that the batch was not stopped.
TEST_F(ShellTest, MissingDrivesAreReportedAndBatchGoesOn) {
  std::string out = run_batch({"@ECHO OFF", "Backup C:\\PAY91\\?????1.* A:/S", "Backup Q:\\PAY91\\*.* C:",
                               "Diskcopy B: C:", "ECHO still running"});
  EXPECT_EQ(out,
            "Disk not ready - drive A:\n"
            "Path not found - Q:\\PAY91\\\n"
            "Disk not ready - drive B:\n"
            "still running\n");
}

TEST_F(ShellTest, DiskcopyCopiesWholeDrive) {
  fs::path b = home.path() / "B";
  fs::create_directories(b);
  home.write_file(home.drive('A') / "PAY91" / "000001.EMP", "diskette data");
  home.write_file(home.drive('A') / "NOTES.TXT", "notes");
  // This has to come before the real copy, since the next check relies on B still being empty.
  EXPECT_EQ(run("Diskcopy A: A:"), "Source and target are both drive A: - nothing to copy\n");
  EXPECT_TRUE(files_below(b).empty());
  EXPECT_EQ(run("DISKCOPY A: B:"), "Copying drive A: to drive B:\nCopy complete\n");
  EXPECT_EQ(files_below(b), (std::vector<std::string>{"NOTES.TXT", "PAY91/000001.EMP"}));
}

// Follows the echo state through one batch: after "echo off" the REM and the label leave no trace,
// after "ECHO ON" a REM is shown with its prompt, and a leading @ hides only that one line. The
// double space in the text is kept.
TEST_F(ShellTest, EchoRemAndCls) {
  std::string out = run_batch({"echo off", "echo Hello  world", "echo.", "rem nothing here", ":label", "ECHO",
                               "cls", "ECHO ON", "REM shown", "@echo not shown as a command", "ECHO"});
  EXPECT_EQ(out,
            "\nC:\\PAY91>echo off\n"
            "Hello  world\n"
            "\n"
            "ECHO is off\n"
            "\033[H\033[2J"
            "\nC:\\PAY91>REM shown\n"
            "not shown as a command\n"
            "\nC:\\PAY91>ECHO\n"
            "ECHO is on\n");
}

TEST_F(ShellTest, BatchEndsAtDosEndOfFileMark) {
  // The mark stands in the middle of the second line: the text before it still runs, and the line
  // after it does not.
  EXPECT_EQ(run_batch({"@echo off", "echo last\x1a", "echo never"}), "last\n");
}

TEST_F(ShellTest, UserLinesRunThroughHostShell) {
  std::string out = run_batch({"Echo Off", "printf 'hello from sh' > MADE.TXT", "ECHO after"});
  EXPECT_EQ(TempHome::read_file(pay91 / "MADE.TXT"), "hello from sh");
  // Only the presence of the last line is checked, which shows that the batch goes on after the
  // host shell returns.
  EXPECT_NE(out.find("after\n"), std::string::npos);
}

TEST_F(ShellTest, CopyFilesAndWildcardSets) {
  fs::create_directories(home.drive('A'));
  struct Case {
    std::string line, output;
    std::vector<std::string> made;  // host files below C:\PAY91 or A:
  };
  // The rows run in order in one home, so files made by earlier rows stay. A single named file
  // prints just the count, while a wildcard or a folder also lists its sources. Several sources
  // joined into one named target count as 1 file.
  const std::vector<Case> cases = {
      {"COPY 000001.YTD 000001.BAK > NUL", "", {"C/PAY91/000001.BAK"}},
      {"copy c:\\pay91\\000001.emp c:\\pay91\\000001.wrk", "        1 File(s) copied\n", {"C/PAY91/000001.WRK"}},
      {"COPY C:\\PAY91\\?????1.E* A:\\",
       "C:\\PAY91\\000001.EMP\n        1 File(s) copied\n",
       {"A/000001.EMP"}},
      {"COPY *.YTD A:*.OLD", "000001.YTD\n        1 File(s) copied\n", {"A/000001.OLD"}},
      {"COPY 0*.EMP A:\\ALL.EMP", "0000001.EMP\n000001.EMP\n000002.EMP\n        1 File(s) copied\n",
       {"A/ALL.EMP"}},
      {"COPY OLD A:", "OLD\\000001.CHK\n        1 File(s) copied\n", {"A/000001.CHK"}},
      {"COPY NOSUCH.TXT A:", "File not found - NOSUCH.TXT\n        0 File(s) copied\n", {}},
      {"COPY DRIVE.FL C:\\PAY91", "File cannot be copied onto itself\n        0 File(s) copied\n", {}},
      {"COPY DRIVE.FL Q:\\", "Path not found - Q:\\\n", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.line), c.output) << c.line;
    for (const auto& made : c.made) EXPECT_TRUE(fs::exists(home.path() / made)) << c.line << ": " << made;
  }
  EXPECT_EQ(TempHome::read_file(home.drive('A') / "000001.OLD"), "bytes of 000001.YTD");
  // The parts are joined in name order: 0000001 comes before 000001 because its sixth character is
  // 0, not 1.
  EXPECT_EQ(TempHome::read_file(home.drive('A') / "ALL.EMP"),
            "bytes of 0000001.EMPbytes of 000001.EMPbytes of 000002.EMP");
}

TEST_F(ShellTest, CdShowsAndChangesCurrentDirectory) {
  EXPECT_EQ(run("CD > CURRENT"), "");
  // Text redirected to a file ends in CR LF, whereas the output stream gets a bare line feed.
  EXPECT_EQ(TempHome::read_file(pay91 / "CURRENT"), "C:\\PAY91\r\n");
  // The change lasts beyond this command: the next line asks for the current folder and gets the
  // root.
  EXPECT_EQ(run("CD \\"), "");
  EXPECT_EQ(run("cd"), "C:\\\n");
  EXPECT_EQ(run("CD \\NOWHERE"), "Invalid directory - \\NOWHERE\n");
}

}  // namespace
}  // namespace pay91
