#pragma once
// Checks voided the way the review voids them, for the tests of the
// programs that read what a void leaves: the check marked voided in the
// check history and its reversal queued in ".PRE" for the next payroll run.
#include "common/data/change.h"
#include "common/data/check_history.h"
#include "common/data/payroll_entry.h"

namespace pay91::testing {

// Voids the check of `voucher` within the change. False when the review
// would refuse it (no such voucher, or a check already voided); a refused
// voucher changes nothing.
bool void_as_the_review_does(Change& change, long voucher);

// The reversal entry the review queues for a check, made without voiding
// the check.
PayrollEntry reversal_as_the_review_makes_it(const CheckHistoryRecord& check);

}  // namespace pay91::testing
