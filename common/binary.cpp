/*
 * Converts numbers to and from the byte strings kept in data files, by regrouping bit fields
 * rather than by arithmetic. The encoders and decoders mirror each other, and the decoders read
 * only the leading bytes they need, so longer input is accepted. Values outside a format's range
 * and input that is too short throw.
 */
#include "common/binary.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/error.h"

namespace pay91 {

std::string mbf_bytes(float value) {
  if (!std::isfinite(value)) throw RuntimeError(err::kOverflow, "single out of range");
  std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  std::uint32_t sign = bits >> 31;
  std::uint32_t exponent = (bits >> 23) & 0xFF;
  std::uint32_t mantissa = bits & 0x7FFFFF;
  // The sign is dropped as well, so -0.0 is stored as plain zero.
  if (exponent == 0) return std::string(4, '\0');  // zero, or too small to keep
  // The host reads 1.m with bias 127, this format 0.1m with bias 128, hence the step of 2: 1.0 has
  // 127 and is stored as 129, hex 81.
  std::uint32_t mbf_exponent = exponent + 2;
  if (mbf_exponent > 0xFF) throw RuntimeError(err::kOverflow, "single out of range");
  std::string out(4, '\0');
  out[0] = static_cast<char>(mantissa & 0xFF);
  out[1] = static_cast<char>((mantissa >> 8) & 0xFF);
  out[2] = static_cast<char>(((mantissa >> 16) & 0x7F) | (sign << 7));
  out[3] = static_cast<char>(mbf_exponent);
  return out;
}

float mbf_value(std::string_view bytes) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  if (bytes.size() < 4) throw RuntimeError(err::kIllegalFunctionCall, "short single");
  std::uint32_t mbf_exponent = b(3);
  // Must precede the subtraction below, which would wrap for 1.
  if (mbf_exponent <= 2) return 0.0f;  // zero, or below the range of a host single
  std::uint32_t sign = b(2) >> 7;
  std::uint32_t mantissa = ((b(2) & 0x7F) << 16) | (b(1) << 8) | b(0);
  std::uint32_t bits = (sign << 31) | ((mbf_exponent - 2) << 23) | mantissa;
  return std::bit_cast<float>(bits);
}

std::string int16_bytes(long value) {
  if (value < -32768 || value > 32767) throw RuntimeError(err::kOverflow, "integer out of range");
  auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

int int16_value(std::string_view bytes) {
  if (bytes.size() < 2) throw RuntimeError(err::kIllegalFunctionCall, "short integer");
  auto u = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) |
                                      (static_cast<unsigned char>(bytes[1]) << 8));
  // Going through int16_t restores the sign: FE FF is 65534 unsigned and becomes -2.
  return static_cast<std::int16_t>(u);
}

}  // namespace pay91
