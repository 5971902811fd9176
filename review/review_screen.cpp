#include "review/review_screen.h"

namespace pay91 {

void review_title(Program& program, std::string_view top, std::string_view middle, std::string_view bottom) {
  program.normal();
  program.screen.cls();
  program.heading();
  centre_text(program.screen, kReviewTitleCentre, 1, top);
  centre_text(program.screen, kReviewTitleCentre, 2, middle);
  centre_text(program.screen, kReviewTitleCentre, 3, bottom);
  program.normal();
}

Key wait_at_block(Program& program, int row, std::string_view text) {
  program.normal();
  program.centre_text(row, text);
  program.screen.colour(program.colours.normal.fg + 16, program.colours.normal.bg);
  program.screen.print("█");
  program.normal();
  return read_key(program.screen).key;
}

namespace {

void show_bar_item(Program& program, int row, const BarItem& item) {
  program.screen.locate(row, item.column);
  program.screen.print(item.text);
}

}  // namespace

std::size_t choose_on_bar(Program& program, int row, std::string_view bar_text, std::span<const BarItem> items) {
  program.normal();
  program.centre_text(row, bar_text);
  std::size_t current = 0;
  for (;;) {
    program.highlight();
    show_bar_item(program, row, items[current]);
    KeyRead k = read_key(program.screen);
    if (k.key_class == 0) {
      program.screen.beep();
      continue;
    }
    program.normal();
    show_bar_item(program, row, items[current]);
    if (k.key_class == 3) return current;
    current = k.key_class == 1 ? (current + 1) % items.size() : (current + items.size() - 1) % items.size();
  }
}

}  // namespace pay91
