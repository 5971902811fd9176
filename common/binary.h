#pragma once
// Binary numbers in the data files: 4-byte Microsoft Binary Format singles
// and 2-byte little-endian integers.
//
// A single is three mantissa bytes, low byte first, with the sign in the top
// bit of the third byte and an implied leading one, then the exponent byte
// (bias 128). An exponent byte of 0 is the value 0. 1.0 is 00 00 00 81,
// 0.1 is CD CC 4C 7D, -1.0 is 00 00 80 81.
#include <limits>
#include <string>
#include <string_view>

namespace pay91 {

// The four bytes of a single. A value too large for the format is error 6
// (overflow); one too small becomes 0.
std::string mbf_bytes(float value);
// The value of four bytes (at least four must be given).
float mbf_value(std::string_view bytes);

// The two bytes of an integer; outside -32768..32767 is error 6.
std::string int16_bytes(long value);
int int16_value(std::string_view bytes);

// The nearest single-precision value, as the system holds a single; an
// infinity beyond the largest (which no record can hold: writing it is
// error 6, overflow).
inline float to_single(double value) {
  // Half a step above the largest single: from here on the nearest is an
  // infinity.
  constexpr double kRoundsToInfinity = 0x1p128 - 0x1p103;
  if (value >= kRoundsToInfinity) return std::numeric_limits<float>::infinity();
  if (value <= -kRoundsToInfinity) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace pay91
