// 1991MAIN: the main program of the suite.
#include "common/program.h"
#include "main/startup.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::main, 41, argc, argv, pay91::start_main_program);
}
