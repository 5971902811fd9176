/*
 * Pads, cuts, measures and centres short texts, and keeps no state between calls. The justify
 * functions count bytes, while keeping_the_end and display_length count UTF-8 characters, so the
 * kind of text decides which one fits.
 */
#include "common/text.h"

#include <cmath>

#include "common/numbers.h"
#include "platform/utf8.h"

namespace pay91 {

std::string zero_pad(double number, int width) {
  // number_text puts one position for a sign or blank before the digits, and substr(1) drops it.
  std::string digits = number_text(number).substr(1);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

std::string left_justify(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.append(width - out.size(), ' ');
  return out;
}

std::string right_justify(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool one_of(std::string_view text, std::initializer_list<std::string_view> allowed) {
  for (std::string_view a : allowed)
    if (text == a) return true;
  return false;
}

int centre_column(int centre, std::size_t length) {
  double x = centre - static_cast<double>(length) / 2.0;
  double f = std::floor(x);
  // 27.5 has the odd floor 27 and goes to 28; 12.5 has the even floor 12 and stays there.
  if (x - f == 0.5) return static_cast<int>(std::fmod(f, 2.0) == 0 ? f : f + 1);
  return static_cast<int>(std::lround(x));
}

std::string keeping_the_end(std::string_view utf8, std::size_t width) {
  const std::size_t count = decode_utf8(utf8).size();
  if (count <= width) return std::string(utf8);
  return "..." + std::string(utf8.substr(utf8_prefix(utf8, count - (width - 3)).size()));
}

std::size_t display_length(std::string_view utf8) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character, so a two-byte é counts once.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace pay91
