/*
 * Turns a typed password into the line to store, checks a typed one against that line, and reads
 * lines key by key from the screen. password_matches lets is_password_hash decide whether to hash
 * the typed text again or compare it as it stands. Nothing is kept between calls.
 */
#include "common/password.h"

#include <crypt.h>

#include "common/editor.h"
#include "platform/error.h"

namespace pay91 {

bool is_password_hash(std::string_view stored) {
  // A plain-text password may itself begin with "$", so crypt_checksalt must also accept the line.
  if (stored.empty() || stored[0] != '$') return false;
  std::string s(stored);
  return crypt_checksalt(s.c_str()) == CRYPT_SALT_OK;
}

std::string password_line(std::string_view password) {
  if (password.empty()) return {};
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // Count 0 takes the library's default cost; the null pointer makes it fetch its own random
  // bytes.
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt))
    throw RuntimeError(err::kInternal, "cannot make a password salt");
  crypt_data data{};
  std::string pw(password);
  const char* hash = crypt_rn(pw.c_str(), salt, &data, sizeof data);
  if (!hash || hash[0] == '*') throw RuntimeError(err::kInternal, "cannot hash the password");
  return hash;
}

namespace {
bool same_text(std::string_view a, std::string_view b) {
  // Compares every byte, whatever the first difference, so the time taken
  // does not tell how much of a guess was right.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The shorter text reads as zero bytes past its end; diff already starts at 1 for unequal
    // lengths.
    unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff = static_cast<unsigned char>(diff | (x ^ y));
  }
  return diff == 0;
}
}  // namespace

bool password_matches(std::string_view typed, std::string_view stored) {
  // An empty stored line is no hash, so only an empty entry matches it.
  if (!is_password_hash(stored)) return same_text(typed, stored);
  crypt_data data{};
  std::string pw(typed), setting(stored);
  // The stored hash carries its own method, salt and cost, so using it as the setting makes the
  // same password give the same text.
  const char* hash = crypt_rn(pw.c_str(), setting.c_str(), &data, sizeof data);
  return hash && hash[0] != '*' && same_text(hash, stored);
}

std::optional<std::string> read_hidden_line(Screen& screen) {
  std::string line;
  for (;;) {
    Key k = read_answer(screen, Key::character(keycode::kEsc));
    if (k.is_char(keycode::kEsc)) {
      line.assign(line.size(), '\0');
      return std::nullopt;
    }
    if (k.is_char(keycode::kReturn)) return line;
    if (k.is_char(keycode::kBackspace)) {
      if (!line.empty()) line.pop_back();
      continue;
    }
    if (!k.is_extended() && k.first >= 32 && k.first < 127) line += static_cast<char>(k.first);
  }
}

std::string read_line(Screen& screen, std::size_t max_length) {
  std::string line;
  int row = screen.row(), col = screen.col();
  for (;;) {
    screen.show_cursor(true);
    Key k = screen.wait_key();
    if (k.is_char(keycode::kReturn)) return line;
    if (k.is_char(keycode::kBackspace)) {
      if (!line.empty()) {
        line.pop_back();
        // With "abc" begun at column 10, two characters remain: the blank goes to column 12 and
        // the cursor returns there.
        screen.locate(row, col + static_cast<int>(line.size()));
        screen.print(" ");
        screen.locate(row, col + static_cast<int>(line.size()));
      }
      continue;
    }
    if (!k.is_extended() && k.first >= 32 && k.first < 127 && line.size() < max_length) {
      line += static_cast<char>(k.first);
      screen.print(std::string(1, static_cast<char>(k.first)));
    }
  }
}

}  // namespace pay91
