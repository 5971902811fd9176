// The configuration screen: installation from the installation disk and
// the update of the system configuration.
#include <gtest/gtest.h>

#include <unistd.h>

#include "common/drive_file.h"
#include "common/password.h"
#include "platform/files.h"
#include "setup/configuration_screen.h"
#include "setup/tests/setup_fixture.h"

namespace pay91 {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The last line gets a line end too, as in DRIVE.FL.
std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Empties the baud field from its first position, "9600" being its default.
const std::string kClearBaud = "{Del}{Del}{Del}{Del}";

// A fresh machine with an installation disk: a folder holding two
// programs, made the current folder.
class Installation : public ::testing::Test {
 protected:
  // The current folder is what the installation copies from. The main program gets the mode 750 so
  // that a later test can see whether permissions are copied along with the bytes.
  void SetUp() override {
    disk = home.path() / "disk";
    home.write_file(disk / "1991MAIN", "main program");
    home.write_file(disk / "SETUP", "setup program");
    fs::permissions(disk / "1991MAIN", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::current_path(disk);
  }
  // Hides the exception for keys that ran out, but records a failure with the screen text, which
  // usually holds the message that stopped the installation. ADD_FAILURE is used because the
  // ASSERT macros cannot leave a function that returns a value.
  Outcome install(const std::string& keys) {
    f = setup_program(SharedBlock{});
    f->type(keys);
    try {
      return f->run(run_setup);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "waiting for keys:\n" << f->text();
      return {};
    }
  }
  TempHome home;
  fs::path disk;
  std::unique_ptr<ProgramFixture> f;
};

// The eight lines are the program path, the data path, the display, the report printer, the check
// printer, the version, the password, empty here, and the closing asterisks.
TEST_F(Installation, DefaultsInstallOnDriveCWithoutAPassword) {
  Outcome o = install("{F7}");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << f->text();
  fs::path folder = home.drive('C') / "PAY91";
  EXPECT_EQ(TempHome::read_file(folder / "DRIVE.FL"),
            crlf_lines({"C:\\PAY91\\", "C:\\PAY91\\", "COL", "LPT1:", "LPT1:", "SINGLE-COMPANY VERSION 1.05", "",
                        "******"}));
  EXPECT_EQ(TempHome::read_file(folder / "1991MAIN"), "main program");
  EXPECT_EQ(TempHome::read_file(folder / "SETUP"), "setup program");
  EXPECT_EQ(fs::status(folder / "1991MAIN").permissions(), fs::status(disk / "1991MAIN").permissions());
}

TEST_F(Installation, ScreenShowsItsTitleLinesAndDefaults) {
  f = setup_program(SharedBlock{});
  run_until_keys_run_out(*f);
  EXPECT_TRUE(f->shows("│ PAYROLL SETUP / INSTALLATION │"));
  EXPECT_EQ(f->row(6), "     PROGRAM DRIVE [C:]                      DATA DRIVE [C:]");
  EXPECT_EQ(f->row(9), "    REPORT PRINTER: 1        (1-LPT1:  2-LPT2:  3-LPT3:  4-COM1:  5-COM2:)");
  EXPECT_EQ(f->row(10), "         BAUD RATE: 9600");
  EXPECT_EQ(f->row(17), "            PARITY: N        These options are do not apply if you have");
  EXPECT_EQ(row_words(*f, 22), "DO YOU HAVE A COLOR DISPLAY (Y/N)?  Y");
  EXPECT_EQ(row_words(*f, 24), "F7: SAVE SETUP   F4: ABANDON SETUP");
}

// Choice 5 fills its one-character field and passes the cursor on to the baud rate, and E, 7 and 2
// move on in the same way. The four Downs after the check printer skip its serial options and
// reach the colour question.
TEST_F(Installation, SerialPrintersAndMonochromeAreWrittenAsTyped) {
  // Report printer COM2 at 300 baud (left with the arrow key, so it is
  // right-justified), even parity, 7 data bits, 2 stop bits; check
  // printer LPT3; no colour.
  Outcome o = install("{Down}{Down}5" + kClearBaud + "300{Down}E72" "3{Down}{Down}{Down}{Down}N{F7}");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << f->text();
  auto lines = read_lines(home.drive('C') / "PAY91" / "DRIVE.FL");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "MON");
  // The baud rate keeps its four columns, hence the blank before 300. A serial printer's line
  // contains commas and stands in quotes; the LPT3 line stands bare.
  EXPECT_EQ(lines[3], "\"COM2: 300,E,7,2,\"");
  EXPECT_EQ(lines[4], "LPT3:");
}

TEST_F(Installation, DisketteDriveAHoldsTheProgramsInItsRoot) {
  // The drive must exist before the run, or F7 would refuse the letter, as it does Q. The first A
  // fills the program drive and the second goes to the data drive.
  fs::create_directories(home.drive('A'));
  Outcome o = install("AA{F7}");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << f->text();
  auto lines = read_lines(home.drive('A') / "DRIVE.FL");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "A:\\");
  EXPECT_EQ(lines[1], "A:\\PAY91\\");
  EXPECT_TRUE(fs::is_directory(home.drive('A') / "PAY91"));
  EXPECT_TRUE(file_exists(home.drive('A') / "1991MAIN"));
}

// Source and target are the same folder here, so copying would write files onto themselves. The
// installed SETUP keeps its bytes, 1991MAIN is not fetched from the disk folder, and DRIVE.FL is
// still written.
TEST_F(Installation, RunFromTheProgramFolderItselfCopiesNothing) {
  fs::path folder = home.drive('C') / "PAY91";
  home.write_file(folder / "SETUP", "installed setup");
  fs::current_path(folder);
  Outcome o = install("{F7}");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << f->text();
  EXPECT_EQ(TempHome::read_file(folder / "SETUP"), "installed setup");
  EXPECT_FALSE(file_exists(folder / "1991MAIN"));
  EXPECT_TRUE(file_exists(folder / "DRIVE.FL"));
}

TEST_F(Installation, AbandonEndsWithoutInstallingAnything) {
  Outcome o = install("{F4}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_FALSE(fs::exists(home.drive('C') / "PAY91"));
}

// Down counts from the program drive: 2 presses reach the report printer, 3 to 6 its serial
// options, 7 the check printer and 8 to 11 its options. The options are tested even for a parallel
// printer, as the baud rate 1234 is refused with the default LPT1.
TEST_F(Installation, EachTestOnF7ShowsItsMessageWithTheCursorOnItsField) {
  struct Case {
    std::string keys;
    const char* message;
    int row, col;
  };
  auto down = [](int n) {
    std::string k;
    for (int i = 0; i < n; ++i) k += "{Down}";
    return k;
  };
  const Case cases[] = {
      {" ", "INVALID PROGRAM DRIVE - MUST BE A-Z", 6, 21},
      {"C ", "INVALID DATA DRIVE - MUST BE A-Z", 6, 58},
      {down(2) + "0", "INVALID REGISTER PRINTER", 9, 21},
      {down(2) + "6", "INVALID REGISTER PRINTER", 9, 21},
      {down(2) + "X", "INVALID REGISTER PRINTER", 9, 21},
      {down(7) + "0", "INVALID CHECK PRINTER", 15, 21},
      // Both printer choices are tested before any serial option.
      {down(2) + "11234" + down(3) + "9", "INVALID CHECK PRINTER", 15, 21},
      // F7 while still in the baud field keeps "300 " as typed.
      {down(3) + kClearBaud + "300", "INVALID BAUD RATE - REGISTER PRINTER", 10, 21},
      {down(3) + "1234", "INVALID BAUD RATE - REGISTER PRINTER", 10, 21},
      {down(4) + "X", "INVALID PARITY - REGISTER PRINTER", 11, 21},
      {down(5) + "9", "INVALID WORD LENGTH - REGISTER PRINTER", 12, 21},
      {down(6) + "3", "INVALID NUMBER OF STOP BITS - REGISTER", 13, 21},
      {down(8) + "  11", "INVALID BAUD RATE - CHECK PRINTER", 16, 21},
      {down(9) + " ", "INVALID PARITY - CHECK PRINTER", 17, 21},
      {down(10) + "6", "INVALID WORD LENGTH - CHECK PRINTER", 18, 21},
      {down(11) + "0", "INVALID NUMBER OF STOP BITS - CHECK PRINTER", 19, 21},
      // Drives that do not exist.
      {"Q", "INVALID PROGRAM DRIVE", 6, 21},
      {"C#", "INVALID DATA DRIVE", 6, 58},
      {"CQ", "INVALID DATA DRIVE", 6, 58},
  };
  for (const auto& c : cases) {
    // A new program for each case, so no typed value carries over. The folders are shared by all
    // cases, so a DRIVE.FL written by one would still be there for the next check.
    f = setup_program(SharedBlock{});
    f->type(c.keys + "{F7}");
    run_until_keys_run_out(*f);
    EXPECT_EQ(row_words(*f, 23), c.message) << c.keys;
    EXPECT_EQ(f->screen.image().cursor_row, c.row) << c.message;
    EXPECT_EQ(f->screen.image().cursor_col, c.col) << c.message;
    EXPECT_FALSE(fs::exists(home.drive('C') / "PAY91" / "DRIVE.FL")) << c.message;
  }
}

// The partner of the case that presses F7 inside the baud field. Leaving with Down turns "300 "
// into " 300", and the same rate is then accepted.
TEST_F(Installation, ABaudRateLeftWithTheArrowKeysIsRightJustifiedAndPasses) {
  Outcome o = install("{Down}{Down}{Down}" + kClearBaud + "300{Down}{F7}");
  ASSERT_EQ(o.kind, Outcome::Kind::ended) << f->text();
}

TEST_F(Installation, DirectoriesThatCannotBeMadeSendTheCursorToTheirDrive) {
  // A file stands where the directory would be made.
  home.write_file(home.drive('C') / "PAY91", "not a folder");
  f = setup_program(SharedBlock{});
  f->type("{F7}");
  run_until_keys_run_out(*f);
  EXPECT_EQ(row_words(*f, 23), "UNABLE TO CREATE PROGRAM DIRECTORY");
  EXPECT_EQ(f->screen.image().cursor_col, 21);

  // The program folder is made first, so its obstacle has to go before the data folder can be the
  // one that fails. Writing the file on D also makes that drive exist, so the letter D itself
  // passes.
  fs::remove(home.drive('C') / "PAY91");
  home.write_file(home.drive('D') / "PAY91", "not a folder");
  f = setup_program(SharedBlock{});
  f->type("CD{F7}");
  run_until_keys_run_out(*f);
  EXPECT_EQ(row_words(*f, 23), "UNABLE TO CREATE DATA DIRECTORY");
  EXPECT_EQ(f->screen.image().cursor_col, 58);
}

// Just the program path depends on the kind of drive: A and B give the root, other letters give
// PAY91. The data path is PAY91 on any drive, diskettes included.
TEST(InstallationPaths, ProgramsInTheRootOfADisketteAndDataInPay91) {
  struct Case {
    const char* program_drive;
    const char* data_drive;
    InstallationPaths paths;
  };
  const Case cases[] = {
      {"C", "C", {"C:\\PAY91", "C:\\PAY91"}},
      {"A", "A", {"A:\\", "A:\\PAY91"}},
      {"B", "C", {"B:\\", "C:\\PAY91"}},
      {"D", "A", {"D:\\PAY91", "A:\\PAY91"}},
  };
  for (const auto& c : cases) {
    ConfigurationSettings s;
    s.program_drive = c.program_drive;
    s.data_drive = c.data_drive;
    EXPECT_EQ(installation_paths(s), c.paths) << c.program_drive << c.data_drive;
  }
}

// An installed system whose configuration is updated from the master menu.
class Update : public ::testing::Test {
 protected:
  // The block is completed before install, which writes DRIVE.FL from it, and the file is read
  // back after that. Code 2 is what sends SETUP to this screen.
  void SetUp() override {
    block = loaded_company_block();
    block.report_printer = "COM1:1200,O,7,2,";
    block.function_code = 2;
    testing::install(home, block, password_line("secret"));
    drive_file = host_path("C:\\PAY91\\DRIVE.FL");
    before = TempHome::read_file(drive_file);
    old_password = read_drive_file(drive_file).password;
  }
  TempHome home;
  SharedBlock block;
  fs::path drive_file;
  std::string before;
  std::string old_password;
};

// The one text COM1:1200,O,7,2, is taken apart into five fields: printer choice 4, 1200 baud,
// parity O, word length 7 and 2 stop bits.
TEST_F(Update, ScreenIsFilledFromTheDriveFile) {
  auto f = setup_program(block);
  run_until_keys_run_out(*f);
  EXPECT_TRUE(f->shows("│ MODIFY SYSTEM CONFIGURATION  │"));
  EXPECT_EQ(f->row(6), "     PROGRAM DRIVE [C:]                      DATA DRIVE [C:]");
  EXPECT_TRUE(f->row(9).starts_with("    REPORT PRINTER: 4 "));
  EXPECT_EQ(f->row(10), "         BAUD RATE: 1200");
  EXPECT_TRUE(f->row(11).starts_with("            PARITY: O "));
  EXPECT_TRUE(f->row(12).starts_with("       WORD LENGTH: 7 "));
  EXPECT_EQ(f->row(13), "         STOP BITS: 2");
  EXPECT_TRUE(f->row(15).starts_with("     CHECK PRINTER: 2 "));
  EXPECT_EQ(row_words(*f, 22), "DO YOU HAVE A COLOR DISPLAY (Y/N)?  Y");
}

// D and E fill the drives and leave the cursor on the report printer, and five Downs reach the
// check printer. 5 and 2400 move on to its parity, and three Downs lead to the colour question.
// The untouched options give the N,8,1 in the saved line.
TEST_F(Update, NewChoicesAreSavedTheOldPathsAndPasswordKept) {
  auto f = setup_program(block);
  // New drive letters (not used), check printer COM2 at 2400 baud, no colour.
  f->type("DE{Down}{Down}{Down}{Down}{Down}52400{Down}{Down}{Down}N{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over) << f->text();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.function_code, 2);
  // Without colour the shared block holds an empty display type, while the file spells it MON.
  EXPECT_EQ(f->program.shared.display_type, "");
  auto lines = read_lines(drive_file);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "C:\\PAY91\\");
  EXPECT_EQ(lines[1], "C:\\PAY91\\");
  EXPECT_EQ(lines[2], "MON");
  EXPECT_EQ(lines[3], "\"COM1:1200,O,7,2,\"");
  EXPECT_EQ(lines[4], "\"COM2:2400,N,8,1,\"");
  // The stored line is carried over as it stands. The user is not asked for the password here, so
  // it could not be made again from its text.
  EXPECT_EQ(lines[6], old_password);
  EXPECT_TRUE(password_matches("secret", lines[6]));
  EXPECT_EQ(lines[7], "******");
}

TEST_F(Update, AbandonHandsBackWithoutAChange) {
  auto f = setup_program(block);
  // The N is typed first so that there is a change to lose: the block must still say COL, and the
  // file must keep its bytes.
  f->type("N{F4}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.display_type, "COL");
  EXPECT_EQ(TempHome::read_file(drive_file), before);
}

TEST_F(Update, ADriveFileThatCannotBeReplacedStaysAsItWas) {
  // A folder takes the name under which the new file is first written, so the save fails before
  // the old DRIVE.FL is replaced. The program runs inside the test's own process, so getpid gives
  // the number it will use.
  fs::create_directory(drive_file.string() + ".NEW" + std::to_string(::getpid()));
  auto f = setup_program(block);
  f->type("{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_program, 4);
  EXPECT_EQ(TempHome::read_file(drive_file), before);
}

}  // namespace
}  // namespace pay91
