#pragma once
// Kills at every point of a change: a body that changes the books runs in a
// child process that is killed (SIGKILL, as by kill -9 or a power cut) at
// its n-th disk operation, for n = 1, 2, ... until a run gets through
// whole. After every run the test looks at what the kill left.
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

}  // namespace pay91::testing
