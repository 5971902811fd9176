#include "platform/ncurses_terminal.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <clocale>
#include <cwchar>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <curses.h>

#include "platform/error.h"
#include "platform/utf8.h"

namespace pay91 {

namespace {

// ---- characters and colours ------------------------------------------------------

// The terminal reads and writes UTF-8; only the character type is taken
// from the user's locale, so that numbers everywhere keep their "." point.
void choose_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && std::string_view(codeset) == "UTF-8") return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

// A cell's character as the terminal shows it in one column: the control
// codes are the glyphs of code page 437 (code 24 is the up arrow), and a
// character that does not take exactly one column becomes "?".
wchar_t shown_character(char32_t ch) {
  if (ch == 0) return L' ';
  if (ch < 32 || ch == 127) ch = from_cp437(static_cast<unsigned char>(ch));
  auto wide = static_cast<wchar_t>(ch);
  return ::wcwidth(wide) == 1 ? wide : L'?';
}

// The curses colour of a DOS colour 0-7 (blue is 1 on DOS, 4 in curses).
short curses_colour(int dos) {
  static constexpr short kColours[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return kColours[dos & 7];
}

std::vector<std::string> wrapped_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t w = static_cast<std::size_t>(width < 1 ? 1 : width);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    std::string word(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    start = end == std::string_view::npos ? text.size() : end + 1;
    while (word.size() > w) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, w));
      word.erase(0, w);
    }
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// ---- keys ------------------------------------------------------------------------------

std::optional<Key> function_key(wint_t k) {
  switch (k) {
    case KEY_UP: return Key::extended(scan::kUp);
    case KEY_DOWN: return Key::extended(scan::kDown);
    case KEY_LEFT: return Key::extended(scan::kLeft);
    case KEY_RIGHT: return Key::extended(scan::kRight);
    case KEY_HOME:
    case KEY_A1: return Key::extended(scan::kHome);
    case KEY_END:
    case KEY_C1: return Key::extended(scan::kEnd);
    case KEY_PPAGE:
    case KEY_A3: return Key::extended(scan::kPageUp);
    case KEY_NPAGE:
    case KEY_C3: return Key::extended(scan::kPageDown);
    case KEY_B2: return Key::extended(76);  // keypad 5
    case KEY_IC: return Key::extended(scan::kIns);
    case KEY_DC: return Key::extended(scan::kDel);
    case KEY_BTAB: return Key::extended(15);
    case KEY_BACKSPACE: return Key::character(keycode::kBackspace);
    case KEY_ENTER: return Key::character(keycode::kReturn);
    default: break;
  }
  // F1-F10 are scan codes 59-68, F11 and F12 133 and 134, shifted F1-F10
  // 84-93: the programs take F2, F4 and F7 and beep at the others.
  int f = static_cast<int>(k) - KEY_F0;
  if (f >= 1 && f <= 10) return Key::extended(58 + f);
  if (f == 11 || f == 12) return Key::extended(122 + f);
  if (f >= 13 && f <= 22) return Key::extended(71 + f);
  return std::nullopt;
}

// Characters outside ASCII have no DOS key code and are passed over.
std::optional<Key> character_key(wint_t c) {
  if (c == L'\r' || c == L'\n') return Key::character(keycode::kReturn);
  if (c == 127 || c == 8) return Key::character(keycode::kBackspace);
  if (c == 0 || c > 127) return std::nullopt;
  return Key::character(static_cast<int>(c));
}

// What one read of the keyboard brought.
struct Input {
  bool timed_out = false;
  std::optional<Key> key;
};

}  // namespace

// ---- the terminal ------------------------------------------------------------------------

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  bool active = false;
  bool suspended = false;
  bool too_small = false;
  bool colour = false;
  bool sixteen_colours = false;
  ScreenImage wanted;
  ScreenImage drawn;
  bool drawn_valid = false;
  std::map<std::pair<short, short>, short> pairs;
  short next_pair = 1;

  static bool fits() { return LINES >= kScreenRows && COLS >= kScreenColumns; }

  // A colour pair for the curses colours, made the first time it is needed;
  // when the terminal has no more pairs, the terminal's own colours.
  short pair_for(short fg, short bg) {
    auto key = std::make_pair(fg, bg);
    if (auto it = pairs.find(key); it != pairs.end()) return it->second;
    if (next_pair >= COLOR_PAIRS || next_pair == SHRT_MAX) return 0;
    if (init_pair(next_pair, fg, bg) == ERR) return 0;
    pairs.emplace(key, next_pair);
    return next_pair++;
  }

  // Bright colours 8-15 are the terminal's own where it has sixteen, else
  // colours 0-7 in bold; without colours, a light background is reverse.
  void cell_attributes(const Cell& c, attr_t& attrs, short& pair) {
    attrs = c.blink ? A_BLINK : A_NORMAL;
    pair = 0;
    bool bright = (c.fg & 8) != 0;
    if (!colour) {
      if (bright) attrs |= A_BOLD;
      if ((c.bg & 7) != 0) attrs |= A_REVERSE;
      return;
    }
    short fg = curses_colour(c.fg), bg = curses_colour(c.bg);
    if (sixteen_colours) {
      if (bright) fg = static_cast<short>(fg + 8);
      if (c.bg & 8) bg = static_cast<short>(bg + 8);
    } else if (bright) {
      attrs |= A_BOLD;
    }
    pair = pair_for(fg, bg);
  }

  void draw_cell(int row, int col, const Cell& c) {
    wchar_t text[2] = {shown_character(c.ch), L'\0'};
    attr_t attrs = A_NORMAL;
    short pair = 0;
    cell_attributes(c, attrs, pair);
    cchar_t cc{};
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &cc);  // the last cell reports ERR but is drawn
  }

  void draw(const ScreenImage& image) {
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenColumns; ++c)
        if (!drawn_valid || drawn.at(r, c) != image.at(r, c)) draw_cell(r, c, image.at(r, c));
    curs_set(image.cursor_visible ? 1 : 0);
    wmove(stdscr, image.cursor_row - 1, image.cursor_col - 1);
    wnoutrefresh(stdscr);
    doupdate();
    drawn = image;
    drawn_valid = true;
  }

  void show_size_message() {
    werase(stdscr);
    curs_set(0);
    std::string text = "Please enlarge the terminal to at least 80 x 25 (it is now " + std::to_string(COLS) +
                       " x " + std::to_string(LINES) + ").";
    int row = 0;
    for (const auto& line : wrapped_words(text, COLS)) {
      if (row >= LINES) break;
      mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
    }
    wnoutrefresh(stdscr);
    doupdate();
    drawn_valid = false;
  }

  // After a change of size: the message while it is too small, the whole
  // picture again once it fits.
  void size_changed() {
    too_small = !fits();
    if (too_small) {
      show_size_message();
      return;
    }
    werase(stdscr);
    clearok(curscr, TRUE);
    drawn_valid = false;
    draw(wanted);
  }

  // Takes a size change made while the terminal was away (a child ran).
  void catch_up_with_size() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
      resizeterm(ws.ws_row, ws.ws_col);
  }

  // A terminal that has hung up gives no more keys: waiting on would never end.
  static void fail_if_keyboard_gone() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      throw RuntimeError(err::kDeviceIo, "the terminal has gone away");
  }

  Input read_input(int timeout_ms) {
    wtimeout(stdscr, timeout_ms);
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) {
      if (timeout_ms < 0) fail_if_keyboard_gone();
      return {timeout_ms >= 0, std::nullopt};
    }
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      size_changed();
      return {};
    }
    if (too_small) return {};  // keys wait until the picture can be seen
    return {false, kind == KEY_CODE_YES ? function_key(ch) : character_key(ch)};
  }
};

namespace {

std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return type && *type ? std::string(type) : std::string();
}

[[noreturn]] void refuse_terminal(const std::string& why) {
  throw RuntimeError(err::kDeviceUnavailable,
                     why + " Start the payroll in a terminal such as xterm, GNOME Terminal or tmux "
                           "(TERM=xterm-256color, for example).");
}

// A terminal that can show the screens places the cursor anywhere and
// clears the screen.
bool places_the_cursor() {
  for (const char* capability : {"cup", "clear"}) {
    char* text = tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<char*>(-1) || *text == '\0') return false;
  }
  return true;
}

}  // namespace

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {
  choose_utf8_characters();
  State& s = *state_;
  const std::string type = terminal_type();
  if (type.empty()) refuse_terminal("The terminal's type is not set (TERM is empty).");
  s.screen = newterm(nullptr, stdout, stdin);
  if (!s.screen) refuse_terminal("The terminal type \"" + type + "\" (TERM) is not known on this computer.");
  set_term(s.screen);
  s.active = true;
  if (!places_the_cursor()) {
    shutdown();
    refuse_terminal("The terminal type \"" + type + "\" (TERM) cannot place the cursor, so it cannot show the payroll's screens.");
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  if (has_colors()) {
    start_color();
    s.colour = true;
    s.sixteen_colours = COLORS >= 16;
  }
  curs_set(0);
  s.too_small = !State::fits();
  if (s.too_small) s.show_size_message();
}

NcursesTerminal::~NcursesTerminal() { shutdown(); }

void NcursesTerminal::show(const ScreenImage& image) {
  State& s = *state_;
  s.wanted = image;
  if (!s.active || s.suspended || s.too_small) return;
  s.draw(image);
}

std::optional<Key> NcursesTerminal::poll_key(int timeout_ms) {
  using clock = std::chrono::steady_clock;
  auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    Input in = state_->read_input(left < 0 ? 0 : static_cast<int>(left));
    if (in.key) return in.key;
    if (in.timed_out || clock::now() >= deadline) return std::nullopt;
  }
}

Key NcursesTerminal::wait_key() {
  for (;;) {
    Input in = state_->read_input(-1);
    if (in.key) return *in.key;
  }
}

void NcursesTerminal::beep() {
  if (state_->active && !state_->suspended) ::beep();
}

void NcursesTerminal::suspend() {
  State& s = *state_;
  if (!s.active || s.suspended) return;
  def_prog_mode();
  endwin();
  s.suspended = true;
}

void NcursesTerminal::resume() {
  State& s = *state_;
  if (!s.active || !s.suspended) return;
  reset_prog_mode();
  s.suspended = false;
  s.catch_up_with_size();
  s.size_changed();
}

void NcursesTerminal::shutdown() {
  State& s = *state_;
  if (!s.active) return;
  if (!s.suspended) endwin();
  delscreen(s.screen);
  s.screen = nullptr;
  s.active = false;
  s.suspended = false;
}

}  // namespace pay91
