#pragma once
// The virtual terminal: the screen is kept as cells only, and keys come
// from a script. A script that runs out of keys fails at once (throws
// ScriptExhausted) instead of waiting.
//
// Script texts: plain characters stand for themselves; braces name other
// keys: {F2} {F4} {F7} {Ret} {Esc} {Tab} {Bs} {Up} {Down} {Left} {Right}
// {Home} {End} {Ins} {Del} {PgUp} {PgDn} {Ctrl-R} (any letter), {Key 0 59}
// (an extended key by scan code), {{} for a brace, and {Wait 1.5} for a
// pause of that many seconds during which no key is pressed.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/screen.h"

namespace pay91 {

// The end of a test's key script: no error of the program under test, so
// no library error either, which the program's error trap would take.
struct ScriptExhausted {
  const char* what() const noexcept { return "the key script ran out of keys"; }
};

struct ScriptStep {
  bool is_pause = false;
  Key key{};
  double seconds = 0;
};

// Parses a script text; an unknown {name} throws std::invalid_argument.
std::vector<ScriptStep> parse_key_script(std::string_view script);

class VirtualTerminal : public Terminal {
 public:
  // Pauses advance `clock` when one is given.
  explicit VirtualTerminal(std::string_view script = {}, ManualClock* clock = nullptr);

  // More keys at the end of the script.
  void type(std::string_view script);
  bool script_done() const { return steps_.empty(); }

  void show(const ScreenImage& image) override { shown_ = image; }
  std::optional<Key> poll_key(int timeout_ms) override;
  Key wait_key() override;
  void beep() override { ++beeps_; }
  void suspend() override { ++suspends_; }
  void resume() override {}
  void shutdown() override {}

  int beeps() const { return beeps_; }
  int suspends() const { return suspends_; }
  const ScreenImage& shown() const { return shown_; }

 private:
  std::deque<ScriptStep> steps_;
  ManualClock* clock_;
  ScreenImage shown_;
  int beeps_ = 0, suspends_ = 0;
};

}  // namespace pay91
