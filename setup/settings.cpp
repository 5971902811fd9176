#include "setup/settings.h"

#include <stdexcept>

#include "common/numbers.h"
#include "common/text.h"
#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

constexpr std::array<int, settings_field::kCodeFields> kCodeColumns{39, 43, 47, 51, 55, 59, 63, 67, 71, 74};

constexpr std::array<SettingsFieldSpec, kSettingsFieldCount> make_table() {
  using K = FieldKind;
  std::array<SettingsFieldSpec, kSettingsFieldCount> t{{
      {5, 25, 35, K::text, ""},               // 1 owners / partners
      {6, 25, 35, K::text, ""},               // 2 company name / DBA
      {7, 25, 35, K::text, ""},               // 3 street address
      {8, 25, 35, K::text, ""},               // 4 city, state and ZIP
      {9, 26, 3, K::integer, ""},             // 5 area code
      {9, 31, 3, K::integer, ""},             // 6 exchange
      {9, 35, 4, K::integer, ""},             // 7 number
      {10, 25, 1, K::text, ""},               // 8 pay frequency
      {12, 25, 15, K::text, ""},              // 9 federal employer id
      {12, 60, 15, K::text, ""},              // 10 state employer id
      {13, 25, 2, K::integer, "03"},          // 11 SUI whole percent
      {13, 28, 1, K::integer, "4"},           // 12 SUI tenths
      {14, 25, 2, K::integer, "00"},          // 13 training whole percent
      {14, 28, 1, K::integer, "1"},           // 14 training tenths
      {16, 43, 15, K::text, "DEDUCTION #1"},  // 15-18 deduction names
      {17, 43, 15, K::text, "DEDUCTION #2"},
      {18, 43, 15, K::text, "DEDUCTION #3"},
      {19, 43, 15, K::text, "DEDUCTION #4"},
      {20, 43, 1, K::text, "C"},  // 19 check form
  }};
  for (int k = 0; k < settings_field::kCodeFields; ++k) {
    auto col = kCodeColumns[static_cast<std::size_t>(k)];
    t[static_cast<std::size_t>(settings_field::kSetupCodes - 1 + k)] = {21, col, 3, K::integer, k == 0 ? "015" : ""};
    t[static_cast<std::size_t>(settings_field::kResetCodes - 1 + k)] = {22, col, 3, K::integer, k == 0 ? "018" : ""};
  }
  t[settings_field::kSpare - 1] = {23, 25, 25, K::text, ""};
  return t;
}

constexpr auto kTable = make_table();

constexpr std::size_t record_length_of_table() {
  std::size_t n = 0;
  for (const auto& f : kTable) n += static_cast<std::size_t>(f.width);
  return n;
}
static_assert(record_length_of_table() == kSettingsRecordLength);

std::size_t width_of(int i) { return static_cast<std::size_t>(kTable.at(static_cast<std::size_t>(i - 1)).width); }

std::size_t index_of(int i) {
  if (i < 1 || i > kSettingsFieldCount) throw std::out_of_range("settings field " + std::to_string(i));
  return static_cast<std::size_t>(i - 1);
}

}  // namespace

const std::array<SettingsFieldSpec, kSettingsFieldCount>& settings_field_table() { return kTable; }

CompanySettings::CompanySettings() {
  for (int i = 1; i <= kSettingsFieldCount; ++i) fields_[index_of(i)] = std::string(width_of(i), ' ');
}

CompanySettings CompanySettings::new_company() {
  CompanySettings s;
  for (int i = 1; i <= kSettingsFieldCount; ++i) s.set_field(i, kTable[index_of(i)].new_company_value);
  return s;
}

CompanySettings CompanySettings::from_record(std::string_view bytes) {
  CompanySettings s;
  std::size_t offset = 0;
  for (int i = 1; i <= kSettingsFieldCount; ++i) {
    std::size_t width = width_of(i);
    if (offset < bytes.size()) s.set_field(i, bytes.substr(offset, width));
    offset += width;
  }
  return s;
}

std::string CompanySettings::record() const {
  std::string out;
  out.reserve(kSettingsRecordLength);
  for (const auto& f : fields_) out += f;
  return out;
}

const std::string& CompanySettings::field(int i) const { return fields_[index_of(i)]; }

void CompanySettings::set_field(int i, std::string_view value) {
  fields_[index_of(i)] = left_justify(value, width_of(i));
}

std::filesystem::path settings_file(const SharedBlock& shared) {
  return host_path(shared.data_path + kSettingsFileName);
}

CompanySettings read_settings(const std::filesystem::path& file) {
  return CompanySettings::from_record(read_file(file));
}

void write_settings(const std::filesystem::path& file, const CompanySettings& settings) {
  replace_file(file, settings.record());
}

double rate_from_fields(std::string_view whole_percent, std::string_view tenths) {
  return (text_value(whole_percent) + text_value(tenths) / 10) / 100;
}

std::string control_codes(const CompanySettings& settings, int first_field) {
  std::string out;
  for (int i = first_field; i < first_field + settings_field::kCodeFields; ++i) {
    const std::string& code = settings.field(i);
    if (is_blank(code)) continue;
    // A code field holds at most three digits: 0 to 999. A byte keeps the
    // low eight bits of the number, as the byte of a character code does.
    auto value = static_cast<long>(text_value(code));
    out += static_cast<char>(static_cast<unsigned char>(value & 0xff));
  }
  return out;
}

std::string deduction_name(std::string_view field_value) { return right_justify(rtrim(field_value), 15); }

void load_settings(SharedBlock& shared, const CompanySettings& s) {
  namespace f = settings_field;
  shared.company_number = "000001";
  shared.company_owners = s.field(f::kOwners);
  shared.company_name = s.field(f::kName);
  shared.company_address = s.field(f::kAddress);
  shared.company_city_state_zip = s.field(f::kCityStateZip);
  shared.company_phone = s.field(f::kAreaCode) + " " + s.field(f::kExchange) + "-" + s.field(f::kNumber);
  shared.company_pay_cycle = s.field(f::kPayFrequency);
  shared.federal_employer_id = s.field(f::kFederalId);
  shared.state_employer_number = s.field(f::kStateId);
  shared.sui_rate = rate_from_fields(s.field(f::kSuiWhole), s.field(f::kSuiTenths));
  shared.training_tax_rate = rate_from_fields(s.field(f::kTrainingWhole), s.field(f::kTrainingTenths));
  for (int k = 1; k <= 4; ++k) shared.deduction_name(k) = deduction_name(s.field(f::kDeduction1 + k - 1));
  shared.check_form_type = s.field(f::kCheckForm);
  shared.printer_setup_codes = control_codes(s, f::kSetupCodes);
  shared.printer_reset_codes = control_codes(s, f::kResetCodes);
  shared.report_line_prefix = "";
}

namespace {

// Character `n` (1 = first) of a line, or a blank past its end.
std::string character(std::string_view line, std::size_t n) {
  return n <= line.size() ? std::string(1, line[n - 1]) : std::string(" ");
}

std::string characters(std::string_view line, std::size_t first, std::size_t count) {
  std::string out;
  for (std::size_t n = first; n < first + count; ++n) out += character(line, n);
  return out;
}

}  // namespace

PrinterSettings printer_settings_from_line(std::string_view line) {
  if (!line.empty() && line.front() == '"') line.remove_prefix(1);
  PrinterSettings p;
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
  if (p.choice < "4") return "LPT" + p.choice + ":";
  auto port = static_cast<int>(text_value(p.choice)) - 3;
  return "COM" + std::to_string(port) + ":" + p.baud + "," + p.parity + "," + p.word_length + "," + p.stop_bits + ",";
}

std::string printer_line(const PrinterSettings& p) {
  std::string text = printer_device_text(p);
  return p.choice < "4" ? text : "\"" + text + "\"";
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
