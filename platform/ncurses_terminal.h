#pragma once
// The real terminal, through ncursesw. The sixteen text colours map to the
// terminal's colours (bright ones by bold where only eight exist); blinking
// is the terminal's blink attribute. Keys arrive as the DOS codes of
// platform/keys.h. A terminal smaller than 80 x 25 shows a clear message
// and waits until it is made large enough.
#include <memory>

#include "platform/screen.h"

namespace pay91 {

class NcursesTerminal : public Terminal {
 public:
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void show(const ScreenImage& image) override;
  std::optional<Key> poll_key(int timeout_ms) override;
  Key wait_key() override;
  void beep() override;
  void suspend() override;
  void resume() override;
  void shutdown() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pay91
