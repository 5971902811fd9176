/*
 * Converts a payroll entry between its 217-byte record and its form in memory, guided by one table
 * of field positions. Reading runs from from_record through from_bytes to store; to_record walks
 * the same table the other way, so both directions agree on where a field lies. A change to a
 * field's text ends in store, which keeps the text, its number and its blank bit in step. Callers
 * count fields from 1 while the arrays count from 0, and slot_of checks and converts the number.
 */
#include "common/data/payroll_entry.h"

#include <string>

#include "common/binary.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

using E = EntryField;
using K = FieldKind;

// The 27 entry fields. The comments give the bytes (1-based) in the record.
constexpr std::array<EntryFieldLayout, kEntryFieldCount> kLayout{{
    {E::regular_hours_1, {4, 6}, K::amount},         // 5-10
    {E::overtime_hours_1, {10, 6}, K::amount},       // 11-16
    {E::double_time_hours_1, {16, 6}, K::amount},    // 17-22
    {E::temporary_rate_1, {22, 7}, K::amount},       // 23-29
    {E::permanent_rate_1, {29, 7}, K::amount},      // 30-36
    {E::regular_hours_2, {36, 6}, K::amount},        // 37-42
    {E::overtime_hours_2, {42, 6}, K::amount},       // 43-48
    {E::double_time_hours_2, {48, 6}, K::amount},    // 49-54
    {E::temporary_rate_2, {54, 7}, K::amount},       // 55-61
    {E::permanent_rate_2, {61, 7}, K::amount},      // 62-68
    {E::commission_percent, {68, 6}, K::amount},    // 69-74
    {E::commission_base, {74, 8}, K::amount},       // 75-82
    {E::tips, {82, 8}, K::amount},                  // 83-90
    {E::meals, {90, 8}, K::amount},                 // 91-98
    {E::alternate_frequency, {98, 1}, K::text},     // 99
    {E::workers_comp_code, {99, 4}, K::text},       // 100-103
    {E::check_number, {103, 5}, K::integer},        // 104-108
    {E::check_kind, {108, 1}, K::text},              // 109
    {E::gross_override, {109, 8}, K::amount},        // 110-117
    {E::federal_override, {117, 8}, K::amount},      // 118-125
    {E::fica_override, {125, 7}, K::amount},         // 126-132
    {E::state_override, {132, 8}, K::amount},       // 133-140
    {E::sdi_override, {140, 6}, K::amount},         // 141-146
    {E::deduction_1_override, {146, 7}, K::amount}, // 147-153
    {E::deduction_2_override, {153, 7}, K::amount}, // 154-160
    {E::deduction_3_override, {160, 7}, K::amount}, // 161-167
    {E::deduction_4_override, {167, 7}, K::amount}, // 168-174
}};

// The fields follow the employee number without a gap, in their order, and
// fill bytes 5-174; the bytes behind them follow one another up to 217.
constexpr bool layout_is_whole() {
  if (kLayout[0].bytes.offset != entry_bytes::kFields.offset) return false;
  for (std::size_t i = 0; i < kLayout.size(); ++i) {
    // Lookups go by position and not by search, so element 0 must be field 1, element 1 field 2,
    // and so on.
    if (entry_field_index(kLayout[i].field) != static_cast<int>(i + 1)) return false;
    // A field begins where the one before it ends: field 4 starts at offset 22 and is 7 wide, so
    // field 5 must start at 29.
    if (i > 0 && kLayout[i].bytes.offset != kLayout[i - 1].bytes.end()) return false;
  }
  // The nine singles start at offset 181 and take 36 bytes, which ends the record at 217.
  return kLayout.back().bytes.end() == entry_bytes::kFields.end() &&
         entry_bytes::kDepartment.offset == entry_bytes::kFields.end() &&
         entry_bytes::kReserved.offset == entry_bytes::kDepartment.end() &&
         entry_bytes::kVoidMark.offset == entry_bytes::kReserved.end() &&
         entry_bytes::kFirstAmount == entry_bytes::kVoidMark.end() &&
         entry_bytes::kFirstAmount + 4 * kEntryAmountCount == kEntryRecordLength;
}
// Tested at compile time, so a mistyped offset or swapped rows stop the build instead of shifting
// bytes in stored entries.
static_assert(layout_is_whole());

// The index counts from 0: amount 0 begins at offset 181, amount 8 at 213.
constexpr FieldSpec amount_bytes(std::size_t i) { return {entry_bytes::kFirstAmount + 4 * i, 4}; }

std::size_t slot_of(int index) {
  // Field 1 gives slot 0 and field 27 slot 26. The test precedes the cast because 0 or a negative
  // number would turn into a huge unsigned index.
  if (index < 1 || index > kEntryFieldCount)
    throw RuntimeError(err::kSubscriptOutOfRange, "entry field " + std::to_string(index));
  return static_cast<std::size_t>(index - 1);
}

}  // namespace

const std::array<EntryFieldLayout, kEntryFieldCount>& entry_layout() { return kLayout; }

const EntryFieldLayout& entry_field_layout(int field) { return kLayout[slot_of(field)]; }

// A new entry is a copy of the blank one, made once.
PayrollEntry::PayrollEntry() {
  // The blank entry is built through the Unfilled constructor; the default constructor would enter
  // this initialization again while it is still running.
  static const PayrollEntry blank = [] {
    PayrollEntry e{Unfilled{}};
    for (std::size_t i = 0; i < e.fields_.size(); ++i) e.store(i, std::string(kLayout[i].bytes.width, ' '));
    return e;
  }();
  *this = blank;
}

const std::string& PayrollEntry::field(int index) const { return fields_[slot_of(index)]; }

void PayrollEntry::store(std::size_t i, std::string text) {
  // The number and the blank bit are read from the text before it is moved into fields_; after the
  // move its content can no longer be relied on.
  numbers_[i] = stored_value(text);
  std::uint32_t bit = std::uint32_t{1} << i;
  // The bit is either set or cleared, so a field that gets a value stops counting as blank and one
  // that is erased counts as blank again. Field 3 is slot 2 and uses bit value 4.
  blank_ = pay91::is_blank(text) ? blank_ | bit : blank_ & ~bit;
  fields_[i] = std::move(text);
}

void PayrollEntry::set(int index, std::string_view text) {
  // The text is brought to the field's full width first, so an empty text is stored as a wholly
  // blank field.
  store(slot_of(index), left_justify(text, entry_field_layout(index).bytes.width));
}
void PayrollEntry::set(EntryField f, std::string_view text) { set(entry_field_index(f), text); }

void PayrollEntry::set_right(EntryField f, std::string_view text) {
  store(slot_of(entry_field_index(f)), right_justify(text, entry_field_layout(f).bytes.width));
}

std::optional<double> PayrollEntry::entered(EntryField f) const {
  // The blank test has to come first: number gives 0 for a blank field, which could not be told
  // from an entered "0.00".
  if (is_blank(f)) return std::nullopt;
  return number(f);
}

Record PayrollEntry::to_record() const {
  Record record(kEntryRecordLength);
  record.set_text(entry_bytes::kEmployeeNumber, employee_number);
  for (const EntryFieldLayout& l : kLayout) record.set_text(l.bytes, field(l.field));
  record.set_text(entry_bytes::kDepartment, department);
  record.set_text(entry_bytes::kReserved, reserved);
  record.set_text(entry_bytes::kVoidMark, std::string(1, void_mark));
  for (std::size_t i = 0; i < amounts.size(); ++i) record.set_single(amount_bytes(i), amounts[i]);
  return record;
}

PayrollEntry PayrollEntry::from_record(const Record& record) {
  // Declared here so that it outlives the call below, in case the bytes handed on lie in it.
  std::string padded;
  return from_bytes(record.bytes_as(kEntryRecordLength, padded));
}

PayrollEntry PayrollEntry::from_bytes(std::string_view bytes) {
  // With the exact length established, the fixed offsets used below all lie inside the bytes.
  if (bytes.size() != kEntryRecordLength) throw RuntimeError(err::kInternal, "a payroll entry of the wrong length");
  auto text = [&](FieldSpec f) { return std::string(bytes.substr(f.offset, f.width)); };
  PayrollEntry entry{Unfilled{}};
  entry.employee_number = text(entry_bytes::kEmployeeNumber);
  // Goes through store and not set, so the text is kept as the record has it, without being
  // justified, while its number and blank bit are still worked out.
  for (const EntryFieldLayout& l : kLayout) entry.store(slot_of(entry_field_index(l.field)), text(l.bytes));
  entry.department = text(entry_bytes::kDepartment);
  entry.reserved = text(entry_bytes::kReserved);
  entry.void_mark = bytes[entry_bytes::kVoidMark.offset];
  for (std::size_t i = 0; i < entry.amounts.size(); ++i)
    entry.amounts[i] = mbf_value(bytes.substr(amount_bytes(i).offset, 4));
  return entry;
}

}  // namespace pay91
