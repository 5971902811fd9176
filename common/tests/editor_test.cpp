// The field editor and the date check, driven by scripted keys.
#include <gtest/gtest.h>

#include "common/editor.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

// What a test can see once the edit is over. The form is a copy, so it outlives the program and
// terminal that edited it, and the beeps are those of the whole key script.
struct Edited {
  Form form;
  EditResult result;
  int beeps;
};

// Runs one form through a program of its own, so insert mode and the beep count start fresh at
// each call. The fields are taken by value: a test may pass the same vector again and again.
Edited edit(std::vector<FormField> fields, const std::string& keys, EditorKeys editor_keys = {},
            bool f2_allowed = false) {
  ProgramFixture f({}, ProgramNumber::main, 41, "03-15-1991", "10:00:00", {}, editor_keys);
  // The whole script is queued first because edit() returns only when a key ends the form; a
  // script therefore needs such a key, mostly {F7}, at its end.
  f.type(keys);
  Form form;
  form.fields = std::move(fields);
  form.f2_allowed = f2_allowed;
  EditResult result = f.program.editor.edit(form);
  return {form, result, f.terminal.beeps()};
}

// A field of the given kind followed by a text field to move to.
std::vector<FormField> field_then_text(FieldKind kind, int width) {
  // The second field gives the cursor somewhere to go. It also keeps Return from ending the form,
  // which it does when there is one field.
  return {make_field(5, 10, width, kind), make_field(6, 10, 10, FieldKind::text)};
}

// The value is the full field, blanks included, as it stands after the cursor has left it.
struct Normalised {
  FieldKind kind;
  int width;
  const char* typed;
  const char* value;
};

TEST(FieldEditor, FieldsAreNormalisedWhenTheCursorLeavesThem) {
  // An amount is set to the right with two decimals: "5" in seven positions becomes "   5.00".
  // When that does not fit, the left digits go: "1234567" needs three positions for ".00" and
  // keeps "4567". A one-digit year becomes "19 5", which the date check below refuses.
  const Normalised cases[] = {
      {FieldKind::amount, 7, "5", "   5.00"},
      {FieldKind::amount, 7, "12.5", "  12.50"},
      {FieldKind::amount, 7, "3.", "   3.00"},
      {FieldKind::amount, 7, "1234567", "4567.00"},
      {FieldKind::amount, 7, "12.34", "  12.34"},
      {FieldKind::amount, 7, "-4", "  -4.00"},
      {FieldKind::month, 2, "5", "05"},
      {FieldKind::day, 2, "7", "07"},
      {FieldKind::year, 4, "91", "1991"},
      {FieldKind::year, 4, "5", "19 5"},
      {FieldKind::year, 4, "1992", "1992"},
      {FieldKind::integer, 5, "12", "   12"},
      {FieldKind::zero_filled, 4, "12", "0012"},
      {FieldKind::text, 6, "ab", "AB    "},
  };
  for (const auto& c : cases) {
    // {Down} is the step under test, since leaving the field is what normalises it. {F7} is then
    // pressed in the second field and only ends the edit.
    Edited e = edit(field_then_text(c.kind, c.width), std::string(c.typed) + "{Down}{F7}");
    EXPECT_EQ(e.form.value(1), c.value) << "typed " << c.typed;
    EXPECT_EQ(e.result, EditResult::process);
  }
}

TEST(FieldEditor, AllBlankFieldsStayBlank) {
  Edited e = edit(field_then_text(FieldKind::amount, 7), "{Down}{F7}");
  // A blank amount is not turned into "0.00", so a caller can still tell "nothing entered" from
  // zero.
  EXPECT_EQ(e.form.value(1), "       ");
}

// F7 ends the edit without leaving the field, so the "5" stays at the left with no decimals. Code
// that reads a form after F7 must cope with a current field that was not normalised.
TEST(FieldEditor, F7InsideAFieldKeepsItAsTyped) {
  Edited e = edit(field_then_text(FieldKind::amount, 7), "5{F7}");
  EXPECT_EQ(e.form.value(1), "5      ");
  EXPECT_EQ(e.form.current, 1);
}

// Each refused character beeps once and leaves the field unchanged, so value and beeps together
// show what was taken.
struct Typed {
  FieldKind kind;
  const char* keys;
  const char* value;
  int beeps;
};

TEST(FieldEditor, EachKindTakesOnlyItsCharacters) {
  // The kind limits the characters, not the sense of the entry: "1/" stays in an amount and ",'"
  // in a month without a beep. Lower case is stored as capitals, and "%!" is two refusals, so two
  // beeps.
  const Typed cases[] = {
      {FieldKind::yes_no, "y", "Y  ", 0},
      {FieldKind::yes_no, "X", "   ", 1},
      {FieldKind::text, "%!", "   ", 2},
      {FieldKind::text, "&#", "&# ", 0},
      {FieldKind::text, "a-b", "A-B", 0},
      {FieldKind::amount, "A", "   ", 1},
      {FieldKind::amount, "1/", "1/ ", 0},
      {FieldKind::integer, "*", "   ", 1},
      {FieldKind::month, ",'", ",' ", 0},
  };
  for (const auto& c : cases) {
    // F7 follows at once, so the values are seen as typed. The second field is needed for "a-b",
    // which fills all three positions and moves the cursor on.
    Edited e = edit({make_field(5, 10, 3, c.kind), make_field(6, 10, 3, FieldKind::text)},
                    std::string(c.keys) + "{F7}");
    EXPECT_EQ(e.form.value(1), c.value) << c.keys;
    EXPECT_EQ(e.beeps, c.beeps) << c.keys;
  }
}

TEST(FieldEditor, DelShiftsLeftAndIsRefusedOnTheLastPosition) {
  // The fourth letter fills the field and moves the cursor to the next one; {Up} brings it back to
  // the first character, where {Del} pulls "BCD" to the left.
  Edited e = edit(field_then_text(FieldKind::text, 4), "ABCD{Up}{Del}{F7}");
  EXPECT_EQ(e.form.value(1), "BCD ");
  EXPECT_EQ(e.beeps, 0);
  // After three letters the cursor stands on the fourth and last position, where {Del} beeps and
  // changes nothing.
  Edited last = edit(field_then_text(FieldKind::text, 4), "ABC{Del}{F7}");
  EXPECT_EQ(last.form.value(1), "ABC ");
  EXPECT_EQ(last.beeps, 1);
}

TEST(FieldEditor, EscClearsTheField) {
  // The X lands in the first position, so Esc also takes the cursor back to the start of the
  // field.
  Edited e = edit(field_then_text(FieldKind::text, 4), "ABC{Esc}X{F7}");
  EXPECT_EQ(e.form.value(1), "X   ");
}

TEST(FieldEditor, TypingPastTheEndMovesToTheNextField) {
  // No key moves the cursor here: B fills the second and last position, so C is already typed into
  // the next field.
  Edited e = edit(field_then_text(FieldKind::text, 2), "ABCD{F7}");
  EXPECT_EQ(e.form.value(1), "AB");
  EXPECT_EQ(e.form.value(2), "CD        ");
}

// Both forms go through one fixture, as insert mode belongs to the editor and not to the form. The
// edit() helper above would start a new editor for the second form and lose it.
TEST(FieldEditor, InsertModeShiftsAndIsKeptFromFormToForm) {
  ProgramFixture f;
  f.type("ABC{Home}{Ins}X{F7}");
  Form one;
  one.fields = field_then_text(FieldKind::text, 4);
  EXPECT_EQ(f.program.editor.edit(one), EditResult::process);
  EXPECT_EQ(one.value(1), "XABC");
  EXPECT_TRUE(f.program.editor.insert_mode());
  // With insert mode still on, the 9 pushes "12" to the right and gives "912"; typing over would
  // have left "92 ".
  f.type("12{Home}9{F7}");
  Form two;
  two.fields = field_then_text(FieldKind::text, 3);
  EXPECT_EQ(f.program.editor.edit(two), EditResult::process);
  EXPECT_EQ(two.value(1), "912");
}

TEST(FieldEditor, ArrowsWrapAroundTheForm) {
  std::vector<FormField> three = {make_field(5, 10, 3, FieldKind::text), make_field(6, 10, 3, FieldKind::text),
                                  make_field(7, 10, 3, FieldKind::text)};
  EXPECT_EQ(edit(three, "{Up}{F7}").form.current, 3);
  EXPECT_EQ(edit(three, "{Up}{Down}{F7}").form.current, 1);
  // Left on the first character goes to the previous field's last one.
  Edited left = edit(three, "{Down}{Left}Z{F7}");
  EXPECT_EQ(left.form.value(1), "  Z");
  // Backspace moves like the left arrow; it erases nothing.
  Edited back = edit(three, "AB{Bs}Z{F7}");
  // After "AB" the cursor is on position 3; {Bs} takes it back to position 2, where Z replaces the
  // B.
  EXPECT_EQ(back.form.value(1), "AZ ");
  // Tab jumps five characters when there is room.
  std::vector<FormField> wide = {make_field(5, 10, 8, FieldKind::text), make_field(6, 10, 3, FieldKind::text)};
  EXPECT_EQ(edit(wide, "{Tab}X{F7}").form.value(1), "     X  ");
  // The first Tab goes from position 1 to 6. Another five would be position 11 in a field of
  // eight, so the cursor stays and X lands on 6 again.
  EXPECT_EQ(edit(wide, "{Tab}{Tab}X{F7}").form.value(1), "     X  ");
  // End goes to the last position of the field, not to the end of the typed text: the field is
  // blank and X lands in position 8.
  EXPECT_EQ(edit(wide, "{End}X{F7}").form.value(1), "       X");
}

TEST(FieldEditor, ReturnOnTheLastFieldGoesBackToTheFirst) {
  std::vector<FormField> two = field_then_text(FieldKind::text, 3);
  // The first Return goes to field 2 and the second wraps to field 1. The edit is still open then,
  // and it is {F7} that processes the form.
  Edited e = edit(two, "{Ret}{Ret}{F7}");
  EXPECT_EQ(e.form.current, 1);
  EXPECT_EQ(e.result, EditResult::process);
}

TEST(FieldEditor, ReturnEndsAOneFieldForm) {
  // There is no {F7} in this script: with a single field, Return itself processes the form.
  Edited e = edit({make_field(10, 54, 15, FieldKind::text)}, "SMITH{Ret}");
  EXPECT_EQ(e.result, EditResult::process);
  EXPECT_EQ(e.form.value(1), "SMITH          ");
}

TEST(FieldEditor, FunctionKeysEndTheEdit) {
  EXPECT_EQ(edit(field_then_text(FieldKind::text, 3), "{F4}").result, EditResult::abandon);
  // F2 ends the edit only where the form allows it. Otherwise it beeps and editing goes on, which
  // is why this script needs {F7} and the allowed one does not.
  Edited refused = edit(field_then_text(FieldKind::text, 3), "{F2}{F7}");
  EXPECT_EQ(refused.result, EditResult::process);
  EXPECT_EQ(refused.beeps, 1);
  EXPECT_EQ(edit(field_then_text(FieldKind::text, 3), "{F2}", {}, true).result, EditResult::f2);
  EXPECT_EQ(edit(field_then_text(FieldKind::text, 3), "{PgUp}{F7}").beeps, 1);
}

// Ctrl-C is never a key that saves: in every copy of the editor it
// abandons the form as F4 does, the typed value kept as it stands.
TEST(FieldEditor, CtrlCAbandonsTheFormAsF4Does) {
  for (EditorKeys keys : {EditorKeys{}, EditorKeys{false, false}}) {
    // The {F7} behind Ctrl-C is a check: had Ctrl-C been passed over, the result would be process.
    // The amount is not normalised either, as the cursor never left the field.
    Edited e = edit(field_then_text(FieldKind::amount, 7), "12{Ctrl-C}{F7}", keys);
    EXPECT_EQ(e.result, EditResult::abandon);
    EXPECT_EQ(e.form.value(1), "12     ");
    EXPECT_EQ(e.beeps, 0);
  }
  // A one-field form too, where Return would process.
  EXPECT_EQ(edit({make_field(10, 54, 15, FieldKind::text)}, "SMITH{Ctrl-C}").result, EditResult::abandon);
}

TEST(FieldEditor, TheSetupCopyLeavesOutHomeEndTabEscAndF2) {
  EditorKeys setup{false, false};
  // Each of the five keys is refused with a beep, F2 even though the form allows it. None moves
  // the cursor or clears the field, so C follows directly after "AB".
  Edited e = edit(field_then_text(FieldKind::text, 8), "AB{Home}{End}{Tab}{Esc}{F2}C{F7}", setup, true);
  EXPECT_EQ(e.form.value(1), "ABC     ");
  EXPECT_EQ(e.beeps, 5);
  EXPECT_EQ(e.result, EditResult::process);
}

TEST(FieldEditor, ThePayrollEntryFormJumpsWithStarAndSlash) {
  std::vector<FormField> fields;
  // Twenty fields to a column: field 19 is on row 20, field 20 starts again on row 1, twenty
  // columns to the right. All 27 are needed, as the jumps below do not happen in the small forms.
  for (int i = 1; i <= 27; ++i) fields.push_back(make_field(1 + i % 20, 10 + 20 * (i / 20), 6, FieldKind::amount));
  EXPECT_EQ(edit(fields, "*{F7}").form.current, 12);
  EXPECT_EQ(edit(fields, "/{F7}").form.current, 19);
  // In other forms "/" is a character like any other.
  EXPECT_EQ(edit(field_then_text(FieldKind::text, 3), "/{F7}").form.value(1), "/  ");
}

TEST(FieldEditor, AMessageBlinksUntilTheNextKey) {
  ProgramFixture f(testing::loaded_company_block());
  Form form;
  form.fields = field_then_text(FieldKind::text, 3);
  form.message_row = 24;
  f.program.editor.show_message(form, "INVALID LAST NAME");
  EXPECT_TRUE(f.shows("INVALID LAST NAME"));
  const Cell& c = f.screen.cell(24, 32);
  EXPECT_TRUE(c.blink);
  EXPECT_EQ(f.terminal.beeps(), 1);
  // The keys are queued only now, after the message has been checked on the screen. The first key
  // the editor reads takes the message away and clears message_shown.
  f.type("A{F7}");
  EXPECT_EQ(f.program.editor.edit(form), EditResult::process);
  EXPECT_FALSE(f.shows("INVALID LAST NAME"));
  EXPECT_FALSE(form.message_shown);
}

// A form with one date: month, day, year.
Form date_form(const char* month, const char* day, const char* year) {
  // Sets the values directly, past the editor, so that texts such as "-3" reach the date check
  // just as the case gives them.
  Form form;
  form.fields = {make_field(5, 10, 2, FieldKind::month), make_field(5, 13, 2, FieldKind::day),
                 make_field(5, 16, 4, FieldKind::year)};
  form.value(1) = month;
  form.value(2) = day;
  form.value(3) = year;
  return form;
}

struct DateCase {
  const char *month, *day, *year;
  const char* message;  // "" = accepted
  // The number of the field at fault, counted from 1; it is not looked at when the date is
  // accepted.
  int field;
};

TEST(CheckDates, EachDateIsCheckedInOrder) {
  // Month, day and year are checked in that order and the first fault is reported. February 29
  // passes in 1992, a leap year, and fails in 1991. "1." counts as day 1, while ".5" is below the
  // first month.
  const DateCase cases[] = {
      {"02", "29", "1992", "", 1},
      {"02", "29", "1991", "INVALID DAY - ENTER AGAIN", 2},
      {"02", "28", "1991", "", 1},
      {"13", "01", "1991", "INVALID MONTH - ENTER AGAIN", 1},
      {"00", "01", "1991", "INVALID MONTH - ENTER AGAIN", 1},
      {"04", "31", "1991", "INVALID DAY - ENTER AGAIN", 2},
      {"12", "31", "1991", "", 1},
      {"01", "  ", "1991", "INVALID DAY - ENTER AGAIN", 2},
      {"01", "01", "19 5", "INVALID YEAR - ENTER AGAIN", 3},
      {"01", "01", "1899", "INVALID YEAR - ENTER AGAIN", 3},
      {"  ", "45", "    ", "", 1},  // a blank month skips the whole date
      {"01", "-3", "1991", "INVALID DAY - ENTER AGAIN", 2},
      {"01", "1.", "1991", "", 1},
      {".5", "01", "1991", "INVALID MONTH - ENTER AGAIN", 1},
  };
  for (const auto& c : cases) {
    // No value means the date is accepted. Comparing the whole optional checks the message and the
    // field number in one go.
    std::optional<FieldError> expected;
    if (*c.message) expected = FieldError{c.message, c.field};
    EXPECT_EQ(date_error(date_form(c.month, c.day, c.year)), expected) << c.month << "-" << c.day << "-" << c.year;
  }
}

// A question takes Ctrl-C as its refusal; one without a refusal gets
// Ctrl-C itself, as no answer. At a menu Ctrl-C is a key of no class.
TEST(KeyReader, AQuestionTakesCtrlCAsItsRefusal) {
  ProgramFixture f;
  // One queue for five questions, each taking one key, so the order of the calls below must match
  // the order of the keys.
  f.type("{Ctrl-C}{Ctrl-C}{Ctrl-C}Y{Ctrl-C}");
  EXPECT_EQ(read_answer(f.screen, Key::character(keycode::kEsc)), Key::character(keycode::kEsc));
  EXPECT_EQ(read_answer(f.screen, std::nullopt), kCtrlC);
  f.screen.locate(12, 10);
  EXPECT_EQ(f.program.answer_at_block(), Key::character('N'));
  // Column 10 is index 9 of the row's text. The refusal put in for Ctrl-C is also shown at the
  // block, as if N had been typed.
  EXPECT_EQ(f.screen.row_text(12).substr(9, 1), "N");
  EXPECT_EQ(f.program.answer_at_block(), Key::character('Y'));
  EXPECT_EQ(f.program.answer_at_block(Key::extended(scan::kF4)), Key::extended(scan::kF4));
  EXPECT_EQ(key_class(kCtrlC), KeyClass::other);
}

TEST(KeyReader, ClassesOfKeys) {
  EXPECT_EQ(key_class(Key::character(13)), KeyClass::enter);
  EXPECT_EQ(key_class(Key::character(' ')), KeyClass::next);
  EXPECT_EQ(key_class(Key::extended(scan::kRight)), KeyClass::next);
  EXPECT_EQ(key_class(Key::extended(scan::kDown)), KeyClass::next);
  EXPECT_EQ(key_class(Key::extended(scan::kLeft)), KeyClass::previous);
  EXPECT_EQ(key_class(Key::extended(scan::kUp)), KeyClass::previous);
  EXPECT_EQ(key_class(Key::character('A')), KeyClass::other);
  EXPECT_EQ(key_class(Key::extended(scan::kF7)), KeyClass::other);
}

}  // namespace
}  // namespace pay91
