// WRUN91: the payroll run.
#include "common/program.h"
#include "run/payroll_run.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::payroll_run, 41, argc, argv, pay91::run_payroll);
}
