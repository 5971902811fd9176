#pragma once
// The quarter reports' printer: the report printer of the shared block
// (a COM port with "CS,LF" appended, an LPT port or a disk file, 140
// characters a line on a port), probed until it answers, and the forms-
// alignment prompt of the pre-printed forms.
#include <string_view>

#include "common/program.h"
#include "platform/printer.h"
#include "quarter/printout.h"

namespace pay91 {

inline constexpr int kReportPrinterWidth = 140;

// Opens the report printer and sends it two NUL characters until it takes
// them: an off-line printer shows the off-line message each time.
Printer open_report_printer(Program& program);

// Sends the outputs one by one; an output the printer fails on is shown
// as off-line and not sent again.
void send(Printer& printer, const Printout& printout);

// Opens the printer, prints and closes it.
void print_report(Program& program, const Printout& printout);

// The prompt on rows 19 and 20 for the form ("W-2", "1099" or "DE-3B"):
// every key but "P" prints one alignment page; "P" clears the prompt.
void align_forms(Program& program, Printer& printer, std::string_view form, const Printout& alignment_page);

}  // namespace pay91
