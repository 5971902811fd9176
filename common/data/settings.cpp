/*
 * Splits the settings record into fixed-width texts, joins them again, and derives from them the
 * values placed in the shared block. A layout table built at compile time gives each field's
 * width, so reading and writing agree on where a field lies. Fields are always kept at full width,
 * which lets record() simply string them together. load_settings() does the conversions last:
 * rates to fractions, code fields to control bytes, deduction names to right-justified text.
 */
#include "common/data/settings.h"

#include "common/data/company_files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

constexpr std::array<SettingsFieldLayout, kSettingsFieldCount> make_layout() {
  using K = FieldKind;
  std::array<SettingsFieldLayout, kSettingsFieldCount> t{{
      {35, K::text, ""},               // 1 owners / partners
      {35, K::text, ""},               // 2 company name / DBA
      {35, K::text, ""},               // 3 street address
      {35, K::text, ""},               // 4 city, state and ZIP
      {3, K::integer, ""},             // 5 area code
      {3, K::integer, ""},             // 6 exchange
      {4, K::integer, ""},             // 7 number
      {1, K::text, ""},                // 8 pay frequency
      {15, K::text, ""},               // 9 federal employer id
      {15, K::text, ""},               // 10 state employer id
      {2, K::integer, "03"},           // 11 SUI whole percent
      {1, K::integer, "4"},            // 12 SUI tenths
      {2, K::integer, "00"},           // 13 training whole percent
      {1, K::integer, "1"},            // 14 training tenths
      {15, K::text, "DEDUCTION #1"},  // 15-18 deduction names
      {15, K::text, "DEDUCTION #2"},
      {15, K::text, "DEDUCTION #3"},
      {15, K::text, "DEDUCTION #4"},
      {1, K::text, "C"},  // 19 check form
  }};
  // Fills both groups of ten in step: k = 0 sets fields 20 and 30, k = 9 sets fields 29 and 39.
  // Only the first field of each group has a value for a new company.
  for (int k = 0; k < settings_field::kCodeFields; ++k) {
    t[static_cast<std::size_t>(settings_field::kSetupCodes - 1 + k)] = {3, K::integer, k == 0 ? "015" : ""};
    t[static_cast<std::size_t>(settings_field::kResetCodes - 1 + k)] = {3, K::integer, k == 0 ? "018" : ""};
  }
  t[settings_field::kSpare - 1] = {25, K::text, ""};
  return t;
}

constexpr auto kLayout = make_layout();

constexpr std::size_t record_length_of_layout() {
  std::size_t n = 0;
  for (const auto& f : kLayout) n += static_cast<std::size_t>(f.width);
  return n;
}
// Fields 1 to 19 take 248 bytes, the twenty code fields 60 and the last field 25, together 333.
// Widths that change but keep this sum still pass, yet shift fields in records already written.
static_assert(record_length_of_layout() == kSettingsRecordLength);

// Field numbers count from 1, elements from 0. field() and set_field() have their range check from
// here.
std::size_t index_of(int i) {
  if (i < 1 || i > kSettingsFieldCount) throw RuntimeError(err::kSubscriptOutOfRange, "settings field " + std::to_string(i));
  return static_cast<std::size_t>(i - 1);
}

std::size_t width_of(int i) { return static_cast<std::size_t>(kLayout[index_of(i)].width); }

}  // namespace

const std::array<SettingsFieldLayout, kSettingsFieldCount>& settings_layout() { return kLayout; }

CompanySettings::CompanySettings() {
  // Fills each field to its width at once, so record() has its full length even when no field was
  // ever set.
  for (int i = 1; i <= kSettingsFieldCount; ++i) fields_[index_of(i)] = std::string(width_of(i), ' ');
}

CompanySettings CompanySettings::new_company() {
  CompanySettings s;
  for (int i = 1; i <= kSettingsFieldCount; ++i) s.set_field(i, kLayout[index_of(i)].new_company_value);
  return s;
}

CompanySettings CompanySettings::from_record(std::string_view bytes) {
  CompanySettings s;
  std::size_t offset = 0;
  for (int i = 1; i <= kSettingsFieldCount; ++i) {
    std::size_t width = width_of(i);
    // substr throws when the offset lies beyond the end, so missing fields are left blank as
    // constructed. A record of 150 bytes fills fields 1 to 7 and leaves the rest blank; a field
    // cut off midway is padded by set_field().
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

double rate_from_fields(std::string_view whole_percent, std::string_view tenths) {
  // Tenths are tenths of a percent, so both parts are added as a percentage before the division by
  // 100: "00" and "1" give 0.1 percent, or 0.001.
  return (text_value(whole_percent) + text_value(tenths) / 10) / 100;
}

std::string control_codes(const CompanySettings& settings, int first_field) {
  std::string out;
  for (int i = first_field; i < first_field + settings_field::kCodeFields; ++i) {
    const std::string& code = settings.field(i);
    // An unused field adds no byte, so the result can be shorter than ten bytes, while an entered
    // "000" does add a zero byte.
    if (is_blank(code)) continue;
    // A code field holds at most three digits: 0 to 999. A byte keeps the
    // low eight bits of the number, as the byte of a character code does.
    auto value = static_cast<long>(text_value(code));
    // For example, 300 leaves 44.
    out += static_cast<char>(static_cast<unsigned char>(value & 0xff));
  }
  return out;
}

// The trailing blanks must go first, or a field already 15 wide would have no room to move: "UNION
// DUES" ends up behind five blanks.
std::string deduction_name(std::string_view field_value) { return right_justify(rtrim(field_value), 15); }

void load_settings(SharedBlock& shared, const CompanySettings& s) {
  namespace f = settings_field;
  shared.company_number = std::string(kCompanyNumber);
  shared.company_owners = s.field(f::kOwners);
  shared.company_name = s.field(f::kName);
  shared.company_address = s.field(f::kAddress);
  shared.company_city_state_zip = s.field(f::kCityStateZip);
  // The parts keep their padding, so the phone text is always 12 characters long, and blank fields
  // still leave the hyphen in it.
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

}  // namespace pay91
