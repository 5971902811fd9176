#include "review/review_program.h"

#include "review/last_nets_screen.h"
#include "review/payroll_review.h"
#include "review/time_card_labels.h"
#include "review/void_screen.h"

namespace pay91 {

void run_review(Program& program) {
  const double request = program.shared.function_code;
  if (request == 1) review_payroll_input(program);
  if (request == 2) display_last_nets(program);
  if (request == 3) print_time_card_labels(program);
  if (request == 4) void_checks(program);
  end_program(0);
}

}  // namespace pay91
