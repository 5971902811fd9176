/*
 * Plays a finished printout into the report printer, output by output and in order. Both printing
 * functions open their own printer, wait for it before sending anything, and close it once the
 * last output is sent.
 */
#include "quarter/report_output.h"

#include <string>

namespace pay91 {

void send(ReportPrinter& printer, const Printout& printout) {
  using Kind = PrintOutput::Kind;
  for (const PrintOutput& output : printout.outputs()) {
    switch (output.kind) {
      case Kind::line: printer.line(output.text); break;
      case Kind::text: printer.text(output.text); break;
      case Kind::page_end: printer.end_page(); break;
      case Kind::page_end_alone: printer.end_page(LineEnd::none); break;
      case Kind::setup_codes: printer.setup_codes(); break;
      case Kind::reset_codes: printer.reset_codes(); break;
      // An output of this kind must carry its form: the pointer is followed without a test.
      case Kind::drawn_form: printer.form(*output.form); break;
    }
  }
}

void print_report(Program& program, const Printout& printout) {
  ReportPrinter printer(program);
  printer.wait_until_ready();
  send(printer, printout);
  printer.close();
}

void print_on_forms(Program& program, std::string_view form, const Printout& alignment_page, const Printout& forms,
                    const std::function<Printout()>& drawn_forms) {
  ReportPrinter printer(program);
  printer.wait_until_ready();
  // Forms without a drawn version, such as the DE-3B, pass no function and so take the alignment
  // prompt even on a printer that draws forms.
  if (drawn_forms && printer.draws_forms()) {
    send(printer, drawn_forms());
  } else {
    printer.align_forms("Please load " + std::string(form) + " forms into printer, and press any key",
                        [&] { send(printer, alignment_page); });
    send(printer, forms);
  }
  printer.close();
}

}  // namespace pay91
