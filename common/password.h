#pragma once
// The user password. "DRIVE.FL" keeps a one-way hash of it (yescrypt with
// a fresh random salt); a line written by an earlier installation that
// holds the password as plain text is still accepted, compared as text. A
// typed password is never shown, logged or written anywhere else.
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace pay91 {

// The line to store for a password: a hash, or empty for no password.
std::string password_line(std::string_view password);

// True when the typed text is the password the stored line stands for.
[[nodiscard]] bool password_matches(std::string_view typed, std::string_view stored_line);

// True when the stored line is a hash (not an older plain-text line).
bool is_password_hash(std::string_view stored_line);

// Reads a line from the keyboard without showing what is typed; Backspace
// takes back the last character, Return ends the line. Esc or Ctrl-C
// gives up the entry: nothing.
[[nodiscard]] std::optional<std::string> read_hidden_line(Screen& screen);

// Reads a line from the keyboard, showing what is typed at the cursor.
[[nodiscard]] std::string read_line(Screen& screen, std::size_t max_length = 78);

}  // namespace pay91
