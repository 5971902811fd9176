// SETUP from the command line (year-to-date deletion, password change,
// the choice of flow) and the silent load at a fresh start.
#include <gtest/gtest.h>

#include <iostream>

#include "common/data/counters.h"
#include "common/text.h"
#include "common/drive_file.h"
#include "common/password.h"
#include "platform/files.h"
#include "common/backup_batch.h"
#include "setup/command_line.h"
#include "common/data/settings.h"
#include "setup/settings.h"
#include "setup/tests/setup_fixture.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/kill_points.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using namespace testing;
namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// An installed company, with SETUP started from the command line in the
// program folder.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, loaded_company_block(), stored_password());
    fs::current_path(host_path("C:\\PAY91"));
    drive_file = host_path("C:\\PAY91\\DRIVE.FL");
  }
  virtual std::string stored_password() { return ""; }
  Outcome run(std::vector<std::string> args, const std::string& keys) {
    f = setup_program(SharedBlock{}, std::move(args));
    f->type(keys);
    return f->run(run_setup);
  }
  TempHome home;
  fs::path drive_file;
  std::unique_ptr<ProgramFixture> f;
};

TEST(ArgumentText, TheCommandTailWithoutLeadingBlanks) {
  EXPECT_EQ(argument_text({}), "");
  EXPECT_EQ(argument_text({"DELETE", "YTD"}), "DELETE YTD");
  EXPECT_EQ(argument_text({"  delete ytd"}), "delete ytd");
  EXPECT_EQ(argument_text({"NEW", "PASSWORD"}), "NEW PASSWORD");
}

TEST_F(CommandLine, TheCommandTailChoosesTheFlow) {
  struct Case {
    std::vector<std::string> args;
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {{"DELETE", "YTD"}, "", "YEAR-TO-DATE FILE DELETED..."},
      {{"delete", "ytd"}, "", "YEAR-TO-DATE FILE DELETED..."},
      {{"PASSWORD"}, "{Ret}", "PLEASE ENTER NEW PASSWORD:"},
      {{"NEWPASSWORDS"}, "{Ret}", "PLEASE ENTER NEW PASSWORD:"},
      // Anything else is the installation screen of an empty block.
      {{"Delete", "YTD"}, "", "PAYROLL SETUP / INSTALLATION"},
      {{"DELETE", "YTD", "NOW"}, "", "PAYROLL SETUP / INSTALLATION"},
      {{"password"}, "", "PAYROLL SETUP / INSTALLATION"},
  };
  for (const auto& c : cases) {
    f = setup_program(SharedBlock{}, c.args);
    f->type(c.keys);
    try {
      f->run(run_setup);
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(f->shows(c.shown)) << argument_text(c.args) << "\n" << f->text();
  }
}

TEST_F(CommandLine, AnyOtherRequestCodeEndsAtOnce) {
  for (double code : {5.0, 9.0, -1.0, 2.5}) {
    SharedBlock b = loaded_company_block();
    b.function_code = code;
    f = setup_program(b);
    Outcome o = f->run(run_setup);
    EXPECT_EQ(o.kind, Outcome::Kind::ended) << code;
  }
}

// A company of five employees with the year's files, waiting entries and
// forty checks, all in agreement.
void company_with_a_year(const fs::path& folder) {
  change_books(folder, [](Change& c) {
    for (long r = 1; r <= 5; ++r) {
      Employee e = testing::hourly_employee(zero_pad(static_cast<double>(r), 4), "WORKER");
      c.put_employee(r, e);
      c.put_working_employee(r, e);
      c.put_year_to_date(r, YearToDate{});
      c.put_working_year_to_date(r, YearToDate{});
    }
    for (int n = 0; n < 3; ++n) c.append_entry(EntryFile::pay, PayrollEntry{});
    for (int n = 0; n < 2; ++n) c.append_entry(EntryFile::prepaid, PayrollEntry{});
    for (long v = 1; v <= 40; ++v) c.put_check(v, CheckHistoryRecord{});
    c.put_tax_liability(TaxLiability::new_record("000001"));
    c.put_departments({});
    c.put_settings(CompanySettings::new_company());
    Counters k = c.counters();
    k.set_employees(5, 7);
    k.set_checks(40, "1040");
    c.put_counters(k);
  });
}

// DELETE YTD and PASSWORD change the books: while another session holds
// them they are turned away before anything is asked, read or changed.
TEST_F(CommandLine, TheCommandLineFunctionsAreTurnedAwayWhileAnotherSessionHoldsTheBooks) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  const Snapshot before = testing::snapshot(folder);
  Books held = Books::open(folder, "03-15-1991 10:00:00");
  for (std::vector<std::string> args : {std::vector<std::string>{"DELETE", "YTD"}, {"PASSWORD"}}) {
    Outcome o = run(args, "");
    EXPECT_EQ(o.kind, Outcome::Kind::ended) << argument_text(args);
    EXPECT_EQ(o.status, 1) << argument_text(args);
    EXPECT_EQ(f->row(1), SessionInUse::kMessage) << f->text();
    EXPECT_EQ(f->row(2).find("has held it since 03-15-1991 10:00:00."), f->row(2).size() - 38) << f->row(2);
  }
  Snapshot now = testing::snapshot(folder);
  now.erase(std::string(kLockFileName));
  Snapshot expected = before;
  expected.erase(std::string(kLockFileName));
  EXPECT_EQ(now, expected);
}

TEST_F(CommandLine, DeleteYtdRemovesTheYearsFilesThatExistAndResetsTheCounters) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  auto key = host_path("C:\\PAY91\\000001.KEY");

  Outcome o = run({"DELETE", "YTD"}, "");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(f->row(1), "YEAR-TO-DATE FILE DELETED...");
  for (CompanyFile year_file : kYearFiles) EXPECT_FALSE(fs::exists(folder / company_file_name(year_file)));
  EXPECT_TRUE(file_exists(data_file("000001.EMP")));
  EXPECT_TRUE(file_exists(data_file("000001.SET")));
  EXPECT_EQ(TempHome::read_file(key), "     5     7     0     0     0     0     0     0");
}

TEST_F(CommandLine, DeleteYtdWithoutACountersFileMakesOneWithBlankEmployeeCounts) {
  fs::remove(host_path("C:\\PAY91\\000001.KEY"));
  run({"DELETE", "YTD"}, "");
  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\000001.KEY")), std::string(12, ' ') + "     0     0     0     0     0     0");
}

TEST_F(CommandLine, DeleteYtdStopsAtAFileThatCannotBeDeletedWithEveryFileAsItWas) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  fs::remove(data_file("000001.TAX"));
  fs::create_directories(fs::path(data_file("000001.TAX")) / "inside");  // a folder in its place
  auto before = snapshot(folder);
  Outcome o = run({"DELETE", "YTD"}, "");
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "wutil");
  EXPECT_EQ(f->program.shared.error_program, 4);
  EXPECT_FALSE(f->shows("YEAR-TO-DATE FILE DELETED..."));
  auto after = snapshot(folder);
  after.erase("000001.LCK");
  EXPECT_EQ(after, before);
}

TEST_F(CommandLine, WithoutADriveFileNothingIsDeletedAndTheErrorBoxAdvisesReinstalling) {
  home.write_file(data_file("000001.YTD"), "data");
  fs::remove(drive_file);
  for (auto args : {std::vector<std::string>{"DELETE", "YTD"}, std::vector<std::string>{"PASSWORD"}}) {
    Outcome o = run(args, "");
    ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(o.program_file, "wutil");
    EXPECT_EQ(f->program.shared.error_program, 4);
    EXPECT_EQ(f->program.shared.error_number, 62);
  }
  EXPECT_TRUE(file_exists(data_file("000001.YTD")));
  EXPECT_FALSE(file_exists(drive_file));
}

TEST_F(CommandLine, WithoutAPasswordOnlyTheNewOneIsAsked) {
  std::string before = TempHome::read_file(drive_file);
  Outcome o = run({"PASSWORD"}, "Tiger7{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_FALSE(f->shows("existing"));
  EXPECT_EQ(f->row(1), "PLEASE ENTER NEW PASSWORD:");
  EXPECT_FALSE(f->shows("Tiger7"));

  auto lines = read_lines(drive_file);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], "******");
  EXPECT_TRUE(is_password_hash(lines[6]));
  EXPECT_TRUE(password_matches("Tiger7", lines[6]));
  EXPECT_FALSE(password_matches("tiger7", lines[6]));
  EXPECT_EQ(TempHome::read_file(drive_file).find("Tiger7"), std::string::npos);
  // Every other line is as it was.
  std::string expected = before;
  expected.replace(expected.find("\r\n\r\n******") + 2, 0, lines[6]);
  EXPECT_EQ(TempHome::read_file(drive_file), expected);
}

class PasswordSet : public CommandLine {
 protected:
  std::string stored_password() override { return password_line("Secret"); }
};

// The password guards the deletion of the year as it guards its own change.
TEST_F(PasswordSet, DeleteYtdAsksForThePasswordFirst) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  Snapshot before = books_snapshot(folder);
  Outcome refused = run({"DELETE", "YTD"}, "secret{Ret}SECRET{Ret}Secret!{Ret}");
  EXPECT_EQ(refused.kind, Outcome::Kind::ended);
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(f->shows("YEAR-TO-DATE FILE DELETED..."));
  EXPECT_FALSE(f->shows("secret"));
  EXPECT_EQ(books_snapshot(folder), before);

  Outcome deleted = run({"DELETE", "YTD"}, "Secret{Ret}");
  EXPECT_EQ(deleted.kind, Outcome::Kind::ended);
  EXPECT_EQ(deleted.status, 0);
  EXPECT_TRUE(f->shows("YEAR-TO-DATE FILE DELETED..."));
  EXPECT_FALSE(fs::exists(folder / "000001.YTD"));
}

TEST_F(PasswordSet, TwoWrongEntriesThenTheRightOneLeadToTheNewPassword) {
  Outcome o = run({"PASSWORD"}, "secret{Ret}Secret!{Ret}Secret{Ret}Lion9{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  auto lines = read_lines(drive_file);
  EXPECT_TRUE(password_matches("Lion9", lines.at(6)));
  EXPECT_FALSE(password_matches("Secret", lines.at(6)));
}

TEST_F(PasswordSet, PromptsAndRetriesAreShownWithoutTheTypedText) {
  f = setup_program(SharedBlock{}, {"PASSWORD"});
  f->type("wrong{Ret}");
  try {
    f->run(run_setup);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(f->row(1), "Please enter existing password:");
  EXPECT_EQ(f->row(2), "");
  EXPECT_EQ(f->row(3), "Incorrect password, please retry.");
  EXPECT_EQ(f->row(4), "Please enter existing password:");
  EXPECT_FALSE(f->shows("wrong"));
}

TEST_F(PasswordSet, ThreeWrongEntriesEndAndChangeNothing) {
  std::string before = TempHome::read_file(drive_file);
  Outcome o = run({"PASSWORD"}, "a{Ret}b{Ret}c{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_NE(o.status, 0);
  EXPECT_FALSE(f->shows("PLEASE ENTER NEW PASSWORD"));
  EXPECT_EQ(TempHome::read_file(drive_file), before);
}

TEST_F(PasswordSet, AnEmptyNewPasswordRemovesThePassword) {
  run({"PASSWORD"}, "Secret{Ret}{Ret}");
  EXPECT_EQ(read_lines(drive_file).at(6), "");
}

class PlainTextPassword : public CommandLine {
 protected:
  std::string stored_password() override { return "OLDPASS"; }
};

TEST_F(PlainTextPassword, AnEarlierPlainTextLineIsAcceptedAndReplacedByAHash) {
  run({"PASSWORD"}, "OLDPASS{Ret}Lion9{Ret}");
  std::string line = read_lines(drive_file).at(6);
  EXPECT_TRUE(is_password_hash(line));
  EXPECT_TRUE(password_matches("Lion9", line));
}

// The silent load at a fresh start of the main program.
class SilentLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    install(home, fresh_start_block());
    CompanySettings s = CompanySettings::new_company();
    s.set_field(settings_field::kName, "ACME FARMS");
    s.set_field(settings_field::kPayFrequency, "M");
    write_settings(data_file("000001.SET"), s);
  }
  Outcome load() {
    f = setup_program(fresh_start_block());
    return f->run(run_setup);
  }
  TempHome home;
  std::unique_ptr<ProgramFixture> f;
};

TEST_F(SilentLoad, LoadsTheSettingsRefreshesTheCopiesAndHandsBack) {
  home.write_file(data_file("000001.YTD"), std::string(458, 'Y'));
  home.write_file(data_file("000001.BAK"), std::string(458, 's'));
  home.write_file(data_file("000001.EMP"), std::string(281, 'E'));
  write_counters(data_file("000001.KEY"), counters::kEmployees, 1, 1);
  Outcome o = load();
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over) << f->text();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  const SharedBlock& b = f->program.shared;
  EXPECT_EQ(b.function_code, 0);
  EXPECT_EQ(b.company_number, "000001");
  EXPECT_EQ(b.company_name.substr(0, 10), "ACME FARMS");
  EXPECT_EQ(b.company_pay_cycle, "M");
  EXPECT_EQ(TempHome::read_file(data_file("000001.BAK")), std::string(458, 'Y'));
  EXPECT_EQ(TempHome::read_file(data_file("000001.WRK")), std::string(281, 'E'));
  EXPECT_EQ(f->terminal.beeps(), 0);
  EXPECT_EQ(f->text(), std::string(25, '\n'));
}

TEST_F(SilentLoad, ADamagedEmployeeFileIsNeverCopiedOverItsWorkingCopy) {
  home.write_file(data_file("000001.EMP"), std::string(281, 'E') + "SMITH");
  home.write_file(data_file("000001.WRK"), std::string(281, 'w'));
  write_counters(data_file("000001.KEY"), counters::kEmployees, 1, 1);
  Outcome o = load();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_number, 63);
  EXPECT_EQ(TempHome::read_file(data_file("000001.WRK")), std::string(281, 'w'));
}

TEST_F(SilentLoad, ASettingsRecordCutShortIsRefused) {
  home.write_file(data_file("000001.SET"), std::string(200, ' '));
  Outcome o = load();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_number, 63);
}

// The silent load's copies and the deletion of the year are changes of
// the books like any other: a kill at any of their disk operations leaves
// the books as before or as after.
TEST_F(SilentLoad, AKillAtAnyMomentOfTheCopiesOrOfTheDeletionOfTheYearLosesNothing) {
  fs::path folder = host_path("C:\\PAY91");
  struct Job {
    const char* what;
    std::function<void()> run;
  };
  const Job jobs[] = {
      {"the silent load", [&] { setup_program(fresh_start_block())->run(run_setup); }},
      {"DELETE YTD", [&] {
         fs::current_path(folder);
         setup_program(SharedBlock{}, {"DELETE", "YTD"})->run(run_setup);
       }},
  };
  auto make_company = [&] {
    for (const auto& [name, bytes] : books_snapshot(folder)) fs::remove(folder / name);
    company_with_a_year(folder);
    home.write_file(data_file("000001.BAK"), std::string(5 * 458, 's'));
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    make_company();
    auto before = books_snapshot(folder);
    job.run();
    auto after = books_snapshot(folder);
    ASSERT_NE(after, before);
    KillPoints points = kill_at_every_point(make_company, job.run, [&](long n, bool) {
      { Books reopened = Books::open(folder, "later"); }
      auto now = books_snapshot(folder);
      EXPECT_TRUE(now == before || now == after) << "killed at disk operation " << n;
    });
    std::cout << "[ kill points ] " << job.what << ": " << points.killed << "\n";
  }
}

// Every host call of the silent load and of the deletion of the year fails
// in turn: the error box with the books as before, or the copies made and
// the main program started / "YEAR-TO-DATE FILE DELETED..." with the year
// deleted, never the message over a year half deleted.
TEST_F(SilentLoad, AFailedCallAtAnyPointOfTheCopiesOrOfTheDeletionOfTheYearIsReportedOrItIsDone) {
  fs::path folder = host_path("C:\\PAY91");
  struct Job {
    const char* what;
    std::function<bool()> run;  // true when SETUP reported it done
  };
  const Job jobs[] = {
      {"the silent load",
       [&] {
         auto setup = setup_program(fresh_start_block());
         Outcome o = setup->run(run_setup);
         return o.kind == Outcome::Kind::handed_over && o.program_file == "C:\\PAY91\\1991MAIN.EXE";
       }},
      {"DELETE YTD",
       [&] {
         auto setup = setup_program(SharedBlock{}, {"DELETE", "YTD"});
         Outcome o = setup->run(run_setup);
         return o.kind == Outcome::Kind::ended && o.status == 0 && setup->shows("YEAR-TO-DATE FILE DELETED...");
       }},
  };
  auto make_company = [&] {
    fs::current_path(folder);
    for (const auto& [name, bytes] : books_snapshot(folder)) fs::remove(folder / name);
    company_with_a_year(folder);
    home.write_file(data_file("000001.BAK"), std::string(5 * 458, 's'));
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    make_company();
    auto before = books_snapshot(folder);
    ASSERT_TRUE(job.run());
    auto after = books_snapshot(folder);
    ChangeAtEveryPoint change{job.what, make_company, job.run, [&] {
                                { Books reopened = Books::open(folder, "later"); }
                                return books_snapshot(folder);
                              }};
    FailurePoints points = fail_at_every_point(change, before, after);
    EXPECT_GT(points.as_before, 0);
  }
}

TEST_F(SilentLoad, ANewCompanyWithoutYearToDateOrEmployeesMakesNoCopies) {
  // A working copy of one whole record beyond the count of none.
  const std::string working = "left alone" + std::string(kEmployeeRecordLength - 10, ' ');
  home.write_file(data_file("000001.WRK"), working);
  Outcome o = load();
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE") << "error " << f->program.shared.error_number;
  EXPECT_FALSE(file_exists(data_file("000001.BAK")));
  EXPECT_EQ(TempHome::read_file(data_file("000001.WRK")), working);
}

TEST_F(SilentLoad, ASettingsFileThatCannotBeReadReachesTheErrorBox) {
  fs::remove(data_file("000001.SET"));
  fs::create_directories(data_file("000001.SET"));
  SharedBlock b = fresh_start_block();
  b.function_code = 4;
  f = setup_program(b);
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_program, 4);
  EXPECT_EQ(f->program.shared.company_number, "");
}

TEST(BackupBatchFile, LinesForAHardDiskOrADisketteDrive) {
  const std::vector<std::string> tail = {"", "REM The above lines can be changed for different drives/software",
                                         "REM by modifying the file 'back.bat'."};
  auto with_tail = [&](std::string copy_line) {
    std::vector<std::string> lines{"Echo Off", "CLS", std::move(copy_line)};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  EXPECT_EQ(backup_batch_lines("C:\\PAY91\\"), with_tail("Backup C:\\PAY91\\?????1.* A:/S"));
  EXPECT_EQ(backup_batch_lines("D:\\PAY91\\"), with_tail("Backup D:\\PAY91\\?????1.* A:/S"));
  EXPECT_EQ(backup_batch_lines("A:\\PAY91\\"), with_tail("Diskcopy A: A:"));
  EXPECT_EQ(backup_batch_lines("b:\\PAY91\\"), with_tail("Diskcopy b: b:"));
}

TEST(BackupBatchFile, AnExistingFileIsNeverChanged) {
  TempHome home;
  SharedBlock b = loaded_company_block();
  fs::create_directories(host_path(b.program_path));
  auto file = host_path("C:\\PAY91\\BACK.BAT");
  home.write_file(file, "REM my own backup\r\nCOPY C:\\PAY91\\000001.* D:\\\r\n");
  make_backup_batch_file(b);
  EXPECT_EQ(TempHome::read_file(file), "REM my own backup\r\nCOPY C:\\PAY91\\000001.* D:\\\r\n");
  // Once removed, it is made anew.
  fs::remove(file);
  make_backup_batch_file(b);
  EXPECT_EQ(read_lines(file).at(2), "Backup C:\\PAY91\\?????1.* A:/S");
}

}  // namespace
}  // namespace pay91
