// The record of one check made from its entry and computation.
#include "tax/check_history.h"

#include <gtest/gtest.h>

#include "tests/support/employees.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;

// The hours fall on and around halves and the amounts include cents, so that both the rounding of
// hours and the narrowing of amounts to the record show up.
TEST(CheckHistory, MadeFromAnEntryAndItsComputation) {
  Employee employee = testing::named_employee("0012", "SMITH", "JOHN");
  employee.set(F::department, "07");
  employee.set(F::workers_comp_code, "0042");
  PayrollEntry entry;
  entry.set_right(E::regular_hours_1, "39.50");
  entry.set_right(E::regular_hours_2, "0.25");
  entry.set_right(E::overtime_hours_2, "2.50");
  entry.set_right(E::double_time_hours_1, "-1.50");
  PayComputation c;
  c.gross = 515;
  c.federal = 52.36;
  c.tips = 10;
  c.deductions = {25, 0, 1.5, 0};
  c.net = 381.46;
  c.regular = 400;
  c.commission = 12.5;

  // The record holds a two-digit year; check_history_date shortens 03-15-1991 to 03-15-91 before
  // the record is made.
  CheckHistoryRecord r = make_check_history(entry, employee, c, check_history_date("03-15-1991"), "01003");
  EXPECT_EQ(r.date, "03-15-91");
  EXPECT_EQ(r.gross, 515);
  // Compared with a float literal, because 52.36 as a double differs from the stored
  // single-precision value.
  EXPECT_EQ(r.federal, 52.36f);
  EXPECT_EQ(r.tips, 10);
  EXPECT_EQ(r.deductions[2], 1.5f);
  EXPECT_EQ(r.net, 381.46f);
  EXPECT_EQ(r.void_mark, 'N');
  EXPECT_EQ(r.employee_number, "0012");
  EXPECT_EQ(r.workers_comp_code, "0042");
  EXPECT_EQ(r.department, "07");
  EXPECT_EQ(r.check_number, "01003");
  EXPECT_EQ(r.regular_earnings, 400);
  EXPECT_EQ(r.commission, 12.5f);
  // Whole hours, halves away from zero.
  EXPECT_EQ(r.regular_hours, 40);
  // Both rates' hours are added before rounding: regular is 39.50 + 0.25 = 39.75, giving 40.
  EXPECT_EQ(r.overtime_hours, 3);
  EXPECT_EQ(r.double_time_hours, -2);

  // With the entry's code blank the record took the employee's 0042; a code on the entry wins over
  // it.
  entry.set(E::workers_comp_code, "8810");
  EXPECT_EQ(make_check_history(entry, employee, c, "03-15-91", "01003").workers_comp_code, "8810");
}

}  // namespace
}  // namespace pay91
