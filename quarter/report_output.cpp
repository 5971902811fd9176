#include "quarter/report_output.h"

#include <string>

#include "common/editor.h"

namespace pay91 {

Printer open_report_printer(Program& program) {
  Printer printer = program.open_printer(program.shared.report_printer, kReportPrinterWidth, "CS,LF");
  while (printer.print(std::string(2, '\0')) != 0) {
  }
  return printer;
}

void send(Printer& printer, const Printout& printout) {
  for (const PrintOutput& output : printout.outputs()) {
    if (output.line_end)
      printer.print_line(output.text);
    else
      printer.print(output.text);
  }
}

void print_report(Program& program, const Printout& printout) {
  Printer printer = open_report_printer(program);
  send(printer, printout);
  printer.close();
}

void align_forms(Program& program, Printer& printer, std::string_view form, const Printout& alignment_page) {
  const std::string request = "Please load " + std::string(form) + " forms into printer, and press any key";
  const std::string_view second = "to align forms or 'P' to print...";
  program.heading();
  program.centre_text(19, request);
  program.centre_text(20, second);
  program.screen.colour(program.colours.heading.fg + 16, program.colours.heading.bg);
  program.screen.print("█");
  program.normal();
  for (;;) {
    Key key = read_key(program.screen).key;
    if (key.is_char('P') || key.is_char('p')) break;
    send(printer, alignment_page);
  }
  program.centre_text(19, std::string(78, ' '));
  program.centre_text(20, std::string(78, ' '));
}

}  // namespace pay91
