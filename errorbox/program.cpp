// WUTIL: the error box.
#include "errorbox/error_box.h"

// Passes show_error_box to run_program as the whole work of the program.
int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::none, 40, argc, argv, [](pay91::Program& program) {
    pay91::show_error_box(program);
  });
}
