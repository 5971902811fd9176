#pragma once
// Keys as the programs see them: the DOS codes, one character or code 0
// followed by a scan code for an extended key.
#include <string>

namespace pay91 {

namespace scan {
inline constexpr int kF2 = 60;
inline constexpr int kF4 = 62;
inline constexpr int kF7 = 65;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
}  // namespace scan

namespace keycode {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;
}  // namespace keycode

struct Key {
  unsigned char first = 0;   // the character, or 0 for an extended key
  unsigned char second = 0;  // the scan code of an extended key

  static constexpr Key character(int c) { return Key{static_cast<unsigned char>(c), 0}; }
  static constexpr Key extended(int scan_code) { return Key{0, static_cast<unsigned char>(scan_code)}; }
  static constexpr Key ctrl(char letter) { return character(letter - 'A' + 1); }

  constexpr bool is_extended() const { return first == 0; }
  // The code of the key's last character.
  constexpr int code() const { return is_extended() ? second : first; }
  constexpr bool is_char(int c) const { return !is_extended() && first == c; }
  constexpr bool is_scan(int s) const { return is_extended() && second == s; }
  // The key as a text of one or two characters.
  std::string text() const {
    return is_extended() ? std::string{'\0', static_cast<char>(second)} : std::string(1, static_cast<char>(first));
  }
  constexpr bool operator==(const Key&) const = default;
};

// A readable name of a key for test failures ("F7", "Ctrl-R", "'A'").
std::string key_name(Key key);

}  // namespace pay91
