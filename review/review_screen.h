#pragma once
// What the screens of the payroll review share: the title box, centred on
// column 40 as every title of this program is (its other texts centre on
// the program's column 41), and the prompts that wait at a blinking block.
#include <optional>
#include <string_view>

#include "common/program.h"

namespace pay91 {

inline constexpr int kReviewTitleCentre = 40;
// The row of the forms' messages.
inline constexpr int kReviewMessageRow = 23;

// Clears the screen and draws the title in its box (`width` columns between
// the sides) in the heading colours; the normal colours follow.
void review_title(Program& program, std::string_view title, int width);

// The text centred on the row with a blinking block after it; returns the
// key pressed (Ctrl-C as the refusal of a question that has one).
Key wait_at_block(Program& program, int row, std::string_view text, std::optional<Key> refusal = std::nullopt);

}  // namespace pay91
