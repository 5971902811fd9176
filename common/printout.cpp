#include "common/printout.h"

namespace pay91 {

void Printout::append(const Printout& other) {
  outputs_.insert(outputs_.end(), other.outputs_.begin(), other.outputs_.end());
}

std::string Printout::listing() const {
  std::string out;
  for (const PrintOutput& o : outputs_) {
    for (char c : o.text) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte == 127)
        out += "<" + std::to_string(byte) + ">";
      else
        out += c;
    }
    if (o.line_end) out += '\n';
  }
  return out;
}

int send_output(Printer& printer, const PrintOutput& output) {
  return output.line_end ? printer.print_line(output.text) : printer.print(output.text);
}

void send_printout(Printer& printer, const Printout& printout, std::size_t first) {
  const auto& outputs = printout.outputs();
  for (std::size_t i = first; i < outputs.size(); ++i) send_output(printer, outputs[i]);
}

}  // namespace pay91
