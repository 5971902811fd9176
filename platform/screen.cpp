/*
 * Keeps the text screen as a picture in memory and moves a cursor over it as text is printed.
 * Printing, clearing, scrolling and colour changes touch only this object; the terminal sees the
 * picture on flush, which both key functions call first so that the user is looking at the current
 * state when asked for a key.
 */
#include "platform/screen.h"

#include "platform/utf8.h"

namespace pay91 {

Screen::Screen(Terminal& terminal) : terminal_(terminal) {}

void Screen::cls() {
  // The mask drops the blink bit, so blank cells do not blink: colour 20 clears with foreground 4.
  Cell blank{U' ', fg_ & 15, bg_, false};
  image_.cells.fill(blank);
  image_.cursor_row = 1;
  image_.cursor_col = 1;
  pending_wrap_ = false;
}

void Screen::locate(int row, int col) {
  if (row < 1) row = 1;
  if (row > kScreenRows) row = kScreenRows;
  if (col < 1) col = 1;
  if (col > kScreenColumns) col = kScreenColumns;
  image_.cursor_row = row;
  image_.cursor_col = col;
  pending_wrap_ = false;
}

void Screen::colour(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 15;
}

void Screen::show_cursor(bool visible) { image_.cursor_visible = visible; }

void Screen::scroll() {
  // Rows move from the top down, so each one is copied before the row below overwrites it.
  for (int r = 1; r < kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) image_.at(r, c) = image_.at(r + 1, c);
  for (int c = 1; c <= kScreenColumns; ++c) image_.at(kScreenRows, c) = Cell{U' ', fg_ & 15, bg_, false};
}

void Screen::newline() {
  pending_wrap_ = false;
  image_.cursor_col = 1;
  if (image_.cursor_row == kScreenRows)
    scroll();
  else
    ++image_.cursor_row;
}

void Screen::put(char32_t ch) {
  // The wrap is delayed: a character in column 80 leaves the cursor there, and only a further
  // character moves to the next row. An 80-character line on row 25 thus does not scroll by
  // itself, and a newline after it advances one row, not two.
  if (pending_wrap_) newline();
  image_.at(image_.cursor_row, image_.cursor_col) = Cell{ch, fg_ & 15, bg_, (fg_ & 16) != 0};
  if (image_.cursor_col == kScreenColumns)
    pending_wrap_ = true;  // the next character goes to the next row
  else
    ++image_.cursor_col;
}

void Screen::print(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // The loop has no step of its own; next_character moves `at` past what it decoded.
    const char32_t ch = next_character(text, at);
    if (ch == U'\n')
      newline();
    else if (ch == U'\r') {
      image_.cursor_col = 1;
      pending_wrap_ = false;
    }
    else
      put(ch);
  }
}

void Screen::beep() { terminal_.beep(); }

std::string Screen::row_text(int row) const {
  std::u32string s;
  for (int c = 1; c <= kScreenColumns; ++c) s += image_.at(row, c).ch;
  return encode_utf8(s);
}

Screen::Row Screen::row_cells(int row) const {
  Row cells;
  for (int c = 1; c <= kScreenColumns; ++c) cells[static_cast<std::size_t>(c - 1)] = image_.at(row, c);
  return cells;
}

void Screen::restore_row(int row, const Row& cells) {
  for (int c = 1; c <= kScreenColumns; ++c) image_.at(row, c) = cells[static_cast<std::size_t>(c - 1)];
}

void Screen::flush() { terminal_.show(image_); }

Key Screen::wait_key() {
  flush();
  return terminal_.wait_key();
}

std::optional<Key> Screen::poll_key(int timeout_ms) {
  flush();
  return terminal_.poll_key(timeout_ms);
}

}  // namespace pay91
