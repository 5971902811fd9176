#pragma once
// The check history record of a check the pay computation made.
#include <string_view>

#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "tax/pay_computation.h"

namespace pay91 {

// The record of one check: the computed amounts as singles, the hours of
// both rate columns rounded to whole hours (halves away from zero), the
// workers' comp code of entry field 16 when it is not blank, else the
// employee's, the employee's department, and void mark "N". `date` is
// MM-DD-YY (see check_history_date); `check_number` the five digits
// printed on the check.
[[nodiscard]] CheckHistoryRecord make_check_history(const PayrollEntry& entry, const Employee& employee,
                                      const PayComputation& computation, std::string_view date,
                                      std::string_view check_number);

// The computation with every amount its check history record keeps as
// the payroll run posts it (posted_amount: a whole number of cents as it
// is, any other amount as the record's single holds it). The run posts every check so, which lets
// the check of the books replay the files from the check history exactly.
[[nodiscard]] PayComputation as_recorded(PayComputation computation);

}  // namespace pay91
