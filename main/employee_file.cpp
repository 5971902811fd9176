/*
 * Finds employees by reading the master file through the program's books, and appends new ones to
 * it. A selection draws the screen, takes one entry and looks it up either as a number or as the
 * start of a last name; record number 0 stands for "not found" all the way through. The repeating
 * form of the selection turns that 0 into a message for the next round, while abandoning ends it
 * at once.
 */
#include "main/employee_file.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

constexpr int kQuestionRow = 14;

void draw_selection_screen(Program& program) {
  program.clear_screen(program.colours.heading);
  program.screen.show_cursor(false);
  program.title_box("SELECT AN EMPLOYEE", 26);
  program.legend(legend::kProcessOrAbandon);
  program.normal();
  // The prompt is 53 characters long and starts in column 1, so the entry field of ask_for_entry
  // begins right after it, in column 54. Changing the text means moving that field.
  program.screen.locate(10, 1);
  program.screen.print("Enter name or number of employee you want to select: ");
}

// The entry without trailing blanks, or nothing when the operator abandons.
// An all-blank entry is edited again.
std::optional<std::string> ask_for_entry(Program& program, int message_row, std::string_view pending_message) {
  Form form;
  form.fields.push_back(make_field(10, 54, 15, FieldKind::text));
  form.message_row = message_row;
  if (!pending_message.empty()) program.editor.show_message(form, pending_message);
  for (;;) {
    if (program.editor.edit(form) == EditResult::abandon) return std::nullopt;
    if (!is_blank(form.value(1))) return rtrim(form.value(1));
  }
}

// For the sample record 0002 the question begins "0002 - JANE A ADAMS". A blank middle initial is
// left out together with its space.
std::string confirmation_question(const Employee& e) {
  std::string text = std::string(e.get(EmployeeField::employee_number)) + " - " + e.trimmed(EmployeeField::first_name);
  if (!e.is_blank(EmployeeField::middle_initial)) text += " " + std::string(e.get(EmployeeField::middle_initial));
  return text + " " + e.trimmed(EmployeeField::last_name) + "  IS THIS THE CORRECT EMPLOYEE (Y/N)? ";
}

// Shows the question on row 14 with a blinking block and waits for a key,
// which is written over the block. True for "Y" or "y".
bool confirmed(Program& program, const Employee& employee) {
  // Wipes the question of the previous match first; a shorter centred question would leave the
  // ends of a longer one standing.
  program.centre_text(kQuestionRow, std::string(78, ' '));
  program.centre_text(kQuestionRow, confirmation_question(employee));
  Key key = program.answer_at_block();
  return key.is_char('Y') || key.is_char('y');
}

// Any key other than "Y" or "y" moves on to the next match, so refusing them all gives 0, the same
// as no match. Letter case counts in the comparison.
long search_by_name(Program& program, const std::string& start, long record_count) {
  for (long r = 1; r <= record_count; ++r) {
    Employee employee = program.books().files().employee(r);
    if (employee.get(EmployeeField::last_name).starts_with(start) && confirmed(program, employee)) return r;
  }
  return 0;
}

}  // namespace

EmployeeSelection select_employee(Program& program, int message_row, std::string_view pending_message) {
  draw_selection_screen(program);
  long count = program.books().files().counters().employees();
  std::optional<std::string> entry = ask_for_entry(program, message_row, pending_message);
  if (!entry) return {0, true};
  // An entry with a value above zero is looked up as a number; anything else, "0" included, is
  // searched for as a name.
  double number = text_value(*entry);
  long record = number > 0 ? program.books().files().find_employee(number) : search_by_name(program, *entry, count);
  return {record, false};
}

std::optional<long> choose_employee(Program& program, int message_row) {
  std::string_view pending;
  for (;;) {
    EmployeeSelection selection = select_employee(program, message_row, pending);
    if (selection.abandoned) return std::nullopt;
    if (selection.record != 0) return selection.record;
    pending = kEmployeeNotFound;
  }
}

bool employee_number_used(Program& program, double number) {
  return program.books().files().find_employee(number) != 0;
}

std::string stored_employee_number(std::string_view typed) { return zero_pad(text_value(typed), 4); }

long append_employee(Program& program, Employee employee) {
  std::string number = stored_employee_number(employee.get(EmployeeField::employee_number));
  // Checked before the change begins, so a number too long for its field leaves the books
  // untouched.
  if (number.size() > field_width(EmployeeField::employee_number))
    throw RuntimeError(err::kFieldOverflow, "employee number " + number);
  employee.set(EmployeeField::employee_number, number);
  long record = 0;
  program.books().change([&](Change& change) {
    // Count and highest number are read inside the change that updates them. With 4 employees and
    // highest number 4, adding "12" makes record 5 and counters 5 and 12; adding a lower, unused
    // number would leave the highest as it is.
    Counters counts = change.counters();
    record = counts.employees() + 1;
    change.put_employee(record, employee);
    change.put_working_employee(record, employee);
    change.put_year_to_date(record, YearToDate{});
    change.put_working_year_to_date(record, YearToDate{});
    counts.set_employees(record, std::max(counts.highest_employee_number(), static_cast<long>(text_value(number))));
    change.put_counters(counts);
  });
  return record;
}

}  // namespace pay91
