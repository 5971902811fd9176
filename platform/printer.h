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
// For tests, PAY91_FAIL_LPT1 (and so on) = N makes the first N outputs to
// that port fail with error 24 (device timeout).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pay91 {

// Called when an output fails with a printer error (24, 25, 27 or 57):
// the program shows its off-line message and waits for the operator.
using OfflineHandler = std::function<void(int error_number)>;

class PrinterDevice;  // the host side of a channel

class Printer {
 public:
  // Opens a printer channel. `line_width` applies to ports (90 for checks,
  // 140 for reports); `serial_options` is appended to a COM device text
  // (for example "CS,LF"). `program_folder` is the host folder of the
  // program directory, where an unset port's .PRN file lies. Failing to
  // open is a RuntimeError (68 device unavailable, 76 path not found, ...).
  static Printer open(std::string_view device_text, int line_width, std::string_view serial_options,
                      const std::filesystem::path& program_folder, OfflineHandler on_offline);

  Printer(Printer&&) noexcept;
  Printer& operator=(Printer&&) noexcept;
  ~Printer();

  // One output: the text and a line end / the text alone. A printer error
  // calls the off-line handler and returns its number (the output is not
  // repeated); 0 when the output went out. Any other failure throws.
  int print_line(std::string_view utf8 = {});
  int print(std::string_view utf8);
  // Flushes and closes; a command's failure is reported like an output's.
  int close();

  bool is_port() const;

 private:
  explicit Printer(std::unique_ptr<PrinterDevice> device, OfflineHandler on_offline);
  int output(std::string_view bytes);

  std::unique_ptr<PrinterDevice> device_;
  OfflineHandler on_offline_;
};

}  // namespace pay91
