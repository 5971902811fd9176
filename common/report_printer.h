#pragma once
// The report printer every report program prints through: the payroll
// run's registers and pages, the quarter and year-end reports and forms,
// the lists and registers, the time sheet and the time card labels.
//
// It opens the shared block's report_printer, 140 columns wide unless a
// program asks for another width: a COM device text gets "CS,LF"
// appended, an LPT port wraps at the width, any other text is a disk file.
// Its printer errors ask the program's off-line question; Esc there gives
// up the print (PrintAbandoned, platform/printer.h).
//
// Lines are printed as they stand, after report_line_prefix ("prefixed"),
// or centred. Lines with numbers are built from their pictures by the
// picture formatter (common/picture.h). The printer counts the lines on the
// page (a line counts when its line end goes out; one lost to an off-line
// printer does not) and the pages (from 1); end_page() ends a page with a
// form feed (character 12).
//
// Typical use:
//   ReportPrinter printer(program);
//   printer.wait_until_ready();
//   printer.setup_codes();
//   printer.centred("DEPARTMENTAL REGISTER");
//   printer.prefixed("    TOTAL  #######.##", {total});
//   if (printer.lines_on_page() >= limit) printer.end_page();
//   printer.close();
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"
#include "common/program.h"
#include "platform/printer.h"

namespace pay91 {

inline constexpr int kReportPrinterWidth = 140;

// Whether an output ends its line (CR LF) or the next output goes on on
// the same line.
enum class LineEnd { line, none };

class ReportPrinter {
 public:
  // Opens the shared block's report_printer (see above). Failing to open
  // is a RuntimeError (a drive or folder that does not exist, ...).
  explicit ReportPrinter(Program& program, int line_width = kReportPrinterWidth);
  ReportPrinter(const ReportPrinter&) = delete;
  ReportPrinter& operator=(const ReportPrinter&) = delete;

  // Sends two NUL characters, again after each off-line question, until
  // the printer takes them.
  void wait_until_ready();
  // Runs an output step again after each off-line question, until it goes
  // out whole: for what a report prints again once the operator has put the
  // printer right (a control string before a list, a register heading).
  void until_taken(const std::function<void()>& output);

  // The shared block's printer_setup_codes / printer_reset_codes, bytes as
  // they stand, without a line end unless asked.
  void setup_codes(LineEnd end = LineEnd::none);
  void reset_codes(LineEnd end = LineEnd::none);

  // A line as it stands; the picture filled with the values.
  void line(std::string_view text = {});
  void line(std::string_view picture, const std::vector<PictureValue>& values);
  // report_line_prefix and the line.
  void prefixed(std::string_view text);
  void prefixed(std::string_view picture, const std::vector<PictureValue>& values);
  // Centred the way of the payroll run's reports: report_line_prefix, then
  // 67 - length / 2 blanks (half a blank going to the even number).
  void centred(std::string_view text);
  // Centred over a page of `width` columns: (width - length) / 2 blanks
  // (half a blank going to the even number), no prefix.
  void centred_in(int width, std::string_view text);
  // Text without a line end: the next output goes on on the same line.
  void text(std::string_view text);

  // Whether the printer draws forms whole (a "pdf+forms:" port), and a form
  // drawn whole on such a printer, standing for its lines on the page.
  bool draws_forms() const { return printer_.draws_forms(); }
  void form(const DrawnForm& form);

  // Ends the page with a form feed, on a line of its own or without a line
  // end; the next line is the first of the next page.
  void end_page(LineEnd end = LineEnd::line);
  int lines_on_page() const { return lines_on_page_; }
  int page() const { return page_; }

  // The forms-alignment prompt before printing on pre-printed forms: the
  // request line ("Please load W-2 forms into printer, and press any key")
  // centred on row 19 and "to align forms or 'P' to print..." on row 20 in
  // the heading colours, a blinking block after it. Every key but "P" or
  // "p" prints one alignment page and waits again; "P" or "p" blanks both
  // rows and returns.
  void align_forms(std::string_view request_line, const std::function<void()>& print_alignment_page);

  // Ends the print. One that did not get through throws PrintAbandoned.
  // Before the operator looks at what was printed.
  void flush() { printer_.flush(); }
  void close() { printer_.close(); }

 private:
  // One output through the channel; a failure has asked the off-line
  // question and is counted for until_taken().
  void send(int result, bool ends_line);

  Program& program_;
  Printer printer_;
  int lines_on_page_ = 0;
  int page_ = 1;
  int failures_ = 0;
  std::string line_;  // a prefixed line being made, kept for the next
};

}  // namespace pay91
