#pragma once
// WLIST, the lists program: started by the main program with the request
// in function_code (1 employee list, 2 anniversary list, 3 birthday list,
// 4 to 6 the period registers), it prints the report on the report
// printer and hands back to the main program: with function_code 0 after
// a list, 10 after a register (the main program then shows its
// miscellaneous reports menu again), also when the operator gives up the
// print at the off-line question.
#include "common/program.h"

namespace pay91 {

void run_lists(Program& program);

}  // namespace pay91
