#include "tests/support/kill_points.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file_faults.h"
#include "platform/files.h"

namespace pay91::testing {

namespace {

void add_company_files(std::map<std::string, std::string>& files, const std::filesystem::path& folder,
                       const std::string& prefix) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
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
      file_faults::arm(n, file_faults::Mode::kill);
      body();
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

}  // namespace pay91::testing
