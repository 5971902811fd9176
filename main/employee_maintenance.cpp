/*
 * Runs the screen on which an employee is added or modified. Both paths turn a record into a form,
 * let the operator edit until the checks pass, and turn the form back into a record that is saved
 * in one change of the books. Form positions and employee field indexes are the same numbers,
 * counted from 1, and the conversions in both directions depend on it. The employee number is the
 * last field, so the modify form leaves it out simply by being one field shorter. Abandoning
 * writes nothing.
 */
#include "main/employee_maintenance.h"

#include <array>
#include <string>

#include "common/data/counters.h"
#include "common/numbers.h"
#include "common/text.h"
#include "main/employee_file.h"

namespace pay91 {

namespace {

using F = EmployeeField;

constexpr int kAddFieldCount = 55;     // the employee number can be typed
constexpr int kModifyFieldCount = 54;  // the employee number stays as it is
constexpr int kMessageRow = 24;
constexpr int kSelectionMessageRow = 23;
constexpr long kHighestEmployeeNumber = 9999;

struct ScreenPlace {
  int row, col;
};

// Row and column of every field on the employee screen; element i - 1 is
// field i.
constexpr std::array<ScreenPlace, kEmployeeFieldCount> kPlaces{{
    {5, 39},  {6, 27},  {6, 43},  {6, 54},  {7, 27},  {8, 27},  {9, 27},  {10, 27}, {11, 27}, {12, 27},  // 1-10
    {13, 27}, {14, 27}, {15, 27}, {16, 30}, {16, 35}, {17, 27}, {18, 27}, {19, 27}, {18, 52}, {19, 52},  // 11-20
    {18, 70}, {19, 70}, {20, 27}, {21, 28}, {21, 33}, {21, 37}, {22, 27}, {23, 27},                      // 21-28
    {7, 70},  {7, 73},  {7, 76},  {8, 70},  {8, 73},  {8, 76},  {9, 70},  {9, 73},  {9, 76},             // 29-37
    {10, 70}, {11, 70}, {11, 73}, {11, 76}, {12, 70}, {12, 73}, {12, 76}, {13, 70}, {13, 73}, {13, 76},  // 38-47
    {15, 70}, {16, 70}, {17, 70}, {20, 71}, {21, 71}, {22, 71}, {23, 71}, {5, 27},                       // 48-55
}};
// Field 55, the employee number, is element 54. The check stops the build if an entry is dropped
// or inserted before it, which would shift the places of the fields that follow.
static_assert(kPlaces[54].row == 5 && kPlaces[54].col == 27);

constexpr std::string_view kAddTitle = "ADD A NEW EMPLOYEE";
constexpr std::string_view kModifyTitle = "MODIFY AN EMPLOYEE";
constexpr int kTitleWidth = 26;
constexpr std::string_view kNumberExists = "EMPLOYEE NUMBER ALREADY EXISTS, PLEASE RE-ENTER";

// The fixed width of 15 keeps the colons in line: 9 blanks and 15 characters put the first colon
// in column 25, and the entry field starts in column 27.
std::string deduction_name(const SharedBlock& shared, int k) { return right_justify(shared.deduction_name(k), 15); }

// The 19 lines fill rows 5 to 23, just above the message row 24. The gaps in the labels are where
// kPlaces puts the fields, so a label and its field must be moved together.
std::array<std::string, 19> screen_lines(const SharedBlock& shared) {
  return {
      "              Employee #:       Dept:",
      "  Employee Name (L,F,MI):",
      "                 Address:                             Date of Birth:   /  /",
      "                    City:                         Spouses Birthdate:   /  /",
      "                   State:                          Anniversary date:   /  /",
      "                     Zip:                        Spouses First Name:",
      "           Social Sec No:                                 Hire Date:   /  /",
      "Exemption Status (M/S/H):                        Date of Last Raise:   /  /",
      "    Number of Exemptions:                          Termination Date:   /  /",
      "             Pay Rate #1:",
      "             Pay Rate #2:                       Withhold Fica (y/n):",
      "(S)lry (H)rly or (U)nion: #1   #2               Withhold  Sdi (y/n):",
      "      Worker's comp code:                     Automatic-Check (y/n):",
      std::string(9, ' ') + deduction_name(shared, 1) + ":         " + deduction_name(shared, 3) +
          ":          Balance:",
      std::string(9, ' ') + deduction_name(shared, 2) + ":         " + deduction_name(shared, 4) +
          ":          Balance:",
      "  Pay freq (D/W/B/S/M/A):                        Federal tax to add:",
      "        Telephone Number: (   )    -               State tax to add:",
      "               Job Title:                      Federal tax override:",
      "                1099 (1):                        State tax override:",
  };
}

void draw_employee_screen(Program& program, std::string_view title) {
  program.screen.show_cursor(false);
  program.clear_screen(program.colours.heading);
  program.title_box(title, kTitleWidth);
  program.legend(legend::kProcessOrAbandon);
  program.normal();
  int row = 5;
  for (const std::string& line : screen_lines(program.shared)) {
    program.screen.locate(row++, 1);
    program.screen.print(line);
  }
}

// Width and kind come from the record layout, so the screen field takes as many characters as the
// record stores. The index counts from 1, the table of places from 0.
FormField employee_screen_field(const Employee& employee, int index) {
  const EmployeeFieldLayout& layout = layout_of(employee_field(index));
  ScreenPlace place = kPlaces[static_cast<std::size_t>(index - 1)];
  FormField field = make_field(place.row, place.col, static_cast<int>(layout.bytes.width), layout.kind);
  field.value = employee.value(index);
  return field;
}

// The employee screen's form over the first `field_count` fields, cursor
// on the last name.
Form employee_form(const Employee& employee, int field_count) {
  Form form;
  // Added in index order without gaps, so that form field i is employee field i when
  // with_form_values reads it back.
  for (int i = 1; i <= field_count; ++i) form.fields.push_back(employee_screen_field(employee, i));
  form.message_row = kMessageRow;
  form.go_to(field_index(F::last_name));
  return form;
}

// Fields beyond the form keep the value of the employee passed in. That is how a modified employee
// keeps its number: the form has 54 fields and the 55th comes from the record as read.
Employee with_form_values(Employee employee, const Form& form) {
  for (int i = 1; i <= form.count(); ++i) employee.set(i, form.value(i));
  return employee;
}

// The validation rules, then the six dates.
std::optional<FieldError> employee_screen_error(const Employee& employee, const Form& form) {
  // Only the first error found is reported, so the dates are not looked at until the field rules
  // pass.
  if (std::optional<FieldError> error = employee_field_error(employee)) return error;
  return date_error(form);
}

FieldError error_at(std::string_view message, F field) { return FieldError{std::string(message), field_index(field)}; }

// "SAN DIEGO, CA 92101" gives "SAN DIEGO". The comma is looked for first and "CA" only when there
// is none; with neither, the city is left empty.
std::string default_city(const std::string& city_state_zip) {
  std::size_t end = city_state_zip.find(',');
  if (end == std::string::npos) end = city_state_zip.find("CA");
  return end == std::string::npos ? std::string() : city_state_zip.substr(0, end);
}

std::string default_zip(const std::string& city_state_zip) {
  std::string line = rtrim(city_state_zip);
  // Trailing blanks are already gone, so "SAN DIEGO, CA 92101" gives "92101". A line of five
  // characters or fewer is taken whole, which also keeps the subtraction from going below zero.
  std::string last_five = line.size() > 5 ? line.substr(line.size() - 5) : line;
  // The five blanks fill the zip out to ten characters. An ending without a value above zero gives
  // no default.
  return text_value(last_five) > 0 ? last_five + "     " : std::string();
}

// "619-555-1234" gives "619". An empty phone number is fine here: the part taken from it is empty
// too, and so is the result.
std::string default_area_code(const std::string& phone) {
  std::string first_three = phone.substr(0, 3);
  return text_value(first_three) > 0 ? first_three : std::string();
}

// A highest number of 4 proposes "0005" and 9998 proposes "9999". From 9999 on there is no next
// number of four digits, so the field is left empty for the operator to fill in.
std::string proposed_number(long highest_number) {
  return highest_number < kHighestEmployeeNumber ? zero_pad(static_cast<double>(highest_number + 1), 4)
                                                 : std::string();
}

// Month and day are stored as two digits and the year as four, so March 5, 1991 becomes "03", "05"
// and "1991".
void set_date(Employee& employee, EmployeeDate date, const DateTime& day) {
  DateFields fields = date_fields(date);
  employee.set(fields.month, zero_pad(day.month, 2));
  employee.set(fields.day, zero_pad(day.day, 2));
  employee.set(fields.year, zero_pad(day.year, 4));
}

bool number_in_use(Program& program, const Form& form) {
  // The typed text is first brought to its stored form, so "12" and "0012" are tested as the same
  // number.
  std::string number = stored_employee_number(form.value(field_index(F::employee_number)));
  return employee_number_used(program, text_value(number));
}

// The whole record into ".EMP"; into ".WRK" only the fields changed on
// the screen, so that what other programs keep there for the other fields
// stays; both in one change of the books.
void save_modified_employee(Program& program, long record, const Employee& as_read, const Employee& changed) {
  program.books().change([&](Change& change) {
    // Read inside the change, so the differences are laid over what the working record holds at
    // the moment of saving, not over what it held when the screen was opened.
    Employee working = change.working_employee(record);
    // Stops before field 55, the employee number, which this screen does not edit. If only pay
    // rate 1 goes from 10.00 to 11.00, that is the one field set in the working record.
    for (int i = 1; i < kEmployeeFieldCount; ++i)
      if (changed.value(i) != as_read.value(i)) working.set(i, changed.value(i));
    change.put_employee(record, changed);
    change.put_working_employee(record, working);
  });
}

// The modify form has no field for the number, so it is printed as plain text where the add form
// would have it.
void show_employee_number(Program& program, const Employee& employee) {
  ScreenPlace place = kPlaces[static_cast<std::size_t>(field_index(F::employee_number) - 1)];
  program.normal();
  program.screen.locate(place.row, place.col);
  program.screen.print(employee.get(F::employee_number));
}

}  // namespace

// Tests the fields in a fixed order and reports the first that fails, with its index. Blank is an
// accepted value for pay frequency and the 1099 mark, but not for either pay type: even an unused
// second rate needs one.
std::optional<FieldError> employee_field_error(const Employee& e) {
  if (e.is_blank(F::last_name)) return error_at("INVALID LAST NAME", F::last_name);
  if (!one_of(e.get(F::exemption_status), {"M", "S", "H"}))
    return error_at("EXEMPTION STATUS MUST BE MARRRIED, SINGLE, OR HEAD OF HOUSEHOLD", F::exemption_status);
  if (!one_of(e.get(F::pay_type_1), {"S", "H"})) return error_at("MUST BE SALARY OR HOURLY", F::pay_type_1);
  if (!one_of(e.get(F::pay_type_2), {"S", "H", "U"})) return error_at("MUST BE SALARY, HOURLY OR UNION", F::pay_type_2);
  if (!one_of(e.get(F::pay_frequency), {" ", "W", "B", "S", "M", "A"}))
    return error_at("INVALID PAY FREQUENCY", F::pay_frequency);
  if (!one_of(e.get(F::contractor_1099), {" ", "1"})) return error_at("MUST BE 1099 OR EMPLOYEE", F::contractor_1099);
  if (!one_of(e.get(F::withhold_sdi), {"Y", "N", "U"}))
    return error_at("MUST BE Y, N, OR U FOR UNEMPLOYMENT ONLY", F::withhold_sdi);
  return std::nullopt;
}

// Fills in the defaults of the add screen from the company's own address and phone. Last name and
// exemption status get no default, although employee_field_error insists on both, so the operator
// has to supply them.
Employee new_employee(const SharedBlock& shared, const DateTime& today, long highest_number) {
  Employee e;
  e.set(F::city, default_city(shared.company_city_state_zip));
  e.set(F::state, "CA");
  e.set(F::zip, default_zip(shared.company_city_state_zip));
  e.set(F::pay_type_1, "H");
  e.set(F::pay_type_2, "H");
  e.set(F::area_code, default_area_code(shared.company_phone));
  set_date(e, EmployeeDate::hire, today);
  e.set(F::withhold_fica, "Y");
  e.set(F::withhold_sdi, "Y");
  e.set(F::automatic_check, "N");
  e.set(F::employee_number, proposed_number(highest_number));
  return e;
}

void add_employee(Program& program) {
  Counters counts = program.books().files().counters();
  draw_employee_screen(program, kAddTitle);
  // The highest number read above serves only to propose the next one; append_employee reads the
  // counters again when it saves.
  Form form = employee_form(new_employee(program.shared, program.clock.now(), counts.highest_employee_number()),
                            kAddFieldCount);
  program.editor.show_fields(form);
  auto check = [&](const Form& f) -> std::optional<FieldError> {
    // Tested again each time the form is checked, and ahead of the other rules, because the
    // operator may type over the proposed number. append_employee does not look for duplicates
    // itself.
    if (number_in_use(program, f)) return error_at(kNumberExists, F::employee_number);
    // The form holds all 55 fields, so an empty employee is enough to start from; the save below
    // builds the record in the same way.
    return employee_screen_error(with_form_values(Employee{}, f), f);
  };
  if (edit_until_valid(program.editor, form, check) == EditResult::abandon) return;
  append_employee(program, with_form_values(Employee{}, form));
}

void modify_employee(Program& program) {
  if (std::optional<long> record = choose_employee(program, kSelectionMessageRow))
    (void)modify_employee_record(program, *record, false);  // saved there, or abandoned
}

EditResult modify_employee_record(Program& program, long record_number, bool from_payroll_entry) {
  // Kept unchanged until the save, where it supplies the employee number and is the yardstick for
  // which fields were edited.
  Employee as_read = program.books().files().employee(record_number);
  draw_employee_screen(program, kModifyTitle);
  Form form = employee_form(as_read, kModifyFieldCount);
  // F2 is a way out of the form only when payroll entry opened it. The result is returned so that
  // the caller can tell how the editing ended.
  form.f2_allowed = from_payroll_entry;
  program.editor.show_fields(form);
  show_employee_number(program, as_read);
  auto check = [&](const Form& f) { return employee_screen_error(with_form_values(as_read, f), f); };
  EditResult result = edit_until_valid(program.editor, form, check);
  // Every ending other than abandon saves, F2 included.
  if (result != EditResult::abandon)
    save_modified_employee(program, record_number, as_read, with_form_values(as_read, form));
  return result;
}

}  // namespace pay91
