/*
 * Hands tests the review's own void_check and reversal_entry, reducing the result of a void to yes
 * or no.
 */
#include "tests/support/review_voids.h"

#include "review/void_check.h"

namespace pay91::testing {

bool void_as_the_review_does(Change& change, long voucher) {
  return void_check(change, voucher).refusal == VoidRefusal::none;
}

PayrollEntry reversal_as_the_review_makes_it(const CheckHistoryRecord& check) { return reversal_entry(check); }

}  // namespace pay91::testing
