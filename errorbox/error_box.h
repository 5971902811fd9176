#pragma once
// The error box: the last resort of the suite. It shows the error a
// program's trap could not handle, with advice for the errors an operator
// can fix, waits for a key and ends to the operating system.
#include <string>
#include <vector>

#include "common/hand_over.h"
#include "common/program.h"

namespace pay91 {

// The file name shown for a program number ("" when it has none).
std::string error_program_name(int program_number);
// The text of an error number ("" when it has none).
std::string error_text(int error_number);
// The advice lines for an error in a program (empty when there is no
// advice).
std::vector<std::string> error_advice(int error_number, ProgramNumber program, const std::string& data_path);

// Shows the box for error_program / error_number of the shared block and
// waits for a key.
void show_error_box(Program& program);

}  // namespace pay91
