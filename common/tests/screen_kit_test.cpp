// The screen kit: the light bar of the menus, the title box, the legend,
// clearing in named colours and the edit-until-valid loop of the forms.
#include <gtest/gtest.h>

#include <array>

#include "common/light_bar.h"
#include "common/numbers.h"
#include "common/text.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

// Each item is a text with its row and column. The blanks around the words belong to the text and
// are coloured with it, so " SECOND " makes a bar of 8 columns.
constexpr std::array<BarItem, 3> kThree = {{{" FIRST ", 10, 20}, {" SECOND ", 11, 20}, {" LAST ", 20, 30}}};

struct Chosen {
  int item;
  int beeps;
};

// Runs one choice in a program of its own, so neither the bar's place nor the beep count carries
// over between cases. The keys are queued before choose() starts and must end in {Ret} for it to
// return.
Chosen choose(const std::string& keys) {
  ProgramFixture f(testing::loaded_company_block());
  f.type(keys);
  int item = LightBar(f.program, kThree).choose();
  return {item, f.terminal.beeps()};
}

// Down, Right and Space go forward, Up and Left go back, and both directions wrap: two Lefts from
// item 1 go to 3 and then 2. A key with no meaning here beeps once and leaves the bar where it is,
// so three of them give item 1 and three beeps.
TEST(LightBar, MovesAroundTheEndsAndChoosesWithReturn) {
  struct Case {
    const char* keys;
    int item;
    int beeps;
  };
  const Case cases[] = {
      {"{Ret}", 1, 0},
      {"{Down}{Ret}", 2, 0},
      {"{Right}{Space}{Ret}", 3, 0},
      {"{Down}{Down}{Down}{Ret}", 1, 0},  // after the last comes the first
      {"{Up}{Ret}", 3, 0},                // before the first comes the last
      {"{Left}{Left}{Ret}", 2, 0},
      {"x{F7}{Esc}{Ret}", 1, 3},          // other keys only beep
  };
  for (const Case& c : cases) {
    Chosen chosen = choose(c.keys);
    EXPECT_EQ(chosen.item, c.item) << c.keys;
    EXPECT_EQ(chosen.beeps, c.beeps) << c.keys;
  }
}

TEST(LightBar, OnlyTheCurrentItemIsInTheHighlightColours) {
  ProgramFixture f(testing::loaded_company_block());
  f.type("{Down}");
  LightBar bar(f.program, kThree, LightBar::Cursor::on_bar);
  // No {Ret} is typed, so choose() does not return; the run ends when the keys are used up, and
  // the screen can be examined with the menu still open.
  EXPECT_TRUE(f.run_until_keys_run_out([&](Program&) { (void)bar.choose(); }));
  EXPECT_EQ(f.row(10), std::string(19, ' ') + " FIRST");
  EXPECT_EQ(f.screen.cell(10, 20).bg, 0);
  EXPECT_EQ(f.screen.cell(10, 20).fg, 11);
  // The bar covers columns 20 to 27, the 8 characters of " SECOND ". Column 28 is checked next to
  // show that it stops there.
  for (int col = 20; col < 28; ++col) EXPECT_EQ(f.screen.cell(11, col).bg, 11) << col;
  EXPECT_EQ(f.screen.cell(11, 28).bg, 0);
  EXPECT_EQ(f.screen.cell(20, 30).bg, 0);
  // The cursor stands on the bar's first column.
  EXPECT_TRUE(f.screen.image().cursor_visible);
  EXPECT_EQ(f.screen.row(), 11);
  EXPECT_EQ(f.screen.col(), 20);
}

TEST(LightBar, ReturnLeavesTheChosenItemInTheNormalColoursAndHidesTheCursor) {
  ProgramFixture f(testing::loaded_company_block());
  f.type("{Up}{Ret}");
  EXPECT_EQ(LightBar(f.program, kThree, LightBar::Cursor::on_bar).choose(), 3);
  EXPECT_EQ(f.screen.cell(20, 30).bg, 0);
  EXPECT_FALSE(f.screen.image().cursor_visible);
}

// Uses the bar without choose(), for a menu that reads the keys itself: show the items, highlight
// one, then move. move_to() also puts the item it leaves back in the normal colours.
TEST(LightBar, AMenuWithKeysOfItsOwnMovesTheBarItself) {
  ProgramFixture f(testing::loaded_company_block());
  LightBar bar(f.program, kThree);
  bar.show_items();
  bar.highlight(1);
  bar.move_to(3);
  EXPECT_EQ(bar.current(), 3);
  EXPECT_EQ(f.screen.cell(10, 20).bg, 0);
  EXPECT_EQ(f.screen.cell(20, 30).bg, 11);
  // next() and previous() only tell the neighbours of item 3, with the wrap. Had next() moved the
  // bar to 1, previous() would give 3 here and not 2.
  EXPECT_EQ(bar.next(), 1);
  EXPECT_EQ(bar.previous(), 2);
  EXPECT_FALSE(f.screen.image().cursor_visible);
}

// The width counts the columns inside the frame, which adds one on each side. MASTER MENU has 11
// characters in 26, so 7 blanks stand to its left and 8 to its right; the whole box of 28 columns,
// centred on 41, starts at column 27.
TEST(TitleBox, TheFrameHoldsTheTitleCentredWithAnOddBlankToItsRight) {
  struct Case {
    const char* title;
    int width;
    int centre;
    std::array<const char*, 3> rows;
  };
  const Case cases[] = {
      {"MASTER MENU", 26, 41,
       {{"                          ┌──────────────────────────┐",
         "                          │       MASTER MENU        │",
         "                          └──────────────────────────┘"}}},
      {"MISCELLANEOUS REPORTS MENU", 28, 41,
       {{"                         ┌────────────────────────────┐",
         "                         │ MISCELLANEOUS REPORTS MENU │",
         "                         └────────────────────────────┘"}}},
      {"BACKUP DATA FILES", 25, 41,
       {{"                           ┌─────────────────────────┐",
         "                           │    BACKUP DATA FILES    │",
         "                           └─────────────────────────┘"}}},
      // A title that stands right of the centre brings its own blank.
      {" REMOVE A PAYROLL ENTRY", 25, 41,
       {{"                           ┌─────────────────────────┐",
         "                           │  REMOVE A PAYROLL ENTRY │",
         "                           └─────────────────────────┘"}}},
      {"Error Encountered", 30, 40,
       {{"                       ┌──────────────────────────────┐",
         "                       │      Error Encountered       │",
         "                       └──────────────────────────────┘"}}},
      {"", 27, 40,
       {{"                         ┌───────────────────────────┐",
         "                         │                           │",
         "                         └───────────────────────────┘"}}},
  };
  for (const Case& c : cases) {
    ProgramFixture f(testing::loaded_company_block(), ProgramNumber::main, c.centre);
    f.program.title_box(c.title, c.width);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.row(r), c.rows[static_cast<std::size_t>(r - 1)]) << c.title;
    // Gives the screen column of the frame's left edge, counted from 1. The byte position can
    // serve as a column because only single-byte blanks stand before it; past the first frame
    // character the two would differ.
    std::size_t first = std::string(c.rows[0]).find_first_not_of(' ') + 1;
    EXPECT_EQ(f.screen.cell(2, static_cast<int>(first)).fg, 14) << c.title;  // the heading colours
  }
}

// The payroll review centres its titles on column 40, its other texts on 41.
TEST(TitleBox, ATitleMayBeCentredOnAColumnOfItsOwn) {
  // The third argument of title_box replaces the program's centre for that call only. The box is
  // 27 columns wide, so it starts at column 26 when centred on 40 and at column 28 when the second
  // call falls back to 41.
  ProgramFixture f(testing::loaded_company_block(), ProgramNumber::review, 41);
  f.program.title_box("VOID A CHECK", 25, 40);
  EXPECT_EQ(f.row(1), std::string(25, ' ') + "┌─────────────────────────┐");
  EXPECT_EQ(f.row(2), std::string(25, ' ') + "│      VOID A CHECK       │");
  f.screen.cls();
  f.program.title_box("VOID A CHECK", 25);
  EXPECT_EQ(f.row(2), std::string(27, ' ') + "│      VOID A CHECK       │");
}

TEST(Legend, ALegendIsCentredOnTheLastRowInTheHeadingColours) {
  ProgramFixture f(testing::loaded_company_block());
  // The normal colours are set first, so the heading colour found below can only come from
  // legend() itself.
  f.program.normal();
  f.program.legend(legend::kProcessOrAbandon);
  EXPECT_EQ(f.row(25), std::string(23, ' ') + "F7: Process Data  F4: Abandon Entry");
  EXPECT_EQ(f.screen.cell(25, 24).fg, 14);
}

TEST(ClearScreen, TheScreenIsClearedInTheNamedColoursWhateverWasSetBefore) {
  ProgramFixture f(testing::loaded_company_block());
  // Starts from the wrong colours on purpose: a clear that used the current ones would leave the
  // highlight background behind. Afterwards the named colours are also the current ones for later
  // output.
  f.program.highlight();
  f.program.clear_screen(f.program.colours.normal);
  for (int r : {1, 12, 25})
    for (int c : {1, 40, 80}) EXPECT_EQ(f.screen.cell(r, c).bg, 0) << r << "," << c;
  EXPECT_EQ(f.screen.fg(), 11);
  EXPECT_EQ(f.screen.bg(), 0);
}

// A form of two amount fields; the check refuses a second amount below the
// first.
Form two_amounts() {
  Form form;
  // The form numbers its fields from 1, so these are value(1) and value(2).
  form.fields = {make_field(10, 20, 7, FieldKind::amount), make_field(11, 20, 7, FieldKind::amount)};
  form.message_row = 23;
  return form;
}

// Compares the amounts as numbers, since the field texts are padded and would compare wrongly.
// Equal amounts pass, an empty field counts as 0, and nullopt means that the form is accepted.
std::optional<FieldError> second_not_below_first(const Form& form) {
  if (text_value(form.value(2)) < text_value(form.value(1))) return FieldError{"TOO SMALL", 2};
  return std::nullopt;
}

// F7 asks for the check, 3 is below 5, and the keys run out in the second round of editing, so
// message, beep and cursor are seen as the user would find them. The form lives outside the lambda
// and can still be read after the run is cut off.
TEST(EditUntilValid, AFailureShowsItsMessageAndTheEditingGoesOnAtItsField) {
  ProgramFixture f(testing::loaded_company_block());
  f.type("5{Down}3{F7}");
  Form form = two_amounts();
  EXPECT_TRUE(f.run_until_keys_run_out(
      [&](Program& program) { (void)edit_until_valid(program.editor, form, second_not_below_first); }));
  EXPECT_TRUE(f.shows("TOO SMALL"));
  EXPECT_TRUE(f.screen.cell(23, 37).blink);
  EXPECT_EQ(f.terminal.beeps(), 1);
  EXPECT_EQ(form.current, 2);
  EXPECT_EQ(f.screen.row(), 11);
  EXPECT_EQ(f.screen.col(), 20);
}

TEST(EditUntilValid, ReturnsOnceTheFormPassesOrIsAbandoned) {
  {
    ProgramFixture f(testing::loaded_company_block());
    f.type("5{Down}3{F7}{Esc}9{F7}");
    Form form = two_amounts();
    EXPECT_EQ(edit_until_valid(f.program.editor, form, second_not_below_first), EditResult::process);
    // The 9 has replaced the refused 3, and the value is padded with blanks to the field's width
    // of 7.
    EXPECT_EQ(form.value(2), "9      ");
    EXPECT_TRUE(f.terminal.script_done());
  }
  {
    ProgramFixture f(testing::loaded_company_block());
    f.type("5{Down}3{F7}{F4}");
    Form form = two_amounts();
    // The second amount is still too small here, yet F4 gets out: abandoning does not depend on
    // the check.
    EXPECT_EQ(edit_until_valid(f.program.editor, form, second_not_below_first), EditResult::abandon);
  }
}

// 30 February is refused at field 2, the day. The form's current field stays 1, so moving to the
// wrong field is left to the caller, which gets its number in the FieldError.
TEST(DateError, NamesTheFieldAndChangesNothing) {
  Form form;
  form.fields = {make_field(5, 10, 2, FieldKind::month), make_field(5, 13, 2, FieldKind::day),
                 make_field(5, 16, 4, FieldKind::year)};
  form.value(1) = "02";
  form.value(2) = "30";
  form.value(3) = "1991";
  EXPECT_EQ(date_error(form), (FieldError{"INVALID DAY - ENTER AGAIN", 2}));
  EXPECT_EQ(form.current, 1);
  form.value(2) = "28";
  EXPECT_EQ(date_error(form), std::nullopt);
}

// "SM" is refused although its letters are in the list one by one. An empty text does not match
// either, while a single blank is a choice like any other when it is listed.
TEST(OneOf, MatchesWholeTextsOnly) {
  EXPECT_TRUE(one_of("S", {"M", "S", "H"}));
  EXPECT_FALSE(one_of("SM", {"M", "S", "H"}));
  EXPECT_FALSE(one_of("", {"M", "S"}));
  EXPECT_TRUE(one_of(" ", {" ", "1"}));
}

}  // namespace
}  // namespace pay91
