/*
 * Compares the shared request number with the known functions in turn; a number that matches none,
 * such as 5 or 1.5, falls through to the end with status 0.
 */
#include "review/review_program.h"

#include "review/last_nets_screen.h"
#include "review/payroll_review.h"
#include "review/time_card_labels.h"
#include "review/void_screen.h"

namespace pay91 {

void run_review(Program& program) {
  namespace code = request::review;
  const double asked = program.shared.function_code;
  if (asked == code::kPayrollData) review_payroll_input(program);
  if (asked == code::kLastNets) display_last_nets(program);
  if (asked == code::kTimeCardLabels) print_time_card_labels(program);
  if (asked == code::kVoidCheck) void_checks(program);
  end_program(0);
}

}  // namespace pay91
