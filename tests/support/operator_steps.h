#pragma once
// The operator's steps at the master menu of a tmux session, as the
// end-to-end runs take them: each types its keys, waits for the screen that
// follows and fails the test fatally when it does not come (call it inside
// ASSERT_NO_FATAL_FAILURE).
#include <string_view>

#include "tests/support/tmux_session.h"

namespace pay91::testing {

// Ctrl-E, "Enter payroll data": at "SELECT AN EMPLOYEE".
void start_payroll_entry(TmuxSession& t);
// From "SELECT AN EMPLOYEE": the employee's entry typed with the keys and
// F7, at "Press any key to save/continue or F2 to modify...".
void preview_payroll_entry(TmuxSession& t, std::string_view employee, std::string_view keys);
// The previewed entry saved: at "SELECT AN EMPLOYEE" again.
void save_payroll_entry(TmuxSession& t);
// Both: the employee's entry previewed and saved.
void enter_payroll_entry(TmuxSession& t, std::string_view employee, std::string_view keys);
// From "SELECT AN EMPLOYEE": F4, no automatic checks, the master menu.
void leave_payroll_entry(TmuxSession& t);

// Item 3, "Pre-pay or termination", from the master menu: the employee
// found by the name (and confirmed), the entry typed with the keys and F7,
// saved, the check printed; back at the master menu.
void prepay(TmuxSession& t, std::string_view name, std::string_view keys);

// Ctrl-R, "Run the payroll": the dialog's keys and F7, at the first
// question ("Press 'y' to continue or any other key to abort...").
void start_payroll_run(TmuxSession& t, std::string_view dialog_keys = {});
// From the first question: "y", the checks printed, the run posted; back
// at the master menu.
void finish_payroll_run(TmuxSession& t);
// Both.
void run_the_payroll(TmuxSession& t, std::string_view dialog_keys = {});

}  // namespace pay91::testing
