#pragma once
// Employees for tests: one with every field filled, small named ones, and
// a company's employee files made from them.
#include <string>
#include <string_view>
#include <vector>

#include "common/data/employee.h"
#include "common/program.h"

namespace pay91::testing {

// One field of the filled employee: its first byte (1-based) in the
// record as the file layout gives it, and its bytes.
struct EmployeeBytes {
  int first_byte;
  EmployeeField field;
  std::string bytes;
};

// Employee 0012, JOHN Q SMITH, with every field filled with a value of its
// own, in record order.
const std::vector<EmployeeBytes>& filled_employee_fields();
// Its 281 record bytes, and the employee.
std::string filled_employee_bytes();
Employee filled_employee();

// An employee with a number and a name, every other field blank.
Employee named_employee(std::string_view number, std::string_view last, std::string_view first = "",
                        std::string_view initial = "");

// Writes the employees as records 1, 2, ... of ".EMP" and ".WRK" and puts
// their count and the highest number into counters record 1.
void write_employee_files(const Program& program, const std::vector<Employee>& employees);

// The keys that fill fields of the employee screen, in the script text of
// the virtual terminal (and of tmux sessions). The cursor starts on the
// last name; each field set is cleared with Esc, typed, and left for the
// next field.
class EmployeeKeys {
 public:
  // `field_count`: 55 on the add screen, 54 on the modify screen.
  explicit EmployeeKeys(int field_count = 55) : count_(field_count) {}
  // Moves down to the field.
  EmployeeKeys& go(EmployeeField field);
  EmployeeKeys& set(EmployeeField field, std::string_view text);
  // Any other keys; the cursor's field is no longer known afterwards
  // unless `now_on` names it.
  EmployeeKeys& keys(std::string_view script, int now_on = 0);
  const std::string& script() const { return script_; }

 private:
  int count_;
  int current_ = 2;
  std::string script_;
};

}  // namespace pay91::testing
