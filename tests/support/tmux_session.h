#pragma once
// A real program in a real terminal: a detached 80 x 25 tmux session on a
// private server, typed into with send-keys and read with capture-pane,
// the way an operator would use the suite.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pay91::testing {

class TmuxSession {
 public:
  // Starts `command` (a shell command line) in `folder` with the extra
  // environment variables. When the command ends, "[exit N]" is shown.
  TmuxSession(const std::string& command, const std::map<std::string, std::string>& environment,
              const std::filesystem::path& folder);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types keys, in the script language of the virtual terminal
  // ("SMITH{Ret}{F7}", "{Wait 0.5}").
  void type(std::string_view script);
  // The screen as text, one line per row.
  std::string screen() const;
  // Waits until the text is on the screen; false after the timeout.
  bool wait_for(std::string_view text, double timeout_seconds = 10) const;
  // Waits until the command has ended; its status, or -1 after the timeout.
  int wait_for_exit(double timeout_seconds = 10) const;

 private:
  std::string tmux(const std::string& arguments) const;
  std::string socket_;
};

// The shell text of a value in single quotes.
std::string shell_quote(std::string_view text);

}  // namespace pay91::testing
