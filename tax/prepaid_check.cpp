/*
 * Finds the check history record a pre-paid entry was printed as, and lays that record's amounts
 * over a fresh computation of the entry. The search yields a voucher number counted from 1, which
 * the record lookup turns into an index by subtracting 1. The overlay then adds up the deductions
 * and finds the limited wages from the copied amounts, not from the computed ones.
 */
#include "tax/prepaid_check.h"

#include "common/data/money.h"
#include "common/numbers.h"
#include "tax/annual_limits.h"

namespace pay91 {

namespace {
// A stored amount may be single precision: 52.36f widens to about 52.3600006, which the rounding
// brings back to 52.36 before any sum uses it.
double cents(float amount) { return round_to_cents(static_cast<double>(amount)); }
}  // namespace

std::optional<long> printed_prepaid_voucher(const std::vector<CheckHistoryRecord>& checks,
                                            const PayrollEntry& entry) {
  double number = entry.number(EntryField::check_number);
  double employee = text_value(entry.employee_number);
  // Counting down makes the latest match win. The counter is signed, so an empty history starts at
  // 0 and skips the loop.
  for (long v = static_cast<long>(checks.size()); v >= 1; --v) {
    const CheckHistoryRecord& check = checks[static_cast<std::size_t>(v - 1)];
    if (text_value(check.check_number) == number && text_value(check.employee_number) == employee)
      return v;
  }
  return std::nullopt;
}

std::optional<CheckHistoryRecord> printed_prepaid_check(const std::vector<CheckHistoryRecord>& checks,
                                                        const PayrollEntry& entry) {
  if (auto voucher = printed_prepaid_voucher(checks, entry)) return checks[static_cast<std::size_t>(*voucher - 1)];
  return std::nullopt;
}

PayComputation as_printed(const PayComputation& computed, const CheckHistoryRecord& printed, const Employee& employee,
                          const YearToDate& ytd_before, const CompanyRules& rules) {
  using F = EmployeeField;
  PayComputation c = computed;
  c.gross = cents(printed.gross);
  c.federal = cents(printed.federal);
  c.fica = cents(printed.fica);
  c.state = cents(printed.state);
  c.sdi = cents(printed.sdi);
  c.tips = cents(printed.tips);
  c.meals = cents(printed.meals);
  for (std::size_t k = 0; k < 4; ++k) c.deductions[k] = cents(printed.deductions[k]);
  c.net = cents(printed.net);
  c.regular = cents(printed.regular_earnings);
  c.overtime = cents(printed.overtime_earnings);
  c.double_time = cents(printed.double_time_earnings);
  c.commission = cents(printed.commission);
  c.total_deductions = c.deductions[0] + c.deductions[1] + c.deductions[2] + c.deductions[3];

  // Must follow the copies above, which it reads. FICA and SDI of the result are left unused, so
  // both stay as printed.
  LimitedAmounts limited = apply_annual_limits(limit_inputs(c, employee, rules), ytd_before);
  c.futa_wages = limited.futa_wages;
  c.sui_wages = limited.sui_wages;

  c.new_balance_3 = employee.number(F::balance_3);
  c.new_balance_4 = employee.number(F::balance_4);
  c.employee_changed = false;
  return c;
}

}  // namespace pay91
