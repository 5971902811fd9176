// "Backup files": the batch file shown, confirmed and run with the
// terminal handed to it.
#include <gtest/gtest.h>

#include <sstream>

#include "main/backup.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Each test gets its own temporary drives, an installed company and a program fixture. Input and
// output of the batch run go through string streams, so a test can tell what the batch printed
// from what the program drew on its screen.
class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    block = loaded_company_block();
    install(home, block);
    // The working folder belongs to the whole process, so it is set again for each test's own
    // home.
    fs::current_path(host_path("C:\\PAY91"));
    f = std::make_unique<ProgramFixture>(block);
  }
  void write_batch(const std::string& text) { home.write_file(host_path("C:\\PAY91\\BACK.BAT"), text); }
  // Keys go to the program's screen, while the batch reads from `in`. An empty string leaves the
  // script without a key.
  Outcome backup(const std::string& keys) {
    f->type(keys);
    return f->run([&](Program& program) { backup_files(program, out, in); });
  }
  TempHome home;
  SharedBlock block;
  // A pointer, because the fixture is built after the company is installed and one test replaces
  // it between cases.
  std::unique_ptr<ProgramFixture> f;
  std::ostringstream out;
  // One line only, for the prompt to press Return after the batch.
  std::istringstream in{"\n"};
};

TEST_F(Backup, ShowsTheUsersOwnCommandsAndRunsThemAsWritten) {
  home.write_file(host_path("C:\\PAY91\\000001.EMP"), "employees");
  write_batch("echo Saving the employees\r\ncopy C:\\PAY91\\000001.EMP C:\\PAY91\\SAVED.EMP\r\n");
  Outcome o = backup("x");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << f->text();
  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\SAVED.EMP")), "employees");
  EXPECT_NE(out.str().find("Saving the employees"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Press Return to go back to the master menu..."), std::string::npos);
  // The terminal is handed over once for the whole batch, not once for each of its two commands.
  EXPECT_EQ(f->terminal.suspends(), 1);
}

TEST_F(Backup, ScreenListsTheBatchFileBehindFiveBlanks) {
  write_batch("REM one\r\nREM two\r\n");
  // Stopped at the question, before any key.
  ProgramFixture& g = *f;
  // The script is empty, so the first key read throws and the screen stays as it was at the
  // question.
  EXPECT_THROW(backup(""), ScriptExhausted);
  EXPECT_EQ(g.row(2), std::string(27, ' ') + "│    BACKUP DATA FILES    │");
  EXPECT_EQ(g.row(5), "     About to run backup batch procudure.  Prepare your disk/tape drives.");
  EXPECT_EQ(g.row(6), "");
  EXPECT_EQ(g.row(7), "     The file 'back.bat' contains the following commands:");
  EXPECT_EQ(g.row(8), "");
  EXPECT_EQ(g.row(9), "     REM one");
  EXPECT_EQ(g.row(10), "     REM two");
  EXPECT_EQ(g.row(11), "");
  EXPECT_EQ(g.row(12), "     Press any key when ready to proceed or F4 to abort...█");
  // Five blanks and 53 characters of text put the block in column 59.
  EXPECT_TRUE(g.screen.cell(12, 59).blink);
  EXPECT_EQ(g.screen.cell(12, 59).bg, 11);  // the block in the normal foreground colour
  EXPECT_EQ(g.screen.cell(9, 6).fg, 14);  // the commands in the heading colours
}

TEST_F(Backup, F4OrCtrlCReturnsWithoutRunningTheBatch) {
  write_batch("copy C:\\PAY91\\DRIVE.FL C:\\PAY91\\COPY.FL\r\n");
  for (const char* key : {"{F4}", "{Ctrl-C}"}) {
    // A fresh fixture starts the suspend count at zero and drops the used script. `out` is shared
    // by both cases, so it must stay empty through both.
    f = std::make_unique<ProgramFixture>(block);
    Outcome o = backup(key);
    EXPECT_EQ(o.kind, Outcome::Kind::ended);
    EXPECT_FALSE(file_exists(host_path("C:\\PAY91\\COPY.FL"))) << key;
    EXPECT_EQ(f->terminal.suspends(), 0) << key;
    EXPECT_EQ(out.str(), "") << key;
  }
}

// No file content is not treated as a missing file: the question is still asked and the terminal
// still handed over.
TEST_F(Backup, AnEmptyBatchFileShowsNoCommandsAndStillRuns) {
  write_batch("");
  Outcome o = backup("{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(f->terminal.suspends(), 1);
}

// The session's lock and the drafts of an unfinished change are left out:
// a restore never brings back a lock.
TEST_F(Backup, TheGeneratedBatchFileBacksTheCompanyUpOntoDriveA) {
  fs::create_directories(home.drive('A'));
  // Each file holds its own name, so a copy shows by its content which file it came from.
  for (const char* name : {"000001.EMP", "000001.SET", "000001.YTD", "000001.LCK", "000001.CH$", "000001.PE$"})
    home.write_file(host_path(std::string("C:\\PAY91\\") + name), name);
  // The batch file the company setup writes for data on drive C.
  write_batch("Echo Off\r\nCLS\r\nBackup C:\\PAY91\\?????1.* A:/S\r\n\r\n"
              "REM The above lines can be changed for different drives/software\r\n"
              "REM by modifying the file 'back.bat'.\r\n");
  Outcome o = backup("x");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << out.str();
  for (const char* name : {"000001.EMP", "000001.SET", "000001.YTD"})
    EXPECT_EQ(TempHome::read_file(home.drive('A') / name), name) << out.str();
  // The pattern wants "1" as the sixth character of the name: "000001" fits, while "DRIVE" has
  // only five.
  EXPECT_FALSE(file_exists(home.drive('A') / "DRIVE.FL"));
  for (const char* name : {"000001.LCK", "000001.CH$", "000001.PE$"})
    EXPECT_FALSE(file_exists(home.drive('A') / name)) << name;
}

TEST_F(Backup, ACopyOfTheUsersOwnLeavesOutTheLockAndTheDraftsToo) {
  fs::create_directories(home.drive('D'));
  for (const char* name : {"000001.EMP", "000001.LCK", "000001.CH$"})
    home.write_file(host_path(std::string("C:\\PAY91\\") + name), name);
  // Two ways of copying are covered: a wildcard copy puts the files at the top of D, and the disk
  // copy keeps the PAY91 folder on A.
  write_batch("COPY C:\\PAY91\\000001.* D:\\\r\nDISKCOPY C: A:\r\n");
  fs::create_directories(home.drive('A'));
  ASSERT_EQ(backup("x").kind, Outcome::Kind::ended) << out.str();
  EXPECT_EQ(TempHome::read_file(home.drive('D') / "000001.EMP"), "000001.EMP") << out.str();
  EXPECT_EQ(TempHome::read_file(home.drive('A') / "PAY91" / "000001.EMP"), "000001.EMP") << out.str();
  for (const char* name : {"000001.LCK", "000001.CH$"}) {
    EXPECT_FALSE(file_exists(home.drive('D') / name)) << name;
    EXPECT_FALSE(file_exists(home.drive('A') / "PAY91" / name)) << name;
  }
}

TEST_F(Backup, AMissingBatchFileReachesTheErrorBoxWithError52) {
  // With no key in the script, reaching the question would throw; the hand-over therefore comes
  // before any key is read.
  Outcome o = backup("");
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_program, 1);
  EXPECT_EQ(f->program.shared.error_number, 52);
}

}  // namespace
}  // namespace pay91
