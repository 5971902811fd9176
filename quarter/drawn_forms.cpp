/*
 * Draws W-2 and 1099-MISC forms as rectangles and texts placed in points, with y growing down the
 * form. Constant tables hold the place, number and caption of the boxes. Both the drawing of the
 * outlines and the filling in of figures work from these tables, so an entry moves along with its
 * box. A Sketch collects one form: the boxes, then the statement's figures, then the titles, until
 * done() hands the form over. The last two functions put the forms into a Printout and end a page
 * that is left partly filled.
 */
#include "quarter/drawn_forms.h"

#include <algorithm>
#include <string>

#include "common/picture.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

using Font = DrawnForm::Font;
using Align = DrawnForm::Align;

// The grid of the W-2 in points: four columns of two inches from a
// quarter of an inch in, the state line in six columns.
constexpr double kLeft = 18, kColumn = 144, kRight = kLeft + 4 * kColumn;
constexpr double kW2Top = 16, kRow = 24;
// Six of these make 576 points, the same as four columns of 144, so the state line ends at the
// same right edge as the rows above it.
constexpr double kStateColumn = 96;

constexpr double col(int n) { return kLeft + n * kColumn; }
// Rows may be fractional, because the right half steps in thirds: 7.0 / 3 rows give 16 + 56 = 72
// points. The decimal point in the table matters, as 7 / 3 would be the whole number 2 and give
// 64.
constexpr double w2_row(double rows) { return kW2Top + rows * kRow; }

// fill_w2 finds these boxes by number, so their order here is free but a number must not be
// repeated. Neighbours have to add up: box 2 is 10/3 rows high, just as boxes 5, 6 and 9 beside it
// are with 4/3 + 1 + 1. Box 5 has no caption of its own because its squares carry theirs.
constexpr FormBox kW2Boxes[] = {
    {"1", "Control number", {col(0), w2_row(0), 2 * kColumn, kRow}},
    {"2", "Employer's name, address, and ZIP code", {col(0), w2_row(1), 2 * kColumn, kRow * 10 / 3}},
    {"5", "", {col(2), w2_row(1), 2 * kColumn, kRow * 4 / 3}},
    {"6", "Allocated tips", {col(2), w2_row(7.0 / 3), kColumn, kRow}},
    {"7", "Advance EIC payment", {col(3), w2_row(7.0 / 3), kColumn, kRow}},
    {"9", "Federal income tax withheld", {col(2), w2_row(10.0 / 3), kColumn, kRow}},
    {"10", "Wages, tips, other compensation", {col(3), w2_row(10.0 / 3), kColumn, kRow}},
    {"3", "Employer's identification number", {col(0), w2_row(13.0 / 3), kColumn, kRow}},
    {"4", "Employer's state I.D. number", {col(1), w2_row(13.0 / 3), kColumn, kRow}},
    {"11", "Social security tax withheld", {col(2), w2_row(13.0 / 3), kColumn, kRow}},
    {"12", "Social security wages", {col(3), w2_row(13.0 / 3), kColumn, kRow}},
    {"8", "Employee's social security number", {col(0), w2_row(16.0 / 3), 2 * kColumn, kRow}},
    {"13", "Social security tips", {col(2), w2_row(16.0 / 3), kColumn, kRow}},
    {"14", "Medicare wages and tips", {col(3), w2_row(16.0 / 3), kColumn, kRow}},
    {"19", "Employee's name, address, and ZIP code", {col(0), w2_row(19.0 / 3), 2 * kColumn, 4 * kRow}},
    {"15", "Medicare tax withheld", {col(2), w2_row(19.0 / 3), kColumn, kRow}},
    {"16", "Nonqualified plans", {col(3), w2_row(19.0 / 3), kColumn, kRow}},
    {"17", "See Instrs. for Box 17", {col(2), w2_row(22.0 / 3), kColumn, 2 * kRow}},
    {"18", "Other", {col(3), w2_row(22.0 / 3), kColumn, 2 * kRow}},
    {"22", "Dependent care benefits", {col(2), w2_row(28.0 / 3), kColumn, kRow}},
    {"23", "Benefits included in Box 10", {col(3), w2_row(28.0 / 3), kColumn, kRow}},
    {"24", "State income tax", {kLeft, w2_row(31.0 / 3), kStateColumn, kRow}},
    {"25", "State wages, tips, etc.", {kLeft + kStateColumn, w2_row(31.0 / 3), kStateColumn, kRow}},
    {"26", "Name of state", {kLeft + 2 * kStateColumn, w2_row(31.0 / 3), kStateColumn, kRow}},
    {"27", "Local income tax", {kLeft + 3 * kStateColumn, w2_row(31.0 / 3), kStateColumn, kRow}},
    {"28", "Local wages, tips, etc.", {kLeft + 4 * kStateColumn, w2_row(31.0 / 3), kStateColumn, kRow}},
    {"29", "Name of locality", {kLeft + 5 * kStateColumn, w2_row(31.0 / 3), kStateColumn, kRow}},
};
// The state line starts at row 31/3 and is one row high, which puts the bottom at 16 + 272 = 288
// points. The frame ends here and the titles below are placed from it.
constexpr double kW2GridBottom = w2_row(34.0 / 3);

// Box 5: eight squares in a row after the box's number, each under its
// caption.
constexpr double kCheckGutter = 10, kCheckCell = (2 * kColumn - kCheckGutter) / 8, kSquare = 7;
constexpr double kCheckCaptionSize = 5;
// Centres the square in its cell. A cell is (288 - 10) / 8 = 34.75 points wide, so square 0 has
// its middle at 306 + 10 + 17.375 = 333.375 and its left side 3.5 points before that.
constexpr BoxPlace check_square(int n) {
  return {col(2) + kCheckGutter + (n + 0.5) * kCheckCell - kSquare / 2, w2_row(1) + 20, kSquare, kSquare};
}
constexpr FormBox kW2Checkboxes[] = {
    {"", "Statutory\nemployee", check_square(0)}, {"", "Deceased", check_square(1)},
    {"", "Pension\nplan", check_square(2)},       {"", "Legal\nrep.", check_square(3)},
    {"", "942\nemp.", check_square(4)},           {"", "Subtotal", check_square(5)},
    {"", "Deferred\ncompensation", check_square(6)}, {"", "Void", check_square(7)},
};
// The index of the square in the table above, counted from 0. It has to follow if squares are
// added or reordered.
constexpr std::size_t kDeferredCompensation = 6;

// The 1099-MISC: the payer's and the recipient's boxes on the left, two
// columns of amounts, the form's name on the right.
constexpr double k1099Top = 10, kNames = 252, kAmount = 108;
// The parts fill the width of the W-2 grid: names from 18 to 270, amounts from 270 to 486, and the
// title column from 486 to 594.
constexpr double k1099Amounts = kLeft + kNames, k1099Title = k1099Amounts + 2 * kAmount;

// A box without a number is found by its caption, so that wording is also the key in fill_1099 and
// must be changed in both places. Boxes 1 to 3, at 22 points each, together match the payer's box
// of 66.
constexpr FormBox k1099Boxes[] = {
    {"", "PAYER'S name, street address, city, state, and ZIP code", {kLeft, k1099Top, kNames, 66}},
    {"1", "Rents", {k1099Amounts, k1099Top, kAmount, 22}},
    {"2", "Royalties", {k1099Amounts, k1099Top + 22, kAmount, 22}},
    {"3", "Prizes, awards, etc.", {k1099Amounts, k1099Top + 44, kAmount, 22}},
    {"", "PAYER'S Federal identification number", {kLeft, k1099Top + 66, kNames / 2, kRow}},
    {"", "RECIPIENT'S identification number", {kLeft + kNames / 2, k1099Top + 66, kNames / 2, kRow}},
    {"4", "Federal income tax withheld", {k1099Amounts, k1099Top + 66, kAmount, kRow}},
    {"5", "Fishing boat proceeds", {k1099Amounts + kAmount, k1099Top + 66, kAmount, kRow}},
    {"", "RECIPIENT'S name", {kLeft, k1099Top + 90, kNames, kRow}},
    {"6", "Medical and health\ncare payments", {k1099Amounts, k1099Top + 90, kAmount, kRow}},
    {"7", "Nonemployee compensation", {k1099Amounts + kAmount, k1099Top + 90, kAmount, kRow}},
    {"", "Street address (including apt. no.)", {kLeft, k1099Top + 114, kNames, 34}},
    {"8", "Substitute payments in lieu\nof dividends or interest", {k1099Amounts, k1099Top + 114, kAmount, 34}},
    {"9", "Payer made direct sales of\n$5,000 or more of consumer\nproducts to a buyer\n(recipient) for resale",
     {k1099Amounts + kAmount, k1099Top + 114, kAmount, 34}},
    {"", "City, state, and ZIP code", {kLeft, k1099Top + 148, kNames, kRow}},
    {"10", "Crop insurance proceeds", {k1099Amounts, k1099Top + 148, kAmount, kRow}},
    {"11", "State income tax withheld", {k1099Amounts + kAmount, k1099Top + 148, kAmount, kRow}},
    {"", "Account number (optional)", {kLeft, k1099Top + 172, kNames, kRow}},
    {"12", "State/Payer's state number", {k1099Amounts, k1099Top + 172, 2 * kAmount, kRow}},
};
constexpr double k1099GridBottom = k1099Top + 172 + kRow;

constexpr double kRule = 0.5, kFrame = 1;
constexpr double kNumberSize = 6.5, kEntrySize = 9, kLineStep = 10;

// A figure as the paper form prints it, without its leading blanks.
std::string amount_text(double value, std::string_view picture) {
  std::string text = format_picture(picture, {value});
  // If the text were all blanks, the search would give npos, and substr would throw on it. Taking
  // the smaller of npos and the size gives an empty text instead.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

constexpr std::string_view kFederalAmount = "##########.##";
constexpr std::string_view kStateAmount = "#######.##";
constexpr std::string_view k1099Amount = "#########.##";

// A drawn form in the making.
class Sketch {
 public:
  Sketch(int lines, double caption_size) : caption_size_(caption_size) { form_.lines = lines; }

  void rectangle(const BoxPlace& p, double rule = kRule) {
    form_.rectangles.push_back({p.x, p.y, p.width, p.height, rule});
  }
  void text(double x, double baseline, std::string text, Font font, double size, Align align = Align::left) {
    form_.texts.push_back({x, baseline, std::move(text), font, size, align});
  }

  // The outline, the number and the caption of a box.
  void box(const FormBox& b) {
    const BoxPlace& p = b.place;
    rectangle(p);
    double x = p.x + 2;
    if (!b.number.empty()) {
      text(x, p.y + 7, std::string(b.number), Font::bold, kNumberSize);
      // Moves the caption past the number, allowing 3.7 points for each digit and a gap of 2.5. A
      // two-digit number shifts it by 9.9 points.
      x += static_cast<double>(b.number.size()) * 3.7 + 2.5;
    }
    caption(x, p.y + 7, b.caption, caption_size_, Align::left);
  }
  void caption(double x, double first_baseline, std::string_view caption, double size, Align align) {
    double baseline = first_baseline;
    // Splits the caption at its line breaks. The last piece ends at the caption's size, and start
    // then passes the size and ends the loop. An empty caption goes round once and adds an empty
    // text.
    for (std::size_t start = 0; start <= caption.size();) {
      std::size_t end = std::min(caption.find('\n', start), caption.size());
      text(x, baseline, std::string(caption.substr(start, end - start)), Font::regular, size, align);
      // The four lines of box 9 on the 1099, at size 5.5, have their baselines 7, 13, 19 and 25
      // points below the top of a box 34 high.
      baseline += size + 0.5;
      start = end + 1;
    }
  }

  // A figure at the right of the box's last line.
  void amount(const FormBox& b, double value, std::string_view picture) {
    // Set from the right in a fixed-width font. As the pictures used here all have two decimals,
    // the decimal points of boxes one above the other line up.
    text(b.place.x + b.place.width - 4, b.place.y + b.place.height - 5, amount_text(value, picture), Font::fixed,
         kEntrySize, Align::right);
  }
  // A text on the box's last line.
  void entry(const FormBox& b, std::string_view value) {
    text(b.place.x + 6, b.place.y + b.place.height - 5, rtrim(value), Font::fixed, kEntrySize);
  }
  // Texts on the lines of a tall box, from under its caption.
  void entry_lines(const FormBox& b, const std::vector<std::string>& lines) {
    // Starts 11 points below the first caption line. An empty string still uses up its line, so
    // the lines after it do not move up.
    double baseline = b.place.y + 18;
    for (const std::string& line : lines) {
      text(b.place.x + 6, baseline, rtrim(line), Font::fixed, kEntrySize);
      baseline += kLineStep;
    }
  }
  // A mark in a checkbox.
  void mark(const FormBox& square) {
    const BoxPlace& p = square.place;
    text(p.x + p.width / 2, p.y + p.height - 0.8, "X", Font::bold, 8, Align::centre);
  }

  // Moves the form out of the sketch, so this must be the last call on it.
  DrawnForm done() { return std::move(form_); }

 private:
  double caption_size_;
  DrawnForm form_;
};

void draw_w2_boxes(Sketch& s) {
  for (const FormBox& b : kW2Boxes) s.box(b);
  for (const FormBox& c : kW2Checkboxes) {
    s.rectangle(c.place);
    // The caption starts 10 points above the square. A second line follows 5.5 points lower and
    // still ends above the square, while a third would run into it.
    s.caption(c.place.x + c.place.width / 2, c.place.y - 10, c.caption, kCheckCaptionSize, Align::centre);
  }
  s.rectangle({kLeft, kW2Top, kRight - kLeft, kW2GridBottom - kW2Top}, kFrame);
}

// A box number missing from the table makes form_box throw, so a mismatch between table and
// entries stops the form rather than dropping a figure.
void fill_w2(Sketch& s, const W2Statement& w) {
  auto box = [](std::string_view number) -> const FormBox& { return form_box(kW2Boxes, number); };
  s.entry_lines(box("2"), {w.employer.begin(), w.employer.end()});
  s.entry(box("3"), w.employer_id);
  s.entry(box("4"), w.employer_state_id);
  // The mark goes into the square captioned Deferred compensation, not into the one captioned
  // Pension plan.
  if (w.pension_mark) s.mark(kW2Checkboxes[kDeferredCompensation]);
  s.entry(box("8"), w.social_security_number);
  s.amount(box("9"), w.federal_tax, kFederalAmount);
  s.amount(box("10"), w.wages, kFederalAmount);
  s.amount(box("11"), w.fica.social_security_tax, kFederalAmount);
  s.amount(box("12"), w.fica.social_security_wages, kFederalAmount);
  s.amount(box("13"), w.fica.social_security_tips, kFederalAmount);
  s.amount(box("14"), w.fica.medicare_wages, kFederalAmount);
  s.amount(box("15"), w.fica.medicare_tax, kFederalAmount);
  s.amount(box("16"), w.nonqualified_plans, kFederalAmount);
  // Box 17 has a line for each plan's code; a line without a code stays
  // empty.
  const BoxPlace& codes = box("17").place;
  double baseline = codes.y + 18;
  for (const W2Statement::Code& code : w.codes) {
    // The baseline moves on only after a code is drawn, so a skipped code leaves no gap. If only
    // the second of two codes has a letter, it is drawn on the first line.
    if (code.letter.empty()) continue;
    s.text(codes.x + 6, baseline, code.letter, Font::fixed, kEntrySize);
    s.text(codes.x + codes.width - 4, baseline, amount_text(code.amount, kStateAmount), Font::fixed, kEntrySize,
           Align::right);
    baseline += kLineStep;
  }
  s.entry_lines(box("19"), {w.name, w.street, w.city_line});
  s.amount(box("24"), w.state_tax, kStateAmount);
  s.amount(box("25"), w.state_wages, kStateAmount);
  s.entry(box("26"), w.state);
  // Boxes 27 and 28, captioned as local tax and wages, carry the SDI tax and the SDI wages.
  s.amount(box("27"), w.sdi_tax, kStateAmount);
  s.amount(box("28"), w.sdi_wages, kStateAmount);
  s.entry(box("29"), w.locality);
}

void draw_1099_boxes(Sketch& s) {
  for (const FormBox& b : k1099Boxes) s.box(b);
  const BoxPlace& direct_sales = form_box(k1099Boxes, "9").place;
  // The square for direct sales sits in the lower right corner of box 9: its corner at 474, 147
  // leaves 5 points to the right edge and 4 to the bottom. fill_1099 puts no mark in it.
  s.rectangle({direct_sales.x + direct_sales.width - 12, direct_sales.y + direct_sales.height - 11, kSquare, kSquare});
  s.rectangle({kLeft, k1099Top, kRight - kLeft, k1099GridBottom - k1099Top}, kFrame);
}

// Of the numbered boxes only 4, 7 and 11 receive figures. The others are drawn with their captions
// and stay blank.
void fill_1099(Sketch& s, const Form1099Statement& f) {
  auto box = [](std::string_view key) -> const FormBox& { return form_box(k1099Boxes, key); };
  s.entry_lines(box("PAYER'S name, street address, city, state, and ZIP code"), {f.payer.begin(), f.payer.end()});
  s.entry(box("PAYER'S Federal identification number"), f.payer_id);
  s.entry(box("RECIPIENT'S identification number"), f.recipient_id);
  s.entry(box("RECIPIENT'S name"), f.recipient_name);
  s.entry(box("Street address (including apt. no.)"), f.street);
  s.entry(box("City, state, and ZIP code"), f.city_line);
  s.amount(box("4"), f.federal_tax, k1099Amount);
  s.amount(box("7"), f.nonemployee_compensation, k1099Amount);
  s.amount(box("11"), f.state_tax, k1099Amount);
}

}  // namespace

// These three return views of constant tables that last as long as the program, so a caller may
// keep the span or a reference into it.
std::span<const FormBox> w2_boxes() { return kW2Boxes; }
std::span<const FormBox> w2_checkboxes() { return kW2Checkboxes; }
std::span<const FormBox> form_1099_boxes() { return k1099Boxes; }

// A numbered box matches by its number alone, so asking for "Rents" fails while "1" succeeds. A
// checkbox is asked for by its whole caption, including the line break. The reference returned
// points into the caller's boxes and is good only as long as they are.
const FormBox& form_box(std::span<const FormBox> boxes, std::string_view number_or_caption) {
  auto b = std::find_if(boxes.begin(), boxes.end(), [&](const FormBox& box) {
    return box.number.empty() ? box.caption == number_or_caption : box.number == number_or_caption;
  });
  if (b == boxes.end()) throw RuntimeError(err::kInternal, "no box " + std::string(number_or_caption));
  return *b;
}

std::string_view copy_name(W2Copy copy) {
  switch (copy) {
    case W2Copy::b: return "Copy B To Be Filed With Employee's FEDERAL Tax Return";
    case W2Copy::c: return "Copy C For EMPLOYEE'S RECORDS";
    case W2Copy::two: return "Copy 2 To Be Filed With Employee's State, City, or Local Income Tax Return";
  }
  // Reached only with a value that is none of the cases above.
  return {};
}

DrawnForm drawn_w2(const W2Statement& w2, W2Copy copy) {
  Sketch s(kW2FormLines, 6);
  s.text(kRight - 4, kW2Top + 14, "OMB No. 1545-0008", Font::regular, 6.5, Align::right);
  draw_w2_boxes(s);
  fill_w2(s, w2);
  const double title = kW2GridBottom + 20;
  s.text(kLeft, title, "Form W-2 Wage and Tax Statement", Font::bold, 13);
  s.text(col(2) + kColumn / 2, title, "1991", Font::bold, 16, Align::centre);
  // The escapes are the UTF-8 bytes of a long dash. A hex escape runs on through hex digits and
  // stops here only because "I" is not one; before a word starting with A to F the literal would
  // have to be split.
  s.text(kRight, title, "Department of the Treasury\xE2\x80\x94Internal Revenue Service", Font::regular, 7,
         Align::right);
  s.text(kLeft, title + 16, std::string(copy_name(copy)), Font::bold, 9);
  return s.done();
}

DrawnForm drawn_1099(const Form1099Statement& form) {
  Sketch s(k1099FormLines, 5.5);
  draw_1099_boxes(s);
  fill_1099(s, form);
  // The form's name over the two columns right of boxes 1 to 3, the
  // copy's name in the column right of the amounts.
  const double over_both = (k1099Amounts + kAmount + kRight) / 2, right_column = (k1099Title + kRight) / 2;
  // over_both comes to (378 + 594) / 2 = 486 and right_column to (486 + 594) / 2 = 540. The first
  // three texts stay above box 5, which starts 66 points below the top, and the copy's name stands
  // to the right of box 7.
  s.text(over_both, k1099Top + 12, "OMB No. 1545-0115", Font::regular, 6.5, Align::centre);
  s.text(over_both, k1099Top + 34, "1991", Font::bold, 16, Align::centre);
  s.text(over_both, k1099Top + 54, "Miscellaneous Income", Font::bold, 10, Align::centre);
  s.text(right_column, k1099Top + 90, std::string(k1099CopyName), Font::bold, 9, Align::centre);
  const double title = k1099GridBottom + 14;
  s.text(kLeft, title, "Form 1099-MISC", Font::bold, 11);
  s.text(kRight, title, "Department of the Treasury - Internal Revenue Service", Font::regular, 7, Align::right);
  return s.done();
}

Printout drawn_w2_forms(const std::vector<W2Statement>& statements) {
  Printout out;
  for (const W2Statement& w : statements)
    for (W2Copy copy : kW2Copies) out.drawn_form(drawn_w2(w, copy));
  // Two W-2s share a page, so an odd number of forms leaves the last page half filled and it is
  // ended here. At three copies each, one statement makes 3 forms and needs this, while two make 6
  // and do not. With no statements the printout stays empty.
  if (statements.size() * std::size(kW2Copies) % 2 != 0) out.end_page();
  return out;
}

Printout drawn_1099_forms(const std::vector<Form1099Statement>& statements) {
  Printout out;
  for (const Form1099Statement& f : statements) out.drawn_form(drawn_1099(f));
  // Three 1099s share a page. Four forms leave one on the second page, which is then ended here;
  // three forms or none add no page end.
  if (statements.size() % 3 != 0) out.end_page();
  return out;
}

}  // namespace pay91
