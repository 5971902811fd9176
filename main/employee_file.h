#pragma once
// The employee master file of the company: finding an employee on the
// "SELECT AN EMPLOYEE" screen, by number or by the start of the last name,
// and adding a new employee to ".EMP", ".WRK", ".YTD", ".BAK" and the
// counters. There is no index: employees are found by scanning the file.
#include <optional>
#include <string>
#include <string_view>

#include "common/data/employee.h"
#include "common/program.h"

namespace pay91 {

inline constexpr std::string_view kEmployeeNotFound = "EMPLOYEE NAME / NUMBER NOT FOUND";

struct EmployeeSelection {
  long record = 0;  // 0 = no employee found
  bool abandoned = false;
};

// The selection screen: asks for a name or a number (a pending message is
// shown first on the message row) and searches the records the counters
// file knows of. A number finds its employee at once; the start of a last
// name offers each matching employee in turn with "IS THIS THE CORRECT
// EMPLOYEE (Y/N)?". F4 abandons. A damaged employee file is error 63.
EmployeeSelection select_employee(Program& program, int message_row, std::string_view pending_message = {});

// The selection repeated with "EMPLOYEE NAME / NUMBER NOT FOUND" until an
// employee is found (its record number) or the operator abandons (nothing).
[[nodiscard]] std::optional<long> choose_employee(Program& program, int message_row);

// True when a record of ".EMP" carries the number. Every record of the
// file is searched: the books are checked before they are read, so the
// counters file counts each of them.
[[nodiscard]] bool employee_number_used(Program& program, double number);

// The employee number as the record stores it: the typed number as four
// digits with leading zeros ("12" and "0012" give "0012", blank "0000").
std::string stored_employee_number(std::string_view typed);

// Adds the employee as the next record of ".EMP" and, identical, of
// ".WRK", blank year-to-date records at the same number in ".YTD" and
// ".BAK", and the new count and the highest employee number in counters
// record 1, all in one change of the books. Returns the new record number.
long append_employee(Program& program, Employee employee);

}  // namespace pay91
