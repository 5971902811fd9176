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
    // The virtual call is made in SetUp, after construction, so it reaches the override of a
    // derived fixture. In a constructor it would give the empty base text, and the password
    // fixtures would install a company without a password.
    testing::install(home, loaded_company_block(), stored_password());
    // The runs below start from an empty shared block, so the current directory has to be the
    // program folder.
    fs::current_path(host_path("C:\\PAY91"));
    drive_file = host_path("C:\\PAY91\\DRIVE.FL");
  }
  virtual std::string stored_password() { return ""; }
  // Each call replaces f, so whatever a test reads afterwards belongs to the latest run. When the
  // program asks for more keys than were typed, ScriptExhausted is thrown; a test that passes ""
  // therefore also shows that nothing was asked.
  Outcome run(std::vector<std::string> args, const std::string& keys) {
    f = setup_program(SharedBlock{}, std::move(args));
    f->type(keys);
    return f->run(run_setup);
  }
  TempHome home;
  fs::path drive_file;
  // Kept after the run so that its screen and shared block can still be read.
  std::unique_ptr<ProgramFixture> f;
};

// The arguments are joined with one blank each. Only blanks at the front of the joined text go,
// and upper and lower case stay as typed, which the choice of flow depends on.
TEST(ArgumentText, TheCommandTailWithoutLeadingBlanks) {
  EXPECT_EQ(argument_text({}), "");
  EXPECT_EQ(argument_text({"DELETE", "YTD"}), "DELETE YTD");
  EXPECT_EQ(argument_text({"  delete ytd"}), "delete ytd");
  EXPECT_EQ(argument_text({"NEW", "PASSWORD"}), "NEW PASSWORD");
}

// DELETE YTD must be the whole tail and all in one case, so "Delete YTD" and "DELETE YTD NOW" both
// fall through. PASSWORD may stand anywhere in the tail, as in "NEWPASSWORDS", but only in
// capitals.
TEST_F(CommandLine, TheCommandTailChoosesTheFlow) {
  struct Case {
    std::vector<std::string> args;
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {{"DELETE", "YTD"}, "N", "DELETE THE YEAR-TO-DATE FILES NOW (Y/N)?"},
      {{"delete", "ytd"}, "N", "DELETE THE YEAR-TO-DATE FILES NOW (Y/N)?"},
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
    // Only the "N" rows end by themselves. The password flow still waits for its second entry and
    // the installation screen for its first key, so running out of keys is expected there and the
    // screen is read as it stood.
    try {
      f->run(run_setup);
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(f->shows(c.shown)) << argument_text(c.args) << "\n" << f->text();
  }
}

TEST_F(CommandLine, AnyOtherRequestCodeEndsAtOnce) {
  // The code is a double. 5 lies just past the last request, -1 just before the first, and 2.5
  // shows that a fraction is not cut down to request 2. The block has a company loaded, so the
  // code alone decides the outcome.
  for (double code : {5.0, 9.0, -1.0, 2.5}) {
    SharedBlock b = loaded_company_block();
    b.function_code = code;
    f = setup_program(b);
    Outcome o = f->run(run_setup);
    EXPECT_EQ(o.kind, Outcome::Kind::ended) << code;
  }
}

// A company of five employees at the end of a year: the year's files and
// forty checks, all in agreement, nothing waiting for a run.
void company_with_a_year(const fs::path& folder) {
  // Record r belongs to the employee whose number is r padded to four digits. For r = 3 that is
  // "0003", WORKER3, with 3000.00 gross in the fourth quarter. Later tests expect these names in
  // the messages.
  change_books(folder, [](Change& c) {
    for (long r = 1; r <= 5; ++r) {
      Employee e = testing::hourly_employee(zero_pad(static_cast<double>(r), 4), "WORKER" + std::to_string(r));
      c.put_employee(r, e);
      c.put_working_employee(r, e);
      c.put_year_to_date(r, testing::YearToDateBuilder().in_quarter(4, YtdAmount::Gross, 1000.0 * static_cast<double>(r)));
      // The working copy is blank while the master holds amounts, so the two differ until
      // something copies the master over it.
      c.put_working_year_to_date(r, YearToDate{});
    }
    for (long v = 1; v <= 40; ++v) c.put_check(v, CheckHistoryRecord{});
    c.put_tax_liability(TaxLiability::new_record("000001"));
    c.put_departments({});
    c.put_settings(CompanySettings::new_company());
    // The existing counters are read first and only the employee and check fields are set. The 5
    // and the 40 must follow the limits of the two loops above, or the counters would disagree
    // with the records.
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
  // Taken before the books are held, so that it shows the company as the other session found it.
  const Snapshot before = testing::snapshot(folder);
  // A named object that lives to the end of the test, so the books stay held during both runs.
  Books held = Books::open(folder, "03-15-1991 10:00:00");
  // The first element spells out the vector type, from which the type of the list is deduced; the
  // second is then converted to it.
  for (std::vector<std::string> args : {std::vector<std::string>{"DELETE", "YTD"}, {"PASSWORD"}}) {
    Outcome o = run(args, "");
    EXPECT_EQ(o.kind, Outcome::Kind::ended) << argument_text(args);
    EXPECT_EQ(o.status, 1) << argument_text(args);
    EXPECT_EQ(f->row(1), SessionInUse::kMessage) << f->text();
    // The expected ending is 38 characters long, so finding it at size - 38 means that the row
    // ends with it. The text in front, which names the holder, is left open.
    EXPECT_EQ(f->row(2).find("has held it since 03-15-1991 10:00:00."), f->row(2).size() - 38) << f->row(2);
  }
  Snapshot now = testing::snapshot(folder);
  // The lock file belongs to the session and not to the company's data, so it is taken out of both
  // snapshots before they are compared.
  now.erase(std::string(kLockFileName));
  Snapshot expected = before;
  expected.erase(std::string(kLockFileName));
  EXPECT_EQ(now, expected);
}

// Before anything changes, DELETE YTD names what it removes, where it
// keeps the year and the backup, and asks: any key but Y changes nothing.
TEST_F(CommandLine, DeleteYtdNamesWhatItRemovesAndChangesNothingWithoutAY) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  const Snapshot before = books_snapshot(folder);
  // The small "n", Return, Esc and an unrelated letter are tried besides "N", so that the refusal
  // does not hang on one particular key. All five runs use the same company, which works only
  // because none of them changes it.
  for (const char* answer : {"N", "n", "{Ret}", "{Esc}", "x"}) {
    SCOPED_TRACE(answer);
    Outcome o = run({"DELETE", "YTD"}, answer);
    EXPECT_EQ(o.kind, Outcome::Kind::ended);
    EXPECT_EQ(o.status, 1);
    // These twelve texts fill screen rows 1 to 12, blank ones included. That puts the question on
    // row 13 and the closing message on row 14.
    const std::vector<std::string> rows = {
        "DELETE YTD CLOSES THE YEAR 1991. IT REMOVES FROM C:\\PAY91\\:",
        "  000001.YTD  YEAR-TO-DATE EARNINGS",
        "  000001.CHK  CHECK HISTORY",
        "  000001.TAX  TAX LIABILITY RECORD",
        "  000001.DPT  DEPARTMENT TOTALS",
        "  000001.BAK  WORKING COPY OF THE YEAR-TO-DATE EARNINGS",
        "  000001.WRK  WORKING COPY OF THE EMPLOYEE FILE",
        "AND SETS THE COUNTS OF ENTRIES AND CHECKS TO 0. EVERY FILE OF THE COMPANY, AS",
        "IT IS NOW, IS KEPT IN C:\\PAY91\\1991\\ TO BE OPENED AGAIN READ-ONLY.",
        "",
        "BACK UP THE COMPANY'S FILES FIRST ('BACKUP FILES' ON THE MASTER MENU).",
        "",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(f->row(static_cast<int>(i) + 1), rows[i]) << f->text();
    // The question is exactly 40 characters long; whatever the row shows after it is not tested.
    EXPECT_EQ(f->row(13).substr(0, 40), "DELETE THE YEAR-TO-DATE FILES NOW (Y/N)?");
    EXPECT_EQ(f->row(14), "NOTHING WAS CHANGED.");
    EXPECT_EQ(books_snapshot(folder), before);
    // The year's folder may not be made ahead of the answer, not even empty: a later DELETE YTD
    // would take it for a closed year and refuse.
    EXPECT_FALSE(fs::exists(folder / "1991"));
  }
}

// Y closes the year: every file of the company as it stood is kept in the
// year's folder, byte for byte; the year's files leave the data folder and
// the counters start the new year.
TEST_F(CommandLine, DeleteYtdMovesTheYearIntoItsFolderAndResetsTheCounters) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  // The journal is not one of the year's files. It is written to show that the folder keeps a copy
  // of such a file too while the original stays where it was.
  home.write_file(folder / "000001.JNL", "1991-12-27 Payroll\n");
  const Snapshot before = books_snapshot(folder);
  Outcome o = run({"DELETE", "YTD"}, "Y");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(f->row(1), "YEAR-TO-DATE FILE DELETED...");
  EXPECT_EQ(f->row(2), "THE YEAR 1991 IS KEPT IN C:\\PAY91\\1991\\");
  // Only the names below the year's folder are collected, without their five leading characters:
  // "1991/000001.EMP" becomes "000001.EMP". The map can then be compared directly with the earlier
  // snapshot, which proves that no file is lacking, added or altered.
  Snapshot kept;
  for (const auto& [name, bytes] : books_snapshot(folder))
    if (name.starts_with("1991/")) kept[name.substr(5)] = bytes;
  EXPECT_EQ(kept, before);
  // Here the files must be gone, and in the loop below the others must be unchanged, so moving a
  // file and copying it are told apart.
  for (CompanyFile year_file : kYearFiles) EXPECT_FALSE(fs::exists(folder / company_file_name(year_file)));
  for (const char* stays : {"000001.EMP", "000001.SET", "000001.JNL"})
    EXPECT_EQ(TempHome::read_file(folder / stays), before.at(stays)) << stays;
  // The record is eight numbers of six characters each. The first two are the 5 and 7 given to
  // set_employees and are carried into the new year; the other six start again at 0.
  EXPECT_EQ(TempHome::read_file(folder / "000001.KEY"), "     5     7     0     0     0     0     0     0");
  // The new year's books agree with themselves.
  EXPECT_NO_THROW(check_company_files(CompanyFiles(folder)));
}

// The year is not closed while anything of it still waits: entries for a
// payroll run, which posts them into the year (a pre-paid check would
// never reach a W-2), or a pre-paid check at the printer; nor over a
// closed year's folder. Each is named, and nothing changes.
TEST_F(CommandLine, DeleteYtdRefusesWhileSomethingOfTheYearWaits) {
  fs::path folder = host_path("C:\\PAY91");
  struct Case {
    // Each case has a name for the trace, a step that puts the obstacle in place, and the rows
    // expected between the heading and the closing line.
    const char* what;
    std::function<void()> make;
    std::vector<std::string> said;
  };
  // The returned function outlives this call, so it holds its own copy of add. The folder can be
  // held by reference because it lives as long as the test.
  auto entries = [&](std::function<void(Change&)> add) { return [&folder, add] { change_books(folder, add); }; };
  PayrollEntry reversal = testing::EntryBuilder("0004");
  // This mark alone turns the entry into a reversal: the message says so instead of calling it a
  // pre-paid check.
  reversal.void_mark = '1';
  const Case cases[] = {
      {"a regular entry and a pre-paid check", entries([](Change& c) {
         c.append_entry(EntryFile::pay, testing::EntryBuilder("0001").hours("40.00"));
         c.append_entry(EntryFile::prepaid, testing::EntryBuilder("0003").with(EntryField::check_number, "01044"));
       }),
       {"2 ENTRIES WAIT FOR A PAYROLL RUN, WHICH POSTS THEM INTO THE YEAR:", "  REGULAR ENTRY FOR 0001 WORKER1",
        "  PRE-PAID CHECK 01044 FOR 0003 WORKER3"}},
      {"the reversal of a voided check", entries([reversal](Change& c) { c.append_entry(EntryFile::prepaid, reversal); }),
       {"1 ENTRY WAITS FOR A PAYROLL RUN, WHICH POSTS THEM INTO THE YEAR:",
        "  REVERSAL OF A VOIDED CHECK FOR 0004 WORKER4"}},
      {"a pre-paid check at the printer",
       [&] {
         // The books are opened and the change is prepared, but nothing completes it before both
         // objects go out of scope. That leaves the company as a session would that stopped while
         // its check was printing.
         Books books = Books::open(folder, "12-31-1991 10:00:00");
         Change c(books.files());
         c.append_entry(EntryFile::prepaid, testing::EntryBuilder("0002"));
         books.prepare(c, "CHECK 01045 FOR EMPLOYEE 0002 - WORKER2");
       },
       {"THE LAST SESSION LEFT CHECK 01045 FOR EMPLOYEE 0002 - WORKER2 AT THE PRINTER:",
        "  START THE PAYROLL, WHICH ASKS WHETHER IT PRINTED PROPERLY."}},
      {"a closed year's folder", [&] { home.write_file(folder / "1991" / "000001.YTD", "kept"); },
       {"C:\\PAY91\\1991\\ IS THERE ALREADY: A CLOSED YEAR IS NEVER REPLACED."}},
      {"a file where its folder would be", [&] { home.write_file(folder / "1991", "notes"); },
       {"C:\\PAY91\\1991\\ IS THERE ALREADY: A CLOSED YEAR IS NEVER REPLACED."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The year's folder goes first, so that the snapshot in the next line lists the company's own
    // files only. remove_all copes with all three states a previous case can leave: a folder, a
    // plain file or nothing.
    fs::remove_all(folder / "1991");
    for (const auto& [name, bytes] : books_snapshot(folder)) fs::remove(folder / name);
    company_with_a_year(folder);
    c.make();
    // Taken after the obstacle is in place, because the waiting entry or the existing folder must
    // itself survive the refusal.
    const Snapshot before = books_snapshot(folder);
    // No key is supplied, so the refusal has to come before the question.
    Outcome o = run({"DELETE", "YTD"}, "");
    EXPECT_EQ(o.kind, Outcome::Kind::ended);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(f->row(1), "THE YEAR 1991 CANNOT BE CLOSED NOW:");
    for (std::size_t i = 0; i < c.said.size(); ++i) EXPECT_EQ(f->row(static_cast<int>(i) + 2), c.said[i]) << f->text();
    // The closing line follows directly on the reasons. With three reason rows, as in the first
    // case, they fill rows 2 to 4 and this text stands on row 5.
    EXPECT_EQ(f->row(static_cast<int>(c.said.size()) + 2), "NOTHING WAS CHANGED.");
    EXPECT_FALSE(f->shows("(Y/N)"));
    EXPECT_EQ(books_snapshot(folder), before);
  }
}

TEST_F(CommandLine, DeleteYtdWithoutACountersFileMakesOneWithBlankEmployeeCounts) {
  // Without this file there are no employee counts to carry over into the new one.
  fs::remove(host_path("C:\\PAY91\\000001.KEY"));
  run({"DELETE", "YTD"}, "Y");
  // Twelve blanks are the two employee fields of six characters, left blank instead of 0; the
  // other six fields are set to 0 as usual.
  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\000001.KEY")), std::string(12, ' ') + "     0     0     0     0     0     0");
}

TEST_F(CommandLine, DeleteYtdStopsAtAFileThatCannotBeDeletedWithEveryFileAsItWas) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  fs::remove(data_file("000001.TAX"));
  // The folder needs something inside it, because a plain remove would delete an empty folder as
  // readily as a file and the failure would not occur.
  fs::create_directories(fs::path(data_file("000001.TAX")) / "inside");  // a folder in its place
  auto before = snapshot(folder);
  Outcome o = run({"DELETE", "YTD"}, "Y");
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  // The error program is named without a folder here, while the silent load below, started with a
  // filled block, gets the full path C:\PAY91\WUTIL.
  EXPECT_EQ(o.program_file, "wutil");
  EXPECT_EQ(f->program.shared.error_program, 4);
  EXPECT_FALSE(f->shows("YEAR-TO-DATE FILE DELETED..."));
  auto after = snapshot(folder);
  // Opening the books can leave the lock file behind, which is no change of the company's data.
  after.erase("000001.LCK");
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(folder / "1991"));
}

TEST_F(CommandLine, WithoutADriveFileNothingIsDeletedAndTheErrorBoxAdvisesReinstalling) {
  // A year-to-date file is put there so that its survival can be tested below.
  home.write_file(data_file("000001.YTD"), "data");
  fs::remove(drive_file);
  for (auto args : {std::vector<std::string>{"DELETE", "YTD"}, std::vector<std::string>{"PASSWORD"}}) {
    // Nothing is typed, so both functions must stop at the absent drive file before their first
    // question.
    Outcome o = run(args, "");
    ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(o.program_file, "wutil");
    EXPECT_EQ(f->program.shared.error_program, 4);
    EXPECT_EQ(f->program.shared.error_number, 62);
  }
  EXPECT_TRUE(file_exists(data_file("000001.YTD")));
  // Reading must not create the file either: an empty one would hide the cause at the next start.
  EXPECT_FALSE(file_exists(drive_file));
}

TEST_F(CommandLine, WithoutAPasswordOnlyTheNewOneIsAsked) {
  std::string before = TempHome::read_file(drive_file);
  // The mixed case and the digit matter: the checks below show that "tiger7" does not match.
  Outcome o = run({"PASSWORD"}, "Tiger7{Ret}Tiger7{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(o.status, 0);
  EXPECT_FALSE(f->shows("existing"));
  EXPECT_EQ(f->row(1), "PLEASE ENTER NEW PASSWORD:");
  EXPECT_EQ(f->row(2), "PLEASE ENTER NEW PASSWORD AGAIN:");
  EXPECT_EQ(f->row(4), "PASSWORD SET");
  EXPECT_FALSE(f->shows("Tiger7"));

  auto lines = read_lines(drive_file);
  // The password is the seventh line, index 6, and the row of asterisks after it is the last. An
  // absent password is an empty line, so the number of lines is the same with and without one.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], "******");
  EXPECT_TRUE(is_password_hash(lines[6]));
  EXPECT_TRUE(password_matches("Tiger7", lines[6]));
  EXPECT_FALSE(password_matches("tiger7", lines[6]));
  EXPECT_EQ(TempHome::read_file(drive_file).find("Tiger7"), std::string::npos);
  // Every other line is as it was.
  std::string expected = before;
  // The search finds the end of the line before, the empty password line and the asterisks. Adding
  // 2 steps over the first line end to the start of the empty line, and replacing 0 characters
  // there inserts the hash without removing anything.
  expected.replace(expected.find("\r\n\r\n******") + 2, 0, lines[6]);
  EXPECT_EQ(TempHome::read_file(drive_file), expected);
}

class PasswordSet : public CommandLine {
 protected:
  // Stores the line made from "Secret", which SetUp writes into the drive file before each of
  // these tests.
  std::string stored_password() override { return password_line("Secret"); }
};

// The password guards the deletion of the year as it guards its own change.
TEST_F(PasswordSet, DeleteYtdAsksForThePasswordFirst) {
  fs::path folder = host_path("C:\\PAY91");
  company_with_a_year(folder);
  Snapshot before = books_snapshot(folder);
  // Three near misses: wrong case twice, then the right word with one character too many. No Y
  // follows, because the run must end before the question.
  Outcome refused = run({"DELETE", "YTD"}, "secret{Ret}SECRET{Ret}Secret!{Ret}");
  EXPECT_EQ(refused.kind, Outcome::Kind::ended);
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(f->shows("YEAR-TO-DATE FILE DELETED..."));
  EXPECT_FALSE(f->shows("secret"));
  EXPECT_EQ(books_snapshot(folder), before);

  // The three wrong entries of the run before have no lasting effect: the right password is
  // accepted at the next start.
  Outcome deleted = run({"DELETE", "YTD"}, "Secret{Ret}Y");
  EXPECT_EQ(deleted.kind, Outcome::Kind::ended);
  EXPECT_EQ(deleted.status, 0);
  EXPECT_TRUE(f->shows("YEAR-TO-DATE FILE DELETED..."));
  EXPECT_FALSE(fs::exists(folder / "000001.YTD"));
}

TEST_F(PasswordSet, TwoWrongEntriesThenTheRightOneLeadToTheNewPassword) {
  // The right password comes as the third entry, the last one allowed, so an off-by-one in the
  // limit would show here.
  Outcome o = run({"PASSWORD"}, "secret{Ret}Secret!{Ret}Secret{Ret}Lion9{Ret}Lion9{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  auto lines = read_lines(drive_file);
  EXPECT_TRUE(password_matches("Lion9", lines.at(6)));
  // The old password must stop working, which a new line merely added beside the old one would not
  // achieve.
  EXPECT_FALSE(password_matches("Secret", lines.at(6)));
}

TEST_F(PasswordSet, PromptsAndRetriesAreShownWithoutTheTypedText) {
  f = setup_program(SharedBlock{}, {"PASSWORD"});
  f->type("wrong{Ret}");
  // After the wrong entry SETUP waits for another one, and the script has none. Catching the
  // exception leaves the screen as it stood in the middle of the dialogue.
  try {
    f->run(run_setup);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(f->row(1), "Please enter existing password:");
  // The row left blank is the one below the prompt; the second prompt comes right under the
  // message.
  EXPECT_EQ(f->row(2), "");
  EXPECT_EQ(f->row(3), "Incorrect password, please retry.");
  EXPECT_EQ(f->row(4), "Please enter existing password:");
  EXPECT_FALSE(f->shows("wrong"));
}

TEST_F(PasswordSet, ThreeWrongEntriesEndAndChangeNothing) {
  std::string before = TempHome::read_file(drive_file);
  // Fewer entries would leave the program waiting and throw ScriptExhausted, so a normal end shows
  // that the third one closed the dialogue.
  Outcome o = run({"PASSWORD"}, "a{Ret}b{Ret}c{Ret}");
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_NE(o.status, 0);
  EXPECT_FALSE(f->shows("PLEASE ENTER NEW PASSWORD"));
  EXPECT_EQ(TempHome::read_file(drive_file), before);
}

TEST_F(PasswordSet, AnEmptyNewPasswordTypedTwiceRemovesThePassword) {
  // The first Return after "Secret" gives an empty new password and the next one repeats it. The
  // two are alike, so they count as a valid choice.
  run({"PASSWORD"}, "Secret{Ret}{Ret}{Ret}");
  EXPECT_EQ(read_lines(drive_file).at(6), "");
  EXPECT_TRUE(f->shows("PASSWORD REMOVED"));
}

// The new password must be typed twice alike; Esc or Ctrl-C gives it up.
// Either way the old password stays.
TEST_F(PasswordSet, ANewPasswordTypedDifferentlyOrGivenUpChangesNothing) {
  struct Case {
    const char* keys;
    const char* shown;  // on the screen besides "PASSWORD NOT CHANGED"
  };
  // The second case shows that an empty first entry removes nothing until it is repeated. In the
  // last two the text shown is the prompt that was open when the entry was given up.
  const Case cases[] = {
      {"Secret{Ret}Lion9{Ret}lion9{Ret}", "THE TWO ENTRIES DIFFER."},
      {"Secret{Ret}{Ret}Lion9{Ret}", "THE TWO ENTRIES DIFFER."},
      {"Secret{Ret}Lion9{Ctrl-C}", "PLEASE ENTER NEW PASSWORD:"},
      {"Secret{Ret}Lion9{Ret}Lio{Esc}", "PLEASE ENTER NEW PASSWORD AGAIN:"},
  };
  std::string before = TempHome::read_file(drive_file);
  for (const Case& c : cases) {
    Outcome o = run({"PASSWORD"}, c.keys);
    EXPECT_EQ(o.kind, Outcome::Kind::ended) << c.keys;
    EXPECT_EQ(o.status, 1) << c.keys;
    EXPECT_TRUE(f->shows(c.shown)) << c.keys << "\n" << f->text();
    EXPECT_TRUE(f->shows("PASSWORD NOT CHANGED")) << c.keys;
    EXPECT_FALSE(f->shows("Lion")) << c.keys;
    EXPECT_EQ(TempHome::read_file(drive_file), before) << c.keys;
  }
  // Ctrl-C at the existing password ends at once.
  Outcome o = run({"PASSWORD"}, "Sec{Ctrl-C}");
  EXPECT_EQ(o.status, 1);
  EXPECT_FALSE(f->shows("PLEASE ENTER NEW PASSWORD"));
  EXPECT_EQ(TempHome::read_file(drive_file), before);
}

class PlainTextPassword : public CommandLine {
 protected:
  // The word itself stands in the file, without hashing.
  std::string stored_password() override { return "OLDPASS"; }
};

TEST_F(PlainTextPassword, AnEarlierPlainTextLineIsAcceptedAndReplacedByAHash) {
  run({"PASSWORD"}, "OLDPASS{Ret}Lion9{Ret}Lion9{Ret}");
  std::string line = read_lines(drive_file).at(6);
  // The stored form changes together with the password: the new line is a hash although the old
  // one was not.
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
    // The name and the monthly frequency are set so that finding them in the shared block proves
    // that they were read from the file.
    s.set_field(settings_field::kPayFrequency, "M");
    write_settings(data_file("000001.SET"), s);
  }
  Outcome load() {
    // No keys are typed: a silent load that asked for anything would throw ScriptExhausted.
    f = setup_program(fresh_start_block());
    return f->run(run_setup);
  }
  TempHome home;
  std::unique_ptr<ProgramFixture> f;
};

TEST_F(SilentLoad, LoadsTheSettingsRefreshesTheCopiesAndHandsBack) {
  // 458 bytes are one year-to-date record and 281 one employee record. Every file gets its own
  // letter, so the bytes found in a copy tell where they came from.
  home.write_file(data_file("000001.YTD"), std::string(458, 'Y'));
  home.write_file(data_file("000001.BAK"), std::string(458, 's'));
  home.write_file(data_file("000001.EMP"), std::string(281, 'E'));
  // One employee is counted, in agreement with the single record in each file.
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
  // Twenty-five line ends and nothing else: not one of the 25 screen rows was written to.
  EXPECT_EQ(f->text(), std::string(25, '\n'));
}

TEST_F(SilentLoad, ADamagedEmployeeFileIsNeverCopiedOverItsWorkingCopy) {
  // One whole record of 281 bytes and five more, 286 in all, which is no whole number of records.
  // The count of 1 would fit the first record alone.
  home.write_file(data_file("000001.EMP"), std::string(281, 'E') + "SMITH");
  home.write_file(data_file("000001.WRK"), std::string(281, 'w'));
  write_counters(data_file("000001.KEY"), counters::kEmployees, 1, 1);
  Outcome o = load();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_number, 63);
  EXPECT_EQ(TempHome::read_file(data_file("000001.WRK")), std::string(281, 'w'));
}

TEST_F(SilentLoad, ASettingsRecordCutShortIsRefused) {
  // The full settings record has 333 bytes. The file is there and can be read, so only its length
  // of 200 is at fault.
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
         auto close = setup_program(SharedBlock{}, {"DELETE", "YTD"});
         close->type("Y");
         close->run(run_setup);
       }},
  };
  auto make_company = [&] {
    // Every kill needs the same starting point, so the company is built anew each time, without a
    // folder left from an earlier run. The "s" bytes in the backup differ from the year-to-date
    // file, which makes the silent load's copy a visible change.
    fs::remove_all(folder / "1991");
    for (const auto& [name, bytes] : books_snapshot(folder)) fs::remove(folder / name);
    company_with_a_year(folder);
    home.write_file(data_file("000001.BAK"), std::string(5 * 458, 's'));
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    make_company();
    // One undisturbed run supplies the two permitted states. Were they equal, every kill would
    // pass without proving anything, hence the assertion that they differ.
    auto before = books_snapshot(folder);
    job.run();
    auto after = books_snapshot(folder);
    ASSERT_NE(after, before);
    // After each kill the books are opened once, as the next session would do, and closed again at
    // the end of the inner block. Only then are the files compared.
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
         // Being handed over is not enough, since the error box is reached the same way; the
         // program file tells the two apart.
         return o.kind == Outcome::Kind::handed_over && o.program_file == "C:\\PAY91\\1991MAIN.EXE";
       }},
      {"DELETE YTD",
       [&] {
         auto setup = setup_program(SharedBlock{}, {"DELETE", "YTD"});
         setup->type("Y");
         Outcome o = setup->run(run_setup);
         // All three signs are needed, because the run also ends, with status 1, when nothing was
         // deleted.
         return o.kind == Outcome::Kind::ended && o.status == 0 && setup->shows("YEAR-TO-DATE FILE DELETED...");
       }},
  };
  auto make_company = [&] {
    // The command-line job depends on the current directory, so it is set again with every new
    // company.
    fs::current_path(folder);
    fs::remove_all(folder / "1991");
    for (const auto& [name, bytes] : books_snapshot(folder)) fs::remove(folder / name);
    company_with_a_year(folder);
    home.write_file(data_file("000001.BAK"), std::string(5 * 458, 's'));
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    make_company();
    auto before = books_snapshot(folder);
    // The undisturbed run must report success, or its files could not serve as the finished state.
    ASSERT_TRUE(job.run());
    auto after = books_snapshot(folder);
    ChangeAtEveryPoint change{job.what, make_company, job.run, [&] {
                                { Books reopened = Books::open(folder, "later"); }
                                return books_snapshot(folder);
                              }};
    FailurePoints points = fail_at_every_point(change, before, after);
    // At least one failed call must have left the books untouched; otherwise the test would not
    // have exercised that outcome.
    EXPECT_GT(points.as_before, 0);
  }
}

TEST_F(SilentLoad, ANewCompanyWithoutYearToDateOrEmployeesMakesNoCopies) {
  // A working copy of one whole record beyond the count of none.
  const std::string working = "left alone" + std::string(kEmployeeRecordLength - 10, ' ');
  // There is no employee file and no year-to-date file, so neither copy has a source. The working
  // copy must keep its text, and no backup may appear.
  home.write_file(data_file("000001.WRK"), working);
  Outcome o = load();
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE") << "error " << f->program.shared.error_number;
  EXPECT_FALSE(file_exists(data_file("000001.BAK")));
  EXPECT_EQ(TempHome::read_file(data_file("000001.WRK")), working);
}

TEST_F(SilentLoad, ASettingsFileThatCannotBeReadReachesTheErrorBox) {
  fs::remove(data_file("000001.SET"));
  // A folder under the settings file's name is there but cannot be read as a file.
  fs::create_directories(data_file("000001.SET"));
  SharedBlock b = fresh_start_block();
  // With no company loaded, request 4 leads to the silent load.
  b.function_code = 4;
  f = setup_program(b);
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_program, 4);
  // The settings are read completely before any of them goes into the shared block, so a failed
  // read leaves the company number empty.
  EXPECT_EQ(f->program.shared.company_number, "");
}

TEST(BackupBatchFile, LinesForAHardDiskOrADisketteDrive) {
  const std::vector<std::string> tail = {"", "REM The above lines can be changed for different drives/software",
                                         "REM by modifying the file 'back.bat'."};
  // Only the copy command differs between drives; the two lines before it and the three after it
  // are fixed.
  auto with_tail = [&](std::string copy_line) {
    std::vector<std::string> lines{"Echo Off", "CLS", std::move(copy_line)};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  EXPECT_EQ(backup_batch_lines("C:\\PAY91\\"), with_tail("Backup C:\\PAY91\\?????1.* A:/S"));
  EXPECT_EQ(backup_batch_lines("D:\\PAY91\\"), with_tail("Backup D:\\PAY91\\?????1.* A:/S"));
  // A and B are taken as diskette drives and copied whole, with the letter in the case it was
  // given. C and D above get Backup with a pattern that matches any five characters followed by 1,
  // as in 000001.
  EXPECT_EQ(backup_batch_lines("A:\\PAY91\\"), with_tail("Diskcopy A: A:"));
  EXPECT_EQ(backup_batch_lines("b:\\PAY91\\"), with_tail("Diskcopy b: b:"));
}

TEST(BackupBatchFile, AnExistingFileIsNeverChanged) {
  TempHome home;
  SharedBlock b = loaded_company_block();
  // No company is installed in this test, so the program folder has to be made first.
  fs::create_directories(host_path(b.program_path));
  auto file = host_path("C:\\PAY91\\BACK.BAT");
  home.write_file(file, "REM my own backup\r\nCOPY C:\\PAY91\\000001.* D:\\\r\n");
  make_backup_batch_file(b);
  EXPECT_EQ(TempHome::read_file(file), "REM my own backup\r\nCOPY C:\\PAY91\\000001.* D:\\\r\n");
  // Once removed, it is made anew.
  fs::remove(file);
  make_backup_batch_file(b);
  // Index 2 is the copy command, after "Echo Off" and "CLS".
  EXPECT_EQ(read_lines(file).at(2), "Backup C:\\PAY91\\?????1.* A:/S");
}

}  // namespace
}  // namespace pay91
