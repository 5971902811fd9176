#pragma once
// "VOID A CHECK": the operator types a check's voucher number (the screen
// says where it is printed), sees the check and confirms; the check is
// voided (review/void_check.h) and the screen starts again for the next
// check, saying which check was voided, until F4 goes back to the main
// program.
#include <array>
#include <string>

#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/editor.h"
#include "common/program.h"

namespace pay91 {

// The voucher number field at row 10, column 57.
Form voucher_form();

// The two lines that show a check: its number, date and employee, and
// (under the column headings) its amounts.
std::string check_identity_line(const CheckHistoryRecord& check);
std::string check_amounts_line(const CheckHistoryRecord& check);

// What the screen after a Y says of the check it voided: its number, its
// employee (number and name; the number alone for one not in the employee
// file) and that the next payroll run takes it off the books.
std::array<std::string, 2> voided_lines(const CheckHistoryRecord& check, const Employee* employee);

[[noreturn]] void void_checks(Program& program);

}  // namespace pay91
