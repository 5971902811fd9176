#pragma once
// A report as it goes to the report printer, built whole before it is
// printed: its outputs in order, each a line, a text without a line end,
// the form feed that ends a page, or the printer's control codes. A page
// can so be compared whole with its expected printout, and printing it
// (quarter/report_output.h) sends each output once through the report
// printer.
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"

namespace pay91 {

inline constexpr char kFormFeed = '\f';

struct PrintOutput {
  enum class Kind {
    line,            // the text and a line end
    text,            // the text alone
    page_end,        // a form feed and a line end
    page_end_alone,  // a form feed without a line end
    setup_codes,     // the shared block's printer_setup_codes, as bytes
    reset_codes,     // the shared block's printer_reset_codes, as bytes
  };
  Kind kind = Kind::line;
  std::string text;  // the form feed, or the codes, for those kinds

  bool ends_line() const { return kind == Kind::line || kind == Kind::page_end; }
  bool operator==(const PrintOutput&) const = default;
};

class Printout {
 public:
  void line(std::string_view text = {});
  // A picture filled with values, as a line.
  void line(std::string_view picture, const std::vector<PictureValue>& values);
  // `count` empty lines.
  void empty_lines(int count);
  // A text without a line end.
  void text(std::string_view text);
  void end_page();
  void end_page_without_line_end();
  void setup_codes(std::string_view codes);
  void reset_codes(std::string_view codes);
  void append(const Printout& other);

  const std::vector<PrintOutput>& outputs() const { return outputs_; }
  bool empty() const { return outputs_.empty(); }
  // Everything as one text, each line end written as "\n".
  std::string contents() const;

 private:
  std::vector<PrintOutput> outputs_;
};

}  // namespace pay91
