#pragma once
// Printed pictures: every report, stub and screen line with numeric or text
// fields is built from its picture by this one formatter.
//
// Picture characters:
//   "#"      a digit position; "." the decimal point;
//   ","      left of the point: thousands separators (takes one more position);
//   "**"     at the start of a numeric field: free positions on the left are
//            filled with "*" (the two stars are two more digit positions);
//   "$$"     at the start: a dollar sign floats in front of the first digit
//            (two positions, one of them for the sign);
//   "**$"    at the start: asterisk fill and the floating dollar sign (three
//            positions, one of them for the dollar sign);
//   "+"      before or after a numeric field: the sign is printed there;
//   "-"      right after a numeric field: a trailing minus for negatives;
//   "\  \"   a text field as wide as the two backslashes and the blanks
//            between them; the text is cut or padded with blanks;
//   "!"      a text field of one character; "&" the whole text;
//   "_"      the next character is printed as it stands.
// Every other character is printed as it stands. A number is right-aligned
// and rounded to the picture's decimals, halves away from zero on the
// value's decimal form (2.675 in "#.##" prints 2.68); without a sign
// position a minus sign takes one of the digit positions. A number too wide
// for its field is printed in full, preceded by "%". When the values
// outnumber the fields the picture is used again from its start; when the
// fields outnumber the values, the picture stops before the first field
// left without a value. A picture without fields is printed once, whatever
// the values.
//
// Details of the numeric fields:
//   - a digit position before the point prints "0" for a value below 1
//     ("#.##" with .5 is "0.50"); that zero is dropped only when the field
//     has no room for it ("#.##" with -.5 is "-.50");
//   - a value that rounds to zero prints without a minus sign;
//   - "**", "$$" and "**$" open a field only in front of a digit position
//     ("#" or ".#"), and "+" only right against a field, so that stars,
//     dollars and plus signs in running text stay text ("*** NET PAY ***");
//   - a "," belongs to a field only between its digit positions or right
//     before its point ("$7,000" and "###, ###" keep their commas as text);
//   - an infinite value, or one that is not a number, is error 6 (overflow).
// Text fields count characters, not bytes. A backslash that does not close
// a text field with blanks between is printed as it stands.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pay91 {

class PictureValue {
 public:
  PictureValue(double v) : value_(Number{v, false}) {}
  PictureValue(float v) : value_(Number{v, true}) {}
  PictureValue(int v) : value_(Number{static_cast<double>(v), false}) {}
  PictureValue(long v) : value_(Number{static_cast<double>(v), false}) {}
  PictureValue(std::string v) : value_(std::move(v)) {}
  PictureValue(std::string_view v) : value_(std::string(v)) {}
  PictureValue(const char* v) : value_(std::string(v)) {}

  // A number, and whether it is a single (its decimal form then has at most
  // seven significant digits, fifteen for a double).
  struct Number {
    double value;
    bool single;
  };
  bool is_number() const { return std::holds_alternative<Number>(value_); }
  const Number& number() const { return std::get<Number>(value_); }
  const std::string& text() const { return std::get<std::string>(value_); }

 private:
  std::variant<Number, std::string> value_;
};

// The picture filled with the values. A text given for a numeric field, or
// a number for a text field, is error 13 (type mismatch) thrown as a
// RuntimeError.
std::string format_picture(std::string_view picture, const std::vector<PictureValue>& values);

// What a numeric field of `decimals` places prints of a number, as a whole
// number of those places (cents for two): rounded as the field rounds it,
// so that a total of such figures is the sum of the printed ones. A
// number beyond 18 digits is error 6 (overflow).
long long printed_units(const PictureValue::Number& number, int decimals);

// A picture cut into its text and fields once, for a line printed many
// times: format() is format_picture() of the same picture.
class Picture {
 public:
  explicit Picture(std::string_view picture);
  std::string format(std::span<const PictureValue> values) const;
  std::string format(std::initializer_list<PictureValue> values) const { return format(std::span(values)); }
  // The same appended to `out`: for a line built of several pieces.
  void format_to(std::string& out, std::span<const PictureValue> values) const;
  void format_to(std::string& out, std::initializer_list<PictureValue> values) const {
    format_to(out, std::span(values));
  }

 private:
  struct Items;
  std::shared_ptr<const Items> parsed_;
};

}  // namespace pay91
