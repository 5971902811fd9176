// WEDIT: the payroll review.
#include "common/program.h"
#include "review/review_program.h"

int main(int argc, char** argv) {
  return pay91::run_program(pay91::ProgramNumber::review, 41, argc, argv, pay91::run_review);
}
