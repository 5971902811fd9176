#pragma once
// A pre-paid check is posted as it was printed. The main program prints a
// pre-paid check at once and records it in the check history; the payroll
// run, which computes every waiting entry again, takes the pre-paid
// check's amounts from that record, whatever changed since (a raise, a
// deduction's balance already run down in the master).
#include <optional>
#include <vector>

#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"
#include "tax/pay_computation.h"

namespace pay91 {

// The check a pre-paid entry was printed as: the latest check history
// record with the entry's check number (field 17) and employee number,
// voided or not (a check voided before its run is still posted as printed,
// and its reversal takes exactly that off again; a number is never
// recorded twice); none when there is no such record.
std::optional<CheckHistoryRecord> printed_prepaid_check(const std::vector<CheckHistoryRecord>& checks,
                                                        const PayrollEntry& entry);
// The voucher number (from 1, the check's place in `checks`) of that
// record.
std::optional<long> printed_prepaid_voucher(const std::vector<CheckHistoryRecord>& checks,
                                            const PayrollEntry& entry);

// The computation of a pre-paid entry with every amount as the check
// printed it, each as its record holds it (recorded_amount): gross, taxes,
// tips, meals, deductions 1 to 4, net, the regular, overtime and
// double-time earnings and the commission. The FUTA
// and SUI wages are found again by the annual limits from those amounts and
// the year-to-date record before the check. The balances shown are the
// employee's as stored (the pre-pay has run them down already), and the
// computation leaves nothing for save_employee_changes.
[[nodiscard]] PayComputation as_printed(const PayComputation& computed, const CheckHistoryRecord& printed, const Employee& employee,
                          const YearToDate& ytd_before, const CompanyRules& rules);

}  // namespace pay91
