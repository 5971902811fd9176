#pragma once
// What the screens of the payroll review share: the title box, centred on
// column 40 as every title of this program is (its other texts centre on
// the program's column 41), the prompts that wait at a blinking block, and
// the light bar at the foot of the review pages.
#include <span>
#include <string_view>

#include "common/program.h"

namespace pay91 {

inline constexpr int kReviewTitleCentre = 40;
// The row of the forms' messages.
inline constexpr int kReviewMessageRow = 23;
inline constexpr std::string_view kFormLegend = "F7: Process Data  F4: Abandon Entry";

// Clears the screen and draws the title box in the heading colours; the
// normal colours follow.
void review_title(Program& program, std::string_view top, std::string_view middle, std::string_view bottom);

// The text centred on the row with a blinking block after it; returns the
// key pressed.
Key wait_at_block(Program& program, int row, std::string_view text);

// An item of a light bar: its text as highlighted and where it starts.
struct BarItem {
  std::string_view text;
  int column;
};

// The bar's text centred on `row` in the normal colours, then the light bar
// over it: the first item highlighted; space, right or down arrow move to the
// next item, left or up arrow to the previous one (both wrap around), any
// other key but Return beeps. Returns the index of the item chosen with
// Return.
std::size_t choose_on_bar(Program& program, int row, std::string_view bar_text, std::span<const BarItem> items);

}  // namespace pay91
