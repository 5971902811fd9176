#pragma once
// The 80 x 25 text screen of a program and its keyboard.
//
// The Screen holds the picture of the screen, cell by cell (character,
// colours, blink), with the cursor and the current colours, and writes the
// way the programs expect: at the cursor, moving on, with cls, locate and
// colour. A Terminal backend shows that picture and delivers keys: the
// ncursesw terminal for a real terminal, the virtual terminal with scripted
// keys for tests.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace pay91 {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  char32_t ch = U' ';
  int fg = 7;  // 0-15
  int bg = 0;  // 0-15
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

struct ScreenImage {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int cursor_row = 1, cursor_col = 1;
  bool cursor_visible = false;
  const Cell& at(int row, int col) const { return cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (col - 1))]; }
  Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (col - 1))]; }
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the picture.
  virtual void show(const ScreenImage& image) = 0;
  // A key if one arrives within `timeout_ms` milliseconds.
  virtual std::optional<Key> poll_key(int timeout_ms) = 0;
  // Waits for a key.
  virtual Key wait_key() = 0;
  virtual void beep() = 0;
  // Hands the terminal to a child process and takes it back.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Gives the terminal back to the shell before the program ends or hands over.
  virtual void shutdown() = 0;
};

class Screen {
 public:
  explicit Screen(Terminal& terminal);

  // Clears the whole screen in the current background colour; cursor home.
  void cls();
  void locate(int row, int col);
  // Foreground 0-31 (16 and up: blinking), background 0-15.
  void colour(int fg, int bg);
  void show_cursor(bool visible);
  // Writes UTF-8 text at the cursor and moves the cursor on; a line longer
  // than the screen continues on the next row.
  void print(std::string_view text);
  // The cursor to column 1 of the next row; below row 25 the screen scrolls.
  void newline();
  // print then newline.
  void print_line(std::string_view text) {
    print(text);
    newline();
  }
  void beep();

  int row() const { return image_.cursor_row; }
  int col() const { return image_.cursor_col; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  const ScreenImage& image() const { return image_; }
  const Cell& cell(int row, int col) const { return image_.at(row, col); }
  // The characters of a row as UTF-8 (all 80 columns).
  std::string row_text(int row) const;
  // A row's cells, to put back later as they were (a message shown over
  // a form for a moment).
  using Row = std::array<Cell, kScreenColumns>;
  Row row_cells(int row) const;
  void restore_row(int row, const Row& cells);

  // Shows the picture, then waits for a key / for up to `timeout_ms`.
  Key wait_key();
  std::optional<Key> poll_key(int timeout_ms);
  // Shows the picture now.
  void flush();

  Terminal& terminal() { return terminal_; }

 private:
  void put(char32_t ch);
  void scroll();

  Terminal& terminal_;
  ScreenImage image_;
  int fg_ = 7, bg_ = 0;
  bool pending_wrap_ = false;
};

}  // namespace pay91
