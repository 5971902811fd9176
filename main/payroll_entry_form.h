#pragma once
// The payroll entry screen: title, labels and legend, the 27 entry fields,
// the employee information box, and the preview of the computed amounts
// that replaces the labels of the override fields.
#include "common/editor.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/program.h"
#include "tax/pay_computation.h"

namespace pay91 {

// "Enter payroll data", the same screen for a waiting entry being
// modified, and "Pre-pay or termination".
enum class EntryScreenKind { enter, modify, prepay };

// Messages of the entry screens appear on row 4.
inline constexpr int kEntryMessageRow = 4;

// Where an entry field stands on the entry screen (1-based row and column).
struct FieldPlace {
  int row;
  int col;
};
FieldPlace entry_field_place(EntryField field);

// Clears the screen and draws the title box (" MODIFY" over it for a
// waiting entry), the legend and the labels.
void draw_entry_screen(Program& program, EntryScreenKind kind);
// The labels of rows 5 to 16 over the whole rows, with the deduction
// names: whatever a preview wrote there is gone.
void draw_entry_labels(Program& program);
// The legend of row 25, over the whole row.
void draw_entry_legend(Program& program, EntryScreenKind kind);
// The employee information box of rows 17 to 24.
void draw_employee_box(Program& program, const Employee& employee);

// The form of the 27 entry fields with the entry's values; cursor on
// field 1, messages on row 4, F2 allowed where the legend offers it.
Form entry_form(const PayrollEntry& entry, EntryScreenKind kind);
// The entry with the values of the form's fields.
PayrollEntry with_form_values(PayrollEntry entry, const Form& form);

// Shows the computed amounts: in front of each override field left blank
// its label and amount, over each one filled the amount alone; then the
// net pay blinking on row 16.
void show_preview(Program& program, const PayrollEntry& entry, const PayComputation& computation);

// "Press any key to save/continue or F2 to modify..." on row 25 with a
// blinking block: F2 goes back to the form, Ctrl-C abandons the entry as
// F4 does on the form, any other key (F4 too) saves.
enum class SaveAnswer { save, modify, abandon };
SaveAnswer save_answer(Program& program);

}  // namespace pay91
