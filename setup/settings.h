#pragma once
// The company settings module SET: the field table of the settings record
// "000001.SET", reading and writing the record, the values the settings
// give the shared block, and the printer lines of "DRIVE.FL" as the
// configuration screen fills and writes them.
//
// The settings record is one record of 333 bytes: 40 text fields of fixed
// width, each padded with blanks, one after the other, with no binary
// numbers, separators or header. The same table is the layout of the
// company information screen. This module draws nothing, so that the time
// sheet program can use it too.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/drive_file.h"
#include "common/editor.h"
#include "common/shared_block.h"

namespace pay91 {

inline constexpr int kSettingsFieldCount = 40;
inline constexpr std::size_t kSettingsRecordLength = 333;
inline constexpr const char* kSettingsFileName = "000001.SET";

// Field numbers of the settings record.
namespace settings_field {
inline constexpr int kOwners = 1;
inline constexpr int kName = 2;
inline constexpr int kAddress = 3;
inline constexpr int kCityStateZip = 4;
inline constexpr int kAreaCode = 5;
inline constexpr int kExchange = 6;
inline constexpr int kNumber = 7;
inline constexpr int kPayFrequency = 8;
inline constexpr int kFederalId = 9;
inline constexpr int kStateId = 10;
inline constexpr int kSuiWhole = 11;
inline constexpr int kSuiTenths = 12;
inline constexpr int kTrainingWhole = 13;
inline constexpr int kTrainingTenths = 14;
inline constexpr int kDeduction1 = 15;  // to 18
inline constexpr int kCheckForm = 19;
inline constexpr int kSetupCodes = 20;  // ten fields, 20 to 29
inline constexpr int kResetCodes = 30;  // ten fields, 30 to 39
inline constexpr int kSpare = 40;
inline constexpr int kCodeFields = 10;
}  // namespace settings_field

// One field of the record: where the company screen shows it, how wide and
// of which kind it is, and its value for a new company ("" = blanks).
struct SettingsFieldSpec {
  int row;
  int col;
  int width;
  FieldKind kind;
  std::string_view new_company_value;
};

// The 40 fields in record order; field i is element i - 1.
const std::array<SettingsFieldSpec, kSettingsFieldCount>& settings_field_table();

// The values of the 40 fields, each exactly as wide as its field.
class CompanySettings {
 public:
  // Every field blank.
  CompanySettings();
  // The values of a company not yet entered: SUI "03" "4", training "00"
  // "1", the four deduction names, checks and stubs "C", condensed code
  // "015" and normal code "018"; everything else blank.
  static CompanySettings new_company();
  // Splits a record from left to right; a short record gives blank fields
  // for what is missing, bytes beyond 333 are not part of it.
  static CompanySettings from_record(std::string_view bytes);

  // The 333-byte record.
  std::string record() const;

  const std::string& field(int i) const;
  // Puts a value into field i, padded with blanks or cut to its width.
  void set_field(int i, std::string_view value);

  bool operator==(const CompanySettings&) const = default;

 private:
  std::array<std::string, kSettingsFieldCount> fields_;
};

// The settings file of the data path: data_path + "000001.SET".
std::filesystem::path settings_file(const SharedBlock& shared);

// Reads record 1 of the settings file; a missing file is error 53.
CompanySettings read_settings(const std::filesystem::path& file);
// Writes the record as the whole file. A settings file is replaced whole
// or not at all: a failed write leaves the old file as it was.
void write_settings(const std::filesystem::path& file, const CompanySettings& settings);

// A rate as a fraction from its whole-percent and tenths fields, blanks
// ignored and a blank field counting as 0: "03" and "4" give 0.034.
double rate_from_fields(std::string_view whole_percent, std::string_view tenths);
// The printer control string of ten code fields from `first_field`: one
// byte per field that is not all blanks, its value the field's number (a
// field holding no number gives the byte 0).
std::string control_codes(const CompanySettings& settings, int first_field);
// A deduction name without trailing blanks, right-justified in 15.
std::string deduction_name(std::string_view field_value);

// Puts the company's values into the shared block: company_number
// "000001", the name lines, phone, pay cycle, identifiers, rates,
// deduction names, check form, control strings, and an empty
// report_line_prefix.
void load_settings(SharedBlock& shared, const CompanySettings& settings);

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
// The line as it stands in "DRIVE.FL": a serial device text in double
// quotes, for it holds commas.
std::string printer_line(const PrinterSettings& printer);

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
