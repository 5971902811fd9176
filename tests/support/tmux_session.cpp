/*
 * Drives a program through the tmux command line, one shell call per action. The constructor
 * starts a detached session on a server of its own, type() turns a key script into send-keys
 * calls, and the waiting methods poll the captured screen. The destructor kills the server, and
 * with it whatever still runs in the session.
 */
#include "tests/support/tmux_session.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "platform/virtual_terminal.h"

namespace pay91::testing {

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  ::pclose(pipe);
  return out;
}

// The tmux name of a key, or "" for a character typed literally.
std::string tmux_key(Key k) {
  if (k.is_extended()) {
    switch (k.second) {
      case scan::kF2: return "F2";
      case scan::kF4: return "F4";
      case scan::kF7: return "F7";
      case scan::kHome: return "Home";
      case scan::kEnd: return "End";
      case scan::kUp: return "Up";
      case scan::kDown: return "Down";
      case scan::kLeft: return "Left";
      case scan::kRight: return "Right";
      case scan::kIns: return "IC";
      case scan::kDel: return "DC";
      case scan::kPageUp: return "PPage";
      case scan::kPageDown: return "NPage";
      default: throw std::invalid_argument("no tmux key for scan code " + std::to_string(k.second));
    }
  }
  switch (k.first) {
    case keycode::kReturn: return "Enter";
    case keycode::kEsc: return "Escape";
    case keycode::kTab: return "Tab";
    case keycode::kBackspace: return "BSpace";
    case ' ': return "Space";
  }
  // Control characters that have no name above become tmux control keys: 3 gives 'a' + 3 - 1, so
  // "C-c".
  if (k.first >= 1 && k.first <= 26) return std::string("C-") + static_cast<char>('a' + k.first - 1);
  return "";
}

}  // namespace

// A single quote cannot stand inside single quotes, so each one closes the text, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

TmuxSession::TmuxSession(const std::string& command, const std::map<std::string, std::string>& environment,
                         const std::filesystem::path& folder) {
  static int counter = 0;
  // The process id and the counter keep sessions apart, both between test processes running side
  // by side and within one, so kill-server ends just this one.
  socket_ = "pay91-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  std::string env = "env";
  for (const auto& [name, value] : environment) env += " " + name + "=" + shell_quote(value);
  // The sleep keeps the session, and so the last screen, after the command has ended;
  // wait_for_exit reads the status from the "[exit N]" line.
  std::string inner = "cd " + shell_quote(folder.string()) + " && " + env + " " + command +
                      "; echo \"[exit $?]\"; sleep 100000";
  // Quoted twice because two shells read it: the one popen starts and the one tmux starts.
  tmux("new-session -d -x 80 -y 25 -s pay91 " + shell_quote("sh -c " + shell_quote(inner)));
}

TmuxSession::~TmuxSession() { tmux("kill-server 2>/dev/null"); }

std::string TmuxSession::tmux(const std::string& arguments) const {
  return run("tmux -L " + socket_ + " -f /dev/null " + arguments);
}

void TmuxSession::type(std::string_view script) {
  std::string literal;
  // Plain characters are gathered and sent in one call. Flushing before each pause or named key
  // keeps the script's order: "AB{F7}C" sends AB, F7, C.
  auto flush = [&] {
    if (literal.empty()) return;
    tmux("send-keys -t pay91 -l " + shell_quote(literal));
    literal.clear();
  };
  for (const auto& step : parse_key_script(script)) {
    if (step.is_pause) {
      flush();
      std::this_thread::sleep_for(std::chrono::duration<double>(step.seconds));
      continue;
    }
    std::string name = tmux_key(step.key);
    if (name.empty()) {
      literal += static_cast<char>(step.key.first);
      continue;
    }
    flush();
    tmux("send-keys -t pay91 " + name);
    // Give the program time to take a function key before the next key, so
    // an escape sequence is never split from what follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  flush();
}

std::string TmuxSession::screen() const { return tmux("capture-pane -p -t pay91"); }

// The text must lie within one row, because rows are separated by line ends in the captured
// screen.
bool TmuxSession::wait_for(std::string_view text, double timeout_seconds) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int TmuxSession::wait_for_exit(double timeout_seconds) const {
  if (!wait_for("[exit ", timeout_seconds)) return -1;
  std::string s = screen();
  // The last match is taken, in case the screen shows earlier text of this form. The number starts
  // six characters on, and atoi stops at the bracket.
  std::size_t p = s.rfind("[exit ");
  return std::atoi(s.c_str() + p + 6);
}

}  // namespace pay91::testing
