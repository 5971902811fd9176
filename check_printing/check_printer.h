#pragma once
// Paychecks on the check printer: opening it, the alignment dialog with its
// test pattern, and one check (stub and, with check forms, check body).
// The lines come from tax/check_printing.h; the main program prints its
// pre-paid checks with this module, the payroll run its regular checks.
//
// A print the operator gives up at the off-line message (Esc), or one that
// the printer did not take, throws PrintAbandoned (platform/printer.h): the
// caller records nothing of the check.
#include <string>

#include "common/program.h"
#include "platform/printer.h"
#include "tax/check_printing.h"

namespace pay91 {

inline constexpr int kCheckPrinterWidth = 90;
// The last check number with five digits.
inline constexpr double kLastCheckNumber = 99999;

// The refusal of checks that would be numbered on to `last`, past 99999:
// "THE LAST CHECK WOULD BE 100000, PAST 99999".
std::string past_last_check_message(double last);

// The check printer of the shared block (check_printer): a COM port with
// "CS,LF" appended to its device text, an LPT port, or a disk file; line
// width 90. Its errors ask the program's off-line question.
Printer open_check_printer(Program& program);

// Prints the alignment pattern for the shared block's check_form_type.
void print_alignment_pattern(Printer& printer, const SharedBlock& shared);
// Prints a stub with the check number now in next_check_number; it does
// not number the check itself (print_check does, for both programs). When
// the printer fails on its first line the off-line question has been
// answered, and the stub starts again from line 1; a failure on a later
// line loses that line only, like any report line.
void print_stub(Printer& printer, const CheckData& check, const SharedBlock& shared, CheckProgram program);
void print_check_body(Printer& printer, const CheckData& check, const SharedBlock& shared);

// The alignment dialog: the prompt (main program on row 25, payroll run on
// rows 22 and 23) waits for one key; "P" or "p" ends the dialog (true), any
// other key takes the next check number (see tax/check_printing.h) and
// prints the alignment pattern, and the prompt asks again. A key that would
// print the pattern on a number past 99999 ends the dialog with nothing
// printed and the number left as it was (false): the caller refuses the
// check.
[[nodiscard]] bool align_checks(Program& program, Printer& printer, CheckProgram which);

// Prints one check: the payroll run first takes the next check number, the
// main program keeps the number as typed (made five zero-padded digits);
// then the stub and, with check forms, the check body. A net pay the words
// of the check cannot say (below 0 or 1000000 and more) is error 5
// (illegal function call) before anything is printed. Returns the check
// number printed (next_check_number afterwards).
std::string print_check(Program& program, Printer& printer, CheckProgram which, const CheckData& check);

}  // namespace pay91
