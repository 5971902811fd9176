#pragma once
// UTF-8 texts and the code page 437 bytes of the printers.
#include <string>
#include <string_view>

namespace pay91 {

// Invalid bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);
// The character that begins at byte `at` (before the end), as decode_utf8
// reads it; `at` moves past it.
char32_t next_character(std::string_view text, std::size_t& at);
// The first `count` characters of a text, counted as decode_utf8 counts
// them (an invalid byte is one): a cut there never falls inside a
// character. The whole text when it has fewer.
std::string_view utf8_prefix(std::string_view text, std::size_t count);
std::string encode_utf8(std::u32string_view text);
// The code page 437 byte of a character ('?' when it has none).
unsigned char to_cp437(char32_t ch);
// Text for a printer: UTF-8 in, code page 437 bytes out.
std::string cp437_bytes(std::string_view utf8);
// The same, appended to `out`.
void append_cp437(std::string& out, std::string_view utf8);
// The Unicode character of a code page 437 byte.
char32_t from_cp437(unsigned char byte);

}  // namespace pay91
