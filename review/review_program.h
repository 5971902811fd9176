#pragma once
// WEDIT, the payroll review: started by the main program with function_code
// 1 "Display payroll data", 2 "Display last nets", 3 "Time card labels" or
// 4 "Void a check"; every function hands back to the main program. Any
// other request ends the program.
#include "common/program.h"

namespace pay91 {

void run_review(Program& program);

}  // namespace pay91
