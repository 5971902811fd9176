/*
 * Turns the printer lines of the drive file into screen fields and back, and takes the drive
 * letters and the colour choice from the same file.
 */
#include "setup/settings.h"

#include "common/numbers.h"
#include "common/text.h"

namespace pay91 {

namespace {

// Character `n` (1 = first) of a line, or a blank past its end.
std::string character(std::string_view line, std::size_t n) {
  return n <= line.size() ? std::string(1, line[n - 1]) : std::string(" ");
}

// The result has exactly `count` characters, with blanks for those past the end of the line.
std::string characters(std::string_view line, std::size_t first, std::size_t count) {
  std::string out;
  for (std::size_t n = first; n < first + count; ++n) out += character(line, n);
  return out;
}

}  // namespace

PrinterSettings printer_settings_from_line(std::string_view line) {
  if (!line.empty() && line.front() == '"') line.remove_prefix(1);
  PrinterSettings p;
  // The port digit is the fourth character of both "LPT3:" and "COM2:". Serial ports come after
  // the three parallel ones, so COM2 gives 2 + 3 = 5.
  double number = text_value(character(line, 4));
  if (!line.empty() && line.front() == 'C') {
    number += 3;
    p.baud = characters(line, 6, 4);
    p.parity = character(line, 11);
    p.word_length = character(line, 13);
    p.stop_bits = character(line, 15);
  }
  std::string text = number_text(number);
  p.choice = text.substr(text.size() - 1);
  return p;
}

std::string printer_device_text(const PrinterSettings& p) {
  // Compares text, which works because a choice is one digit. Taking 3 off again turns choice 5
  // into COM2.
  if (p.choice < "4") return "LPT" + p.choice + ":";
  auto port = static_cast<int>(text_value(p.choice)) - 3;
  return "COM" + std::to_string(port) + ":" + p.baud + "," + p.parity + "," + p.word_length + "," + p.stop_bits + ",";
}

ConfigurationSettings configuration_from_drive_file(const DriveFile& file) {
  ConfigurationSettings c;
  c.program_drive = character(file.program_path, 1);
  c.data_drive = character(file.data_path, 1);
  c.colour = file.display_type == "COL" ? "Y" : "N";
  c.report_printer = printer_settings_from_line(file.report_printer);
  c.check_printer = printer_settings_from_line(file.check_printer);
  return c;
}

}  // namespace pay91
