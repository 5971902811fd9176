/*
 * Turns a list of outputs into raw bytes, readable text or calls on a printer. The readable form
 * is made from the bytes, so it also shows which outputs ended a line.
 */
#include "common/printout.h"

namespace pay91 {

std::string Printout::bytes() const {
  std::string out;
  for (const PrintOutput& o : outputs_) out += o.text + (o.line_end ? "\r\n" : "");
  return out;
}

std::string Printout::listing() const { return printer_listing(bytes()); }

std::string printer_listing(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    // Only the pair counts as a line end: a lone CR comes out as "<13>" and a lone LF as "<10>".
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (byte < 32 || byte == 127) {
      out += "<" + std::to_string(byte) + ">";
    } else {
      out += bytes[i];
    }
  }
  return out;
}

int send_output(Printer& printer, const PrintOutput& output) {
  return output.line_end ? printer.print_line(output.text) : printer.print(output.text);
}

// The error number of each output is dropped here, and a `first` at or past the end sends nothing.
void send_printout(Printer& printer, const Printout& printout, std::size_t first) {
  const auto& outputs = printout.outputs();
  for (std::size_t i = first; i < outputs.size(); ++i) send_output(printer, outputs[i]);
}

}  // namespace pay91
