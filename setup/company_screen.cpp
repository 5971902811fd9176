/*
 * Shows the company form, checks it and saves it, for a new company and an existing one alike. The
 * settings go into the form and come back by field number, so the screen places, the field layout
 * and the record must keep one numbering, counted from 1. On F7 the typed fields are turned back
 * into settings and tested, first for errors and then for plan names. Valid settings are saved in
 * the books before they reach the shared block and control passes to the main program.
 */
#include "setup/company_screen.h"

#include <array>

#include "common/data/settings.h"
#include "common/text.h"
#include "platform/error.h"
#include "common/backup_batch.h"
#include "common/silent_load.h"
#include "tax/retirement_plans.h"

namespace pay91 {

namespace {

struct Label {
  int row;
  const char* text;
};

// Printed from column 1, so the blanks inside a text count. In row 9 the brackets fall on columns
// 25 and 29 and the dash on 34, around the phone fields that start at 26, 31 and 35. A label that
// moves must take its places in make_places along.
constexpr Label kLabels[] = {
    {5, "     Owners / Partners:"},
    {6, "    Company Name / DBA:"},
    {7, "               Address:"},
    {8, "         City, St  Zip:"},
    {9, "                 Phone: (   )    -"},
    {10, "  Pay Freq (W/B/S/M/A):"},
    {12, "            Federal ID:                          State ID:"},
    {13, "              SUI Rate:   . %"},
    {14, "         Training Rate:   . %"},
    {16, "            Description for deduction #1:"},
    {17, "            Description for deduction #2:"},
    {18, "            Description for deduction #3:"},
    {19, "            Description for deduction #4:"},
    {20, "  Print (C)hecks & stubs or (S)tubs only:"},
    {21, "   Printer - condensed mode (17 cpi):"},
    {22, "      Printer - normal mode (10 cpi):"},
};

// Where the 40 fields of the settings record stand on the screen.
struct Place {
  int row;
  int col;
};

// Shared by the setup codes on row 21 and the reset codes on row 22. The columns are four apart
// except the last, which follows 71 at 74.
constexpr std::array<int, settings_field::kCodeFields> kCodeColumns{39, 43, 47, 51, 55, 59, 63, 67, 71, 74};

// Field n stands at index n - 1. The list gives the first 19 places, the loop adds two rows of 10
// codes and the spare field is the last: 19 + 20 + 1 = 40.
constexpr std::array<Place, kSettingsFieldCount> make_places() {
  std::array<Place, kSettingsFieldCount> t{{
      {5, 25},  {6, 25},  {7, 25},  {8, 25},  {9, 26},  {9, 31},  {9, 35},  {10, 25}, {12, 25}, {12, 60},
      {13, 25}, {13, 28}, {14, 25}, {14, 28}, {16, 43}, {17, 43}, {18, 43}, {19, 43}, {20, 43},
  }};
  for (int k = 0; k < settings_field::kCodeFields; ++k) {
    int col = kCodeColumns[static_cast<std::size_t>(k)];
    t[static_cast<std::size_t>(settings_field::kSetupCodes - 1 + k)] = {21, col};
    t[static_cast<std::size_t>(settings_field::kResetCodes - 1 + k)] = {22, col};
  }
  // The spare field has no label, but it is part of the record and needs a place like the others.
  t[settings_field::kSpare - 1] = {23, 25};
  return t;
}

constexpr auto kPlaces = make_places();

constexpr int kTitleWidth = 27;

// The blank at the end of the new company's title makes both titles 19 characters long, so they
// are centred to the same column.
void draw_company_screen(Program& program, bool new_company) {
  program.clear_screen(program.colours.normal);
  program.title_box("", kTitleWidth);
  program.normal();
  for (const auto& [row, text] : kLabels) {
    program.screen.locate(row, 1);
    program.screen.print(text);
  }
  program.legend(legend::kProcessOrAbandon);
  // The title is centred on the screen, not in its box.
  program.centre_text(2, new_company ? "ENTER COMPANY INFO " : "MODIFY COMPANY INFO");
  program.normal();
}

}  // namespace

Form company_form(const CompanySettings& settings) {
  Form form;
  form.message_row = 24;
  // Field 8, the pay frequency, takes index 7 of both tables: row 10, column 25, with the width
  // and kind of the settings layout.
  for (int i = 1; i <= kSettingsFieldCount; ++i) {
    const Place& place = kPlaces[static_cast<std::size_t>(i - 1)];
    const SettingsFieldLayout& layout = settings_layout()[static_cast<std::size_t>(i - 1)];
    FormField field = make_field(place.row, place.col, layout.width, layout.kind);
    field.value = settings.field(i);
    form.fields.push_back(std::move(field));
  }
  return form;
}

CompanySettings settings_from_form(const Form& form) {
  CompanySettings s;
  for (int i = 1; i <= kSettingsFieldCount; ++i) s.set_field(i, form.value(i));
  return s;
}

// The order decides which message comes first: with a blank name and a wrong pay frequency, the
// name is reported. Each error carries the number of its field.
std::optional<FieldError> company_error(const CompanySettings& s) {
  namespace f = settings_field;
  if (is_blank(s.field(f::kName))) return FieldError{"PLEASE ENTER COMPANY NAME", f::kName};
  if (is_blank(s.field(f::kAddress))) return FieldError{"PLEASE ENTER COMPANY ADDRESS", f::kAddress};
  if (is_blank(s.field(f::kCityStateZip))) return FieldError{"PLEASE ENTER CITY, STATE, ZIP", f::kCityStateZip};
  if (!one_of(s.field(f::kPayFrequency), {"W", "B", "S", "M", "A"}))
    return FieldError{"INVALID PAY FREQUENCY", f::kPayFrequency};
  // Of each rate only the whole part must be filled in; the decimals are not tested here.
  if (is_blank(s.field(f::kSuiWhole))) return FieldError{"PLEASE ENTER AN SUI RATE", f::kSuiWhole};
  if (is_blank(s.field(f::kTrainingWhole))) return FieldError{"PLEASE ENTER A TRAINING RATE", f::kTrainingWhole};
  if (!one_of(s.field(f::kCheckForm), {"C", "S"}))
    return FieldError{"PLEASE ENTER 'S' FOR STUBS ONLY OR 'C' FOR CHECKS & STUBS", f::kCheckForm};
  return std::nullopt;
}

// Gives one warning a call. With both deductions named like plans, the first F7 warns of deduction
// 1, the second of deduction 2 and the third passes. Only the last name warned of is kept for
// each, so going from "401" to "403" and back warns again.
std::optional<FieldError> PlanNameWarning::operator()(const CompanySettings& settings) {
  for (int k = 1; k <= 2; ++k) {
    int field = settings_field::kDeduction1 + k - 1;
    std::string name = settings.field(field);
    std::string& warned = warned_[static_cast<std::size_t>(k - 1)];
    if ((is_401_plan(name) || is_403_plan(name)) && name != warned) {
      warned = name;
      return FieldError{std::string(kPlanNameWarning), field};
    }
  }
  return std::nullopt;
}

void company_information(Program& program, bool new_company) {
  Books& books = program.books();
  CompanySettings settings = new_company ? CompanySettings::new_company() : books.files().settings();
  Form form = company_form(settings);
  draw_company_screen(program, new_company);
  program.editor.show_fields(form);
  form.go_to(1);
  // Lives outside the check so that it remembers, from one F7 to the next, the names already
  // warned of.
  PlanNameWarning plan_name_warning;
  auto check = [&](const Form& f) {
    CompanySettings typed = settings_from_form(f);
    std::optional<FieldError> error = company_error(typed);
    // The warning is asked for only when the fields have no error; otherwise an F7 stopped by
    // another field would use it up unseen.
    return error ? error : plan_name_warning(typed);
  };
  if (edit_until_valid(program.editor, form, check) == EditResult::abandon) {
    if (new_company) {
      program.clear_screen(program.colours.normal);
      end_program();
    }
    program.shared.function_code = request::main_program::kMasterMenu;
    hand_over(main_program_file(program.shared));
  }
  settings = settings_from_form(form);
  // The settings and the refreshed working copies belong to one change. The shared block is loaded
  // after it, so a change that throws leaves the block with its former settings.
  books.change([&](Change& change) {
    change.put_settings(settings);
    refresh_working_copies_from_masters(change);
  });
  load_settings(program.shared, settings);
  make_backup_batch_file(program.shared);
  hand_over(main_program_file(program.shared));
}

}  // namespace pay91
