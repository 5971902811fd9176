#pragma once
// The payroll entry screens of the master menu: entering a pay period's
// entries with the preview of every computed amount, the pre-paid or
// termination check printed on the spot, changing and removing a waiting
// entry by its reference number, and the dialog that starts the payroll
// run.
#include <string>

#include "common/program.h"

namespace pay91 {

// Master menu item 4: one entry after another into ".PAY", each previewed
// against the working copies ".WRK" and ".BAK" before it is saved. When the
// employee selection is abandoned, the automatic-check employees may be
// added to the run.
void enter_payroll_data(Program& program);

// Master menu item 3: one entry into ".PRE" with its check printed at
// once, recorded in ".CHK" and counted in counters record 4.
void prepay_or_termination(Program& program);

// Master menu item 5 (and the start-up request 9 of the review program):
// a waiting entry of ".PAY" chosen by its reference number, on the entry
// screen, saved under the same number.
void modify_payroll_data(Program& program);

// Master menu item 7: removes waiting entries of ".PAY" by reference
// number; the entries behind move down by one.
void delete_payroll_entry(Program& program);

// Master menu item 8: asks for the check date, the period ending date and
// the starting check number and hands them over to the payroll run.
void run_the_payroll(Program& program);

// The check date of a pre-paid check made today (MM-DD-YYYY): today,
// unless today lies outside the tax year: then the tax year's first day
// before it and its last day after it.
std::string prepay_check_date(const DateTime& today);

}  // namespace pay91
