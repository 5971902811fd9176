// WLIST: employee lists and period registers.
#include "common/program.h"
#include "lists/lists_program.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::lists, 41, argc, argv, pay91::run_lists);
}
