#pragma once
// Employee maintenance: "Add a new employee" and "Modify an existing
// employee" on the one 55-field employee screen. Employees are never
// deleted; a termination date marks a former employee.
#include <optional>
#include <string_view>

#include "common/data/employee.h"
#include "common/program.h"

namespace pay91 {

// Master menu item 1: the employee screen with the new-employee defaults
// and the next employee number; F7 adds the employee (after the number and
// the validation have passed), F4 writes nothing.
void add_employee(Program& program);

// Master menu item 2: selects the employee, then modifies the record.
void modify_employee(Program& program);

// The employee screen for one record. F7 (and, when opened from a payroll
// entry screen, F2) saves after the validation has passed: the whole
// record in ".EMP", only the fields the operator changed in ".WRK". F4
// writes nothing. Returns how the screen was left.
EditResult modify_employee_record(Program& program, long record_number, bool from_payroll_entry);

// The first failing rule of the employee screen: its message and the field
// the cursor goes to. The dates are checked apart from this (date_error).
[[nodiscard]] std::optional<FieldError> employee_field_error(const Employee& employee);

// A new employee as the add screen proposes it: city, state and zip from
// the company's city-state-zip line, hourly pay types, the company's area
// code, today as the hire date, FICA and SDI withheld, no automatic check,
// and the number after the highest one used (blank once 9999 is used).
Employee new_employee(const SharedBlock& shared, const DateTime& today, long highest_number);

}  // namespace pay91
