#pragma once
// Numbers as the system reads and writes them in text.
#include <optional>
#include <string>
#include <string_view>

namespace pay91 {

// Reads a text as a number: leading and inner blanks are skipped, reading
// stops at the first character that cannot belong to a number, and an
// empty or unreadable text gives 0. "  12.5" gives 12.5, "1 2" gives 12,
// "3X" gives 3, "-" gives 0. A text beyond the range of a double ("1E999")
// is error 6 (overflow).
double text_value(std::string_view text);

// The value of a record's text field as a record keeps it beside the text,
// read once when the text is stored: text_value, except that a text beyond
// the range of a double is kept as not a number instead of being error 6
// at once. value_in_use gives the value back and is error 6 for such a
// text, as reading it at that moment would be.
double stored_value(std::string_view text);
[[noreturn]] void throw_number_out_of_range();
inline double value_in_use(double stored) {
  if (stored != stored) throw_number_out_of_range();  // not a number
  return stored;
}

// The general number format: a blank for zero and positive numbers or "-"
// for negative ones, then the digits, with no leading zero before the point,
// no trailing zeros after it and no point for whole numbers (12.5 gives
// " 12.5", 0.25 gives " .25", -3 gives "-3"). A double keeps at most 15
// significant digits, a single 7, so every whole number of cents prints
// exactly. A number too large or too small for that many digits in fixed
// notation is written as mantissa and exponent ("E" for singles, "D" for
// doubles), e.g. " 1.5D+20". An infinite value or one that is not a number
// is error 6 (overflow).
std::string number_text(double value);

// |value| written with `significant` significant digits (at most 15),
// rounded half to even on its binary value as printf's %e does: the
// digits, without leading zeros and with or without trailing ones, and
// the power of ten of the last of them, so that |value| is about
// digits x 10^exponent. Zero gives no digits.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};
DecimalDigits decimal_digits(double value, int significant);
// The same as a whole number: |value| is about mantissa x 10^exponent (a
// mantissa of 0 for zero).
struct DecimalMantissa {
  long long mantissa = 0;
  int exponent = 0;
};
DecimalMantissa decimal_mantissa(double value, int significant);
// The cents of a magnitude that is a whole number of them with no more
// than `significant` digits (1 to 15), which are then exactly its decimal
// digits; else nothing.
std::optional<long long> whole_cents_of(double magnitude, int significant);
// 10^n as a whole number, for n from 0 to kLargestPowerOfTen.
inline constexpr int kLargestPowerOfTen = 18;
long long power_of_ten(int n);
std::string number_text_single(float value);

}  // namespace pay91
