/*
 * Draws a menu and moves its bar by rewriting just the item left and the item entered. highlight()
 * records the bar's place in current_, which move_to() and choose() rely on to restore the old
 * item first.
 */
#include "common/light_bar.h"

namespace pay91 {

// Copies the items but not their characters: text is a string_view, so the strings must outlive
// the bar.
LightBar::LightBar(Program& program, std::span<const BarItem> items, Cursor cursor)
    : p_(program), items_(items.begin(), items.end()), cursor_(cursor) {}

void LightBar::write(int item) {
  const BarItem& it = items_.at(static_cast<std::size_t>(item - 1));
  p_.screen.locate(it.row, it.col);
  p_.screen.print(it.text);
}

void LightBar::show_items() {
  p_.normal();
  for (int i = 1; i <= count(); ++i) write(i);
}

void LightBar::highlight(int item) {
  current_ = item;
  p_.highlight();
  write(current_);
  if (cursor_ == Cursor::on_bar) {
    const BarItem& it = items_.at(static_cast<std::size_t>(current_ - 1));
    p_.screen.locate(it.row, it.col);
    p_.screen.show_cursor(true);
  }
}

void LightBar::move_to(int item) {
  p_.normal();
  write(current_);
  highlight(item);
}

int LightBar::choose() {
  show_items();
  highlight(1);
  for (;;) {
    KeyClass k = read_key(p_.screen).key_class;
    if (k == KeyClass::other) {
      p_.screen.beep();
      continue;
    }
    // Done before Return is tested, so the chosen item is left in the normal colours too.
    p_.normal();
    write(current_);
    if (k == KeyClass::enter) {
      p_.screen.show_cursor(false);
      return current_;
    }
    highlight(k == KeyClass::next ? next() : previous());
  }
}

}  // namespace pay91
