#pragma once
// Payroll entries: one employee's input for one check, as it waits in the
// regular entry file ".PAY" or in the pre-paid entry file ".PRE" (pre-paid,
// termination and void entries) until the payroll run posts it. Record n of
// either file is payroll reference number n; counters record 2 (".PAY") or
// 3 (".PRE") tells how many are in use.
//
// The record, 217 bytes:
//   1-4      employee number, as in the employee record
//   5-174    entry fields 1 to 27, each exactly its width
//   175-176  department (blank from the entry screens; a void entry carries
//            the department of the voided check)
//   177-180  blank from the entry screens; a void entry carries the voided
//            check's workers' comp code
//   181      "1" marks a void entry, blank otherwise
//   182-217  nine binary singles: gross, federal tax, FICA, state tax, SDI,
//            deductions 1 to 4 as last computed on the entry screen (zero
//            in automatic checks and pre-paid entries). The payroll run
//            recomputes everything and never reads them.
//
// A field is blank when it is blanks over its whole width: not entered (an
// override left blank means "compute it"). Anything else, "0.00" too, is a
// value.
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

inline constexpr int kEntryFieldCount = 27;
inline constexpr std::size_t kEntryFieldsWidth = 170;  // fields 1 to 27 together
inline constexpr std::size_t kEntryRecordLength = kEntryFieldsWidth + 47;  // 217

// The entry fields by their number on the entry screen.
enum class EntryField : int {
  regular_hours_1 = 1,
  overtime_hours_1 = 2,
  double_time_hours_1 = 3,
  temporary_rate_1 = 4,
  permanent_rate_1 = 5,
  regular_hours_2 = 6,
  overtime_hours_2 = 7,
  double_time_hours_2 = 8,
  temporary_rate_2 = 9,
  permanent_rate_2 = 10,
  commission_percent = 11,
  commission_base = 12,  // the amount the percentage is taken of ("% of")
  tips = 13,
  meals = 14,
  alternate_frequency = 15,  // blank, D, W, B, S, M or A
  workers_comp_code = 16,    // blank = the employee's
  check_number = 17,
  check_kind = 18,  // V vacation pay, T termination check, blank ordinary
  gross_override = 19,
  federal_override = 20,
  fica_override = 21,
  state_override = 22,
  sdi_override = 23,
  deduction_1_override = 24,
  deduction_2_override = 25,
  deduction_3_override = 26,
  deduction_4_override = 27,
};

constexpr int entry_field_index(EntryField f) { return static_cast<int>(f); }

// Where an entry field lies in the record and how the field editor treats
// it.
struct EntryFieldLayout {
  EntryField field;
  FieldSpec bytes;  // 0-based offset in the record, width
  FieldKind kind;
};

// The one table of the 27 entry fields; element i - 1 is field i.
const std::array<EntryFieldLayout, kEntryFieldCount>& entry_layout();
// Field 1 to 27; any other number is error 9 (subscript out of range).
const EntryFieldLayout& entry_field_layout(int field);
inline const EntryFieldLayout& entry_field_layout(EntryField f) {
  return entry_field_layout(entry_field_index(f));
}

// The bytes behind the fields.
namespace entry_bytes {
inline constexpr FieldSpec kEmployeeNumber{0, 4};
inline constexpr FieldSpec kFields{4, kEntryFieldsWidth};
inline constexpr FieldSpec kDepartment{174, 2};
inline constexpr FieldSpec kReserved{176, 4};
inline constexpr FieldSpec kVoidMark{180, 1};
inline constexpr std::size_t kFirstAmount = 181;  // nine singles of 4 bytes
}  // namespace entry_bytes

// The nine amounts stored behind an entry, in their record order.
enum class EntryAmount : int { gross, federal, fica, state, sdi, deduction_1, deduction_2, deduction_3, deduction_4 };
inline constexpr int kEntryAmountCount = 9;

// The entry in memory. Each field keeps its text exactly as stored (the
// screens edit texts, and a void entry holds binary singles in fields 4, 5
// and 9) and beside it its value and whether it is blank, read once when
// the text is stored.
class PayrollEntry {
 public:
  static constexpr std::size_t kLength = kEntryRecordLength;

  // A new entry: every field blank.
  PayrollEntry();

  std::string employee_number = std::string(4, ' ');
  std::string department = "  ";
  std::string reserved = "    ";  // bytes 177-180
  char void_mark = ' ';           // '1' = void entry
  std::array<float, kEntryAmountCount> amounts{};

  const std::string& field(EntryField f) const { return field(entry_field_index(f)); }
  const std::string& field(int index) const;
  // Stores a text left-justified and blank-padded (a longer text loses its
  // right end); set_right right-justifies it.
  void set(EntryField f, std::string_view text);
  void set(int index, std::string_view text);
  void set_right(EntryField f, std::string_view text);
  bool is_blank(EntryField f) const { return (blank_ >> slot(f)) & 1U; }
  // The field's value (blank reads as 0).
  double number(EntryField f) const { return value_in_use(numbers_[slot(f)]); }
  // The value of a field that was entered; none for a blank one.
  std::optional<double> entered(EntryField f) const;
  bool is_void() const { return void_mark == '1'; }

  float amount(EntryAmount a) const { return amounts[static_cast<std::size_t>(a)]; }
  void set_amount(EntryAmount a, float value) { amounts[static_cast<std::size_t>(a)] = value; }

  Record to_record() const;
  static PayrollEntry from_record(const Record& record);
  // From exactly the bytes of one record.
  static PayrollEntry from_bytes(std::string_view bytes);

  bool operator==(const PayrollEntry& o) const {
    return employee_number == o.employee_number && fields_ == o.fields_ && department == o.department &&
           reserved == o.reserved && void_mark == o.void_mark && amounts == o.amounts;
  }

 private:
  struct Unfilled {};
  explicit PayrollEntry(Unfilled) {}
  // Error 9 for a number that is no entry field.
  static std::size_t slot(EntryField f) {
    int index = entry_field_index(f);
    if (index < 1 || index > kEntryFieldCount) entry_field_layout(index);
    return static_cast<std::size_t>(index - 1);
  }
  void store(std::size_t slot, std::string text);

  std::array<std::string, kEntryFieldCount> fields_;
  std::array<double, kEntryFieldCount> numbers_{};
  std::uint32_t blank_ = 0;  // bit i - 1: field i is blank
};

}  // namespace pay91
