/*
 * Runs a full-screen form in which keys change the field values in place until one of them ends
 * the editing. Editor::edit takes one key per round and sends extended keys to handle_extended,
 * the rest to handle_character. These only set form.target when the operator moves on;
 * change_field makes the move at the top of the next round and tidies the field being left. The
 * form carries fields, cursor and message state between calls, while the insert mode stays in the
 * Editor. edit_until_valid repeats the editing until a check, such as date_error, finds nothing.
 */
#include "common/editor.h"

#include "common/numbers.h"
#include "common/text.h"

namespace pay91 {

namespace {

// Characters every field takes as they are.
bool always_taken(int c) { return c == ' ' || c == '#' || c == '&' || c == '\'' || c == ',' || c == '/'; }

// Field numbers start at 1 and wrap: in a form of three, 3 leads to 1 and, going back, 1 leads to
// 3. A one-field form leads to itself.
int next_field(const Form& f, int i) { return i >= f.count() ? 1 : i + 1; }
int previous_field(const Form& f, int i) { return i <= 1 ? f.count() : i - 1; }

// Moves the trailing blanks of a value to its front.
std::string right_justified(const std::string& v) {
  std::string t = rtrim(v);
  return std::string(v.size() - t.size(), ' ') + t;
}

std::string last_chars(const std::string& v, std::size_t n) { return n >= v.size() ? v : v.substr(v.size() - n); }

}  // namespace

FormField make_field(int row, int col, int width, FieldKind kind) {
  // The value has its full width from the start, because take_character writes straight into it at
  // the cursor's position.
  return FormField{row, col, width, kind, std::string(static_cast<std::size_t>(width), ' ')};
}

KeyClass key_class(Key key) {
  if (key.is_char(keycode::kReturn)) return KeyClass::enter;
  if (key.is_char(' ') || key.is_scan(scan::kRight) || key.is_scan(scan::kDown)) return KeyClass::next;
  if (key.is_scan(scan::kLeft) || key.is_scan(scan::kUp)) return KeyClass::previous;
  return KeyClass::other;
}

KeyRead read_key(Screen& screen) {
  Key k = screen.wait_key();
  return {k, key_class(k)};
}

Key read_answer(Screen& screen, std::optional<Key> refusal) {
  Key key = screen.wait_key();
  return key == kCtrlC && refusal ? *refusal : key;
}

void centre_text(Screen& screen, int centre, int row, std::string_view text) {
  screen.locate(row, centre_column(centre, display_length(text)));
  screen.print(text);
}

void normalise_field(FormField& f) {
  std::string& v = f.value;
  auto w = static_cast<std::size_t>(f.width);
  int kind = static_cast<int>(f.kind);
  // This depends on the numeric order of FieldKind, as does the digit test in handle_character. A
  // blank value is left alone, so an empty amount does not become ".00".
  if (kind >= 2 && !is_blank(v)) {
    v = right_justified(v);
    if (f.kind == FieldKind::amount) {
      std::size_t dot = v.find('.');
      std::size_t p = dot == std::string::npos ? 0 : dot + 1;  // 1-based, 0 = none
      // The length stays at w while the cents are filled in. At width 8, "    1234" becomes "
      // 1234.00", "   1234." becomes " 1234.00" and "  1234.5" becomes " 1234.50".
      if (p == 0 && w >= 3)
        v = last_chars(v, w - 3) + ".00";
      else if (p == w && w >= 2)
        v = last_chars(v, w - 2) + "00";
      else if (p + 1 == w && w >= 1)
        v = last_chars(v, w - 1) + "0";
    } else if (f.kind == FieldKind::zero_filled) {
      for (char& c : v)
        if (c == ' ') c = '0';
    }
  }
  if (f.kind == FieldKind::year && v.size() >= 2) {
    double y = text_value(v);
    // The century goes over the two leading blanks: "  91" becomes "1991". A full year is outside
    // the range and stays as typed.
    if (y > 0 && y < 100) v.replace(0, 2, "19");
  }
  if ((f.kind == FieldKind::month || f.kind == FieldKind::day) && !v.empty()) {
    // " 3" becomes "03". A blank field ends in a blank and is left so, which date_error needs to
    // pass over an empty date.
    if (v.back() != ' ' && v.front() == ' ') v = right_justify(std::string("0") + v.back(), w);
  }
}

Editor::Editor(Screen& screen, const ColourSet& colours, int centre, EditorKeys keys)
    : screen_(screen), colours_(colours), centre_(centre), keys_(keys) {}

void Editor::show_field(const Form& form, int i) {
  const FormField& f = form.field(i);
  screen_.locate(f.row, f.col);
  screen_.print(f.value);
}

void Editor::show_fields(const Form& form) {
  use(colours_.normal);
  for (int i = 1; i <= form.count(); ++i) show_field(form, i);
}

void Editor::show_message(Form& form, std::string_view text) {
  form.cursor = 1;
  screen_.colour(colours_.normal.fg + 16, colours_.normal.bg);
  centre_text(screen_, centre_, form.message_row, text);
  screen_.beep();
  use(colours_.normal);
  form.message_shown = true;
}

void Editor::clear_message(Form& form) {
  use(colours_.normal);
  screen_.locate(form.message_row, 1);
  screen_.print(std::string(78, ' '));
  form.message_shown = false;
  // The key that cleared the message is still to be handled, and a character it types is printed
  // in whatever colours are set here.
  use(colours_.highlight);
  place_cursor(form);
}

void Editor::place_cursor(const Form& form) {
  const FormField& f = form.field(form.current);
  screen_.locate(f.row, f.col + form.cursor - 1);
  screen_.show_cursor(true);
}

void Editor::change_field(Form& form) {
  if (form.target == form.current) return;
  // Normalised before it is redrawn, so the screen shows the value as stored. The highlight set
  // below stays on for the characters typed next.
  normalise_field(form.field(form.current));
  use(colours_.normal);
  show_field(form, form.current);
  form.current = form.target;
  use(colours_.highlight);
  show_field(form, form.current);
}

// Only redraws the field without its highlight. The value stays as typed, since the normalising is
// done in change_field.
void Editor::finish(Form& form) {
  use(colours_.normal);
  show_field(form, form.current);
}

void Editor::take_character(Form& form, char c) {
  FormField& f = form.field(form.current);
  auto pos = static_cast<std::size_t>(form.cursor - 1);
  // Opens a gap at the cursor and drops the last character to keep the width: X typed at position
  // 2 of "ABCD " gives "AXBCD". On the last position there is nothing to shift, so the character
  // there is overwritten.
  if (insert_ && form.cursor < f.width) {
    f.value.insert(pos, 1, ' ');
    f.value.pop_back();
    show_field(form, form.current);
  }
  f.value[pos] = c;
  screen_.locate(f.row, f.col + form.cursor - 1);
  screen_.print(std::string(1, c));
  if (form.cursor < f.width) {
    ++form.cursor;
  } else {
    form.cursor = 1;
    form.target = next_field(form, form.current);
  }
}

// Returns true when the editor ends with `result`.
bool Editor::handle_extended(Form& form, int scan_code, EditResult& result) {
  FormField& f = form.field(form.current);
  // A case that breaks out of the switch ends in the beep below; one that returns has dealt with
  // the key.
  switch (scan_code) {
    case scan::kEnd:
      if (!keys_.home_end_tab_esc) break;
      form.cursor = f.width;
      return false;
    case scan::kHome:
      if (!keys_.home_end_tab_esc) break;
      form.cursor = 1;
      return false;
    case scan::kUp:
      form.target = previous_field(form, form.current);
      form.cursor = 1;
      return false;
    case scan::kDown:
      form.target = next_field(form, form.current);
      form.cursor = 1;
      return false;
    case scan::kLeft:
      if (form.cursor > 1) {
        --form.cursor;
      } else {
        form.target = previous_field(form, form.current);
        // Lands on the last character of the previous field, so that moving left runs through the
        // form without a jump.
        form.cursor = form.field(form.target).width;
      }
      return false;
    case scan::kRight:
      if (form.cursor < f.width) {
        ++form.cursor;
      } else {
        form.cursor = 1;
        form.target = next_field(form, form.current);
      }
      return false;
    case scan::kIns:
      insert_ = !insert_;
      return false;
    case scan::kDel:
      // On the last position Del changes nothing and beeps.
      if (form.cursor < f.width) {
        f.value.erase(static_cast<std::size_t>(form.cursor - 1), 1);
        f.value.push_back(' ');
        show_field(form, form.current);
        return false;
      }
      break;
    case scan::kF4:
      finish(form);
      result = EditResult::abandon;
      return true;
    case scan::kF7:
      finish(form);
      result = EditResult::process;
      return true;
    case scan::kF2:
      // Both the form and the program's key set must allow F2; otherwise it beeps like an unknown
      // key.
      if (form.f2_allowed && keys_.f2) {
        finish(form);
        result = EditResult::f2;
        return true;
      }
      break;
    default:
      break;
  }
  screen_.beep();
  return false;
}

bool Editor::handle_character(Form& form, int code, EditResult& result) {
  FormField& f = form.field(form.current);
  bool entry_form = form.count() == 27;
  if (code == keycode::kReturn) {
    form.cursor = 1;
    form.target = next_field(form, form.current);
    // With no other field to go to, Return ends the form as F7 does.
    if (form.count() == 1) {
      finish(form);
      result = EditResult::process;
      return true;
    }
    return false;
  }
  // Backspace moves the cursor as the left arrow does and erases nothing.
  if (code == keycode::kBackspace) return handle_extended(form, scan::kLeft, result);
  if (code == keycode::kTab && keys_.home_end_tab_esc) {
    // Moves only when the whole step stays inside the field: at width 8, from 3 to 8, but not from
    // 4.
    if (form.cursor <= f.width - 5) form.cursor += 5;
    return false;
  }
  if (code == keycode::kEsc && keys_.home_end_tab_esc) {
    f.value.assign(static_cast<std::size_t>(f.width), ' ');
    form.cursor = 1;
    show_field(form, form.current);
    return false;
  }
  // Has to come before always_taken, which would otherwise store the "/" as text.
  if (entry_form && (code == '*' || code == '/')) {
    form.target = code == '*' ? 12 : 19;
    form.cursor = 1;
    return false;
  }
  if (always_taken(code)) {
    take_character(form, static_cast<char>(code));
    return false;
  }
  if (code >= 'a' && code <= 'z') code = code - 'a' + 'A';
  // Once letters are capitals, this lets through "-", ".", "/", the digits and A to Z. A blank was
  // taken earlier by always_taken, so even a yes/no field can be blanked.
  bool refused = code <= 44 || code >= 91 || (code >= 58 && code <= 64);
  if (f.kind == FieldKind::yes_no && code != 'Y' && code != 'N') refused = true;
  if (static_cast<int>(f.kind) >= 2 && (code < 45 || code > 57)) refused = true;
  if (refused) {
    screen_.beep();
    return false;
  }
  take_character(form, static_cast<char>(code));
  return false;
}

EditResult Editor::edit(Form& form) {
  use(colours_.highlight);
  // Drawn here because change_field does nothing while the target is the current field.
  show_field(form, form.current);
  for (;;) {
    change_field(form);
    place_cursor(form);
    Key key = read_answer(screen_, Key::extended(scan::kF4));
    // The message stays up until the next key, which then still does its usual work.
    if (form.message_shown) clear_message(form);
    EditResult result = EditResult::process;
    bool done = key.is_extended() ? handle_extended(form, key.second, result)
                                  : handle_character(form, key.first, result);
    if (done) {
      screen_.show_cursor(false);
      return result;
    }
  }
}

void Editor::show_error(Form& form, const FieldError& error) {
  show_message(form, error.message);
  // Sets the target along with the current field; an old target would make change_field move away
  // at once.
  form.go_to(error.field);
}

std::optional<FieldError> date_error(const Form& form) {
  // A field past the end of the form counts as 0, so a date without its year field fails the year
  // test, and the error is placed on the last field.
  auto number = [&](int i) { return i <= form.count() ? text_value(form.value(i)) : 0.0; };
  auto whole = [](double x) { return x == static_cast<double>(static_cast<long long>(x)); };
  for (int i = 1; i < form.count(); ++i) {
    const FormField& f = form.field(i);
    if (f.kind != FieldKind::month || f.value == "  ") continue;
    double m = number(i), d = number(i + 1), y = number(i + 2);
    if (m <= 0 || m > 12 || !whole(m)) return FieldError{"INVALID MONTH - ENTER AGAIN", i};
    bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12;
    bool short_month = m == 4 || m == 6 || m == 9 || m == 11;
    bool leap = whole(y / 4);
    // A day below 1 or with a fraction is no day of any month.
    if (d < 1 || !whole(d) || (long_month && d > 31) || (short_month && d > 30) || (m == 2 && leap && d > 29) ||
        (m == 2 && !leap && d > 28))
      return FieldError{"INVALID DAY - ENTER AGAIN", i + 1};
    if (y < 1900) return FieldError{"INVALID YEAR - ENTER AGAIN", std::min(i + 2, form.count())};
  }
  return std::nullopt;
}

EditResult edit_until_valid(Editor& editor, Form& form, const FormCheck& check) {
  for (;;) {
    EditResult result = editor.edit(form);
    // An abandoned form is returned unchecked, whereas F2 has to pass the check just as F7 does.
    if (result == EditResult::abandon) return result;
    std::optional<FieldError> error = check(form);
    if (!error) return result;
    editor.show_error(form, *error);
  }
}

}  // namespace pay91
