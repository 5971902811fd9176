#pragma once
// Pieces of the lines every list and register of the lists program prints.
#include <string>
#include <string_view>

#include "common/data/employee.h"

namespace pay91 {

// The line with blanks up to `column`, so that the next text starts there
// (a line already that long is kept as it is).
std::string pad_to_column(std::string line, int column);

// A page number in numeric print form: a blank, the digits, a blank.
std::string page_number_text(int page);

// A date of the employee record as month "/" day "/" year, as stored
// ("  /  /    " when it is blank).
std::string slashed_date(const Employee& employee, EmployeeDate date);

// The text up to its first double blank (the whole text when it has none).
std::string up_to_double_blank(std::string_view text);

}  // namespace pay91
