/*
 * Draws the payroll entry screen and carries an entry between its record and the editable form.
 * draw_entry_screen lays out title, legend and labels, draw_employee_box fills the box below them,
 * and entry_form turns the entry into fields at the places of kPlaces. After editing,
 * with_form_values brings the typed values back, show_preview prints the computed amounts over the
 * override column, and save_answer asks what to do next. Form fields, entry fields and kPlaces
 * share one numbering from 1, which ties these steps together.
 */
#include "main/payroll_entry_form.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"
#include "common/text.h"

namespace pay91 {

namespace {

using F = EmployeeField;
using E = EntryField;

constexpr std::string_view kEnterTitle = "ENTER PAYROLL DATA";
constexpr std::string_view kPrepayTitle = "PRE-PAY OR TERMINATION";
constexpr int kTitleWidth = 26;
constexpr std::string_view kSavePrompt =
    "              Press any key to save/continue or F2 to modify...             ";
constexpr int kSaveBlockColumn = 66;

// Each string covers one row, from row 5 down, with captions for the left and right columns of
// fields. The four rows that show only "(OVERRIDE):" on the right leave room for the deduction
// names, which draw_entry_labels prints afterwards.
constexpr std::array<std::string_view, 12> kLabels = {
    "                 Pay Rate:    #1      #2",
    "                Reg Hours:                     (Vac=V Termination=T):",
    "                 OT Hours:                      Gross Pay (OVERRIDE):",
    "                 DT Hours:                    Federal Tax (OVERRIDE):",
    "    Temporary Rate Change:                           FICA (OVERRIDE):",
    "    Permanent Rate Change:                      State Tax (OVERRIDE):",
    "      Commision/Bonus Pay:       % of                 SDI (OVERRIDE):",
    "                     Tips:                                (OVERRIDE):",
    "                    Meals:                                (OVERRIDE):",
    "  Alternate Pay Frequency:                                (OVERRIDE):",
    "       Workers' comp code:                                (OVERRIDE):",
    "             Check Number:",
};
constexpr int kFirstLabelRow = 5;
constexpr int kDeductionNameColumn = 43;
// Must stay the row of the first nameless "(OVERRIDE):" label: the eighth label, 5 + 7 = 12.
constexpr int kFirstDeductionRow = 12;

constexpr std::array<std::string_view, 8> kEmployeeBox = {
    "┌──────────────────────────┬──────────────────────┬────────────────────────────┐",
    "│                          └ EMPLOYEE INFORMATION ┘                            │",
    "│  Employee's NO.:                      :                        :             │",
    "│      Department:                      :                        :             │",
    "│            Name:                               Exemption Status:             │",
    "│        W/C Code:                                           1099:             │",
    "│ Pay Rates (1-2):                                            SSN:             │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};
constexpr int kEmployeeBoxRow = 17;

// Where the 27 entry fields stand on the screen, in field order.
constexpr std::array<FieldPlace, kEntryFieldCount> kPlaces{{
    {6, 29},  {7, 29},  {8, 29},  {9, 28},  {10, 28}, {6, 37},  {7, 37},  {8, 37},  {9, 36},
    {10, 36}, {11, 28}, {11, 39}, {12, 28}, {13, 28}, {14, 28}, {15, 28}, {16, 28}, {6, 71},
    {7, 71},  {8, 71},  {9, 72},  {10, 71}, {11, 73}, {12, 72}, {13, 72}, {14, 72}, {15, 72},
}};

// Where the deduction names and their standing amounts stand in the box.
struct BoxDeduction {
  int row, name_col, amount_col;
};
// Deductions 1 and 2 stand one under the other in the middle of the box, 3 and 4 to the right of
// them on the same two rows.
constexpr std::array<BoxDeduction, 4> kBoxDeductions = {{{19, 26, 43}, {20, 26, 43}, {19, 51, 68}, {20, 51, 68}}};

// The amounts of the preview, one for each override field 19 to 27, and
// the label a blank override field gets in front of its amount.
struct PreviewLine {
  EntryField override_field;
  std::string_view label;  // empty for the deductions: their names
};
// The position in this table is also the case number in preview_amount, and positions 5 to 8
// become deductions 1 to 4. Reordering the lines here would put amounts beside the wrong labels.
constexpr std::array<PreviewLine, 9> kPreviewLines = {{
    {E::gross_override, "             Gross Pay:"},
    {E::federal_override, "           Federal Tax:"},
    {E::fica_override, "                  Fica:"},
    {E::state_override, "             State Tax:"},
    {E::sdi_override, "            Disability:"},
    {E::deduction_1_override, ""},
    {E::deduction_2_override, ""},
    {E::deduction_3_override, ""},
    {E::deduction_4_override, ""},
}};
constexpr std::string_view kAmountPicture = "######.##";
constexpr int kNetRow = 16;
constexpr int kNetColumn = 62;

std::string amount_picture(double amount) { return format_picture(kAmountPicture, {amount}); }

// Writes the text so that it ends in the column (or earlier when it starts
// at `col`): a figure grown by the overflow mark keeps all its digits on
// the row.
void print_ending_at(Screen& screen, int row, int last_col, std::string_view text) {
  int length = static_cast<int>(display_length(text));
  // A text of 9 characters that must end in column 78 starts in column 70, and one of 10 starts in
  // column 69. The lower limit of 1 keeps a very long text from starting off the screen.
  screen.locate(row, std::max(1, last_col - length + 1));
  screen.print(text);
}

// Starts at the wanted column, but moves left when the text would run past the right edge. A text
// of 10 characters starts at kScreenColumns - 9 at the latest.
void print_at(Screen& screen, int row, int col, std::string_view text) {
  int length = static_cast<int>(display_length(text));
  screen.locate(row, std::max(1, std::min(col, kScreenColumns - length + 1)));
  screen.print(text);
}

std::string deduction_name(const Program& program, int k) {
  // Names are right-justified so that they end next to the caption or colon that follows, whatever
  // their length.
  return right_justify(program.shared.deduction_name(k), 15);
}

std::string employee_name(const Employee& e) {
  std::string name = e.trimmed(F::first_name);
  // A blank initial is left out together with its space, so first and last name stay one space
  // apart.
  if (!e.is_blank(F::middle_initial)) name += " " + std::string(e.get(F::middle_initial));
  return name + " " + e.trimmed(F::last_name);
}

std::string pay_type_text(std::string_view type) {
  if (type == "S") return "(SALARY)";
  if (type == "H") return "(HOURLY)";
  if (type == "U") return "(UNION RATE)";
  // A type other than these three adds nothing, and the box then shows the rate alone.
  return "";
}

// The computed amount shown for override field 19 + i.
double preview_amount(const PayComputation& c, std::size_t i) {
  switch (i) {
    case 0: return c.gross;
    case 1: return c.federal;
    case 2: return c.fica;
    case 3: return c.state;
    case 4: return c.sdi;
    // Positions 5 to 8 give deductions 1 to 4, which are counted from 1.
    default: return c.deduction(static_cast<int>(i) - 4);
  }
}

}  // namespace

void draw_entry_screen(Program& program, EntryScreenKind kind) {
  Screen& s = program.screen;
  s.show_cursor(false);
  // Clearing has to come before the rest, as it would wipe out whatever was already drawn. The
  // employee box is not part of this function; draw_employee_box adds it from row 17 down.
  program.clear_screen(program.colours.heading);
  program.title_box(kind == EntryScreenKind::prepay ? kPrepayTitle : kEnterTitle, kTitleWidth);
  if (kind == EntryScreenKind::modify) {
    s.locate(2, 30);
    s.print(" MODIFY");
  }
  draw_entry_legend(program, kind);
  draw_entry_labels(program);
}

void draw_entry_labels(Program& program) {
  Screen& s = program.screen;
  program.normal();
  int row = kFirstLabelRow;
  for (std::string_view label : kLabels) {
    s.locate(row++, 1);
    // Padding each label to the full width wipes the whole row, including field values and preview
    // amounts left there. The deduction names must therefore be printed after this loop.
    s.print(left_justify(label, kScreenColumns));
  }
  for (int k = 1; k <= 4; ++k) {
    s.locate(kFirstDeductionRow + k - 1, kDeductionNameColumn);
    s.print(deduction_name(program, k));
  }
}

void draw_entry_legend(Program& program, EntryScreenKind kind) {
  program.heading();
  program.screen.locate(kLegendRow, 1);
  // The row is blanked first so that a shorter legend leaves no remains of a longer one.
  program.screen.print(std::string(kScreenColumns, ' '));
  program.legend(kind == EntryScreenKind::prepay ? legend::kPrepay : legend::kPayrollEntry);
  program.normal();
}

void draw_employee_box(Program& program, const Employee& e) {
  Screen& s = program.screen;
  program.normal();
  int row = kEmployeeBoxRow;
  // The frame goes first because its lines contain blanks where the values belong; drawn later, it
  // would erase them.
  for (std::string_view line : kEmployeeBox) {
    s.locate(row++, 1);
    s.print(line);
  }
  print_at(s, 19, 20, e.get(F::employee_number));
  print_at(s, 20, 20, e.get(F::department));
  print_at(s, 21, 20, employee_name(e));
  print_at(s, 22, 20, e.get(F::workers_comp_code));
  for (int k = 1; k <= 4; ++k) {
    const BoxDeduction& place = kBoxDeductions[static_cast<std::size_t>(k - 1)];
    print_at(s, place.row, place.name_col, deduction_name(program, k));
    print_at(s, place.row, place.amount_col, format_picture("####.##", {e.deduction(k)}));
  }
  // Status and exemptions share one place: status M with two exemptions reads "M 02".
  print_at(s, 21, 68, std::string(e.get(F::exemption_status)) + " " + zero_pad(e.exemptions(), 2));
  print_at(s, 22, 68, e.is_1099_payee() ? "YES" : "NO");
  for (int c = 1; c <= 2; ++c)
    print_at(s, 23, 17 * c + 3,
             format_picture("####.## ", {e.pay_rate(c)}) + pay_type_text(e.get(pay_type_field(c))));
  print_at(s, 23, 68, social_security_text(e));
}

FieldPlace entry_field_place(EntryField f) { return kPlaces[static_cast<std::size_t>(entry_field_index(f) - 1)]; }

Form entry_form(const PayrollEntry& entry, EntryScreenKind kind) {
  Form form;
  // Fields are added in layout order, and with_form_values writes them back by position, so this
  // order must agree with the numbers PayrollEntry::set expects.
  for (const EntryFieldLayout& layout : entry_layout()) {
    FieldPlace place = entry_field_place(layout.field);
    FormField field = make_field(place.row, place.col, static_cast<int>(layout.bytes.width), layout.kind);
    field.value = entry.field(layout.field);
    form.fields.push_back(field);
  }
  form.message_row = kEntryMessageRow;
  // The pre-pay screen alone does not accept F2 on the form.
  form.f2_allowed = kind != EntryScreenKind::prepay;
  form.go_to(1);
  return form;
}

// Works on its own copy of the entry, so the caller's record keeps its old values until the result
// is assigned. Fields are written whether or not the operator changed them.
PayrollEntry with_form_values(PayrollEntry entry, const Form& form) {
  for (int i = 1; i <= form.count(); ++i) entry.set(i, form.value(i));
  return entry;
}

void show_preview(Program& program, const PayrollEntry& entry, const PayComputation& c) {
  Screen& s = program.screen;
  program.normal();
  for (std::size_t i = 0; i < kPreviewLines.size(); ++i) {
    const PreviewLine& line = kPreviewLines[i];
    const EntryFieldLayout& layout = entry_field_layout(line.override_field);
    FieldPlace place = entry_field_place(line.override_field);
    // The last column the field covers: one 8 wide at column 71 ends in column 78. Both kinds of
    // preview text end there, so the amounts line up with the fields.
    int last_col = place.col + static_cast<int>(layout.bytes.width) - 1;
    std::string amount = amount_picture(preview_amount(c, i));
    // An override typed by the operator keeps the caption already on the screen, and only the
    // amount is printed over the field. A blank one gets a new label in front of the amount, which
    // covers the "(OVERRIDE)" caption.
    if (!entry.is_blank(line.override_field)) {
      print_ending_at(s, place.row, last_col, amount);
      continue;
    }
    // A deduction has no fixed label, so one is built from 12 blanks, the 15-character name and a
    // colon. Position 5 gives deduction 1.
    std::string label = line.label.empty()
                            ? std::string(12, ' ') + deduction_name(program, static_cast<int>(i) - 4) + ":"
                            : std::string(line.label);
    print_ending_at(s, place.row, last_col, label + amount);
  }
  s.colour(program.colours.normal.fg + 16, program.colours.normal.bg);
  print_at(s, kNetRow, kNetColumn, "Net Pay:" + amount_picture(c.net));
  // Puts the normal colours back, since the net pay line was printed in a colour of its own.
  program.normal();
}

SaveAnswer save_answer(Program& program) {
  Screen& s = program.screen;
  program.heading();
  s.locate(25, 1);
  s.print(kSavePrompt);
  s.locate(25, kSaveBlockColumn);
  // Every key of the design saves but F2; Ctrl-C, which never saves, is
  // the form's own way out.
  Key key = program.answer_at_block(std::nullopt);
  // Both keys that do not save must be tested before the final return, which treats whatever is
  // left as a yes.
  if (key.is_scan(scan::kF2)) return SaveAnswer::modify;
  if (key == kCtrlC) return SaveAnswer::abandon;
  return SaveAnswer::save;
}

}  // namespace pay91
