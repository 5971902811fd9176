#pragma once
// The W-2 and the 1099-MISC drawn whole on plain paper, for a report
// printer that draws forms (a "pdf+forms:" port): the outlines of the
// form's boxes with their numbers and captions, its title, the tax year
// 1991 and the copy's name, and each figure, text and mark of the form's
// statement (quarter/w2_1099.h) in the box whose caption names it. A drawn
// form takes the place of the paper form's lines: two W-2s to a page,
// three 1099s.
#include <span>
#include <string_view>
#include <vector>

#include "platform/drawn_form.h"
#include "quarter/printout.h"
#include "quarter/w2_1099.h"

namespace pay91 {

// Where a box stands, in points from the top left corner of the form's
// place (platform/drawn_form.h).
struct BoxPlace {
  double x = 0, y = 0, width = 0, height = 0;
};

// A box of a drawn form: its number ("" for a box that has none), its
// caption (lines parted by '\n') and its place.
struct FormBox {
  std::string_view number;
  std::string_view caption;
  BoxPlace place;
};

// The boxes of the W-2 as the form's 4-92 revision lays them out, the
// eight checkboxes of its box 5 (the place of each is its square, the
// caption stands above it), and the boxes of the 1099-MISC.
std::span<const FormBox> w2_boxes();
std::span<const FormBox> w2_checkboxes();
std::span<const FormBox> form_1099_boxes();
// The box of that number, or without a number, of that caption.
const FormBox& form_box(std::span<const FormBox> boxes, std::string_view number_or_caption);

// The copies of the W-2 an employee gets, and their names on the form.
enum class W2Copy { b, c, two };
inline constexpr W2Copy kW2Copies[] = {W2Copy::b, W2Copy::c, W2Copy::two};
std::string_view copy_name(W2Copy copy);
inline constexpr std::string_view k1099CopyName = "Copy B For Recipient";

DrawnForm drawn_w2(const W2Statement& w2, W2Copy copy);
DrawnForm drawn_1099(const Form1099Statement& form);

// Each employee's copies B, C and 2 in record order, two to a page; an odd
// number of them ends with a form feed, as on paper.
Printout drawn_w2_forms(const std::vector<W2Statement>& statements);
// The 1099s' copies B, three to a page; a page not full ends with a form
// feed.
Printout drawn_1099_forms(const std::vector<Form1099Statement>& statements);

}  // namespace pay91
