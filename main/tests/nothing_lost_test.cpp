// Nothing lost: a kill at any moment of a change of the books, a full disk,
// damaged files, a second session and a check left at the printer, as the
// operator meets them in the main program.
#include <gtest/gtest.h>

#include <iostream>

#include "common/data/books.h"
#include "common/text.h"
#include "main/employee_maintenance.h"
#include "main/payroll_entry_screens.h"
#include "main/startup.h"
#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/employees.h"
#include "tests/support/kill_points.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using Snapshot = std::map<std::string, std::string>;
using testing::ProgramFixture;

constexpr const char* kAdams = "0001{F7}";

// A company of three employees with year-to-date figures, two waiting
// entries and seven checks, the last one 00100.
class NothingLost : public ::testing::Test {
 protected:
  NothingLost() {
    testing::install(home, block);
    std::filesystem::current_path(host_path("C:\\PAY91"));
    make_company();
  }
  ~NothingLost() override { file_faults::disarm(); }

  void make_company() const {
    std::filesystem::path folder = host_path(block.data_path);
    for (const auto& [name, bytes] : testing::books_snapshot(folder)) std::filesystem::remove(folder / name);
    testing::change_books(folder, [](Change& c) {
      long r = 0;
      for (const char* name : {"ADAMS", "BAKER", "CARTER"}) {
        ++r;
        Employee e = testing::hourly_employee(zero_pad(static_cast<double>(r), 4), name, "PAT")
                         .with(F::deduction_3, "50.00")
                         .with(F::balance_3, "80.00");
        c.put_employee(r, e);
        c.put_working_employee(r, e);
        YearToDate ytd = testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 1000.0 * static_cast<double>(r));
        c.put_year_to_date(r, ytd);
        c.put_working_year_to_date(r, ytd);
      }
      c.append_entry(EntryFile::pay, testing::EntryBuilder("0002").hours("40.00"));
      c.append_entry(EntryFile::pay, testing::EntryBuilder("0003").hours("30.00"));
      for (long v = 1; v <= 7; ++v) {
        CheckHistoryRecord check;
        check.check_number = zero_pad(static_cast<double>(93 + v), 5);
        c.put_check(v, check);
      }
      Counters k = c.counters();
      k.set_employees(3, 3);
      k.set_checks(7, "00100");
      c.put_counters(k);
      testing::put_year_files(c);
    });
  }

  Snapshot books() const { return testing::books_snapshot(host_path(block.data_path)); }
  // The books after the next start has finished or discarded what a kill left.
  Snapshot books_after_reopening() const {
    { Books reopened = Books::open(host_path(block.data_path), "later"); }
    return books();
  }
  void run_screen(void (*screen)(Program&), const std::string& keys) const {
    ProgramFixture f{block};
    run_keys(f, screen, keys);
  }
  // The keys typed into the screen; a screen that goes on to wait for the
  // next key once they are used up has ended as far as the test goes.
  static Outcome run_keys(ProgramFixture& f, void (*screen)(Program&), const std::string& keys) {
    f.type(keys);
    try {
      return f.run(screen);
    } catch (const ScriptExhausted&) {
      return {};
    }
  }

  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::ScopedEnv lpt2{"PAY91_LPT2", (home.path() / "checks.prn").string()};
};

struct ScreenChange {
  const char* what;
  void (*screen)(Program&);
  std::string keys;
};

std::vector<ScreenChange> changes_of_the_main_program() {
  return {
      {"add a new employee", add_employee,
       testing::EmployeeKeys().set(F::last_name, "DAVIS").set(F::exemption_status, "S").script() + "{F7}"},
      {"modify an existing employee", modify_employee,
       "0002{F7}" + testing::EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F7}"},
      {"enter payroll data", enter_payroll_data, std::string(kAdams) + "40{F7} "},
      {"modify payroll data", modify_payroll_data, "2{F7}35{F7} "},
      {"delete a payroll entry", delete_payroll_entry, "1{F7}{F4}"},
  };
}

// Every disk operation of every change of the main program is a kill point;
// after the next start the books are exactly as before or exactly as after.
TEST_F(NothingLost, AKillAtAnyMomentOfAChangeLeavesTheBooksAsBeforeOrAsAfter) {
  for (const ScreenChange& change : changes_of_the_main_program()) {
    SCOPED_TRACE(change.what);
    make_company();
    Snapshot before = books();
    run_screen(change.screen, change.keys);
    Snapshot after = books();
    ASSERT_NE(after, before);
    int as_before = 0, as_after = 0;
    testing::KillPoints points = testing::kill_at_every_point(
        [&] { make_company(); }, [&] { run_screen(change.screen, change.keys); },
        [&](long n, bool) {
          Snapshot now = books_after_reopening();
          EXPECT_TRUE(now == before || now == after) << "killed at disk operation " << n;
          as_before += now == before;
          as_after += now == after;
        });
    EXPECT_GT(as_before, 0);
    EXPECT_GT(as_after, 0);
    std::cout << "[ kill points ] " << change.what << ": " << points.killed << "\n";
  }
}

bool reported_done(const Outcome& o) {
  return !(o.kind == Outcome::Kind::handed_over && o.program_file == "C:\\PAY91\\WUTIL");
}

// Every host call of every change of the main program fails in turn (a
// status, an open, a read, a write, a flush, a rename, a deletion, a
// close): the error box with the books as before, or the change made and
// the screen going on as after it.
TEST_F(NothingLost, AFailedCallAtAnyPointOfAChangeIsReportedOrTheChangeIsMade) {
  for (const ScreenChange& change : changes_of_the_main_program()) {
    SCOPED_TRACE(change.what);
    make_company();
    Snapshot before = books();
    run_screen(change.screen, change.keys);
    Snapshot after = books();
    testing::ChangeAtEveryPoint at_every_point{
        change.what, [&] { make_company(); },
        [&] {
          ProgramFixture f{block};
          return reported_done(run_keys(f, change.screen, change.keys));
        },
        [&] { return books_after_reopening(); }};
    testing::FailurePoints points = testing::fail_at_every_point(at_every_point, before, after);
    EXPECT_GT(points.as_before, 0);
  }
}

// The same for a pre-paid check. A failure after the check went to the
// printer leaves it waiting for the operator's word: the next start asks,
// and Y records it, so that nothing printed is lost from the books.
TEST_F(NothingLost, AFailedCallAtAnyPointOfAPrepaidCheckIsReportedOrTheCheckIsRecorded) {
  const std::string keys = std::string(kAdams) + "40{F7} P";
  const std::filesystem::path pending = host_path(block.data_path) / std::string(kPendingFileName);
  make_company();
  Snapshot before = books();
  run_screen(prepay_or_termination, keys);
  Snapshot after = books();
  bool waiting = false;
  int asked = 0;
  testing::ChangeAtEveryPoint at_every_point{
      "pre-pay or termination", [&] { make_company(); },
      [&] {
        ProgramFixture f{block};
        bool done = reported_done(run_keys(f, prepay_or_termination, keys));
        std::error_code ec;
        waiting = std::filesystem::exists(pending, ec);
        return done || waiting;
      },
      [&] {
        Snapshot now = books_after_reopening();
        if (!waiting) return now;
        ++asked;
        ProgramFixture start{block};
        start.type("Y");
        start.run(settle_pending_check);
        return books();
      }};
  testing::FailurePoints points = testing::fail_at_every_point(at_every_point, before, after);
  EXPECT_GT(points.as_before, 0);
  EXPECT_GT(asked, 0);
}

// The operator's word on a check left at the printer, Y or N, with every
// host call failing in turn: the question again at the next start, or the
// check recorded (Y) or dropped (N).
TEST_F(NothingLost, AFailedCallAtAnyPointOfTheAnswerAboutAWaitingCheckAsksAgainOrIsDone) {
  const std::filesystem::path folder = host_path(block.data_path);
  auto with_a_check_waiting = [&] {
    make_company();
    Books books = Books::open(folder, "earlier");
    Change change(books.files());
    change.append_entry(EntryFile::prepaid, testing::EntryBuilder("0001").hours("40.00"));
    books.prepare(change, "CHECK 00101 FOR EMPLOYEE 0001 - PAT ADAMS");
  };
  for (const char* answer : {"Y", "N"}) {
    SCOPED_TRACE(answer);
    auto settle = [&] {
      ProgramFixture f{block};
      return reported_done(run_keys(f, settle_pending_check, answer));
    };
    with_a_check_waiting();
    Snapshot before = books();
    ASSERT_TRUE(before.contains(std::string(kPendingFileName)));
    settle();
    Snapshot after = books();
    ASSERT_FALSE(after.contains(std::string(kPendingFileName)));
    testing::ChangeAtEveryPoint at_every_point{std::string("the answer ") + answer + " about a check left at the printer",
                                               with_a_check_waiting, settle, [&] { return books_after_reopening(); }};
    testing::FailurePoints points = testing::fail_at_every_point(at_every_point, before, after);
    EXPECT_GT(points.as_before, 0);
    EXPECT_GT(points.as_after, 0);
  }
}

// A disk that fills up at any operation of adding an employee: the error
// box shows error 61, and the books stay whole (as before, or as after once
// the next start finished a change that was committed).
TEST_F(NothingLost, AFullDiskWhileAddingAnEmployeeLosesNothing) {
  const ScreenChange add = changes_of_the_main_program().front();
  make_company();
  Snapshot before = books();
  run_screen(add.screen, add.keys);
  Snapshot after = books();
  for (long n = 1;; ++n) {
    make_company();
    ProgramFixture f{block};
    f.type(add.keys);
    file_faults::arm(n, file_faults::Mode::fail);
    Outcome o = f.run(add.screen);
    file_faults::disarm();
    Snapshot now = books_after_reopening();
    EXPECT_TRUE(now == before || now == after) << "the disk filled at operation " << n;
    if (o.kind != Outcome::Kind::handed_over) break;
    EXPECT_EQ(f.program.shared.error_number, 61);
  }
}

// Damaged files are refused at the start, before anything is written and
// before any master is copied over its working copy.
TEST_F(NothingLost, DamagedFilesAreRefusedAtTheStart) {
  const std::filesystem::path data = host_path(block.data_path);
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"the counters file missing", [&] { std::filesystem::remove(data / "000001.KEY"); }},
      {"the counters file empty", [&] { home.write_file(data / "000001.KEY", ""); }},
      {"the counters file cut short", [&] { home.write_file(data / "000001.KEY", "     3     3"); }},
      {"the year-to-date file cut short",
       [&] { home.write_file(data / "000001.YTD", std::string(458, ' ')); }},
      {"the settings record cut short", [&] { home.write_file(data / "000001.SET", std::string(100, ' ')); }},
      {"half a record at the end of the employee file",
       [&] { home.write_file(data / "000001.EMP", read_file(data / "000001.EMP") + "SMITH"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_company();
    c.damage();
    Snapshot damaged = books();
    ProgramFixture f{SharedBlock{}};
    Outcome o = f.run(start_main_program);
    EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(f.program.shared.error_number, 63);
    EXPECT_EQ(books(), damaged);
  }
}

TEST_F(NothingLost, ASecondSessionIsTurnedAwayBeforeItReadsAnything) {
  ProgramFixture first{block};
  first.program.books();  // the first session is at work
  Snapshot before = books();
  ProgramFixture second{SharedBlock{}};
  Outcome o = second.run(start_main_program);
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(second.row(1), "The payroll is in use in another session.");
  EXPECT_EQ(second.row(2).rfind("Process " + std::to_string(::getpid()) + " has held it since 03-15-1991 10:00:00.", 0), 0u)
      << second.row(2);
  EXPECT_EQ(books(), before);
}

// The check is recorded before it goes to the printer: a kill at any point
// of a pre-pay leaves either nothing, or the whole check, or the check
// waiting for the operator's word at the next start, which records it or
// drops it as the operator says.
TEST_F(NothingLost, APrepaidCheckAtThePrinterIsNeverLostFromTheBooks) {
  const std::string keys = std::string(kAdams) + "40{F7} P{F4}";
  make_company();
  Snapshot before = books();
  run_screen(prepay_or_termination, keys);
  Snapshot after = books();
  ASSERT_NE(after, before);
  int asked = 0;
  testing::KillPoints points = testing::kill_at_every_point(
      [&] { make_company(); }, [&] { run_screen(prepay_or_termination, keys); },
      [&](long n, bool) {
        Snapshot now = books_after_reopening();
        if (now.contains("000001.PEN")) {
          ++asked;
          bool printed = asked % 2 == 1;
          ProgramFixture start{block};
          start.type(printed ? "Y" : "n");
          start.run(settle_pending_check);
          EXPECT_NE(start.text().find("DID CHECK 00101 FOR EMPLOYEE 0001 - PAT ADAMS PRINT PROPERLY (Y/N)?"),
                    std::string::npos)
              << start.text();
          EXPECT_EQ(books(), printed ? after : before) << "killed at disk operation " << n;
          return;
        }
        EXPECT_TRUE(now == before || now == after) << "killed at disk operation " << n;
      });
  EXPECT_GT(asked, 1);
  std::cout << "[ kill points ] pre-pay or termination: " << points.killed << ", " << asked
            << " of them with the check waiting for the operator\n";
}

TEST_F(NothingLost, ACheckNumberAlreadyInTheHistoryIsRefused) {
  ProgramFixture f{block};
  f.type(std::string(kAdams) + "40{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Esc}97{F7}");
  EXPECT_TRUE(f.run_until_keys_run_out(prepay_or_termination));
  EXPECT_NE(f.row(4).find("CHECK NUMBER 00097 HAS ALREADY BEEN USED"), std::string::npos) << f.text();
  EXPECT_EQ(testing::company_files(block).counters().checks(), 7);
}

// A free number typed, then an alignment pattern that takes the check on
// to a number in the history, or that would be printed past 99999:
// nothing is printed or recorded, and the form comes back with the
// refusal of the number.
TEST_F(NothingLost, AnAlignmentPatternThatLeadsOntoAUsedNumberOrPast99999IsRefused) {
  struct Case {
    const char* typed_and_keys;
    const char* refusal;
  };
  const Case cases[] = {
      {"93{F7} xP", "CHECK NUMBER 00094 HAS ALREADY BEEN USED"},
      {"99999{F7} x", "THE LAST CHECK WOULD BE 100000, PAST 99999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed_and_keys);
    Snapshot before = books();
    ProgramFixture f{block};
    f.type(std::string(kAdams) +
           "40{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Esc}" +
           c.typed_and_keys);
    EXPECT_TRUE(f.run_until_keys_run_out(prepay_or_termination));
    EXPECT_NE(f.row(4).find(c.refusal), std::string::npos) << f.text();
    EXPECT_EQ(books(), before);
  }
}

}  // namespace
}  // namespace pay91
