/*
 * Turns a computed check into its history record, and rounds a computation the way that record
 * stores it. make_check_history takes amounts from the computation, hours from the entry and the
 * rest from the employee or the caller.
 */
#include "tax/check_history.h"

#include <cmath>
#include <string>

#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

int whole_hours(double hours) {
  double rounded = std::round(hours);
  // Written as a negated range test so that a NaN is refused too. The limits are those of a signed
  // 16-bit number.
  if (!(rounded >= -32768 && rounded <= 32767))
    throw RuntimeError(err::kOverflow, "hours " + std::to_string(hours) + " out of range");
  return static_cast<int>(rounded);
}

}  // namespace

CheckHistoryRecord make_check_history(const PayrollEntry& entry, const Employee& employee,
                                      const PayComputation& computation, std::string_view date,
                                      std::string_view check_number) {
  using E = EntryField;
  CheckHistoryRecord r;
  r.date = left_justify(date, 8);
  record_figures(r, computation);
  r.void_mark = 'N';
  r.employee_number = employee.get(EmployeeField::employee_number);
  r.workers_comp_code = entry.is_blank(E::workers_comp_code) ? employee.get(EmployeeField::workers_comp_code)
                                                              : entry.field(E::workers_comp_code);
  r.department = employee.get(EmployeeField::department);
  r.check_number = left_justify(check_number, 5);
  // The sum is rounded, not each column: 7.5 and 7.5 give 15, where rounding first would give 16.
  r.regular_hours = whole_hours(entry.number(E::regular_hours_1) + entry.number(E::regular_hours_2));
  r.overtime_hours = whole_hours(entry.number(E::overtime_hours_1) + entry.number(E::overtime_hours_2));
  r.double_time_hours = whole_hours(entry.number(E::double_time_hours_1) + entry.number(E::double_time_hours_2));
  return r;
}

PayComputation as_recorded(PayComputation c) {
  for (std::size_t i = 0; i < kRecordedFigureCount; ++i) c[check_figure(i)] = posted_amount(c[check_figure(i)]);
  return c;
}

}  // namespace pay91
