#pragma once
// Printing the quarter reports' printouts through the report printer
// (common/report_printer.h): the printer probed until it answers, each
// output sent once (one the printer fails on is lost, as a report line
// is), and, before pre-printed forms, the forms-alignment prompt.
#include <functional>
#include <string_view>

#include "common/program.h"
#include "common/report_printer.h"
#include "quarter/printout.h"

namespace pay91 {

void send(ReportPrinter& printer, const Printout& printout);

// Opens the report printer, waits until it answers, prints and closes it.
void print_report(Program& program, const Printout& printout);

// The same for forms ("W-2", "1099" or "DE-3B"): the alignment prompt
// first, each key but "P" printing the alignment page. Forms that can also
// be drawn whole go to a printer that draws forms (a "pdf+forms:" port) as
// `drawn_forms()`, at once and without the prompt: there is nothing to load
// or align.
void print_on_forms(Program& program, std::string_view form, const Printout& alignment_page, const Printout& forms,
                    const std::function<Printout()>& drawn_forms = {});

}  // namespace pay91
