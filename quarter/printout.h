#pragma once
// A report as it goes to the report printer, built whole before it is
// printed: its outputs in order, each a line, a text without a line end,
// the form feed that ends a page, the printer's control codes, or a form
// drawn whole (for a printer that draws forms). A page
// can so be compared whole with its expected printout, and printing it
// (quarter/report_output.h) sends each output once through the report
// printer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"
#include "platform/drawn_form.h"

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
    drawn_form,      // a form drawn whole
  };
  Kind kind = Kind::line;
  std::string text;  // the form feed, or the codes, for those kinds
  std::shared_ptr<const DrawnForm> form = nullptr;  // of a drawn form

  bool ends_line() const { return kind == Kind::line || kind == Kind::page_end; }
  bool operator==(const PrintOutput& other) const {
    return kind == other.kind && text == other.text &&
           (form == other.form || (form && other.form && *form == *other.form));
  }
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
  void drawn_form(DrawnForm form);
  void append(const Printout& other);

  const std::vector<PrintOutput>& outputs() const { return outputs_; }
  bool empty() const { return outputs_.empty(); }
  // Everything as one text, each line end written as "\n".
  std::string contents() const;

 private:
  std::vector<PrintOutput> outputs_;
};

}  // namespace pay91
