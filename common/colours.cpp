/*
 * Chooses the screen colours; only an exact "COL" gives colour.
 */
#include "common/colours.h"

namespace pay91 {

ColourSet colour_set(std::string_view display_type) {
  if (display_type == "COL") return ColourSet{};
  return ColourSet{{14, 0}, {7, 0}, {0, 7}};
}

}  // namespace pay91
