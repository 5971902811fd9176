/*
 * Tests the terminal class on a real terminal by running this same test binary a second time
 * inside a detached tmux session. An environment variable tells the two runs apart: when it is
 * set, a static initialiser plays a small demo program and ends the process before any test
 * starts. The test side sends keys through tmux, polls the captured screen until the expected text
 * appears, and compares the key log. Each test waits for the picture before it sends keys, because
 * the demo needs time to start.
 */
#include "platform/ncurses_terminal.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/support/temp_home.h"
#include "tests/support/tmux_session.h"

namespace fs = std::filesystem;

namespace pay91 {
namespace {

// Serves as the switch and the argument at once: its presence selects the demo program, and its
// value is the path of the key log.
constexpr const char* kKeyLog = "PAY91_TEST_TERMINAL_KEYS";

// Started inside tmux, the test program plays a small program on the real
// terminal: a title box, a coloured legend, a blinking word; every key is
// shown and written to the key log; "s" runs a child on the terminal, "q"
// ends it.
int play_terminal_program() {
  const char* log_path = std::getenv(kKeyLog);
  if (!log_path) return 0;
  NcursesTerminal terminal;
  Screen screen(terminal);
  screen.cls();
  screen.locate(1, 36);
  screen.print("┌──────┐");
  screen.locate(2, 36);
  screen.print("│ DEMO │");
  screen.locate(3, 36);
  screen.print("└──────┘");
  screen.locate(5, 1);
  // Adding 16 to a foreground colour makes it blink, so this is colour 14 blinking; the first test
  // looks for it in the captured screen.
  screen.colour(16 + 14, 0);
  screen.print("BLINKING");
  screen.colour(15, 1);
  screen.locate(25, 1);
  screen.print("F7: Process Data  F4: Abandon Entry");
  // The last cell of the screen is written on purpose: a terminal may scroll after it, which would
  // move the picture.
  screen.locate(25, 80);
  screen.print("#");
  screen.colour(7, 0);
  std::string log;
  for (;;) {
    Key k = screen.wait_key();
    if (k.is_char('q')) break;
    if (k.is_char('s')) {  // a child on the terminal, then the picture again
      // The terminal must be given up before the child writes and taken back afterwards. The
      // child's one second of sleep leaves its text standing long enough for the polling test to
      // see it.
      terminal.suspend();
      [[maybe_unused]] int rc = std::system("clear; echo CHILD RAN; sleep 1");
      terminal.resume();
      continue;
    }
    log += key_name(k) + "\n";
    // The stream is closed at the end of this statement, before the key is shown, so once a test
    // sees "LAST:" with a key, the log already holds it.
    std::ofstream(log_path, std::ios::binary | std::ios::trunc) << log;
    screen.locate(10, 1);
    // The blanks wipe out the rest of a longer key name shown before.
    screen.print("LAST: " + key_name(k) + "          ");
  }
  terminal.shutdown();
  // Ends at once without running destructors or the tests, which is why the terminal is shut down
  // explicitly first.
  std::_Exit(0);
}

// The initialiser runs before main, so in the tmux run the test framework does not get to start.
// In an ordinary run it returns 0 at once.
[[maybe_unused]] const int terminal_program = play_terminal_program();

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  ::pclose(pipe);
  return out;
}

// The program in a tmux session of its own, driven by tmux's own key names
// (F1 and a change of the window size are beyond the suite's key scripts).
class TerminalSession {
 public:
  explicit TerminalSession(const fs::path& log, const std::string& term = "tmux-256color") {
    // The name of the log's folder makes the socket, so sessions with different temporary folders
    // have tmux servers of their own.
    socket_ = "pay91-ncurses-" + log.parent_path().filename().string();
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // The command is quoted twice, since it passes through the shell of popen and then the shell
    // in tmux. The long sleep keeps the window open after the demo ends, so its screen can still
    // be read.
    tmux("new-session -d -x 80 -y 25 -s t " +
         testing::shell_quote("env TERM=" + term + " " + std::string(kKeyLog) + "=" + testing::shell_quote(log.string()) + " " +
                              testing::shell_quote(self) + "; sleep 100000"));
  }
  ~TerminalSession() { tmux("kill-server 2>/dev/null"); }

  std::string tmux(const std::string& arguments) const {
    return run("tmux -L " + socket_ + " -f /dev/null " + arguments);
  }
  void keys(const std::string& names) const {
    // Keys go one by one with a pause, because Escape followed at once by another key could be
    // read as a single Alt key.
    for (std::size_t start = 0; start < names.size();) {
      std::size_t end = names.find(' ', start);
      tmux("send-keys -t t " + names.substr(start, end - start));
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
      start = end == std::string::npos ? names.size() : end + 1;
    }
  }
  std::string screen(const std::string& options = "") const { return tmux("capture-pane -p " + options + " -t t"); }
  // Looks up to 200 times, 50 ms apart, so it gives up after a little more than ten seconds. With
  // present false it waits for the text to go away.
  bool wait_for(const std::string& text, bool present = true) const {
    for (int i = 0; i < 200; ++i) {
      if ((screen().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
};

std::string read_log(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(NcursesTerminal, ShowsPictureAndDeliversDosKeys) {
  testing::TempHome home;
  fs::path log = home.path() / "keys.log";
  TerminalSession session(log);
  ASSERT_TRUE(session.wait_for("│ DEMO │")) << session.screen();
  std::string picture = session.screen();
  EXPECT_NE(picture.find("┌──────┐"), std::string::npos) << picture;
  EXPECT_NE(picture.find("F7: Process Data  F4: Abandon Entry"), std::string::npos) << picture;
  // The legend is 35 characters long, so 44 blanks fill columns 36 to 79 and the "#" stands in
  // column 80.
  EXPECT_NE(picture.find(std::string(44, ' ') + "#\n"), std::string::npos) << "last cell: " << picture;
  std::string coloured = session.screen("-e");
  // Option -e keeps the escape sequences in the capture: 5 is blinking and 44 a blue background.
  EXPECT_NE(coloured.find("5m"), std::string::npos) << "no blinking: " << coloured;
  EXPECT_NE(coloured.find("44m"), std::string::npos) << "no blue background: " << coloured;

  session.keys("F7 Up Escape a Enter BSpace Tab C-r DC NPage Home End F1 F2 F4 Left Right Down IC PPage");
  // PPage is sent last and logged as "Key 0 73", so its appearance means that all the keys before
  // it are in the log.
  ASSERT_TRUE(session.wait_for("LAST: Key 0 73")) << session.screen();
  EXPECT_EQ(read_log(log),
            "F7\nUp\nEsc\n'a'\nReturn\nBackspace\nTab\nCtrl-R\nDel\nKey 0 81\nHome\nEnd\nKey 0 59\nF2\nF4\n"
            "Left\nRight\nDown\nIns\nKey 0 73\n");
}

TEST(NcursesTerminal, ChildGetsTerminalAndPictureComesBack) {
  testing::TempHome home;
  TerminalSession session(home.path() / "keys.log");
  ASSERT_TRUE(session.wait_for("│ DEMO │")) << session.screen();
  session.keys("s");
  ASSERT_TRUE(session.wait_for("CHILD RAN")) << session.screen();
  EXPECT_EQ(session.screen().find("DEMO"), std::string::npos) << session.screen();
  ASSERT_TRUE(session.wait_for("│ DEMO │")) << session.screen();
  EXPECT_EQ(session.screen().find("CHILD RAN"), std::string::npos) << session.screen();
  session.keys("a");
  EXPECT_TRUE(session.wait_for("LAST: 'a'")) << session.screen();
}

// With eight colours only, the bright ones are bold.
TEST(NcursesTerminal, BrightColoursAreBoldOnEightColourTerminal) {
  testing::TempHome home;
  TerminalSession session(home.path() / "keys.log", "screen");
  ASSERT_TRUE(session.wait_for("│ DEMO │")) << session.screen();
  std::string coloured = session.screen("-e");
  std::size_t legend = coloured.find("F7: Process Data");
  ASSERT_NE(legend, std::string::npos) << coloured;
  // Takes what stands between the start of the line and the legend, which is where the sequences
  // that set its colours are. The test wants bold there, and no bright white of its own (97).
  std::string before = coloured.substr(coloured.rfind('\n', legend) + 1, legend - coloured.rfind('\n', legend) - 1);
  EXPECT_NE(before.find("1m"), std::string::npos) << before;
  EXPECT_NE(before.find("44m"), std::string::npos) << before;
  EXPECT_EQ(before.find("97m"), std::string::npos) << before;
}

TEST(NcursesTerminal, TooSmallTerminalShowsMessageAndIgnoresKeysUntilLargeEnough) {
  testing::TempHome home;
  fs::path log = home.path() / "keys.log";
  TerminalSession session(log);
  ASSERT_TRUE(session.wait_for("│ DEMO │")) << session.screen();

  session.tmux("resize-window -t t -x 50 -y 10");
  ASSERT_TRUE(session.wait_for("Please enlarge the terminal to at least 80 x 25")) << session.screen();
  EXPECT_EQ(session.screen().find("DEMO"), std::string::npos) << session.screen();
  // These keys arrive while the message is shown; the log at the end must hold only the "y" sent
  // after the window has grown again.
  session.keys("x F7");

  session.tmux("resize-window -t t -x 80 -y 25");
  ASSERT_TRUE(session.wait_for("│ DEMO │")) << session.screen();
  EXPECT_TRUE(session.wait_for("Please enlarge", false)) << session.screen();
  EXPECT_NE(session.screen().find("F7: Process Data"), std::string::npos) << session.screen();
  session.keys("y");
  ASSERT_TRUE(session.wait_for("LAST: 'y'")) << session.screen();
  EXPECT_EQ(read_log(log), "'y'\n");
}

}  // namespace
}  // namespace pay91
