/*
 * Plays a key script in place of a keyboard. parse_key_script turns the text into steps, each a
 * key or a pause, and type appends them to a queue. poll_key and wait_key take steps from the
 * front of that queue; pauses move the manual clock, if there is one, so time passes without real
 * waiting. Both throw ScriptExhausted once they need a step and none is left.
 */
#include "platform/virtual_terminal.h"

#include <cstdlib>
#include <map>

#include "platform/text.h"

namespace pay91 {

namespace {

const std::map<std::string, Key>& named_keys() {
  static const std::map<std::string, Key> keys = {
      {"F2", Key::extended(scan::kF2)},       {"F4", Key::extended(scan::kF4)},
      {"F7", Key::extended(scan::kF7)},       {"Ret", Key::character(keycode::kReturn)},
      {"Esc", Key::character(keycode::kEsc)}, {"Tab", Key::character(keycode::kTab)},
      {"Bs", Key::character(keycode::kBackspace)}, {"Up", Key::extended(scan::kUp)},
      {"Down", Key::extended(scan::kDown)},   {"Left", Key::extended(scan::kLeft)},
      {"Right", Key::extended(scan::kRight)}, {"Home", Key::extended(scan::kHome)},
      {"End", Key::extended(scan::kEnd)},     {"Ins", Key::extended(scan::kIns)},
      {"Del", Key::extended(scan::kDel)},     {"PgUp", Key::extended(scan::kPageUp)},
      {"PgDn", Key::extended(scan::kPageDown)}, {"{", Key::character('{')},
      {"Space", Key::character(' ')}};
  return keys;
}

ScriptStep named_step(const std::string& name) {
  if (auto it = named_keys().find(name); it != named_keys().end()) return {false, it->second, 0};
  // Six characters are "Ctrl-" and one letter; the letter may be in either case.
  if (name.size() == 6 && name.rfind("Ctrl-", 0) == 0) {
    char letter = upper_case(name[5]);
    if (letter >= 'A' && letter <= 'Z') return {false, Key::ctrl(letter), 0};
  }
  if (name.rfind("Wait ", 0) == 0) return {true, {}, std::atof(name.c_str() + 5)};
  if (name.rfind("Key 0 ", 0) == 0) return {false, Key::extended(std::atoi(name.c_str() + 6)), 0};
  throw std::invalid_argument("unknown key {" + name + "}");
}

}  // namespace

std::vector<ScriptStep> parse_key_script(std::string_view script) {
  std::vector<ScriptStep> steps;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{') {
      steps.push_back({false, Key::character(static_cast<unsigned char>(c)), 0});
      continue;
    }
    // Searching from i + 2 gives the name at least one character. In "{{}" the close is at index 2
    // and the name is "{".
    std::size_t close = script.find('}', i + 2);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
    steps.push_back(named_step(std::string(script.substr(i + 1, close - i - 1))));
    i = close;
  }
  return steps;
}

VirtualTerminal::VirtualTerminal(std::string_view script, ManualClock* clock) : clock_(clock) {
  type(script);
}

void VirtualTerminal::type(std::string_view script) {
  // The whole script is parsed before a step is queued, so a script with an error throws and
  // leaves the queue as it was.
  for (const auto& step : parse_key_script(script)) steps_.push_back(step);
}

// A key comes back at once and takes no time on the clock. A pause is used up in slices of the
// timeout: {Wait 1.5} polled with 1000 ms gives nothing twice, moving the clock by 1.0 and then
// 0.5 seconds, and the third poll reads the next step.
std::optional<Key> VirtualTerminal::poll_key(int timeout_ms) {
  if (steps_.empty()) throw ScriptExhausted();
  ScriptStep& next = steps_.front();
  if (!next.is_pause) {
    Key k = next.key;
    steps_.pop_front();
    return k;
  }
  double wait = timeout_ms / 1000.0;
  // A poll without a timeout still uses up a millisecond, or a loop of such polls would never get
  // past a pause.
  if (wait <= 0) wait = 0.001;
  if (wait >= next.seconds) {
    // Must be copied before pop_front, which destroys the step that next refers to.
    wait = next.seconds;
    steps_.pop_front();
  } else {
    next.seconds -= wait;
  }
  if (clock_) clock_->advance(wait);
  return std::nullopt;
}

// Has no timeout, so it passes whole pauses, or what poll_key left of them, until a key comes.
Key VirtualTerminal::wait_key() {
  while (!steps_.empty() && steps_.front().is_pause) {
    if (clock_) clock_->advance(steps_.front().seconds);
    steps_.pop_front();
  }
  if (steps_.empty()) throw ScriptExhausted();
  Key k = steps_.front().key;
  steps_.pop_front();
  return k;
}

}  // namespace pay91
