#pragma once
// A form drawn whole on plain paper where a pre-printed form would get its
// lines of print: the outlines of its boxes, their numbers and captions,
// the form's titles and the figures in their boxes. A printer that draws
// forms (a "pdf+forms:" port, platform/pdf_printer.h) takes it in place of
// the form's lines.
//
// The form stands for `lines` lines of the paper, across the whole width
// of the sheet; it begins where the print head stands, at the start of a
// line. Positions are in points (72 to the inch) from the top left corner
// of that place.
#include <string>
#include <vector>

namespace pay91 {

struct DrawnForm {
  struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    double rule = 0.5;  // the width of the outline, in points

    bool operator==(const Rectangle&) const = default;
  };

  enum class Font { regular, bold, fixed };  // Helvetica, Helvetica bold, Courier
  enum class Align { left, right, centre };  // what stands at x: the text's start, end or middle

  struct Text {
    double x = 0, baseline = 0;
    std::string utf8;
    Font font = Font::regular;
    double size = 10;  // points
    Align align = Align::left;

    bool operator==(const Text&) const = default;
  };

  int lines = 0;
  std::vector<Rectangle> rectangles;
  std::vector<Text> texts;

  bool operator==(const DrawnForm&) const = default;
};

}  // namespace pay91
