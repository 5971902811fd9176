#pragma once
// The employee record of the master file ".EMP" and of its working copy
// ".WRK" (same layout, same record numbers): 281 bytes, 55 text fields.
//
// The one table below says where each field lies; the company's files are
// read and written through the data layer (common/data/company_files.h). Fields are numbered as on the
// employee screen (1 = department ... 54 = state tax override, 55 =
// employee number); in the record the employee number comes first (bytes
// 1-4), then fields 1 to 54 in order. Text fields are left-justified and
// blank-padded, numeric fields right-justified with leading blanks as the
// field editor leaves them, dates are month (2), day (2) and year (4)
// fields, all blank when not given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/field_kind.h"
#include "common/numbers.h"
#include "common/record.h"

namespace pay91 {

inline constexpr std::size_t kEmployeeRecordLength = 281;
inline constexpr int kEmployeeFieldCount = 55;

// The fields by their number on the employee screen.
enum class EmployeeField : int {
  department = 1,
  last_name = 2,  // never blank
  first_name = 3,
  middle_initial = 4,
  address = 5,
  city = 6,
  state = 7,
  zip = 8,
  social_security_number = 9,  // digits only
  exemption_status = 10,       // M married, S single, H head of household
  exemptions = 11,
  pay_rate_1 = 12,
  pay_rate_2 = 13,
  pay_type_1 = 14,  // S salary, H hourly
  pay_type_2 = 15,  // S salary, H hourly, U union
  workers_comp_code = 16,
  deduction_1 = 17,  // amounts of the company's four optional deductions
  deduction_2 = 18,
  deduction_3 = 19,
  deduction_4 = 20,
  balance_3 = 21,  // remaining balances of deductions 3 and 4
  balance_4 = 22,
  pay_frequency = 23,  // blank (the company's pay cycle), W, B, S, M or A
  area_code = 24,
  telephone_exchange = 25,
  telephone_number = 26,
  job_title = 27,
  contractor_1099 = 28,  // "1" = paid as a 1099 contractor, blank = employee
  birth_month = 29,
  birth_day = 30,
  birth_year = 31,
  spouse_birth_month = 32,
  spouse_birth_day = 33,
  spouse_birth_year = 34,
  anniversary_month = 35,
  anniversary_day = 36,
  anniversary_year = 37,
  spouse_first_name = 38,
  hire_month = 39,
  hire_day = 40,
  hire_year = 41,
  raise_month = 42,  // date of the last raise
  raise_day = 43,
  raise_year = 44,
  termination_month = 45,  // blank = active
  termination_day = 46,
  termination_year = 47,
  withhold_fica = 48,    // Y / N
  withhold_sdi = 49,     // Y, N, or U (unemployment insurance only)
  automatic_check = 50,  // Y = an entry can be added automatically
  federal_tax_to_add = 51,
  state_tax_to_add = 52,
  federal_tax_override = 53,
  state_tax_override = 54,
  employee_number = 55,  // four digits with leading zeros
};

// The screen number of a field (1 to 55) and back; a number out of range
// is error 9 (subscript out of range).
constexpr int field_index(EmployeeField f) { return static_cast<int>(f); }
[[noreturn]] void employee_field_out_of_range(int index);
inline EmployeeField employee_field(int index) {
  if (index < 1 || index > kEmployeeFieldCount) employee_field_out_of_range(index);
  return static_cast<EmployeeField>(index);
}
// The element of a field in tables of the 55 fields: its number less 1.
inline std::size_t employee_slot(EmployeeField f) {
  return static_cast<std::size_t>(field_index(employee_field(field_index(f))) - 1);
}

// Fields that come in numbered groups.
inline EmployeeField employee_group_field(EmployeeField first, int number, int lowest, int highest) {
  if (number < lowest || number > highest) employee_field_out_of_range(field_index(first) + number - lowest);
  return static_cast<EmployeeField>(field_index(first) + number - lowest);
}
inline EmployeeField pay_rate_field(int rate) { return employee_group_field(EmployeeField::pay_rate_1, rate, 1, 2); }
inline EmployeeField pay_type_field(int rate) { return employee_group_field(EmployeeField::pay_type_1, rate, 1, 2); }
inline EmployeeField deduction_field(int k) { return employee_group_field(EmployeeField::deduction_1, k, 1, 4); }
inline EmployeeField balance_field(int k) { return employee_group_field(EmployeeField::balance_3, k, 3, 4); }

// The six dates of the record, each three fields in a row.
enum class EmployeeDate { birth, spouse_birth, anniversary, hire, last_raise, termination };
struct DateFields {
  EmployeeField month, day, year;
};
DateFields date_fields(EmployeeDate date);

// Where a field lies in the record and how the field editor treats it.
struct EmployeeFieldLayout {
  EmployeeField field;
  FieldSpec bytes;  // 0-based offset and width
  FieldKind kind;
};

// The layout of every field; element i - 1 is field i.
const std::array<EmployeeFieldLayout, kEmployeeFieldCount>& employee_layout();
const EmployeeFieldLayout& layout_of(EmployeeField f);
inline std::size_t field_width(EmployeeField f) { return layout_of(f).bytes.width; }

// How an employee is paid at one of the two rates ("S", "H", "U"; the
// union rate counts only as rate 2).
enum class PayType { salary, hourly, union_rate, none };

// What the withhold-SDI flag covers: "Y" disability and unemployment
// insurance, "U" unemployment insurance only, "N" neither; any other
// letter is `unknown`.
enum class SdiCoverage { disability_and_unemployment, unemployment_only, none, unknown };

// The record in memory: its bytes as the file keeps them, each field's
// text at its place and exactly its field's width, as the screens edit
// them, and beside each text its value, read once when the text is stored
// (blank reads as 0; whether a field is blank is kept too, since a blank
// override and "0.00" mean different things). A record read and written
// back keeps its bytes. A new Employee has every field blank. Only the
// numeric fields keep their value beside the text; a text or yes/no field
// is read only when its number is asked for.
class Employee {
 public:
  static constexpr std::size_t kLength = kEmployeeRecordLength;

  Employee();

  // The texts: views into the record, valid while it lives unchanged.
  std::string_view get(EmployeeField f) const;
  std::string_view value(int index) const { return get(employee_field(index)); }
  // The value without trailing blanks.
  std::string trimmed(EmployeeField f) const;
  bool is_blank(EmployeeField f) const { return (blank_ >> slot(f)) & 1U; }

  // Stores a text left-justified and blank-padded; a longer text loses its
  // right end, as a field assignment does.
  void set(EmployeeField f, std::string_view text);
  void set(int index, std::string_view text) { set(employee_field(index), text); }
  // Stores a text right-justified with leading blanks.
  void set_right(EmployeeField f, std::string_view text);

  // The value of a numeric field (or of a date's month, day or year); a
  // text field's value is read from its text when asked.
  double number(EmployeeField f) const;

  // The typed figures of the record.
  double employee_number() const { return number(EmployeeField::employee_number); }
  double pay_rate(int rate) const { return number(pay_rate_field(rate)); }  // 1 or 2
  PayType pay_type(int rate) const;
  bool is_union_member() const { return pay_type(2) == PayType::union_rate; }
  double deduction(int k) const { return number(deduction_field(k)); }  // 1 to 4
  double balance(int k) const { return number(balance_field(k)); }        // 3 or 4
  char exemption_status() const { return first_of(EmployeeField::exemption_status); }
  double exemptions() const { return number(EmployeeField::exemptions); }
  // Blank for the company's pay cycle.
  char pay_frequency() const { return first_of(EmployeeField::pay_frequency); }
  double federal_tax_to_add() const { return number(EmployeeField::federal_tax_to_add); }
  double state_tax_to_add() const { return number(EmployeeField::state_tax_to_add); }
  // None when the override is blank.
  std::optional<double> federal_tax_override() const { return entered(EmployeeField::federal_tax_override); }
  std::optional<double> state_tax_override() const { return entered(EmployeeField::state_tax_override); }

  // The flags. A 1099 payee ("1") has no taxes withheld; FICA is withheld
  // for "Y", and FUTA wages count unless the flag is "N" (and the employee
  // is no 1099 payee); SDI is withheld for "Y", SUI wages count for "Y" and
  // "U" (unemployment insurance only).
  bool is_1099_payee() const { return first_of(EmployeeField::contractor_1099) == '1'; }
  bool withholds_fica() const { return first_of(EmployeeField::withhold_fica) == 'Y'; }
  bool counts_futa_wages() const { return first_of(EmployeeField::withhold_fica) != 'N' && !is_1099_payee(); }
  SdiCoverage sdi_coverage() const;
  bool withholds_sdi() const { return sdi_coverage() == SdiCoverage::disability_and_unemployment; }
  bool counts_sui_wages() const;
  bool has_automatic_check() const { return first_of(EmployeeField::automatic_check) == 'Y'; }

  // The record bytes, employee number first, and back.
  Record to_record() const;
  std::string_view bytes() const { return {bytes_.data(), bytes_.size()}; }
  static Employee from_record(const Record& record);
  // From exactly the bytes of one record.
  static Employee from_bytes(std::string_view bytes);

  bool operator==(const Employee& o) const { return bytes_ == o.bytes_; }

 private:
  struct Unfilled {};
  explicit Employee(Unfilled) {}
  static std::size_t slot(EmployeeField f) { return employee_slot(f); }
  char first_of(EmployeeField f) const { return bytes_[layout_of(f).bytes.offset]; }
  std::optional<double> entered(EmployeeField f) const;
  // Reads the value of a field whose bytes are in place.
  void read_value(EmployeeField f);

  std::array<char, kEmployeeRecordLength> bytes_;
  std::array<double, kEmployeeFieldCount> numbers_{};
  std::uint64_t blank_ = 0;  // bit i - 1: field i is blank
};

// The social security number as printed and shown: ddd-dd-dddd.
std::string social_security_text(const Employee& employee);

}  // namespace pay91
