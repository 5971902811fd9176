// CHECK: do the company's files agree? Started from the command line.
#include "check/check_program.h"
#include "common/program.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::books_check, 41, argc, argv, pay91::run_books_check);
}
