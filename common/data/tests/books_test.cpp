// The books of a session: one session at a time, every change whole or not
// at all whatever moment a kill or a failure strikes, and a change kept
// back for a check at the printer.
#include "common/data/books.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/kill_points.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using CF = CompanyFile;
using Snapshot = std::map<std::string, std::string>;
using testing::TempHome;

// A company of two employees with a waiting entry each and a check.
void two_employees(const std::filesystem::path& folder) {
  testing::change_books(folder, [](Change& c) {
    long r = 0;
    for (const char* n : {"0001", "0002"}) {
      Employee e = testing::hourly_employee(n, "ADAMS");
      c.put_employee(++r, e);
      c.put_working_employee(r, e);
      c.put_year_to_date(r, testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 100.0 * static_cast<double>(r)));
      c.append_entry(EntryFile::pay, testing::EntryBuilder(n).hours("40.00"));
    }
    Counters k = c.counters();
    k.set_employees(2, 2);
    c.put_counters(k);
    testing::put_year_files(c);
  });
}

// The change of a new employee: five files at once.
void add_employee(Change& c) {
  Counters k = c.counters();
  long record = k.employees() + 1;
  Employee e = testing::hourly_employee("0003", "CARTER");
  c.put_employee(record, e);
  c.put_working_employee(record, e);
  c.put_year_to_date(record, YearToDate{});
  c.put_working_year_to_date(record, YearToDate{});
  c.remove_entry(EntryFile::pay, 1);
  k = c.counters();
  k.set_employees(record, 3);
  c.put_counters(k);
}

class BooksTest : public ::testing::Test {
 protected:
  TempHome home;
  std::filesystem::path folder = home.path();
  BooksTest() { two_employees(folder); }
  ~BooksTest() override { file_faults::disarm(); }

  // The company's files without the lock file.
  Snapshot books_now() const {
    Snapshot s = testing::snapshot(folder);
    s.erase(std::string(kLockFileName));
    return s;
  }
  Books open() const { return Books::open(folder, "03-15-1991 10:00:00"); }
};

TEST_F(BooksTest, ASecondSessionIsRefusedUntilTheFirstEnds) {
  {
    Books first = open();
    try {
      open();
      FAIL() << "a second session opened the books";
    } catch (const SessionInUse& busy) {
      EXPECT_EQ(busy.holder.process, ::getpid());
      EXPECT_EQ(busy.holder.since, "03-15-1991 10:00:00");
      EXPECT_EQ(busy.holder_text(), "Process " + std::to_string(::getpid()) + " has held it since 03-15-1991 10:00:00.");
    }
  }
  EXPECT_NO_THROW(open());
}

// The lock is the data folder's: removing the note of who holds it, or
// putting another file in its place, lets no second session in.
TEST_F(BooksTest, ASecondSessionIsRefusedWhateverBecameOfTheLockFile) {
  const std::filesystem::path note = folder / std::string(kLockFileName);
  Books first = open();
  EXPECT_EQ(std::filesystem::status(note).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  struct Case {
    const char* what;
    std::function<void()> to_the_file;
    std::string holder;
  };
  const Case cases[] = {
      {"removed", [&] { std::filesystem::remove(note); }, "Another process has held it."},
      {"replaced", [&] { home.write_file(note, "1 somebody else\n"); }, "Process 1 has held it since somebody else."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.to_the_file();
    try {
      open();
      ADD_FAILURE() << "a second session opened the books";
    } catch (const SessionInUse& busy) {
      EXPECT_EQ(busy.holder_text(), c.holder);
    }
  }
}

TEST_F(BooksTest, TheLockGoesWithTheHandOverAndToNoOneElse) {
  Books books = open();
  auto child_opens = [&](bool handed_over) {
    pid_t pid = ::fork();
    if (pid == 0) {
      if (handed_over) books.pass_on_lock();
      try {
        (void)Books::open(folder, "later");
        ::_exit(0);
      } catch (const SessionInUse&) {
        ::_exit(1);
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  EXPECT_TRUE(child_opens(true));
  EXPECT_FALSE(child_opens(false));
}

// A program that got the lock by hand-over keeps it from the children it
// starts before it opens its books (a printer command must never hold the
// session when it outlives the program).
TEST_F(BooksTest, AHandedOverLockIsClosedOnExecFromTheStart) {
  Books books = open();
  books.pass_on_lock();
  int fd = std::atoi(std::getenv("PAY91_LOCK_FD"));
  EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  SessionLock::keep_inherited_from_children();
  EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  ::unsetenv("PAY91_LOCK_FD");
}

// A program that was handed the lock and hands over again without opening
// its books (a menu left at once) passes the lock on through the exec: the
// session holds it all along.
TEST_F(BooksTest, AProgramThatNeverOpensItsBooksPassesTheLockOnThroughExec) {
  for (bool passes_on : {true, false}) {
    int exec_done[2];
    ASSERT_EQ(::pipe2(exec_done, O_CLOEXEC), 0);
    pid_t pid = -1;
    {
      Books books = open();
      books.pass_on_lock();
      pid = ::fork();
      if (pid == 0) {
        SessionLock::keep_inherited_from_children();
        if (passes_on) SessionLock::pass_on_inherited();
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      ::close(exec_done[1]);
      char byte;
      ASSERT_EQ(::read(exec_done[0], &byte, 1), 0);  // the end closes at the exec
      ::close(exec_done[0]);
      ::unsetenv("PAY91_LOCK_FD");
    }
    bool held = false;
    try {
      open();
    } catch (const SessionInUse&) {
      held = true;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(held, passes_on);
    EXPECT_NO_THROW(open());
  }
}

// A lock variable left in the environment that names some other open file
// is passed over: the session takes its own lock and the file stays open.
TEST_F(BooksTest, AStaleLockVariableNamingAnotherFileLeavesThatFileAlone) {
  int other = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(other, 0);
  ::setenv("PAY91_LOCK_FD", std::to_string(other).c_str(), 1);
  {
    Books books = open();
    EXPECT_GE(::fcntl(other, F_GETFD), 0) << "the other file was closed";
  }
  EXPECT_EQ(std::getenv("PAY91_LOCK_FD"), nullptr);
  ::close(other);
}

TEST_F(BooksTest, AChangeLandsWholeAndLeavesNoJournalBehind) {
  Snapshot before = books_now();
  Books books = open();
  books.change(add_employee);
  Snapshot after = books_now();
  EXPECT_NE(after, before);
  EXPECT_EQ(CompanyFiles(folder).counters().employees(), 3);
  EXPECT_EQ(CompanyFiles(folder).counters().pay_entries(), 1);
  for (std::string_view name : {kJournalFileName, kJournalDraftName, kPendingFileName, kPendingDraftName})
    EXPECT_FALSE(std::filesystem::exists(folder / std::string(name))) << name;
}

TEST_F(BooksTest, AChangeOfDamagedBooksIsRefusedWithNothingWritten) {
  home.write_file(folder / "000001.PAY", TempHome::read_file(folder / "000001.PAY") + std::string(217, ' '));
  Snapshot before = books_now();
  Books books = open();
  try {
    books.change(add_employee);
    FAIL() << "changed damaged books";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kBadRecordNumber);
  }
  EXPECT_EQ(books_now(), before);
}

// Kills the change at its n-th disk operation in a child process; the
// next opening of the books leaves them exactly as before or as after.
// Every operation of the change is a kill point, until a change completes.
TEST_F(BooksTest, AKillAtAnyMomentLeavesTheBooksAsBeforeOrAsAfter) {
  Snapshot before = books_now();
  Snapshot after;
  {
    TempHome other;
    two_employees(other.path());
    { Books::open(other.path(), "x").change(add_employee); }
    after = testing::snapshot(other.path());
    after.erase(std::string(kLockFileName));
  }
  int killed = 0, as_before = 0, as_after = 0;
  for (long n = 1;; ++n) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    two_employees(folder);
    pid_t pid = ::fork();
    if (pid == 0) {
      file_faults::arm(n, file_faults::Mode::kill);
      Books::open(folder, "x").change(add_employee);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    { Books reopened = open(); }
    Snapshot now = books_now();
    EXPECT_TRUE(now == before || now == after) << "killed at disk operation " << n;
    as_before += now == before;
    as_after += now == after;
    if (WIFEXITED(status)) break;
    ++killed;
  }
  EXPECT_GT(killed, 10);
  EXPECT_GT(as_before, 0);
  EXPECT_GT(as_after, 0);
  RecordProperty("kill_points", killed);
}

// A failed host call of any kind at any point, from the opening of the
// books on: before the commit the change reports the error and the books
// stay as before; from the commit on the change is made and reported done,
// and what the failure left undone is done before the books are read again
// or by the next start.
TEST_F(BooksTest, AFailedCallAtAnyPointIsReportedOrTheChangeIsMade) {
  auto make_books = [&] {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    two_employees(folder);
  };
  make_books();
  Snapshot before = books_now();
  { open().change(add_employee); }
  Snapshot after = books_now();
  long reread_after_failure = 0;
  testing::ChangeAtEveryPoint change{
      "a change of the books",
      make_books,
      [&] {
        try {
          Books books = open();
          books.change(add_employee);
          // The same session reads the books as the change left them (a
          // failure of this reading is one of its own).
          try {
            reread_after_failure += books.files().counters().employees() == 3 ? 0 : 1;
          } catch (const RuntimeError&) {
          }
          return true;
        } catch (const RuntimeError& e) {
          EXPECT_TRUE(e.number() == err::kDiskFull || e.number() == err::kDeviceIo) << e.what();
          return false;
        }
      },
      [&] {
        { Books reopened = open(); }
        return books_now();
      }};
  testing::FailurePoints points = testing::fail_at_every_point(change, before, after);
  EXPECT_GT(points.as_before, 10);
  EXPECT_GT(points.as_after, 0);
  EXPECT_EQ(reread_after_failure, 0);
}

// A closed year is read where it was kept, after the data folder's books
// have finished a close that was cut short, and never written.
TEST_F(BooksTest, AClosedYearIsReadInItsFolderAndNeverWritten) {
  CompanyFiles at_the_close(folder);
  Change close(at_the_close);
  for (CF file : {CF::employees, CF::year_to_date, CF::pay_entries, CF::counters}) close.copy_into_folder(file, "1991");
  close.remove(CF::year_to_date);
  // Committed, not yet applied: the books of the closed year finish it.
  home.write_file(folder / std::string(kJournalFileName), close.journal());
  const Snapshot current = books_now();
  {
    Books closed = Books::open_closed_year(folder, "1991", "01-06-1992 10:00:00");
    EXPECT_TRUE(closed.read_only());
    EXPECT_EQ(closed.files().folder(), folder / "1991");
    EXPECT_EQ(closed.files().counters().employees(), 2);
    EXPECT_EQ(closed.files().year_to_date(2).amount(YtdAmount::Gross, 1), 200);
    EXPECT_EQ(closed.scratch_folder(), folder);
    const Snapshot kept = testing::snapshot(folder / "1991");
    for (const std::function<void()>& write : std::vector<std::function<void()>>{
             [&] { closed.change(add_employee); },
             [&] {
               Change c(closed.files());
               add_employee(c);
               closed.prepare(c, "a check");
             },
             [&] { closed.commit_pending(); }, [&] { closed.discard_pending(); }}) {
      try {
        write();
        ADD_FAILURE() << "the closed year was written";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::kPermissionDenied);
      }
    }
    EXPECT_EQ(testing::snapshot(folder / "1991"), kept);
    // It holds the company like any session.
    EXPECT_THROW(open(), SessionInUse);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "000001.YTD"));
  EXPECT_NE(books_now(), current);
  for (const char* year : {"1990", "..", "", "1991/.."}) {
    SCOPED_TRACE(year);
    try {
      (void)Books::open_closed_year(folder, year, "x");
      ADD_FAILURE() << "opened";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), std::string_view(year) == "1990" ? err::kPathNotFound : err::kBadFileName);
    }
  }
}

TEST_F(BooksTest, AChangeKeptBackWaitsForItsAnswerAcrossSessions) {
  Snapshot before = books_now();
  {
    Books books = open();
    Change change(books.files());
    add_employee(change);
    books.prepare(change, "CHECK 00101 FOR EMPLOYEE 0003 - CARTER");
    // Nothing else changes the books while a check waits.
    EXPECT_THROW(books.change(add_employee), RuntimeError);
  }
  {
    Books books = open();
    EXPECT_EQ(books.pending_note(), "CHECK 00101 FOR EMPLOYEE 0003 - CARTER");
    Snapshot waiting = books_now();
    waiting.erase(std::string(kPendingFileName));
    EXPECT_EQ(waiting, before);
    books.discard_pending();
    EXPECT_FALSE(books.pending_note());
  }
  EXPECT_EQ(books_now(), before);
  Books books = open();
  Change change(books.files());
  add_employee(change);
  books.prepare(change, "again");
  books.commit_pending();
  EXPECT_EQ(CompanyFiles(folder).counters().employees(), 3);
  EXPECT_FALSE(std::filesystem::exists(folder / std::string(kPendingFileName)));
}

// A check kept back by an earlier release, whose journals were summed byte
// by byte, is still asked about and recorded; the same journal with a byte
// altered is damage.
TEST_F(BooksTest, ACheckKeptBackByAnEarlierReleaseIsStillRecorded) {
  const std::string earlier =
      "PAY91 CHANGE 1\nN 37\nCHECK 00101 FOR EMPLOYEE 0001 - ADAMS\nT 000001.GL 0\nW 000001.GL 0 14\n"
      "      123.45\r\n\nE 2 aa7820675fad0b76\n";
  home.write_file(folder / std::string(kPendingFileName), earlier);
  {
    Books books = open();
    EXPECT_EQ(books.pending_note(), "CHECK 00101 FOR EMPLOYEE 0001 - ADAMS");
    books.commit_pending();
  }
  EXPECT_EQ(TempHome::read_file(folder / "000001.GL"), "      123.45\r\n");
  std::string altered = earlier;
  altered[altered.find("123")] = '9';
  home.write_file(folder / std::string(kPendingFileName), altered);
  Books books = open();
  try {
    (void)books.pending_note();
    ADD_FAILURE() << "read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kBadRecordNumber);
  }
}

}  // namespace
}  // namespace pay91
