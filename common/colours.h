#pragma once
// The three colour pairs of every screen, chosen from the display type.
#include <string_view>

namespace pay91 {

struct ColourPair {
  int fg;
  int bg;
};

struct ColourSet {
  ColourPair heading{14, 0};    // title boxes, group headings, legends, clock
  ColourPair normal{11, 0};     // texts, labels, field values not being edited
  ColourPair highlight{0, 11};  // the current menu item and the field being edited
};

// "COL" gives the colour set, any other display type the monochrome one.
ColourSet colour_set(std::string_view display_type);

}  // namespace pay91
