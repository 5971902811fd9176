#pragma once
// The light bar of the menus: items written at their rows and columns, the
// current one in the highlight colours, the others in the normal colours.
// choose() moves the bar with the key reader's classes (next, previous,
// Return); a menu with keys of its own (the master menu) moves it itself
// with move_to().
#include <span>
#include <string_view>
#include <vector>

#include "common/program.h"

namespace pay91 {

struct BarItem {
  std::string_view text;
  int row, col;
};

// The item after and the item before `item` of `count` items, around the
// ends.
constexpr int next_bar_item(int item, int count) { return item >= count ? 1 : item + 1; }
constexpr int previous_bar_item(int item, int count) { return item <= 1 ? count : item - 1; }

class LightBar {
 public:
  enum class Cursor { hidden, on_bar };

  // Items are numbered from 1 in the order given. With Cursor::on_bar the
  // visible cursor stands on the first column of the current item.
  LightBar(Program& program, std::span<const BarItem> items, Cursor cursor = Cursor::hidden);

  // Writes every item in the normal colours; the bar is on none of them.
  void show_items();
  // Puts the bar on the item without writing the current one again.
  void highlight(int item);
  // Writes the current item in the normal colours again, then puts the bar
  // on the item (which may be the current one).
  void move_to(int item);

  int current() const { return current_; }
  int count() const { return static_cast<int>(items_.size()); }
  // The items after and before the current one, around the ends.
  int next() const { return next_bar_item(current_, count()); }
  int previous() const { return previous_bar_item(current_, count()); }

  // Shows the items with the bar on item 1 and waits for a choice: a key
  // of class "other" beeps; any other key writes the current item in the
  // normal colours again; next and previous move the bar around the ends;
  // Return hides the cursor and chooses the current item. Returns its
  // number.
  [[nodiscard]] int choose();

 private:
  void write(int item);

  Program& p_;
  std::vector<BarItem> items_;
  Cursor cursor_;
  int current_ = 1;
};

}  // namespace pay91
