#include "main/employee_file.h"

#include <algorithm>

#include "common/data/counters.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

constexpr std::size_t kYearToDateRecordLength = 458;
constexpr int kQuestionRow = 14;

long employee_count(const Program& program) {
  return read_counters(program.company_file(".KEY"), counters::kEmployees).first;
}

void draw_selection_screen(Program& program) {
  program.heading();
  program.screen.show_cursor(false);
  program.screen.cls();
  program.title_box("┌──────────────────────────┐", "│    SELECT AN EMPLOYEE    │", "└──────────────────────────┘");
  program.centre_text(25, "F7: Process Data  F4: Abandon Entry");
  program.normal();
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

long search_by_number(const Program& program, double number, long record_count) {
  auto file = program.company_file(".EMP");
  for (long r = 1; r <= record_count; ++r)
    if (read_employee(file, r).number(EmployeeField::employee_number) == number) return r;
  return 0;
}

std::string confirmation_question(const Employee& e) {
  std::string text = e.get(EmployeeField::employee_number) + " - " + e.trimmed(EmployeeField::first_name);
  if (!e.is_blank(EmployeeField::middle_initial)) text += " " + e.get(EmployeeField::middle_initial);
  return text + " " + e.trimmed(EmployeeField::last_name) + "  IS THIS THE CORRECT EMPLOYEE (Y/N)? ";
}

// Shows the question on row 14 with a blinking block and waits for a key,
// which is written over the block. True for "Y" or "y".
bool confirmed(Program& program, const Employee& employee) {
  program.centre_text(kQuestionRow, std::string(78, ' '));
  program.centre_text(kQuestionRow, confirmation_question(employee));
  Key key = program.answer_at_block();
  return key.is_char('Y') || key.is_char('y');
}

long search_by_name(Program& program, const std::string& start, long record_count) {
  auto file = program.company_file(".EMP");
  for (long r = 1; r <= record_count; ++r) {
    Employee employee = read_employee(file, r);
    if (employee.get(EmployeeField::last_name).starts_with(start) && confirmed(program, employee)) return r;
  }
  return 0;
}

void write_blank_year_to_date(const std::filesystem::path& file, long record_number) {
  RandomFile(file, kYearToDateRecordLength).write(record_number, std::string(kYearToDateRecordLength, ' '));
}

}  // namespace

EmployeeSelection select_employee(Program& program, int message_row, std::string_view pending_message) {
  draw_selection_screen(program);
  long count = employee_count(program);
  check_employee_file(program.company_file(".EMP"), count);
  std::optional<std::string> entry = ask_for_entry(program, message_row, pending_message);
  if (!entry) return {0, true};
  double number = text_value(*entry);
  long record = number > 0 ? search_by_number(program, number, count) : search_by_name(program, *entry, count);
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

bool employee_number_used(const Program& program, double number) {
  auto file = program.company_file(".EMP");
  return search_by_number(program, number, employee_records_in_file(file)) != 0;
}

long find_employee_by_number(const Program& program, double number, long record_count) {
  long found = search_by_number(program, number, record_count);
  return found != 0 ? found : std::max(record_count, 0L);
}

std::string stored_employee_number(std::string_view typed) { return zero_pad(text_value(typed), 4); }

long append_employee(const Program& program, Employee employee) {
  auto key = program.company_file(".KEY");
  CounterPair counts = read_counters(key, counters::kEmployees);
  check_employee_file(program.company_file(".EMP"), counts.first);
  std::string number = stored_employee_number(employee.get(EmployeeField::employee_number));
  if (number.size() > field_width(EmployeeField::employee_number))
    throw RuntimeError(err::kFieldOverflow, "employee number " + number);
  employee.set(EmployeeField::employee_number, number);
  long record = counts.first + 1;
  write_employee(program.company_file(".EMP"), record, employee);
  write_employee(program.company_file(".WRK"), record, employee);
  write_blank_year_to_date(program.company_file(".YTD"), record);
  write_blank_year_to_date(program.company_file(".BAK"), record);
  long highest = std::max(counts.second, static_cast<long>(text_value(number)));
  write_counters(key, counters::kEmployees, record, highest);
  return record;
}

}  // namespace pay91
