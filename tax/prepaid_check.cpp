/*
 * Recovers the check a pre-paid entry was printed as and puts its figures in place of freshly
 * computed ones. The search yields a voucher number, and that number less one indexes the history.
 * The printed figures go in first, and the FUTA and SUI wages are then derived from them.
 */
#include "tax/prepaid_check.h"

#include "common/numbers.h"
#include "tax/annual_limits.h"

namespace pay91 {

std::optional<long> printed_prepaid_voucher(const std::vector<CheckHistoryRecord>& checks,
                                            const PayrollEntry& entry) {
  double number = entry.number(EntryField::check_number);
  double employee = text_value(entry.employee_number);
  // Counts down so that the latest match wins; an empty history skips the loop.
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
  PayComputation c = computed;
  // Replaces only the CheckFigures part: union_amount and pay_frequency stay as computed.
  static_cast<CheckFigures&>(c) = recorded_figures(printed);

  LimitedAmounts limited = apply_annual_limits(limit_inputs(c, employee, rules), ytd_before);
  c.futa_wages = limited.futa_wages;
  c.sui_wages = limited.sui_wages;

  c.new_balance_3 = employee.balance(3);
  c.new_balance_4 = employee.balance(4);
  c.employee_changed = false;
  return c;
}

}  // namespace pay91
