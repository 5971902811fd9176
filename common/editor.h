#pragma once
// The screen helpers every program carries: centred texts, the key reader,
// the full-screen field editor with its messages, and the date check.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colours.h"
#include "common/field_kind.h"
#include "platform/screen.h"

namespace pay91 {

struct FormField {
  int row = 1, col = 1, width = 1;
  FieldKind kind = FieldKind::text;
  std::string value;  // exactly `width` characters
};

struct Form {
  std::vector<FormField> fields;  // field i is fields[i - 1]
  int current = 1;                // the field being edited
  int target = 1;                 // the field to move to
  int cursor = 1;                 // 1 = first character of the field
  int message_row = 24;
  bool f2_allowed = false;
  bool message_shown = false;

  int count() const { return static_cast<int>(fields.size()); }
  FormField& field(int i) { return fields.at(static_cast<std::size_t>(i - 1)); }
  const FormField& field(int i) const { return fields.at(static_cast<std::size_t>(i - 1)); }
  std::string& value(int i) { return field(i).value; }
  const std::string& value(int i) const { return field(i).value; }
  // Makes field i current (and the target), cursor on its first character.
  void go_to(int i) {
    current = target = i;
    cursor = 1;
  }
};

// A field of blanks.
FormField make_field(int row, int col, int width, FieldKind kind);

enum class [[nodiscard]] EditResult { process = 0, abandon = 1, f2 = 2 };

// The keys a program's copy of the editor handles. The company setup
// program leaves out Home, End, Tab and Esc and never takes F2.
struct EditorKeys {
  bool home_end_tab_esc = true;
  bool f2 = true;
};

// The key reader's classes, as the light bars take them.
enum class KeyClass : int {
  other = 0,     // any other key
  next = 1,      // space, right or down arrow
  previous = 2,  // left or up arrow
  enter = 3,     // Return
};
struct KeyRead {
  Key key;
  KeyClass key_class;
};
KeyClass key_class(Key key);
KeyRead read_key(Screen& screen);

// Ctrl-C, the operator's way out, is never a key that saves, posts or
// confirms: the editor takes it as F4 (the form is abandoned), a question
// as its refusal (the key that says no or gives up: "N", Esc, F4), a menu
// as a key it does not know. A question whose every answer does something
// (Y records a check, N drops it) has no refusal: there Ctrl-C is no
// answer.
inline constexpr Key kCtrlC = Key::ctrl('C');
// Waits for a question's answer: Ctrl-C comes back as the refusal.
[[nodiscard]] Key read_answer(Screen& screen, std::optional<Key> refusal);

// Writes the text centred on column `centre` of the row (half a column to
// the even column); the cursor stays after it.
void centre_text(Screen& screen, int centre, int row, std::string_view text);

// A field's value as it is when the cursor leaves the field.
void normalise_field(FormField& field);

// A field that failed a test on F7: the message and the field to go back to.
struct FieldError {
  std::string message;
  int field;
  bool operator==(const FieldError&) const = default;
};

// The first date of the form (month, day, year fields in a row) that is no
// date: its message and the field in error; nothing when all are dates. A
// blank month passes its whole date.
[[nodiscard]] std::optional<FieldError> date_error(const Form& form);

class Editor {
 public:
  Editor(Screen& screen, const ColourSet& colours, int centre, EditorKeys keys = {});

  // Edits the form until F7 (or Return in a one-field form), F4 or an
  // allowed F2. Values change in place; on return the current field is the
  // one the operator was in.
  EditResult edit(Form& form);

  // Writes field i's value at its place in the current colours.
  void show_field(const Form& form, int i);
  // Writes every field in the normal colours.
  void show_fields(const Form& form);
  // Shows a text blinking on the form's message row, with the beep.
  void show_message(Form& form, std::string_view text);
  void clear_message(Form& form);
  // Shows the error's message and makes its field current, the cursor on
  // the field's first character.
  void show_error(Form& form, const FieldError& error);

  bool insert_mode() const { return insert_; }

 private:
  void use(ColourPair pair) { screen_.colour(pair.fg, pair.bg); }
  void place_cursor(const Form& form);
  void change_field(Form& form);
  void take_character(Form& form, char c);
  bool handle_extended(Form& form, int scan, EditResult& result);
  bool handle_character(Form& form, int code, EditResult& result);
  void finish(Form& form);

  Screen& screen_;
  const ColourSet& colours_;
  int centre_;
  EditorKeys keys_;
  bool insert_ = false;  // kept from form to form
};

// The tests a form must pass after F7: the first failure, or nothing.
using FormCheck = std::function<std::optional<FieldError>(const Form&)>;

// Edits the form until the operator abandons it (F4) or leaves it (F7, or
// an allowed F2) with values that pass the check; a failure shows its
// message and the editing goes on at its field. Returns how the form was
// left.
EditResult edit_until_valid(Editor& editor, Form& form, const FormCheck& check);

}  // namespace pay91
