// The small runtime every program shares: number texts, binary singles and
// integers in the data files, centring and the text helpers.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/binary.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {
namespace {

// Gives the number of the RuntimeError that f throws, or -1 when f returns normally, so a call
// that should have failed shows up as a mismatch with the expected number. An exception of another
// type is not caught here and fails the test by itself.
template <typename F>
int error_number(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

// The exact decimal text of a whole number of cents in the general number
// format, built from the integer alone.
std::string cents_text(std::int64_t cents) {
  // The first column is for the sign: a minus, or a blank that holds its place for zero and
  // positive amounts.
  std::string out = cents < 0 ? "-" : " ";
  std::int64_t magnitude = cents < 0 ? -cents : cents;
  // Zero has neither dollars nor cents to add below, so without this return the text would be the
  // sign blank alone.
  if (magnitude == 0) return " 0";
  std::int64_t dollars = magnitude / 100, rest = magnitude % 100;
  // No zero is written before the point: 25 cents give " .25".
  if (dollars > 0) out += std::to_string(dollars);
  if (rest > 0) {
    out += '.';
    out += static_cast<char>('0' + rest / 10);
    // A last zero is dropped but a zero in the tens of cents stays: 1250 becomes " 12.5", 1205
    // becomes " 12.05".
    if (rest % 10 != 0) out += static_cast<char>('0' + rest % 10);
  }
  return out;
}

// The rows fix the format of a double: a sign column, no zero before the point, at most 15 digits
// with trailing zeros cut, and a D exponent once the whole part needs more than 15 digits.
// Negative zero prints without its minus.
TEST(GeneralNumberFormat, Doubles) {
  struct Case {
    double value;
    const char* text;
  };
  const Case table[] = {
      {12.5, " 12.5"},
      {0.25, " .25"},
      {100, " 100"},
      {-3, "-3"},
      {0, " 0"},
      {-0.0, " 0"},
      {-0.5, "-.5"},
      {1234.56, " 1234.56"},
      {0.1 + 0.2, " .3"},       // 0.30000000000000004 keeps 15 digits
      {1.0 / 3.0, " .333333333333333"},
      {2.0 / 3.0, " .666666666666667"},
      {0.001, " .001"},
      {123456789012345.0, " 123456789012345"},
      {1.5e20, " 1.5D+20"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number_text(c.value), c.text);
  }
}

// A single is cut to seven digits. 12345678 has eight, so it is rounded to 1.234568 and written
// with an E exponent, where a double would have a D.
TEST(GeneralNumberFormat, SinglesKeepSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const Case table[] = {
      {0.1f, " .1"},
      {1234567.0f, " 1234567"},
      {2.675f, " 2.675"},
      {-12.5f, "-12.5"},
      {0.0f, " 0"},
      {1.0f / 3.0f, " .3333333"},
      {12345678.0f, " 1.234568E+07"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number_text_single(c.value), c.text);
  }
}

TEST(GeneralNumberFormat, EveryWholeNumberOfCentsPrintsExactly) {
  // Every amount up to 20 000.00 dollars, then a wide random sample up to
  // a hundred billion dollars, positive and negative.
  for (std::int64_t cents = 0; cents <= 2000000; ++cents) {
    double value = static_cast<double>(cents) / 100.0;
    ASSERT_EQ(number_text(value), cents_text(cents));
    // At 0 cents this passes -0.0 to number_text, so negative zero is covered here too. ASSERT
    // ends the test at the first wrong amount instead of reporting thousands.
    ASSERT_EQ(number_text(-value), cents_text(-cents));
  }
  // The fixed seed repeats the same sequence, so a failure can be reproduced.
  std::mt19937_64 random(1991);
  // The upper bound of 10^13 cents has 14 digits, within the 15 that the format keeps, so the
  // exact text can still be expected.
  std::uniform_int_distribution<std::int64_t> amount(0, 10'000'000'000'000);
  for (int n = 0; n < 200000; ++n) {
    std::int64_t cents = amount(random);
    ASSERT_EQ(number_text(static_cast<double>(cents) / 100.0), cents_text(cents));
  }
}

TEST(GeneralNumberFormat, SingleCentsBelowAHundredThousandDollarsPrintExactly) {
  // The limit is 99999.99, the largest amount of cents that fits in seven digits. Each cent is
  // tried up to 10 000 dollars; after that steps of 7 cents keep the run short.
  for (std::int64_t cents = 0; cents < 10'000'000; cents += cents < 1'000'000 ? 1 : 7) {
    float value = to_single(static_cast<double>(cents) / 100.0);
    ASSERT_EQ(number_text_single(value), cents_text(cents));
  }
}

// The digits of a value as printf's %e writes them, trailing zeros cut:
// what decimal_digits must agree with, whichever way it finds them.
std::pair<std::string, int> printf_digits(double value, int significant) {
  char buf[64];
  // %e writes one digit before the point, so the precision is one less than the number of
  // significant digits. The sign is removed first because the result has no place for it.
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
  std::string digits;
  const char* p = buf;
  // The loop skips the point and stops at the 'e', which leaves p + 1 on the signed exponent that
  // atoi reads next.
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  // The exponent is moved from the first digit to the last, so that the value is digits times ten
  // to the exponent. 12.5 with 7 digits prints as 1.250000e+01: digits 1250000, exponent 1 - 6 =
  // -5, and after cutting four zeros 125 with exponent -1.
  int exponent = std::atoi(p + 1) - static_cast<int>(digits.size() - 1);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return {digits, exponent};
}

// Brings a result to the same form as printf_digits. Two results may differ only in how many
// trailing zeros they carry, and each zero cut adds one to the exponent, so the value stays the
// same.
std::pair<std::string, int> trimmed(DecimalDigits d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  return {d.digits, d.exponent};
}

TEST(GeneralNumberFormat, DecimalDigitsAgreeWithPrintf) {
  std::mt19937_64 random(437);
  std::uniform_int_distribution<std::int64_t> cents(1, 999'999'999'999'999);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  // Fixed values where rounding is delicate: halves in the last digit, numbers that round up to a
  // power of ten, and the smallest double above zero. The random ones below add amounts of cents,
  // plain doubles and doubles that went through a single.
  std::vector<double> values = {0.01, 0.005, 0.015, 1e-7, 0.125, 9999999.99, 99999.99, 1e13, 9999999999999.99,
                                9999999999999.995, 1e15, 123456789012345.6, -42.1, 5e-324,
                                // Singles on a tie of seven digits, and just below a power of ten.
                                8388607.5, 4194303.5, 2097152.5, to_single(9.9999995), to_single(99999.99)};
  for (int n = 0; n < 100000; ++n) {
    values.push_back(static_cast<double>(cents(random)) / 100.0);
    values.push_back(any(random));
    values.push_back(to_single(any(random)));
  }
  for (double v : values)
    for (int significant : {7, 15}) {
      ASSERT_EQ(trimmed(decimal_digits(v, significant)), printf_digits(v, significant)) << v << " " << significant;
      // The digits carry no sign, so -v must give the same result as v.
      ASSERT_EQ(trimmed(decimal_digits(-v, significant)), printf_digits(v, significant)) << v;
    }
  // Zero has no digits at all here, whereas printf_digits would keep one "0", so it is checked
  // apart from the loop.
  EXPECT_TRUE(decimal_digits(0.0, 15).digits.empty());
}

TEST(GeneralNumberFormat, NonFiniteIsOverflow) {
  EXPECT_EQ(error_number([] { number_text(std::numeric_limits<double>::infinity()); }), err::kOverflow);
  EXPECT_EQ(error_number([] { number_text(std::numeric_limits<double>::quiet_NaN()); }), err::kOverflow);
  EXPECT_EQ(error_number([] { number_text_single(-std::numeric_limits<float>::infinity()); }),
            err::kOverflow);
}

// Blanks are skipped even inside a number, and reading stops at the first character that does not
// fit, so "1,000" is 1. E and D, in either case, start an exponent, but only after a digit of the
// number: "E5" is 0. An exponent without digits is ignored, so "2E+" is 2. Text with no number in
// it is 0, not an error.
TEST(TextNumbers, ReadAsTheSystemReadsThem) {
  struct Case {
    const char* text;
    double value;
  };
  const Case table[] = {
      {"  12.5", 12.5},
      {"    123.45", 123.45},
      {"1 2", 12},
      {" - 1 2 . 5 ", -12.5},
      {"+7", 7},
      {"  0012", 12},
      {".5", 0.5},
      {"3X", 3},
      {"1,000", 1},
      {"12-", 12},
      {"1.2.3", 1.2},
      {"", 0},
      {"     ", 0},
      {"-", 0},
      {".", 0},
      {"ABC", 0},
      {"E5", 0},
      {"DELANEY", 0},
      {".E5", 0},
      {"-d5", 0},
      {"1E3", 1000},
      {"1.5D+2", 150},
      {"2.5e-1", 0.25},
      {"1E 2", 100},
      {"2E", 2},
      {"2E+", 2},
      {"2EX", 2},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(text_value(c.text), c.value);
  }
}

// Exact equality can be asked because each value needs no more than 15 digits. The leading blank
// that number_text writes is read over.
TEST(TextNumbers, GeneralFormatReadsBack) {
  for (double v : {0.0, 12.5, -3.0, 0.25, 1234.56, -0.01, 1.5e20, 123456789012345.0})
    EXPECT_EQ(text_value(number_text(v)), v) << v;
}

// Plain decimal texts are read without strtod; every one must give the very
// double strtod gives for its digits, for amounts of cents, rates and hours
// of every size a record holds.
TEST(TextNumbers, PlainDecimalsReadExactlyAsTheFullReading) {
  std::mt19937_64 random(91);
  auto full_reading = [](const std::string& digits) { return std::strtod(digits.c_str(), nullptr); };
  for (int n = 0; n < 200000; ++n) {
    // The shift of 0 to 39 bits spreads the sizes from 13 digits down to one or two; without it
    // nearly all numbers would be long ones.
    long long whole = static_cast<long long>(random() % 10000000000000ULL) >> (random() % 40);
    int decimals = static_cast<int>(random() % 6);
    std::string digits = std::to_string(whole);
    if (decimals > 0) {
      // Puts zeros in front until one digit is left before the point: 7 with 3 decimals is padded
      // to "0007" and becomes "0.007".
      digits.insert(0, std::string(static_cast<std::size_t>(std::max(0, decimals + 1 - static_cast<int>(digits.size()))), '0'));
      digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    bool negative = random() % 2;
    // The blanks go only into the text for text_value; strtod gets the sign and digits alone.
    std::string text = std::string(random() % 3, ' ') + (negative ? "-" : "") + digits;
    double expected = full_reading((negative ? "-" : "") + digits);
    ASSERT_EQ(text_value(text), expected) << "\"" << text << "\"";
  }
  EXPECT_EQ(text_value("0.0000000000000001"), 1e-16);  // more decimals than the quick reading takes
  EXPECT_EQ(text_value("1234567890123456.5"), 1234567890123456.5);
}

// Only a value too large is an error, with E and D alike; one too small for a double reads as 0.
TEST(TextNumbers, BeyondADoubleIsOverflow) {
  EXPECT_EQ(error_number([] { text_value("1E999"); }), err::kOverflow);
  EXPECT_EQ(error_number([] { text_value("-1D400"); }), err::kOverflow);
  EXPECT_EQ(text_value("1E-999"), 0);
}

// Builds a string from byte values. A literal passed as a C string would end at its first zero
// byte, and many of the numbers here contain one.
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += static_cast<char>(b);
  return out;
}

// The exponent byte comes last: 0x81 for 1.0, one more for each doubling. The sign is the top bit
// of the third byte, so 1.0 and -1.0 differ only by 0x80 there.
TEST(BinarySingles, KnownBytesBothWays) {
  struct Case {
    float value;
    std::string bytes;
  };
  const Case table[] = {
      {1.0f, bytes({0x00, 0x00, 0x00, 0x81})},
      {0.1f, bytes({0xCD, 0xCC, 0x4C, 0x7D})},
      {-1.0f, bytes({0x00, 0x00, 0x80, 0x81})},
      {0.0f, bytes({0x00, 0x00, 0x00, 0x00})},
      {0.5f, bytes({0x00, 0x00, 0x00, 0x80})},
      {10.0f, bytes({0x00, 0x00, 0x20, 0x84})},
      {-2.5f, bytes({0x00, 0x00, 0xA0, 0x82})},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(mbf_bytes(c.value), c.bytes);
    EXPECT_EQ(mbf_value(c.bytes), c.value);
  }
}

// A value too small for the format is stored as four zero bytes without an error, and negative
// zero loses its sign.
TEST(BinarySingles, ZeroAndTooSmall) {
  EXPECT_EQ(mbf_bytes(-0.0f), std::string(4, '\0'));
  EXPECT_EQ(mbf_bytes(std::numeric_limits<float>::denorm_min()), std::string(4, '\0'));
  // Any mantissa with exponent byte 0 is the value 0.
  EXPECT_EQ(mbf_value(bytes({0x12, 0x34, 0xD6, 0x00})), 0.0f);
  // Extra bytes after the four are ignored; fewer than four is refused.
  EXPECT_EQ(mbf_value(bytes({0x00, 0x00, 0x00, 0x81, 0x55})), 1.0f);
  EXPECT_EQ(error_number([] { mbf_value(std::string(3, '\0')); }), err::kIllegalFunctionCall);
}

TEST(BinarySingles, RoundTripOfManyValues) {
  std::mt19937 random(1991);
  // Every normal single below the top binade of MBF: random bit patterns
  // plus amounts of money.
  std::uniform_int_distribution<std::uint32_t> mantissa(0, 0x7FFFFF), exponent(1, 253), sign(0, 1);
  for (int n = 0; n < 100000; ++n) {
    std::uint32_t bits = (sign(random) << 31) | (exponent(random) << 23) | mantissa(random);
    float value;
    // Copying the bits is the defined way to read them as a float; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    ASSERT_EQ(mbf_value(mbf_bytes(value)), value) << value;
  }
  // 37 shares no factor with 100, so the steps go through all endings from .00 to .99.
  for (int cents = -100000; cents <= 10000000; cents += 37) {
    float value = to_single(cents / 100.0);
    ASSERT_EQ(mbf_value(mbf_bytes(value)), value) << value;
  }
}

// The limit is 2^127, about 1.7E+38: 1.0e38 still fits, while 2.0e38 is a valid float but has no
// place in the format. Infinity and NaN get the same error.
TEST(BinarySingles, TooLargeIsOverflow) {
  EXPECT_EQ(mbf_value(mbf_bytes(1.0e38f)), 1.0e38f);
  EXPECT_EQ(error_number([] { mbf_bytes(std::numeric_limits<float>::max()); }), err::kOverflow);
  EXPECT_EQ(error_number([] { mbf_bytes(-2.0e38f); }), err::kOverflow);
  EXPECT_EQ(error_number([] { mbf_bytes(std::numeric_limits<float>::infinity()); }), err::kOverflow);
  EXPECT_EQ(error_number([] { mbf_bytes(std::numeric_limits<float>::quiet_NaN()); }), err::kOverflow);
}

// The low byte comes first: 258 is 0x0102 and is stored as 02 01. Values just outside the 16-bit
// range are refused, not wrapped round.
TEST(BinaryIntegers, LittleEndianAndRange) {
  struct Case {
    long value;
    std::string bytes;
  };
  const Case table[] = {
      {0, bytes({0x00, 0x00})},     {1, bytes({0x01, 0x00})},
      {258, bytes({0x02, 0x01})},   {-1, bytes({0xFF, 0xFF})},
      {32767, bytes({0xFF, 0x7F})}, {-32768, bytes({0x00, 0x80})},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(int16_bytes(c.value), c.bytes);
    EXPECT_EQ(int16_value(c.bytes), c.value);
  }
  EXPECT_EQ(error_number([] { int16_bytes(32768); }), err::kOverflow);
  EXPECT_EQ(error_number([] { int16_bytes(-32769); }), err::kOverflow);
}

// The column is the centre less half the length, and a half is rounded to the even column. For 27
// at 41 that is 27.5, giving 28; for 27 at 40 it is 26.5, giving 26. Rounding halves always up or
// always down would shift some of these texts by a column.
TEST(Centring, HalfAColumnGoesToTheEvenColumn) {
  struct Case {
    int centre;
    std::size_t length;
    int column;
  };
  const Case table[] = {
      {41, 27, 28}, {41, 28, 27},  // the main programs
      {40, 27, 26}, {40, 28, 26},  // SETUP, the error box
      {41, 78, 2},  {40, 78, 1},   // a cleared message row
      {40, 70, 5},  {41, 1, 40},  {41, 3, 40}, {41, 5, 38}, {41, 0, 41},
      {67, 21, 56}, {67, 22, 56},  // blanks in front of a centred report line
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.centre));
    EXPECT_EQ(centre_column(c.centre, c.length), c.column);
  }
}

// The width is a minimum: 123 in two places stays whole. A minus sign is not written, so -3 gives
// "03".
TEST(TextHelpers, ZeroPad) {
  EXPECT_EQ(zero_pad(12, 4), "0012");
  EXPECT_EQ(zero_pad(1, 2), "01");
  EXPECT_EQ(zero_pad(0, 2), "00");
  EXPECT_EQ(zero_pad(7, 1), "7");
  EXPECT_EQ(zero_pad(123, 2), "123");
  EXPECT_EQ(zero_pad(1991, 4), "1991");
  EXPECT_EQ(zero_pad(-3, 2), "03");
}

// Only blanks at the end go; leading and inner blanks and a trailing tab stay.
TEST(TextHelpers, RtrimRemovesTrailingBlanksOnly) {
  EXPECT_EQ(rtrim("SMITH     "), "SMITH");
  EXPECT_EQ(rtrim("  A B  "), "  A B");
  EXPECT_EQ(rtrim("     "), "");
  EXPECT_EQ(rtrim(""), "");
  EXPECT_EQ(rtrim("TAB\t"), "TAB\t");
}

}  // namespace
}  // namespace pay91
