#include "tax/check_history.h"

#include <cmath>
#include <string>

#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

int whole_hours(double hours) {
  double rounded = std::round(hours);
  if (!(rounded >= -32768 && rounded <= 32767))
    throw RuntimeError(err::kOverflow, "hours " + std::to_string(hours) + " out of range");
  return static_cast<int>(rounded);
}

float single_of(double amount) { return static_cast<float>(amount); }

}  // namespace

CheckHistoryRecord make_check_history(const PayrollEntry& entry, const Employee& employee,
                                      const PayComputation& computation, std::string_view date,
                                      std::string_view check_number) {
  using E = EntryField;
  CheckHistoryRecord r;
  r.date = left_justify(date, 8);
  r.gross = single_of(computation.gross);
  r.federal = single_of(computation.federal);
  r.fica = single_of(computation.fica);
  r.state = single_of(computation.state);
  r.sdi = single_of(computation.sdi);
  r.tips = single_of(computation.tips);
  r.meals = single_of(computation.meals);
  for (std::size_t k = 0; k < 4; ++k) r.deductions[k] = single_of(computation.deductions[k]);
  r.net = single_of(computation.net);
  r.void_mark = 'N';
  r.employee_number = employee.get(EmployeeField::employee_number);
  r.workers_comp_code = entry.is_blank(E::workers_comp_code) ? employee.get(EmployeeField::workers_comp_code)
                                                              : entry.field(E::workers_comp_code);
  r.department = employee.get(EmployeeField::department);
  r.check_number = left_justify(check_number, 5);
  r.regular_earnings = single_of(computation.regular);
  r.overtime_earnings = single_of(computation.overtime);
  r.double_time_earnings = single_of(computation.double_time);
  r.regular_hours = whole_hours(entry.number(E::regular_hours_1) + entry.number(E::regular_hours_2));
  r.overtime_hours = whole_hours(entry.number(E::overtime_hours_1) + entry.number(E::overtime_hours_2));
  r.double_time_hours = whole_hours(entry.number(E::double_time_hours_1) + entry.number(E::double_time_hours_2));
  r.commission = single_of(computation.commission);
  return r;
}

PayComputation as_recorded(PayComputation c) {
  for (double* amount : {&c.gross, &c.federal, &c.fica, &c.state, &c.sdi, &c.tips, &c.meals, &c.net, &c.regular,
                         &c.overtime, &c.double_time, &c.commission})
    *amount = posted_amount(*amount);
  for (double& d : c.deductions) d = posted_amount(d);
  c.total_deductions = c.deductions[0] + c.deductions[1] + c.deductions[2] + c.deductions[3];
  return c;
}

}  // namespace pay91
