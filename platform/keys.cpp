/*
 * Gives a key a readable name: extended keys by scan code, others by character code. A scan code
 * without a case, such as 73, comes out as "Key 0 73".
 */
#include "platform/keys.h"

namespace pay91 {

std::string key_name(Key key) {
  if (key.is_extended()) {
    switch (key.second) {
      case scan::kF2: return "F2";
      case scan::kF4: return "F4";
      case scan::kF7: return "F7";
      case scan::kHome: return "Home";
      case scan::kUp: return "Up";
      case scan::kLeft: return "Left";
      case scan::kRight: return "Right";
      case scan::kEnd: return "End";
      case scan::kDown: return "Down";
      case scan::kIns: return "Ins";
      case scan::kDel: return "Del";
      default: return "Key 0 " + std::to_string(key.second);
    }
  }
  int c = key.first;
  if (c == keycode::kReturn) return "Return";
  if (c == keycode::kEsc) return "Esc";
  if (c == keycode::kTab) return "Tab";
  if (c == keycode::kBackspace) return "Backspace";
  // Return, Tab and Backspace also lie in this range, so they are tested first. Code 18 gives 'A'
  // + 17, "Ctrl-R".
  if (c >= 1 && c <= 26) return std::string("Ctrl-") + static_cast<char>('A' + c - 1);
  return std::string("'") + static_cast<char>(c) + "'";
}

}  // namespace pay91
