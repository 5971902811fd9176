/*
 * Draws the title and the waiting prompt of the review screens, both leaving the screen in the
 * normal colours.
 */
#include "review/review_screen.h"

namespace pay91 {

void review_title(Program& program, std::string_view title, int width) {
  program.clear_screen(program.colours.normal);
  program.title_box(title, width, kReviewTitleCentre);
  program.normal();
}

Key wait_at_block(Program& program, int row, std::string_view text, std::optional<Key> refusal) {
  program.normal();
  program.centre_text(row, text);
  // Adding 16 to the foreground makes the block blink.
  program.screen.colour(program.colours.normal.fg + 16, program.colours.normal.bg);
  program.screen.print("█");
  program.normal();
  return read_answer(program.screen, refusal);
}

}  // namespace pay91
