// CONVERT: tells the operator which data files are in an older record size.
#include "common/program.h"
#include "convert/convert.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::convert, 40, argc, argv, pay91::run_convert);
}
