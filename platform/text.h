#pragma once
// Small text helpers of every floor: blanks, letter case, words, fields
// and lines. Letters are ASCII letters only; the other bytes stay as they
// are.
#include <string>
#include <string_view>
#include <vector>

namespace pay91 {

// The letter in upper case.
char upper_case(char c);
// The text in upper case.
std::string upper_case(std::string_view text);

// The text without trailing blanks.
std::string rtrim(std::string_view text);
// The text without leading blanks.
std::string ltrim(std::string_view text);
// The text without the blanks and tabs (or the other characters of
// `blanks`) at either end.
std::string_view trim(std::string_view text, std::string_view blanks = " \t");

// The words of a text: the runs of characters between blanks and tabs
// ("  COPY  A:*.* " is "COPY", "A:*.*").
std::vector<std::string> words(std::string_view text);
// Every field between separators, empty ones too: split("1,,2", ',') is
// "1", "", "2"; an empty text is one empty field.
std::vector<std::string> split(std::string_view text, char separator);
// The lines of a text without their line ends (CR LF or LF); a last line
// without a line end counts, and an empty text has no lines.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace pay91
