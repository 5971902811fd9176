/*
 * Converts between UTF-8, code points and code page 437 bytes. The functions that read UTF-8 go
 * through character_at, which turns a byte it can't use into U+FFFD of length one, so decoding,
 * cutting and printing agree on where characters begin. The two glyph tables serve both
 * directions: from_cp437 indexes them by byte, and to_cp437 searches them for the character and
 * returns its position as the byte.
 */
#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace pay91 {

namespace {

// Code page 437: the glyphs of bytes 0-31 and 127-255.
constexpr std::array<char32_t, 32> kLow = {
    U'\0',   U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// The position is the byte less 127, so the order of the entries is the mapping itself: U+00C7 at
// position 1 is byte 128.
constexpr std::array<char32_t, 129> kHigh = {
    U'\u2302',  // 127
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// The character that begins at byte i and its bytes; an invalid byte is
// U+FFFD of one byte.
struct Character {
  char32_t ch;
  // At least 1, also for an invalid byte; the loops that add it to their position rely on this to
  // end.
  std::size_t length;
};
Character character_at(std::string_view text, std::size_t i) {
  auto b = static_cast<unsigned char>(text[i]);
  // The top bits of the first byte tell how many bytes follow: 0xE2 shifted right by 4 is 14, so
  // two follow. A continuation byte (0x80 to 0xBF) matches no case and gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text is invalid too; this test also keeps the loop below
  // inside the text.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return {U'\uFFFD', 1};
  // The mask keeps the payload bits of the first byte: five, four or three of them for one, two or
  // three following bytes. E2 98 BA starts as 2, becomes 0x98 and then 0x263A.
  char32_t ch = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    // Only the first byte is given up, so the byte that broke the sequence is read afresh: C3
    // followed by 'A' gives U+FFFD and then 'A'.
    if ((c & 0xC0) != 0x80) return {U'\uFFFD', 1};
    ch = (ch << 6) | (c & 0x3F);
  }
  return {ch, static_cast<std::size_t>(extra) + 1};
}

// Whether every byte is below 128: eight at a time, for a whole line.
bool is_ascii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    // memcpy reads the eight bytes at any alignment. Their order in the word doesn't matter, as
    // the mask tests the same bit of each byte.
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & kHighBits) return false;
  }
  // The last bytes, at most seven, that don't fill a word.
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out += next_character(text, i);
  return out;
}

char32_t next_character(std::string_view text, std::size_t& at) {
  const Character c = character_at(text, at);
  at += c.length;
  return c.ch;
}

std::string_view utf8_prefix(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  // Stops at the end of the text or after count characters, whichever comes first; i is always the
  // start of a character or the end.
  for (; i < text.size() && count > 0; --count) i += character_at(text, i).length;
  return text.substr(0, i);
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      // U+00E9 takes this branch: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (ch >> 18));
      out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

unsigned char to_cp437(char32_t ch) {
  // ASCII goes through unchanged, control characters included, so a line feed stays byte 10 and
  // doesn't become the glyph of that byte.
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == ch) return static_cast<unsigned char>(127 + i);
  // Starts at 1 because U+0000 has already returned above.
  for (std::size_t i = 1; i < kLow.size(); ++i)
    if (kLow[i] == ch) return static_cast<unsigned char>(i);
  return '?';
}

void append_cp437(std::string& out, std::string_view utf8) {
  // Most lines of a report are plain ASCII, which is the same in both.
  if (is_ascii(utf8)) {
    out += utf8;
    return;
  }
  for (std::size_t i = 0; i < utf8.size();) {
    Character c = character_at(utf8, i);
    // An invalid byte arrives here as U+FFFD, which neither table holds, and so prints as '?'.
    out += static_cast<char>(to_cp437(c.ch));
    i += c.length;
  }
}

std::string cp437_bytes(std::string_view utf8) {
  std::string out;
  append_cp437(out, utf8);
  return out;
}

char32_t from_cp437(unsigned char byte) {
  if (byte >= 127) return kHigh[byte - 127u];
  if (byte >= 32) return byte;
  return kLow[byte];
}

}  // namespace pay91
