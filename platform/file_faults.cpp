#include "platform/file_faults.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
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
  Counted calls = Counted::changes;
  bool keeps = false;
  std::vector<CountedCall> kept;
};

// "N", "N:eio", "N:kill", "N:all", "N:kill:all", each with "@NAME" after
// it or not.
std::optional<Switch> from_environment() {
  const char* text = std::getenv("PAY91_FAIL_IO");
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::string setting(text);
  Switch s;
  if (auto at = setting.find('@'); at != std::string::npos) {
    s.filter = setting.substr(at + 1);
    setting.erase(at);
  }
  if (auto colon = setting.find(':'); colon != std::string::npos) {
    std::string words = ":" + setting.substr(colon + 1) + ":";
    if (words.find(":kill:") != std::string::npos) s.mode = Mode::kill;
    if (words.find(":eio:") != std::string::npos) s.mode = Mode::fail_io;
    if (words.find(":all:") != std::string::npos) s.calls = Counted::every_call;
    setting.erase(colon);
  }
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

void arm(long nth, Mode mode, std::string name_filter, Counted counted) {
  the_switch() = Switch{0, nth, mode, std::move(name_filter), counted, false, {}};
}

void disarm() { the_switch() = Switch{}; }

long operations() { return the_switch().counted; }

void keep_counted_calls() { the_switch().keeps = true; }

const std::vector<CountedCall>& counted_calls() { return the_switch().kept; }

void operation_point(std::string_view path, Call call) {
  Switch& s = the_switch();
  if (call != Call::change && s.calls == Counted::changes) return;
  if (!matches(path, s.filter)) return;
  ++s.counted;
  if (s.keeps) s.kept.push_back({call, std::string(path)});
  if (s.nth == 0 || s.counted != s.nth) return;
  if (s.mode == Mode::kill) {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
  }
  // As the disk would answer: no room for a change, an input/output error
  // for a look.
  int e = call == Call::change && s.mode == Mode::fail ? ENOSPC : EIO;
  throw RuntimeError(error_from_errno(e), std::string(path) + ": " + std::strerror(e) + " (fault switch)",
                     std::string(path));
}

}  // namespace pay91::file_faults
