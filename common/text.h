#pragma once
// Small text helpers every program uses, beside those of platform/text.h
// (blanks, letter case, words, fields and lines).
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace pay91 {

// The number's digits without sign or blank, with leading "0" characters up
// to the width: zero_pad(12, 4) is "0012". A longer text is kept whole.
std::string zero_pad(double number, int width);

// A text placed in a field of `width` characters, left-justified and padded
// with blanks; a longer text loses its right end.
std::string left_justify(std::string_view text, std::size_t width);
// The same, right-justified with leading blanks; a longer text also loses
// its right end, as a field assignment does.
std::string right_justify(std::string_view text, std::size_t width);

// True when the text is empty or all blanks.
bool is_blank(std::string_view text);

// True when the text is exactly one of the allowed texts.
bool one_of(std::string_view text, std::initializer_list<std::string_view> allowed);

// The start column of a text of `length` columns centred on column
// `centre`: centre - length/2, with half a column going to the even column
// (length 27 at 41 starts at 28, length 28 at 27).
int centre_column(int centre, std::size_t length);

// Number of screen columns of a UTF-8 text (one per character).
std::size_t display_length(std::string_view utf8);

// A text for `width` columns of the screen that keeps its end (a path,
// whose end names the file): the text itself when it fits, else "..." and
// its last width - 3 characters, cut between characters.
std::string keeping_the_end(std::string_view utf8, std::size_t width);

}  // namespace pay91
