#pragma once
// Printer channels: LPT and COM ports and disk files.
//
// A device text beginning "LPT1:" to "LPT3:" or "COM1:" / "COM2:" names a
// port; any other text is a disk file (a DOS name such as
// "C:\PAY91\CHECKS.PRN" through the drives, a host path otherwise; relative
// names are relative to the current folder). Each port is what
// PAY91_LPT1 ... PAY91_COM2 names: a host device or file path, or
// "|command" to pipe the output to a command such as "lp -d office". Unset,
// the port is the file LPT1.PRN (and so on) in the program folder, written
// to its end like paper. A disk file is created anew.
//
// Output is code page 437 bytes with CR LF line ends. A port wraps lines
// longer than its width as the device would; a disk file has no width. A
// serial port that is a terminal device gets the baud rate, parity, word
// length and stop bits of its device text.
//
// A printer command that has ended, or cannot be started, is a printer
// that is off-line: the output fails and the next output starts the
// command again. The command's exit status is read when the channel is
// closed; a status other than 0 means the print did not get through.
//
// A printer never holds the program for ever: a device or command that
// takes nothing for a while (PAY91_PRINTER_WAIT seconds, 5 unless set), or
// a command that does not end that long after its print, is a printer that
// is off-line (error 24). A print given up ends its command. A port that
// cannot be opened (a file in a folder that does not exist, a device that
// may not be written) is off-line too: the question, then it is opened
// again.
//
// A port may also be "pdf:FOLDER": each print job becomes one PDF in that
// folder (platform/pdf_printer.h). Writing it is the end of the job; a
// failure to write it is a printer error like paper running out. A
// "pdf+forms:FOLDER" port also draws forms whole (draw_form()).
//
// For tests, PAY91_FAIL_LPT1 (and so on) = N makes the first N outputs to
// that port fail with error 24 (device timeout). A printer opened while
// the variable is not set does not look for it again.
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/drawn_form.h"

namespace pay91 {

// The operator's answer to the off-line message: the printer has been put
// right and printing goes on, or (Esc) the print is given up.
enum class [[nodiscard]] OfflineAnswer { go_on, abandon };

// What went wrong at the printer: the printer error, and in words why
// ("The PDF folder /home/ann/pdf does not exist.").
struct PrinterFailure {
  int error_number = 0;
  std::string reason;
};

// Called when an output fails with a printer error (24, 25, 27 or 57), or
// a port cannot be opened: the program shows its off-line message with
// the reason and waits for the operator.
using OfflineHandler = std::function<OfflineAnswer(const PrinterFailure& failure)>;

// A print given up: the operator pressed Esc at the off-line message, or
// the printer did not take the print (a printer command that ended with a
// failure). It unwinds the print: nothing of that check or report is
// recorded. The error trap of a program never shows it in the error box.
class PrintAbandoned : public std::exception {
 public:
  explicit PrintAbandoned(int error_number) : error_number_(error_number) {}
  // The printer error that stopped the print.
  int error_number() const { return error_number_; }
  const char* what() const noexcept override { return "print abandoned"; }

 private:
  int error_number_;
};

// What a printer needs to know of a print job beyond its bytes: a PDF port
// names the file by the program and the time the job began, and switches
// to condensed print at the company's control codes.
struct PrintJob {
  std::string program;          // "WRUN91", "1991MAIN", ...
  DateTime started;             // when the program opened the printer
  std::string condensed_codes;  // printer_setup_codes: 17 characters an inch
  std::string normal_codes;     // printer_reset_codes: back to 10
  // Told where the job went once close() has ended it: "LPT1: PDF
  // /home/ann/payroll-pdf/1991-03-15_10-00-00_WLIST.pdf", "LPT1: FILE
  // /home/ann/.local/share/pay91/C/PAY91/LPT1.PRN", "LPT2: DEVICE
  // /dev/usb/lp0", "LPT1: COMMAND lp -d office", "FILE /tmp/CHECKS.PRN".
  std::function<void(const std::string& destination)> printed;
};

// The host side of a printer channel. A failure is a RuntimeError; for a
// port its number is one of the printer errors.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends the bytes as they stand.
  virtual void send(std::string_view bytes) = 0;
  // Sends what the device holds back, if anything, now.
  virtual void flush() {}
  // Ends the print job: flushes and closes. A job that did not get through
  // is a RuntimeError.
  virtual void finish() = 0;
  // Whether a finish() that failed still holds the whole job, so that it
  // can be finished again once the operator has put the printer right.
  virtual bool can_finish_again() const { return false; }
  // The print is given up: nothing more is sent, a command is ended.
  virtual void abandon() {}
  // Whether it draws forms whole; only such a device takes draw(), any
  // other fails it with error 54 (bad file mode).
  virtual bool draws_forms() const { return false; }
  virtual void draw(const DrawnForm& form);
  // Where a finished job went (PrintJob::printed); empty when it left
  // nothing, as a PDF of no page.
  virtual std::string destination() const = 0;
};

class Printer {
 public:
  // Opens a printer channel. `line_width` applies to ports (90 for checks,
  // 140 for reports); `serial_options` is appended to a COM device text
  // (for example "CS,LF"). `program_folder` is the host folder of the
  // program directory, where an unset port's .PRN file lies. `job` tells a
  // PDF port what it prints. A port that cannot be opened asks the
  // off-line question and is opened again after it (Esc: PrintAbandoned);
  // a disk file that cannot be made is a RuntimeError (76 path not found,
  // ...).
  static Printer open(std::string_view device_text, int line_width, std::string_view serial_options,
                      const std::filesystem::path& program_folder, OfflineHandler on_offline,
                      PrintJob job = {});

  Printer(Printer&&) noexcept;
  Printer& operator=(Printer&&) noexcept;
  // Closes without reporting; a print that must be known to have got
  // through is ended by close().
  ~Printer();

  // One output: the text and a line end / the text alone. A printer error
  // calls the off-line handler and returns its number (the output is not
  // repeated); 0 when the output went out. When the operator gives up the
  // print the output throws PrintAbandoned. Any other failure throws its
  // RuntimeError.
  int print_line(std::string_view utf8 = {});
  int print(std::string_view utf8);
  // Bytes sent as they stand, without a line end: printer control codes,
  // whose bytes are no characters.
  int print_bytes(std::string_view bytes);
  // The same output repeated until the printer takes it, the off-line
  // handler being called after each failure (Esc gives up the print).
  void print_line_when_ready(std::string_view utf8 = {});

  // Whether the printer draws forms whole (a "pdf+forms:" port). Such a
  // printer takes a form drawn whole in place of its lines, as one output
  // like those above.
  bool draws_forms() const { return device_ && device_->draws_forms(); }
  int draw_form(const DrawnForm& form);

  // Makes everything printed so far reach the device: before the operator
  // is asked to look at what was printed (an alignment pattern). A printer
  // that is a plain disk file holds its output back until then, or until
  // it has gathered a large piece, or the job ends; every other printer
  // gets each output at once. What a port's plain file could not write
  // when an output met a failure it holds still, and writes at the next
  // output, flush or close.
  void flush();

  // Ends the print job. A port whose job did not get through (a printer
  // command that ended with a failure, error 57) calls the off-line handler
  // and throws PrintAbandoned, whatever the operator answers: there is
  // nothing left to print again. A PDF port still holds its job, and a
  // port's plain file what it could not write: it writes it again after
  // each answer but Esc, which gives it up (PrintAbandoned).
  // Other failures throw their RuntimeError.
  void close();

  bool is_port() const { return !port_.empty(); }

 private:
  Printer(std::unique_ptr<PrinterDevice> device, std::string port, int width, OfflineHandler on_offline,
          std::function<void(const std::string&)> printed);
  int output(std::string_view bytes);
  // One output through `send`, with the failures the port is asked to
  // make and the off-line question.
  template <class Send>
  int deliver(Send&& send);
  std::optional<std::string> wrapped(std::string_view bytes);
  // The off-line question for a failure; Esc gives the print up (the
  // device is told, and PrintAbandoned unwinds it).
  void ask_operator(PrinterDevice& device, const RuntimeError& failure);

  std::unique_ptr<PrinterDevice> device_;
  std::string port_;  // "LPT1" ... "COM2"; empty for a disk file
  int width_ = 0;     // of a port; 0 for none
  int column_ = 0;    // where the port's print head stands
  OfflineHandler on_offline_;
  std::function<void(const std::string&)> printed_;
  bool failures_asked_ = false;  // PAY91_FAIL_<port> was set when it opened
  std::string line_;  // the bytes of the output being made, kept for the next
};

}  // namespace pay91
