/*
 * Builds one consistent set of inputs for a printed check, together with the text lines expected
 * from them. Check gathers the employee, hours, computed amounts and year-to-date totals, and
 * data() hands them over as one value; the shared block with the company, dates and check number
 * is made separately. No amounts are calculated here, so changing an input means changing the
 * matching literal in expected_stub() too.
 */
#pragma once
// One known check for the tests of the check lines and of check printing:
// employee 0012 JOHN Q SMITH, married with two exemptions, 40 regular, 5
// overtime and 2 double-time hours, the computation's amounts, the
// year-to-date figures after them and the company of the shared block;
// and the stub these print.
#include <string>
#include <vector>

#include "tax/check_printing.h"
#include "tests/support/builders.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"

namespace pay91::testing {

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

inline Employee check_employee() {
  using F = EmployeeField;
  return EmployeeBuilder("0012", "SMITH", "JOHN", "Q")
      .with(F::social_security_number, "123456789")
      .status("M", 2)
      .with(F::pay_rate_1, "10.00")
      .with(F::pay_type_1, "H")
      .address("100 ELM STREET", "SAN DIEGO", "92101");
}

inline PayrollEntry check_entry() { return EntryBuilder("0012").hours("40.00", "5.00", "2.00"); }

// The earnings fit the hours at 10.00 each: 40 regular give 400, 5 at time and a half give 75, 2
// at double time give 40.
inline PayComputation check_computation() {
  PayComputation c;
  c.regular = 400;
  c.overtime = 75;
  c.double_time = 40;
  c.commission = 12.5;
  c.tips = 10;
  c.meals = 5;
  // Sum of the six earnings above, tips and meals included.
  c.gross = 542.5;
  // Federal and state tax are the weekly amounts for wages of 500.00, not for this gross.
  c.federal = 52.36;
  c.fica = 41.12;
  c.state = 5.13;
  c.sdi = 5.43;
  // The zero second deduction still gets its own stub line, printed as 0.00.
  c.deductions = {25, 0, 1.5, 12};
  // 542.50 less 104.04 of taxes, 38.50 of deductions and the 15.00 of tips and meals.
  c.net = 384.96;
  return c;
}

inline YearToDate year_to_date_after() {
  YearToDate ytd;
  // Totals equal four such checks, this one included: 4 x 542.50 = 2170.
  ytd.set_amount(YtdAmount::Gross, kYearTotal, 2170);
  ytd.set_amount(YtdAmount::Federal, kYearTotal, 209.44);
  ytd.set_amount(YtdAmount::Fica, kYearTotal, 164.48);
  ytd.set_amount(YtdAmount::State, kYearTotal, 20.52);
  ytd.set_amount(YtdAmount::Sdi, kYearTotal, 21.72);
  ytd.set_amount(YtdAmount::Tips, kYearTotal, 40);
  ytd.set_amount(YtdAmount::Meals, kYearTotal, 20);
  return ytd;
}

inline SharedBlock check_block() {
  SharedBlock b = loaded_company_block();
  b.company_owners = "SAMPLE & SONS";
  b.company_name = "SAMPLE HARDWARE";
  b.company_address = "100 MAIN STREET";
  b.company_city_state_zip = "SAN DIEGO, CA 92101";
  b.check_date = "03-15-1991";
  b.period_end_date = "03-08-1991";
  b.next_check_number = "01001";
  return b;
}

// The inputs of one check, kept alive together.
struct Check {
  Employee employee = check_employee();
  PayrollEntry entry = check_entry();
  PayComputation computation = check_computation();
  YearToDate ytd = year_to_date_after();
  CheckData data() const { return {employee, entry, computation, ytd}; }
};

inline const std::string kDeductionLabel = blanks(12) + "   DEDUCTION #";

// Trailing blanks count in a string comparison: the first deduction line has nothing on its right,
// yet is padded to 66 characters, where the year-to-date amounts end.
inline std::vector<std::string> expected_stub() {
  return {
      "",
      "SAMPLE & SONS      SAMPLE HARDWARE",
      "100 MAIN STREET      SAN DIEGO, CA 92101",
      "",
      "EMP # 0012   JOHN Q SMITH MARRIED-02 " + blanks(16) + "   CHECK DATE: 03-15-1991",
      " SS # 123-45-6789            PAY RATE 1:   10.00     PERIOD ENDING: 03-08-1991",
      "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 01001",
      "OT-HOURS     5.00",
      "DT-HOURS     2.00            ..CURRENT..                  ..Y.T.D..",
      "                      GROSS     542.50                     2170.00",
      "REG-EARN     400.00   FD-TAX     52.36                      209.44",
      "OT-EARN       75.00   FICA       41.12                      164.48",
      "DT-EARN       40.00   ST-TAX      5.13                       20.52",
      "BONUS/COMM    12.50   SDI         5.43                       21.72",
      "TIPS          10.00   TIPS       10.00                       40.00",
      "MEALS          5.00   MEALS       5.00                       20.00",
      kDeductionLabel + "1" + "      25.00" + blanks(28),
      kDeductionLabel + "2" + "       0.00" + blanks(16) + "*** NET PAY ***",
      kDeductionLabel + "3" + "       1.50" + blanks(18) + "    384.96",
      kDeductionLabel + "4" + "      12.00" + blanks(16) + "NOT  NEGOTIABLE",
      "",
  };
}

}  // namespace pay91::testing
