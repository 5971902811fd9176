#pragma once
// The printer lines of "DRIVE.FL" as the configuration screen fills and
// writes them. (The company settings record itself is in the data layer,
// common/data/settings.h.)
#include <string>
#include <string_view>

#include "common/drive_file.h"

namespace pay91 {

// The printer fields of the configuration screen.
struct PrinterSettings {
  std::string choice = "1";  // 1 to 3 LPT1: to LPT3:, 4 and 5 COM1: and COM2:
  std::string baud = "9600";  // " 110", " 300", "1200", "2400", "4800" or "9600"
  std::string parity = "N";   // N, O, E, M or S
  std::string word_length = "8";
  std::string stop_bits = "1";
  bool operator==(const PrinterSettings&) const = default;
};

// The printer fields from a printer line of "DRIVE.FL" (with or without
// its opening double quote): "LPT3:" gives choice 3 with 9600 N 8 1;
// "COM2: 300,E,7,2," gives choice 5 with " 300" E 7 2.
PrinterSettings printer_settings_from_line(std::string_view line);
// The device text of the printer fields: "LPT1:" for choices below 4,
// else "COM" port digit ":" baud "," parity "," word length "," stop
// bits ",".
std::string printer_device_text(const PrinterSettings& printer);

// The fields of the configuration screen.
struct ConfigurationSettings {
  std::string program_drive = "C";
  std::string data_drive = "C";
  PrinterSettings report_printer;
  PrinterSettings check_printer;
  std::string colour = "Y";  // "Y" colour display, "N" monochrome
  bool operator==(const ConfigurationSettings&) const = default;
};

// The configuration screen's fields from "DRIVE.FL": the drive letters
// from lines 1 and 2, the colour field "Y" when line 3 is "COL", the
// printer fields from lines 4 and 5.
ConfigurationSettings configuration_from_drive_file(const DriveFile& file);

}  // namespace pay91
