#pragma once
// The company settings record ".SET": one record of 333 bytes, 40 text
// fields of fixed width, each padded with blanks, one after the other,
// with no binary numbers, separators or header; and the values the
// settings give the shared block.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/field_kind.h"
#include "common/record.h"
#include "common/shared_block.h"

namespace pay91 {

inline constexpr int kSettingsFieldCount = 40;
inline constexpr std::size_t kSettingsRecordLength = 333;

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

// One field of the record: its width, the editor kind it is normalised
// with, and its value for a new company ("" = blanks).
struct SettingsFieldLayout {
  int width;
  FieldKind kind;
  std::string_view new_company_value;
};

// The 40 fields in record order; field i is element i - 1.
const std::array<SettingsFieldLayout, kSettingsFieldCount>& settings_layout();

// The values of the 40 fields, each exactly as wide as its field.
class CompanySettings {
 public:
  static constexpr std::size_t kLength = kSettingsRecordLength;

  // Every field blank.
  CompanySettings();
  // The values of a company not yet entered: SUI "03" "4", training "00"
  // "1", the four deduction names, checks and stubs "C", condensed code
  // "015" and normal code "018"; everything else blank.
  static CompanySettings new_company();
  // Splits a record from left to right; a short record gives blank fields
  // for what is missing, bytes beyond 333 are not part of it.
  static CompanySettings from_record(std::string_view bytes);
  static CompanySettings from_record(const Record& record) { return from_record(record.bytes()); }

  // The 333-byte record.
  std::string record() const;
  Record to_record() const { return Record(record(), kLength); }

  const std::string& field(int i) const;
  // Puts a value into field i, padded with blanks or cut to its width.
  void set_field(int i, std::string_view value);

  bool operator==(const CompanySettings&) const = default;

 private:
  std::array<std::string, kSettingsFieldCount> fields_;
};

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

}  // namespace pay91
