/*
 * Cuts and normalizes byte strings without using the locale. Most helpers return new strings, but
 * trim returns a view into the caller's text, which must outlive it. words, split and split_lines
 * scan from left to right and differ in what they do with empty pieces: words drops them, the
 * other two keep them.
 */
#include "platform/text.h"

namespace pay91 {

char upper_case(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_case(c);
  return out;
}

// Only the space counts here and in ltrim; tabs stay, unlike in trim with its default blanks.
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

std::string_view trim(std::string_view text, std::string_view blanks) {
  std::size_t first = text.find_first_not_of(blanks);
  // A text of blanks only gives an empty view at its end, still inside the caller's text.
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = text.find_first_not_of(" \t");
  while (start != std::string_view::npos) {
    std::size_t end = text.find_first_of(" \t", start);
    // For the last word end is npos; the length is then huge and substr cuts it to what is left.
    out.emplace_back(text.substr(start, end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(" \t", end);
  }
  return out;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> fields;
  for (;;) {
    std::size_t end = text.find(separator);
    fields.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // npos + 1 would wrap to 0 and remove nothing, so a last line without LF would loop for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace pay91
