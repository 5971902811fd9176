#pragma once
// The start-up of the main program, run at every start, whether from the
// command line or by a hand-over from another program of the suite.
#include "common/program.h"

namespace pay91 {

// The whole start-up sequence, then the master menu (or the function a
// returning program asked for). Never returns normally: the program ends
// by a hand-over or by the system shutdown.
void start_main_program(Program& program);

// The start-up steps, each on its own for tests.
// Reads "DRIVE.FL" from the current folder when display_type is empty;
// a missing or short file hands over to the error box with error 62.
void read_configuration(Program& program, std::string& password);
// Asks for today's date while the system year is before 1985.
void check_system_date(Program& program);
// Asks for the password (three tries); "Sorry..." and the end after three
// wrong ones.
void ask_password(Program& program, const std::string& password);
// The one-time checks: older record sizes (hand-over to CONVERT), the
// counters file, the files checked against each other (error 63 when they
// do not agree), and a check left at the printer by the last session.
void run_one_time_checks(Program& program);
// The company's settings for a fresh start: a company without them goes
// to SETUP for its information; the settings of one that has them are
// loaded silently (as SETUP's work) and the start goes on to the master
// menu.
void load_company(Program& program);
// A pre-paid check whose session ended while it was at the printer: the
// operator says whether it printed properly; it is recorded or dropped.
void settle_pending_check(Program& program);

}  // namespace pay91
