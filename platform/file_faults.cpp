/*
 * Counts disk operations and makes the chosen one fail. All state sits in one static Switch,
 * filled from the environment on first use and replaced whole by arm() or disarm();
 * operation_point then compares its count with nth. Nothing here locks that state.
 */
#include "platform/file_faults.h"

#include <csignal>
#include <cstdlib>
#include <optional>

#include <unistd.h>

#include "platform/error.h"

namespace pay91::file_faults {

namespace {

struct Switch {
  long counted = 0;
  long nth = 0;  // 0 = not armed
  Mode mode = Mode::fail;
  std::string filter;
};

// "N", "N:kill", "N@NAME", "N:kill@NAME".
std::optional<Switch> from_environment() {
  const char* text = std::getenv("PAY91_FAIL_IO");
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::string setting(text);
  Switch s;
  // The name is cut off first, so a colon inside it is not taken for the mode.
  if (auto at = setting.find('@'); at != std::string::npos) {
    s.filter = setting.substr(at + 1);
    setting.erase(at);
  }
  if (auto colon = setting.find(':'); colon != std::string::npos) {
    if (setting.substr(colon + 1) == "kill") s.mode = Mode::kill;
    setting.erase(colon);
  }
  // Text that is not a number gives 0, which leaves the switch unarmed.
  s.nth = std::atol(setting.c_str());
  return s;
}

// The one switch of the process: a test device like the printers' fault
// switch, never set in a user's run.
Switch& the_switch() {
  static Switch s = from_environment().value_or(Switch{});
  return s;
}

bool matches(std::string_view path, const std::string& filter) {
  // The size test comes first because the subtraction would wrap for a path shorter than the
  // filter.
  return filter.empty() || (path.size() >= filter.size() && path.substr(path.size() - filter.size()) == filter);
}

}  // namespace

void arm(long nth, Mode mode, std::string name_filter) { the_switch() = Switch{0, nth, mode, std::move(name_filter)}; }

void disarm() { the_switch() = Switch{}; }

long operations() { return the_switch().counted; }

void operation_point(std::string_view path) {
  Switch& s = the_switch();
  if (!matches(path, s.filter)) return;
  ++s.counted;
  // Equality lets later operations through: with nth 3, the fourth call passes.
  if (s.nth == 0 || s.counted != s.nth) return;
  if (s.mode == Mode::kill) {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
  }
  throw RuntimeError(err::kDiskFull, "write to " + std::string(path) + " failed (fault switch)");
}

}  // namespace pay91::file_faults
