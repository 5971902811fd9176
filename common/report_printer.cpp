/*
 * Passes report output to the printer channel and keeps the line, page and failure counts. The
 * results of printing calls go through send(), which counts either a finished line or a failure.
 * until_taken() compares the failure count before and after a step to decide whether to run it
 * again.
 */
#include "common/report_printer.h"

#include "common/text.h"

namespace pay91 {

namespace {

constexpr std::string_view kAlignFormsLine = "to align forms or 'P' to print...";
constexpr int kRequestRow = 19;
constexpr int kAlignRow = 20;

// A text wider than its page gives a negative count, which must not reach the unsigned conversion;
// it starts at the left edge instead.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

// Half of `n`, a half going to the even number.
int half_to_even(int n) {
  int half = n / 2;
  // 5 gives 2, already even; 7 gives 3 by division, which is odd and goes up to 4.
  if (n % 2 != 0 && half % 2 != 0) ++half;
  return half;
}

}  // namespace

ReportPrinter::ReportPrinter(Program& program, int line_width)
    : program_(program), printer_(program.open_printer(program.shared.report_printer, line_width, "CS,LF")) {}

void ReportPrinter::send(int result, bool ends_line) {
  if (result != 0) {
    ++failures_;
    return;
  }
  if (ends_line) ++lines_on_page_;
}

void ReportPrinter::wait_until_ready() {
  until_taken([this] { text(std::string(2, '\0')); });
}

void ReportPrinter::until_taken(const std::function<void()>& output) {
  for (;;) {
    // A step may send several outputs, so the count is compared, not one result. If the second of
    // three lines fails, all three are printed again.
    int before = failures_;
    output();
    if (failures_ == before) return;
  }
}

void ReportPrinter::setup_codes(LineEnd end) {
  send(printer_.print_bytes(program_.shared.printer_setup_codes), false);
  if (end == LineEnd::line) line();
}

void ReportPrinter::reset_codes(LineEnd end) {
  send(printer_.print_bytes(program_.shared.printer_reset_codes), false);
  if (end == LineEnd::line) line();
}

void ReportPrinter::line(std::string_view text) { send(printer_.print_line(text), true); }

void ReportPrinter::line(std::string_view picture, const std::vector<PictureValue>& values) {
  line(format_picture(picture, values));
}

void ReportPrinter::prefixed(std::string_view text) {
  line_.assign(program_.shared.report_line_prefix).append(text);
  line(line_);
}

void ReportPrinter::prefixed(std::string_view picture, const std::vector<PictureValue>& values) {
  prefixed(format_picture(picture, values));
}

void ReportPrinter::centred(std::string_view text) {
  prefixed(blanks(centre_column(67, display_length(text))) + std::string(text));
}

void ReportPrinter::centred_in(int width, std::string_view text) {
  line(blanks(half_to_even(width - static_cast<int>(display_length(text)))) + std::string(text));
}

void ReportPrinter::text(std::string_view text) { send(printer_.print(text), false); }

void ReportPrinter::form(const DrawnForm& form) {
  int result = printer_.draw_form(form);
  send(result, false);
  // send() would add one line at most, so the form's whole height is added here.
  if (result == 0) lines_on_page_ += form.lines;
}

void ReportPrinter::end_page(LineEnd end) {
  const std::string form_feed(1, '\f');
  // Not counted as a line even with a line end, since the count restarts at 0 below.
  send(end == LineEnd::line ? printer_.print_line(form_feed) : printer_.print(form_feed), false);
  lines_on_page_ = 0;
  ++page_;
}

void ReportPrinter::align_forms(std::string_view request_line, const std::function<void()>& print_alignment_page) {
  program_.heading();
  program_.centre_text(kRequestRow, request_line);
  program_.centre_text(kAlignRow, kAlignFormsLine);
  // Adding 16 to the foreground makes the block blink; heading() then brings back the steady
  // colours.
  program_.screen.colour(program_.colours.heading.fg + 16, program_.colours.heading.bg);
  program_.screen.print("█");
  program_.heading();
  for (;;) {
    Key key = program_.screen.wait_key();
    if (key.is_char('P') || key.is_char('p')) break;
    print_alignment_page();
    // Without the flush the alignment page could still be waiting in the channel while the
    // operator is asked to judge it.
    printer_.flush();
  }
  program_.centre_text(kRequestRow, blanks(78));
  program_.centre_text(kAlignRow, blanks(78));
}

}  // namespace pay91
