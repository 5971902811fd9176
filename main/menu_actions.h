#pragma once
// The master menu's items that run inside the main program.
#include "common/program.h"

namespace pay91 {

// Runs item 1, 2, 3, 4, 5, 7, 8, 13, 15 or 17 of the master menu and
// returns when the function ends (back to the master menu).
void run_main_program_function(Program& program, int item);

}  // namespace pay91
