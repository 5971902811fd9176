// The layout of the W-2 and the 1099 drawn whole: every box on the form's
// place, none over another. What each box shows is read back from the PDF
// in quarter_program_test.cpp.
#include "quarter/drawn_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace pay91 {
namespace {

constexpr double kSheetWidth = 612;

bool overlap(const BoxPlace& a, const BoxPlace& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool within(const BoxPlace& inner, const BoxPlace& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

std::string name_of(const FormBox& b) { return b.number.empty() ? std::string(b.caption) : "box " + std::string(b.number); }

void expect_apart_within(std::span<const FormBox> boxes, const BoxPlace& place) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(within(boxes[i].place, place)) << name_of(boxes[i]);
    EXPECT_GT(boxes[i].place.width, 0) << name_of(boxes[i]);
    EXPECT_GT(boxes[i].place.height, 0) << name_of(boxes[i]);
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(overlap(boxes[i].place, boxes[j].place)) << name_of(boxes[i]) << " and " << name_of(boxes[j]);
  }
}

TEST(DrawnForms, EveryBoxLiesOnTheFormsPlaceAndNoneOverAnother) {
  {
    SCOPED_TRACE("W-2");
    expect_apart_within(w2_boxes(), {0, 0, kSheetWidth, kW2FormLines * 12.0});
  }
  {
    SCOPED_TRACE("W-2 box 5");
    expect_apart_within(w2_checkboxes(), form_box(w2_boxes(), "5").place);
  }
  {
    SCOPED_TRACE("1099");
    expect_apart_within(form_1099_boxes(), {0, 0, kSheetWidth, k1099FormLines * 12.0});
  }
}

}  // namespace
}  // namespace pay91
