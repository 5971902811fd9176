/*
 * Repeats a change of the books with the fault put one call later each time, until a run gets past
 * it. kill_at_every_point() forks a child for each run and the parent looks at what is left on
 * disk; fail_at_every_point() stays in the process and sorts each outcome by comparing snapshots
 * of the books. Both need a setup that makes the same books every time, or call n would not be the
 * same call from run to run.
 */
#include "tests/support/kill_points.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "common/data/books.h"
#include "platform/file_faults.h"
#include "platform/files.h"

namespace pay91::testing {

namespace {

void add_company_files(std::map<std::string, std::string>& files, const std::filesystem::path& folder,
                       const std::string& prefix) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The prefix is empty only at the top, so the search goes one folder deep.
    if (prefix.empty() && entry.is_directory()) add_company_files(files, entry.path(), name + "/");
    if (!entry.is_regular_file() || !name.starts_with("000001.") || name == "000001.LCK") continue;
    files[prefix + name] = read_file(entry.path());
  }
}

}  // namespace

std::map<std::string, std::string> books_snapshot(const std::filesystem::path& data_folder) {
  std::map<std::string, std::string> files;
  add_company_files(files, data_folder, "");
  return files;
}

KillPoints kill_at_every_point(const std::function<void()>& setup, const std::function<void()>& body,
                               const std::function<void(long n, bool completed)>& after_kill) {
  KillPoints points;
  for (long n = 1;; ++n) {
    setup();
    pid_t pid = ::fork();
    if (pid == 0) {
      // Armed after the fork, so the kill belongs to the child alone.
      file_faults::arm(n, file_faults::Mode::kill);
      body();
      // Leaves without the exit handlers and static destructors the child has inherited from the
      // test program.
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    bool completed = WIFEXITED(status);
    after_kill(n, completed);
    if (completed) return points;
    ++points.killed;
  }
}

namespace {

// The calls of a run that met no failure from the commit of its change to
// the committed journal's removal, as call numbers (first, last); none for
// a run without a commit. A failure after them is a failure of what
// follows the change.
std::pair<long, long> commit_calls(const ChangeAtEveryPoint& change) {
  change.setup();
  // Calls are numbered from 1, so 0 fails none of them and the run is only recorded.
  file_faults::arm(0, file_faults::Mode::fail, {}, file_faults::Counted::every_call);
  file_faults::keep_counted_calls();
  change.run();
  std::vector<file_faults::CountedCall> calls = file_faults::counted_calls();
  file_faults::disarm();
  long first = 0, last = 0;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].call == file_faults::Call::change && calls[i].path.ends_with(kJournalFileName)) {
      // Index plus one is the n of the caller's loop: journal changes at indexes 6 and 9 give {7,
      // 10}.
      if (first == 0) first = static_cast<long>(i) + 1;
      last = static_cast<long>(i) + 1;
    }
  return {first, last};
}

}  // namespace

FailurePoints fail_at_every_point(const ChangeAtEveryPoint& change, const std::map<std::string, std::string>& before,
                                  const std::map<std::string, std::string>& after) {
  FailurePoints points;
  const auto [commit_first, commit_last] = commit_calls(change);
  for (long n = 1;; ++n) {
    change.setup();
    file_faults::arm(n, file_faults::Mode::fail, {}, file_faults::Counted::every_call);
    bool reported_done = change.run();
    // A run of 40 calls meets n = 40 but not n = 41, which ends the loop.
    bool met_failure = file_faults::operations() >= n;
    file_faults::disarm();
    // Disarmed first, so the start that finishes or drops the change runs without faults.
    std::map<std::string, std::string> now = change.books_at_next_start();
    if (!met_failure) {
      EXPECT_TRUE(reported_done) << "the change that met no failure";
      EXPECT_TRUE(now == after) << "the change that met no failure";
      std::cout << "[ failure points ] " << change.what << ": " << points.failed << " (" << points.as_before
                << " as before, " << points.as_after << " as after and reported done, " << points.after_the_change
                << " after the change)\n";
      return points;
    }
    ++points.failed;
    if (now == before && !reported_done) {
      ++points.as_before;
    } else if (now == after && reported_done) {
      ++points.as_after;
    } else if (now == after && commit_first > 0 && n > commit_last) {
      // Not reported done though the books are as after: accepted only past the last journal call.
      // With {7, 10}, n = 11 counts here and n = 10 is a test failure.
      ++points.after_the_change;
    } else {
      ADD_FAILURE() << "call " << n << " failed: the books are "
                    << (now == before ? "as before" : now == after ? "as after" : "neither as before nor as after")
                    << ", and the change was " << (reported_done ? "" : "not ") << "reported done";
    }
    if (n > 100000) {
      ADD_FAILURE() << "no end to the calls";
      return points;
    }
  }
}

}  // namespace pay91::testing
