#pragma once
// A print job made before it is sent: every output the printer is to get,
// in order, each a text with or without a line end. Reports are built as
// printouts and then sent, so that a page can be compared whole.
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace pay91 {

struct PrintOutput {
  std::string text;
  bool line_end = true;
  bool operator==(const PrintOutput&) const = default;
};

class Printout {
 public:
  // The text and a line end.
  void line(std::string_view text = {}) { outputs_.push_back({std::string(text), true}); }
  // The text alone (control strings, a closing form feed).
  void text(std::string_view text) { outputs_.push_back({std::string(text), false}); }

  const std::vector<PrintOutput>& outputs() const { return outputs_; }
  bool empty() const { return outputs_.empty(); }

  // The outputs one after the other, each line ended by CR LF (what a
  // printer file receives of plain ASCII texts).
  std::string bytes() const;
  // The printout as readable text (printer_listing of its bytes).
  std::string listing() const;

 private:
  std::vector<PrintOutput> outputs_;
};

// Printed bytes as readable text: a CR LF line end is "\n", any other
// control character is shown as its code in angle brackets (a form feed
// is "<12>").
std::string printer_listing(std::string_view bytes);

// Sends outputs [first, end) one by one; an output the printer does not
// take is lost (its off-line handler has asked for the printer to be put
// right) and printing goes on with the next.
void send_printout(Printer& printer, const Printout& printout, std::size_t first = 0);

// Sends one output; the printer error number, 0 when it went out.
int send_output(Printer& printer, const PrintOutput& output);

}  // namespace pay91
