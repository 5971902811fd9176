// The main program's start-up: configuration, date check, password, the
// one-time checks and the hand-over to the company setup.
#include <gtest/gtest.h>

#include "common/data/counters.h"
#include "common/data/employee.h"
#include "common/data/settings.h"
#include "common/data/year_to_date.h"
#include "common/drive_file.h"
#include "common/password.h"
#include "common/quarter.h"
#include "main/startup.h"
#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "tests/support/program_fixture.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;
using testing::TempHome;

// An installation on drive C, started in its program folder.
struct Installed {
  // The block and the files come first, because changing to C:\PAY91 fails unless that folder
  // exists. The current folder belongs to the whole process, so relative names in the program
  // under test resolve inside this temporary home.
  explicit Installed(std::string_view password_line = "") {
    block = testing::loaded_company_block();
    testing::install(home, block, password_line);
    std::filesystem::current_path(host_path("C:\\PAY91"));
  }
  std::filesystem::path data(const char* name) const { return host_path(std::string("C:\\PAY91\\") + name); }
  TempHome home;
  // A block as a running program would hand it over. Tests of a return from another program copy
  // it, while tests of a fresh start ignore it and pass command_line_start() instead.
  SharedBlock block;
};

// The block of a start from the command line.
SharedBlock command_line_start() { return SharedBlock{}; }

TEST(Startup, WithoutConfigurationTheErrorBoxShowsError62) {
  TempHome home;
  ProgramFixture f(command_line_start());
  Outcome o = f.run(start_main_program);
  EXPECT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "wutil");
  EXPECT_EQ(f.program.shared.error_program, 1);
  EXPECT_EQ(f.program.shared.error_number, 62);
}

TEST(Startup, AFreshStartReadsTheConfigurationAndAsksSetupForANewCompanysInformation) {
  Installed inst;
  ProgramFixture f(command_line_start());
  Outcome o = f.run(start_main_program);
  // No company files were written, so the start cannot load settings and has to leave for SETUP
  // with function code 1.
  EXPECT_EQ(o.program_file, "C:\\PAY91\\SETUP");
  const SharedBlock& s = f.program.shared;
  EXPECT_EQ(s.function_code, 1);
  EXPECT_EQ(s.startup_done, 1);
  EXPECT_EQ(s.program_path, "C:\\PAY91\\");
  EXPECT_EQ(s.data_path, "C:\\PAY91\\");
  EXPECT_EQ(s.display_type, "COL");
  EXPECT_EQ(s.report_printer, "LPT1:");
  EXPECT_EQ(s.check_printer, "LPT2:");
  EXPECT_EQ(s.drive_file_reserved, "******");
  // The counters file has to be there even though the start ended in a hand-over.
  EXPECT_TRUE(file_exists(inst.data("000001.KEY")));
}

// A company with its settings, one employee and working copies that are
// not their masters'.
void write_company(const Installed& inst) {
  CompanySettings s = CompanySettings::new_company();
  s.set_field(settings_field::kName, "ACME FARMS");
  write_settings(inst.data("000001.SET"), s);
  // One record of each length matches the count of one employee written below. A count that
  // disagrees with the file makes the start refuse the books with error 63. The different filler
  // letters show afterwards which file was copied over which.
  inst.home.write_file(inst.data("000001.EMP"), std::string(kEmployeeRecordLength, 'E'));
  inst.home.write_file(inst.data("000001.WRK"), std::string(kEmployeeRecordLength, 'w'));
  inst.home.write_file(inst.data("000001.YTD"), std::string(YearToDate::kLength, 'Y'));
  inst.home.write_file(inst.data("000001.BAK"), std::string(YearToDate::kLength, 's'));
  write_counters(inst.data("000001.KEY"), counters::kEmployees, 1, 1);
}

// The hand-over to SETUP would only load the settings silently and come
// back: the main program loads them itself and goes on to the master menu.
TEST(Startup, AFreshStartLoadsTheCompanysSettingsItselfAndShowsTheMasterMenu) {
  Installed inst;
  write_company(inst);
  ProgramFixture f(command_line_start());
  // No keys are typed, so the menu has to come up without a question on the way.
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  EXPECT_TRUE(f.shows("MASTER MENU"));
  const SharedBlock& s = f.program.shared;
  EXPECT_EQ(s.company_number, "000001");
  EXPECT_EQ(s.company_name.substr(0, 10), "ACME FARMS");
  // The request code is back at 0, where the hand-over to SETUP would have left 1.
  EXPECT_EQ(s.function_code, 0);
  EXPECT_EQ(s.startup_done, 1);
  // The masters' letters Y and E have replaced s and w, so the copy went from master to working
  // copy and not the other way.
  EXPECT_EQ(TempHome::read_file(inst.data("000001.BAK")), std::string(YearToDate::kLength, 'Y'));
  EXPECT_EQ(TempHome::read_file(inst.data("000001.WRK")), std::string(kEmployeeRecordLength, 'E'));
}

// Working copies that already hold their masters' bytes are left alone:
// the start writes nothing of the books.
TEST(Startup, AFreshStartWritesNothingWhenTheWorkingCopiesAreTheMasters) {
  Installed inst;
  write_company(inst);
  // Overwrites the differing copies from write_company, so that each pair now holds equal bytes.
  inst.home.write_file(inst.data("000001.WRK"), std::string(kEmployeeRecordLength, 'E'));
  inst.home.write_file(inst.data("000001.BAK"), std::string(YearToDate::kLength, 'Y'));
  ProgramFixture f(command_line_start());
  // Arming with 0 makes no call fail but sets the count back and counts changes only. It comes
  // after the files and the fixture are made, so their own writes stay out of the list. Keeping
  // must be switched on after arming, because arm() replaces the whole switch and turns keeping
  // off.
  file_faults::arm(0);
  file_faults::keep_counted_calls();
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  std::vector<std::string> changed;
  for (const auto& call : file_faults::counted_calls())
    if (!call.path.ends_with(".LCK")) changed.push_back(call.path);
  // The paths are copied out first, because disarming empties the kept list. Without it the
  // switch, which is one for the process, would go on recording in later tests.
  file_faults::disarm();
  EXPECT_TRUE(f.shows("MASTER MENU"));
  EXPECT_EQ(changed, std::vector<std::string>{});
}

TEST(Startup, TheCountersFileIsCreatedAsBlanksWhenMissing) {
  Installed inst;
  // delete_file throws for a missing file, so this line also relies on the installation having
  // made a counters file.
  delete_file(inst.data("000001.KEY"));
  ProgramFixture f(command_line_start());
  f.run(start_main_program);
  EXPECT_EQ(TempHome::read_file(inst.data("000001.KEY")), std::string(48, ' '));
}

TEST(Startup, AReturnFromAnotherProgramDoesNotReadTheConfigurationAgain) {
  Installed inst;
  SharedBlock block = inst.block;
  // Reading DRIVE.FL again would put COL back, the value a fresh start is expected to find there,
  // so a surviving MON shows that the file was left unread.
  block.display_type = "MON";  // not what DRIVE.FL says
  ProgramFixture f(block);
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  EXPECT_EQ(f.program.shared.display_type, "MON");
  EXPECT_TRUE(f.shows("MASTER MENU"));
}

TEST(Startup, AnEarlySystemDateIsAskedForUntilItIsLateEnough) {
  Installed inst;
  SharedBlock block = inst.block;
  ProgramFixture f(block, ProgramNumber::main, 41, "01-01-1984");
  // Both dates are possible ones. 12-31-84 is still too early and brings the question back;
  // 03-01-1991 is accepted and becomes the clock's date.
  f.type("12-31-84{Ret}03-01-1991{Ret}");
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  EXPECT_EQ(date_text(f.clock.now()), "03-01-1991");
  EXPECT_TRUE(f.shows("MASTER MENU"));
}

TEST(Startup, TheDatePromptRefusesAnImpossibleDate) {
  Installed inst;
  ProgramFixture f(inst.block, ProgramNumber::main, 41, "01-01-1980");
  // February has no 30th day, so the entry must be refused before it reaches the clock. The keys
  // then run out with the question still open, and the year stays 1980.
  f.type("02-30-91{Ret}");
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  EXPECT_TRUE(f.shows("Please enter today's date."));
  EXPECT_TRUE(f.shows("Invalid date"));
  EXPECT_EQ(f.clock.now().year, 1980);
}

struct PasswordCase {
  const char* keys;
  bool let_in;
};

TEST(Startup, ThePasswordHasThreeTries) {
  // The second case gives the right word at the third and last try. The third case differs from
  // the password only in its capital letter, so it also shows that case counts.
  const PasswordCase cases[] = {
      {"Secret{Ret}", true},
      {"x{Ret}y{Ret}Secret{Ret}", true},
      {"x{Ret}y{Ret}secret{Ret}", false},
  };
  for (const auto& c : cases) {
    // A new installation for each case keeps files and tries of one case from reaching the next.
    Installed inst(password_line("Secret"));
    ProgramFixture f(command_line_start());
    f.type(c.keys);
    Outcome o = f.run(start_main_program);
    if (c.let_in) {
      // With no company files, SETUP is the next stop after the password, so arriving there means
      // the password was accepted.
      EXPECT_EQ(o.program_file, "C:\\PAY91\\SETUP") << c.keys;
    } else {
      EXPECT_EQ(o.kind, Outcome::Kind::ended) << c.keys;
      EXPECT_TRUE(f.shows("Sorry...")) << c.keys;
    }
    // Both spellings are looked for because the refused case types the lower-case one.
    EXPECT_FALSE(f.shows("Secret")) << "a typed password was shown";
    EXPECT_FALSE(f.shows("secret")) << "a typed password was shown";
  }
}

TEST(Startup, AnOlderPlainTextPasswordIsStillAccepted) {
  // The word goes into the configuration as it stands, without passing through password_line() as
  // in the other password tests.
  Installed inst("OLDPASS");
  ProgramFixture f(command_line_start());
  f.type("OLDPASS{Ret}");
  EXPECT_EQ(f.run(start_main_program).program_file, "C:\\PAY91\\SETUP");
}

TEST(Startup, ThePasswordIsNotAskedAfterAHandOver) {
  Installed inst(password_line("Secret"));
  SharedBlock block = inst.block;
  // The empty display type forces the configuration, and the password line in it, to be read
  // again. Since no keys are typed, a password question would keep the master menu from appearing.
  block.display_type = "";  // read DRIVE.FL again, as after a configuration update
  ProgramFixture f(block);
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  EXPECT_TRUE(f.shows("MASTER MENU"));
}

// One row of file sizes in bytes and record counts, with the function code that CONVERT should
// receive. A check or year-to-date size of 0 means that the file is not written by the test.
struct OlderFormat {
  std::uintmax_t settings_size;
  long checks, employees;
  std::uintmax_t check_size, ytd_size;
  int code;  // 0: no hand-over to CONVERT
};

TEST(Startup, FilesInAnOlderRecordSizeGoToTheConversion) {
  // The first two rows are decided by the settings size alone. In the others the size divided by
  // the count gives the record length: 720 / 10 = 72 or 940 / 10 = 94 for checks, 1752 / 4 = 438
  // or 1832 / 4 = 458 for year-to-date. Lengths 72 and 438 together give code 3, 72 alone gives 1
  // and 438 alone gives 2.
  const OlderFormat cases[] = {
      {278, 0, 0, 0, 0, 5},
      {272, 0, 0, 0, 0, 4},
      {333, 0, 0, 0, 0, 0},
      {333, 10, 4, 720, 1752, 3},
      {333, 10, 4, 720, 1832, 1},
      {333, 10, 4, 940, 1752, 2},
      {333, 0, 4, 0, 1752, 0},  // no check records: neither file is examined, but they do not agree
  };
  for (const auto& c : cases) {
    Installed inst;
    inst.home.write_file(inst.data("000001.SET"), std::string(c.settings_size, ' '));
    write_counters(inst.data("000001.KEY"), 1, c.employees, c.employees);
    write_counters(inst.data("000001.KEY"), 4, c.checks, 0);
    if (c.check_size) inst.home.write_file(inst.data("000001.CHK"), std::string(c.check_size, ' '));
    if (c.ytd_size) inst.home.write_file(inst.data("000001.YTD"), std::string(c.ytd_size, ' '));
    ProgramFixture f(command_line_start());
    // Only the row with size 333 and no counts comes here. It stays in the program and waits for
    // keys, so there is no hand-over to examine.
    if (c.code == 0 && c.employees == 0) {
      // The current format: the settings are loaded and the master menu comes.
      EXPECT_TRUE(f.run_until_keys_run_out(start_main_program)) << c.settings_size << " " << c.check_size;
      EXPECT_TRUE(f.shows("MASTER MENU")) << c.settings_size << " " << c.check_size;
      continue;
    }
    Outcome o = f.run(start_main_program);
    if (c.code) {
      EXPECT_EQ(o.program_file, "C:\\PAY91\\CONVERT") << c.settings_size << " " << c.check_size;
      EXPECT_EQ(f.program.shared.function_code, c.code) << c.settings_size << " " << c.check_size;
    } else {
      // Four employees counted and none in the file: damaged books, refused.
      EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
      EXPECT_EQ(f.program.shared.error_number, 63);
    }
  }
}

TEST(Startup, TheOneTimeChecksRunOncePerCommandLineStart) {
  Installed inst;
  // On a fresh start 278 bytes of settings lead to CONVERT with code 5. Here the block says that
  // the checks are done, so the same file must not stop the way to the menu.
  inst.home.write_file(inst.data("000001.SET"), std::string(278, ' '));
  SharedBlock block = inst.block;  // startup_done is 1 in a loaded block
  ProgramFixture f(block);
  EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
  EXPECT_TRUE(f.shows("MASTER MENU"));
}

// What another program hands back for: the lists program's registers go
// back to the reports menu, the review's "MODIFY PAYROLL" to the form that
// modifies a waiting entry.
TEST(Startup, ARequestHandedBackOpensItsScreen) {
  const std::pair<int, const char*> cases[] = {
      {request::main_program::kReportsMenu, "MISCELLANEOUS REPORTS MENU"},
      {request::main_program::kModifyPayrollData, "MODIFY PAYROLL DATA"},
      {request::main_program::kMasterMenu, "MASTER MENU"},
  };
  for (auto [code, screen] : cases) {
    Installed inst;
    SharedBlock block = inst.block;
    // The code in the block is the only thing that differs between the cases. No keys are typed,
    // so the screen must come from the request and not from a menu choice.
    block.function_code = code;
    ProgramFixture f(block);
    EXPECT_TRUE(f.run_until_keys_run_out(start_main_program));
    EXPECT_TRUE(f.shows(screen)) << code << "\n" << f.text();
  }
}

TEST(Startup, CurrentQuarterFollowsTheMonth) {
  // March 31 and April 1 stand on the two sides of a quarter's edge, where an error of one month
  // would show. No program is run; the fixture only supplies a clock set to the date.
  const std::pair<const char*, int> cases[] = {
      {"01-15-1991", 1}, {"03-31-1991", 1}, {"04-01-1991", 2}, {"09-30-1991", 3}, {"12-31-1991", 4}};
  for (auto [date, q] : cases) {
    ProgramFixture f({}, ProgramNumber::main, 41, date);
    EXPECT_EQ(current_quarter(f.clock), q) << date;
  }
}

}  // namespace
}  // namespace pay91
