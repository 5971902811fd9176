/*
 * Trims, pads, compares and measures texts, with no state kept between calls. A blank is the space
 * character only, so a tab counts as text. Widths are in bytes, except in display_length(), which
 * counts characters.
 */
#include "common/text.h"

#include <cmath>

#include "common/numbers.h"

namespace pay91 {

std::string rtrim(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string ltrim(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return std::string(text.substr(start));
}

std::string zero_pad(double number, int width) {
  // number_text() puts a sign or a blank in front; dropping it makes -12 and 12 give the same
  // digits.
  std::string digits = number_text(number).substr(1);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

std::string left_justify(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  // The text was cut to the width above, so the difference cannot fall below zero.
  out.append(width - out.size(), ' ');
  return out;
}

std::string right_justify(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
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
  // x is either whole or ends in .5. Centre 40 with length 27 gives 26.5 and the even 26.
  if (x - f == 0.5) return static_cast<int>(std::fmod(f, 2.0) == 0 ? f : f + 1);
  return static_cast<int>(std::lround(x));
}

std::size_t display_length(std::string_view utf8) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the three bytes of "┌" count once.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace pay91
