#include "common/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/error.h"

namespace pay91 {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Collects the characters of a number, blanks removed, up to the first
// character that cannot belong to it.
std::string number_characters(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && is_blank(text[i])) ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) out += text[i++];
  bool digits = false, point = false;
  for (;; ++i) {
    skip_blanks();
    if (i >= text.size()) break;
    char c = text[i];
    if (is_digit(c)) {
      out += c;
      digits = true;
    } else if (c == '.' && !point) {
      out += c;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return {};
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    while (j < text.size() && is_blank(text[j])) ++j;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    bool exp_digits = false;
    for (;; ++j) {
      while (j < text.size() && is_blank(text[j])) ++j;
      if (j >= text.size() || !is_digit(text[j])) break;
      exponent += text[j];
      exp_digits = true;
    }
    if (exp_digits) out += exponent;
  }
  return out;
}

// Decimal digits and exponent of |value| rounded to `digits` significant
// digits: value = 0.d1d2d3... x 10^point.
struct Decimal {
  std::string digits;  // no trailing zeros, at least one digit
  int point = 0;       // position of the decimal point after digits[0..point)
};

Decimal decimal_form(double value, int digits) {
  DecimalDigits d = decimal_digits(value, digits);
  int count = static_cast<int>(d.digits.size());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return {d.digits, d.exponent + count};
}

std::string general_text(double value, int digits, char exponent_letter) {
  // No value of the system is infinite or not a number: such a result of
  // the host's arithmetic is an overflow, never a text.
  if (!std::isfinite(value)) throw RuntimeError(err::kOverflow, "number out of range");
  if (value == 0) return " 0";
  std::string out = value < 0 ? "-" : " ";
  Decimal d = decimal_form(value, digits);
  int n = static_cast<int>(d.digits.size());
  // Fixed notation when the integer part and the leading zeros of the
  // fraction fit the number of digits.
  bool fixed = d.point <= digits && (d.point >= 0 ? true : n - d.point <= digits);
  if (fixed) {
    if (d.point <= 0) {
      out += '.';
      out.append(static_cast<std::size_t>(-d.point), '0');
      out += d.digits;
    } else if (d.point >= n) {
      out += d.digits;
      out.append(static_cast<std::size_t>(d.point - n), '0');
    } else {
      out += d.digits.substr(0, static_cast<std::size_t>(d.point));
      out += '.';
      out += d.digits.substr(static_cast<std::size_t>(d.point));
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) out += "." + d.digits.substr(1);
  int e = d.point - 1;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%c%02d", exponent_letter, e < 0 ? '-' : '+', std::abs(e));
  return out + buf;
}

}  // namespace

namespace {

// The value of a plain decimal text (sign, digits, a point, blanks between
// them, no exponent) of at most 15 significant digits, 0 for a blank text,
// or nothing for any other text. The digits as a whole number and a division by a power of
// ten are both exact in a double, so the quotient is the correctly rounded
// value, the same as strtod gives.
std::optional<double> plain_decimal_value(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                            1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0.0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long digits = 0;
  int significant = 0, decimals = 0;
  bool point = false, any_digit = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (is_digit(c)) {
      any_digit = true;
      if (digits != 0 || c != '0') ++significant;
      if (significant > 15) return std::nullopt;
      digits = digits * 10 + (c - '0');
      if (point && ++decimals > 15) return std::nullopt;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!is_blank(c)) {
      // An exponent needs digits before it: a text such as a name is 0.
      if (any_digit && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) return std::nullopt;
      break;
    }
  }
  if (!any_digit) return 0.0;
  double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

}  // namespace

// A whole number of cents below 10^15: most amounts of the system are. Its
// nearest double is within 2^-53 of it, far less than half a step of 15
// significant digits, so the cents are its decimal digits, exactly as %e
// would give them.
std::optional<long long> whole_cents_of(double magnitude, int significant) {
  static constexpr double kLimits[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  double cents = magnitude * 100.0;
  if (!(cents < kLimits[significant])) return std::nullopt;
  auto whole = static_cast<long long>(std::nearbyint(cents));
  if (static_cast<double>(whole) / 100.0 != magnitude) return std::nullopt;
  return whole;
}

namespace {

constexpr long long kPowersOfTenWhole[] = {1LL,
                                           10LL,
                                           100LL,
                                           1'000LL,
                                           10'000LL,
                                           100'000LL,
                                           1'000'000LL,
                                           10'000'000LL,
                                           100'000'000LL,
                                           1'000'000'000LL,
                                           10'000'000'000LL,
                                           100'000'000'000LL,
                                           1'000'000'000'000LL,
                                           10'000'000'000'000LL,
                                           100'000'000'000'000LL,
                                           1'000'000'000'000'000LL,
                                           10'000'000'000'000'000LL,
                                           100'000'000'000'000'000LL,
                                           1'000'000'000'000'000'000LL};

// A single (a value with at most 24 significant bits) times 10^k for k up
// to 12 needs at most 24 + 29 bits: the product is exact, and so is its
// rounding to a whole number, half to even as printf rounds. Most figures
// of the files are singles between a cent and ten million dollars.
std::optional<DecimalMantissa> single_mantissa(double magnitude, int significant) {
  if (static_cast<double>(static_cast<float>(magnitude)) != magnitude) return std::nullopt;
  const auto low = static_cast<double>(kPowersOfTenWhole[significant - 1]);
  const auto high = static_cast<double>(kPowersOfTenWhole[significant]);
  // magnitude < 2^(e + 1), so 10^k x magnitude reaches `low` for no k
  // below significant - 1 - (e + 1) log10 2: start a little below it.
  const int e = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
  const int first = std::max(0, significant - 3 - ((e + 1) * 30103 + (e + 1 >= 0 ? 99999 : 0)) / 100000);
  for (int k = first; k <= 12; ++k) {
    double scaled = magnitude * static_cast<double>(kPowersOfTenWhole[k]);
    if (scaled >= high) return std::nullopt;  // k < 0 would be needed
    if (scaled < low) continue;
    auto mantissa = static_cast<long long>(std::nearbyint(scaled));
    if (mantissa == kPowersOfTenWhole[significant]) return DecimalMantissa{mantissa / 10, 1 - k};
    return DecimalMantissa{mantissa, -k};
  }
  return std::nullopt;
}

// The digits and exponent of "%.*e", correctly rounded, as to_chars
// writes them: d.ddddde[+-]xx.
DecimalMantissa written_mantissa(double magnitude, int significant) {
  char buf[64];
  char* end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1).ptr;
  *end = '\0';
  DecimalMantissa out;
  int digits = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (is_digit(*p)) {
      out.mantissa = out.mantissa * 10 + (*p - '0');
      ++digits;
    }
  out.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) - (digits - 1);
  return out;
}

}  // namespace

static_assert(std::size(kPowersOfTenWhole) == kLargestPowerOfTen + 1);

long long power_of_ten(int n) { return kPowersOfTenWhole[std::clamp(n, 0, kLargestPowerOfTen)]; }

DecimalMantissa decimal_mantissa(double value, int significant) {
  significant = std::clamp(significant, 1, 15);
  double magnitude = std::fabs(value);
  if (magnitude == 0) return {};
  if (std::optional<long long> cents = whole_cents_of(magnitude, significant)) return {*cents, -2};
  if (std::optional<DecimalMantissa> single = single_mantissa(magnitude, significant)) return *single;
  return written_mantissa(magnitude, significant);
}

DecimalDigits decimal_digits(double value, int significant) {
  DecimalMantissa d = decimal_mantissa(value, significant);
  if (d.mantissa == 0) return {};
  return {std::to_string(d.mantissa), d.exponent};
}

double text_value(std::string_view text) { return value_in_use(stored_value(text)); }

double stored_value(std::string_view text) {
  // Most fields of a record are blank or plain decimals.
  if (std::optional<double> plain = plain_decimal_value(text)) return *plain;
  std::string chars = number_characters(text);
  if (chars.empty()) return 0;
  double value = std::strtod(chars.c_str(), nullptr);
  return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

void throw_number_out_of_range() { throw RuntimeError(err::kOverflow, "number out of range"); }

std::string number_text(double value) { return general_text(value, 15, 'D'); }

std::string number_text_single(float value) { return general_text(value, 7, 'E'); }

}  // namespace pay91
