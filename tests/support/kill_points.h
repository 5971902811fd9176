#pragma once
// Kills and failures at every point of a change.
//
// Kills: a body that changes the books runs in a child process that is
// killed (SIGKILL, as by kill -9 or a power cut) at its n-th disk
// operation, for n = 1, 2, ... until a run gets through whole. After every
// run the test looks at what the kill left.
//
// Failures: the body runs with its n-th host call on a file of any kind
// failing (a status, an open, a read, a write, a truncation, a flush, a
// rename, a deletion or a close), for n = 1, 2, ... until a run meets no
// failure; every point must leave the books as before with the change not
// reported done, or as after with it reported done. A failure of what
// follows a change that has committed and finished (the next screen
// reading the books) may be reported as the error it is, with the books as
// after.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace pay91::testing {

// The company's files of a data folder (every "000001.*" but the lock
// file) with their bytes, and those of its subfolders (a closed year's)
// under "FOLDER/NAME".
std::map<std::string, std::string> books_snapshot(const std::filesystem::path& data_folder);

struct KillPoints {
  int killed = 0;  // runs killed before they got through
};

// For n = 1, 2, ...: `setup` makes the books anew, `body` runs in a child
// killed at its n-th disk operation, then `after_kill(n, completed)` looks
// at the result (the child got through when `completed`). Stops after the
// first run that got through.
KillPoints kill_at_every_point(const std::function<void()>& setup, const std::function<void()>& body,
                               const std::function<void(long n, bool completed)>& after_kill);

// A change of the books as a test makes it at every point.
struct ChangeAtEveryPoint {
  std::string what;             // "add a new employee", for the counts printed
  std::function<void()> setup;  // the books as before
  // Makes the change; true when the program reported it done (no error
  // box, the change's own word of success).
  std::function<bool()> run;
  // The books as the next start finds them (the start finishes or drops
  // what the failure left).
  std::function<std::map<std::string, std::string>()> books_at_next_start;
};

struct FailurePoints {
  long failed = 0;     // points at which a call failed
  long as_before = 0;  // of them, left as before and not reported done
  long as_after = 0;   // left as after and reported done
  // left as after by a failure of what follows the change (the next
  // screen's reading), once the change had committed and finished
  long after_the_change = 0;
};

// Fails each call of the change in turn (see above) and expects every
// point to hold; the run that met no failure must leave the books as
// `after` with the change reported done. Prints the counts.
FailurePoints fail_at_every_point(const ChangeAtEveryPoint& change, const std::map<std::string, std::string>& before,
                                  const std::map<std::string, std::string>& after);

}  // namespace pay91::testing
