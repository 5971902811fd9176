// The posting survives a kill at any moment: the run is posted in a child
// process that is killed (SIGKILL) at its n-th disk operation, for n = 1, 2,
// ... until one posting completes; after each kill the next start of the
// books finishes or discards the change, and the company's files are
// exactly as before the posting or exactly as after it.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "common/data/books.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/virtual_terminal.h"
#include "run/payroll_run.h"
#include "tests/support/kill_points.h"
#include "tests/support/run_company.h"

namespace pay91::testing {
namespace {

using F = EmployeeField;

void make_company(RunCompany& company) {
  Employee fay = run_employee("0001", "SMITH", "FAY", "", "10.00");
  fay.set_right(F::deduction_3, "50.00");
  fay.set_right(F::balance_3, "80.00");
  Employee al = run_employee("0002", "JONES", "AL", "B", "12.00");
  al.set(F::department, "02");
  company.add_employees({fay, al});
  company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
  company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
  company.add_entry(EntryFile::pay, hours_entry("0002", "30"));
}

// Both passes, then the posting with the kill armed at operation
// `kill_at` (none when 0). Returns the child's wait status.
int post_in_child(RunCompany& company, long kill_at, file_faults::Mode mode = file_faults::Mode::kill) {
  pid_t pid = fork();
  if (pid == 0) {
    try {
      DateTime now;
      now.month = 3;
      now.day = 15;
      now.year = 1991;
      ManualClock clock(now);
      VirtualTerminal terminal("P", &clock);
      Screen screen(terminal);
      Program program(ProgramNumber::payroll_run, 41, screen, clock, company.shared);
      PayrollRun run(program);
      run.first_pass();
      if (!run.second_pass()) _exit(4);
      if (kill_at > 0) file_faults::arm(kill_at, mode);
      run.post();
    } catch (const RuntimeError& e) {
      _exit(e.number() == err::kDiskFull ? 3 : 2);
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

void restore(RunCompany& company, const FileSet& files) {
  for (const auto& item : std::filesystem::directory_iterator(company.data)) std::filesystem::remove(item.path());
  for (const auto& [name, bytes] : files) company.home.write_file(company.data / name, bytes);
}

// The books opened as the next program's start opens them.
FileSet files_after_recovery(RunCompany& company) {
  { Books books = Books::open(company.data, "03-15-1991 11:00:00"); }
  return company.data_files();
}

TEST(PostingSurvivesAKill, AtEveryDiskOperationTheFilesAreBeforeOrAfter) {
  RunCompany company;
  make_company(company);
  const FileSet initial = company.data_files();

  int status = post_in_child(company, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const FileSet after = company.data_files();
  ASSERT_FALSE(after.count("000001.PAY"));
  // The first pass's ".NET" and ledger file land with the posting.
  ASSERT_FALSE(initial.count("000001.NET"));
  ASSERT_TRUE(after.count("000001.NET"));
  const FileSet& before = initial;

  long kills = 0, before_count = 0, after_count = 0;
  for (long n = 1; n < 10000; ++n) {
    restore(company, initial);
    status = post_in_child(company, n);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "at operation " << n;
      EXPECT_EQ(files_after_recovery(company), after) << "the posting that completed";
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "at operation " << n;
    ++kills;
    FileSet recovered = files_after_recovery(company);
    if (recovered == before) {
      ++before_count;
    } else {
      ++after_count;
      ASSERT_EQ(recovered, after) << "killed at operation " << n << " of the posting";
    }
  }
  // Every kill point left the books whole, some before and some after.
  EXPECT_GT(before_count, 0);
  EXPECT_GT(after_count, 0);
  RecordProperty("kill_points", static_cast<int>(kills));
  std::cout << "posting killed at " << kills << " points: " << before_count << " left the books as before, "
            << after_count << " as after\n";
}

// The first run of a year makes ".TAX" and ".YTD" in one change with the
// first pass's last nets and ledger file: a kill at any disk operation of
// the run given up after its first pass leaves all four or none of them.
TEST(FirstPassSurvivesAKill, TheYearsFilesLandWithTheLastNetsOrNotAtAll) {
  RunCompany company;
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                         run_employee("0002", "JONES", "AL", "B", "12.00")});
  company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
  const FileSet initial = company.data_files();
  ASSERT_FALSE(initial.count("000001.TAX"));
  ASSERT_FALSE(initial.count("000001.YTD"));
  ASSERT_EQ(company.run("x").kind, Outcome::Kind::handed_over);
  const FileSet after = company.data_files();
  for (const char* made : {"000001.TAX", "000001.YTD", "000001.NET", "000001.GL"})
    ASSERT_TRUE(after.count(made)) << made;
  long before_count = 0, after_count = 0;
  KillPoints points = kill_at_every_point([&] { restore(company, initial); }, [&] { (void)company.run("x"); },
                                          [&](long n, bool completed) {
                                            FileSet recovered = files_after_recovery(company);
                                            if (completed || recovered != initial) {
                                              after_count += completed ? 0 : 1;
                                              EXPECT_EQ(recovered, after) << "killed at operation " << n;
                                            } else {
                                              ++before_count;
                                            }
                                          });
  EXPECT_GT(before_count, 0);
  EXPECT_GT(after_count, 0);
  std::cout << "first pass of a new year killed at " << points.killed << " points: " << before_count
            << " left the books as before, " << after_count << " as after\n";
}

// The transactions of the payroll journal dated 03-15-1991.
long transactions_in(const std::string& journal) {
  long n = 0;
  for (std::size_t at = journal.find("\n1991-03-15 Payroll"); at != std::string::npos;
       at = journal.find("\n1991-03-15 Payroll", at + 1))
    ++n;
  return n;
}

// Opens the books in a child killed at its `kill_at`-th disk operation (none
// when 0); true when the child got through.
bool recover_in_child(RunCompany& company, long kill_at) {
  pid_t pid = fork();
  if (pid == 0) {
    if (kill_at > 0) file_faults::arm(kill_at, file_faults::Mode::kill);
    try {
      Books books = Books::open(company.data, "03-15-1991 11:00:00");
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The second run's posting adds its transaction to a journal that holds
// the first run's: a kill at any moment leaves the journal with the one
// transaction or with both, never the second one twice, also when the
// change is finished again after a kill during its first finishing.
TEST(PostingSurvivesAKill, TheJournalGetsTheTransactionOnceOrNotAtAll) {
  RunCompany company;
  make_company(company);
  ASSERT_EQ(post_in_child(company, 0), 0);
  company.add_entry(EntryFile::pay, hours_entry("0001", "35"));
  company.shared.next_check_number = "00103";
  const FileSet initial = company.data_files();
  const std::string journal_before = initial.at("000001.JNL");
  ASSERT_EQ(transactions_in(journal_before), 1);
  ASSERT_EQ(post_in_child(company, 0), 0);
  const std::string journal_after = company.read("000001.JNL");
  ASSERT_EQ(transactions_in(journal_after), 2);
  ASSERT_TRUE(journal_after.starts_with(journal_before));

  bool replayed = false;
  for (long n = 1; n < 10000; ++n) {
    restore(company, initial);
    int status = post_in_child(company, n);
    if (WIFEXITED(status)) break;
    // A committed change whose journal bytes already reached the file is
    // finished again by every start: kill that finishing too.
    bool committed = std::filesystem::exists(company.file(kJournalFileName));
    if (committed && !replayed && company.read("000001.JNL") == journal_after) {
      replayed = true;
      const FileSet killed = company.data_files();
      for (long m = 1; m < 10000; ++m) {
        restore(company, killed);
        bool through = recover_in_child(company, m);
        EXPECT_EQ(files_after_recovery(company).at("000001.JNL"), journal_after) << "finishing killed at " << m;
        if (through) break;
      }
      restore(company, initial);
      ASSERT_FALSE(WIFEXITED(post_in_child(company, n)));
    }
    std::string journal = files_after_recovery(company).at("000001.JNL");
    EXPECT_TRUE(journal == journal_before || journal == journal_after)
        << "killed at operation " << n << ": " << transactions_in(journal) << " transactions";
  }
  EXPECT_TRUE(replayed);
}

// Both passes of a run in this process, for its posting to be made with a
// call failing.
class PassedRun {
 public:
  explicit PassedRun(const RunCompany& company)
      : clock_(march_15()), terminal_("P", &clock_), screen_(terminal_),
        program_(ProgramNumber::payroll_run, 41, screen_, clock_, company.shared), run_(program_) {
    run_.first_pass();
    EXPECT_TRUE(run_.second_pass());
  }
  bool post() {
    try {
      run_.post();
      return true;
    } catch (const RuntimeError& e) {
      EXPECT_TRUE(e.number() == err::kDiskFull || e.number() == err::kDeviceIo) << e.what();
      return false;
    }
  }

 private:
  static DateTime march_15() {
    DateTime now;
    now.month = 3;
    now.day = 15;
    now.year = 1991;
    return now;
  }
  ManualClock clock_;
  VirtualTerminal terminal_;
  Screen screen_;
  Program program_;
  PayrollRun run_;
};

// Every host call of the posting fails in turn: the error with the books
// as before the posting, or the posting made.
TEST(PostingSurvivesAKill, AFailedCallAtAnyPointIsReportedOrThePostingIsMade) {
  RunCompany company;
  make_company(company);
  const FileSet initial = company.data_files();
  ASSERT_EQ(post_in_child(company, 0), 0);
  const FileSet after = company.data_files();
  const FileSet& before = initial;
  std::unique_ptr<PassedRun> run;
  ChangeAtEveryPoint posting{"posting", [&] {
                               restore(company, initial);
                               run = std::make_unique<PassedRun>(company);
                             },
                             [&] {
                               bool done = run->post();
                               run.reset();
                               return done;
                             },
                             [&] { return files_after_recovery(company); }};
  FailurePoints points = fail_at_every_point(posting, before, after);
  EXPECT_GT(points.as_before, 0);
  EXPECT_GT(points.as_after, 0);
}

}  // namespace
}  // namespace pay91::testing
