/*
 * Keeps an employee record as its raw bytes and finds every field through one layout table,
 * indexed by screen number less 1. The setters and from_bytes first put bytes in place and then
 * call read_value, which renews the field's kept number and its blank bit. number, is_blank and
 * entered depend on that order, since they trust what read_value left. Writing a record back hands
 * out the bytes alone, so the kept values never reach the file.
 */
#include "common/data/employee.h"

#include <algorithm>
#include <cstring>

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

using F = EmployeeField;
using K = FieldKind;

// The record layout, in the order of the screen numbers. The comments give
// the bytes (1-based) of each field in the record.
constexpr std::array<EmployeeFieldLayout, kEmployeeFieldCount> kLayout{{
    {F::department, {4, 2}, K::text},               // 5-6
    {F::last_name, {6, 15}, K::text},               // 7-21
    {F::first_name, {21, 10}, K::text},             // 22-31
    {F::middle_initial, {31, 1}, K::text},          // 32
    {F::address, {32, 25}, K::text},                // 33-57
    {F::city, {57, 20}, K::text},                   // 58-77
    {F::state, {77, 2}, K::text},                   // 78-79
    {F::zip, {79, 10}, K::text},                    // 80-89
    {F::social_security_number, {89, 9}, K::text},  // 90-98
    {F::exemption_status, {98, 1}, K::text},        // 99
    {F::exemptions, {99, 2}, K::integer},           // 100-101
    {F::pay_rate_1, {101, 7}, K::amount},           // 102-108
    {F::pay_rate_2, {108, 7}, K::amount},           // 109-115
    {F::pay_type_1, {115, 1}, K::text},             // 116
    {F::pay_type_2, {116, 1}, K::text},             // 117
    {F::workers_comp_code, {117, 4}, K::text},      // 118-121
    {F::deduction_1, {121, 7}, K::amount},          // 122-128
    {F::deduction_2, {128, 7}, K::amount},          // 129-135
    {F::deduction_3, {135, 7}, K::amount},          // 136-142
    {F::deduction_4, {142, 7}, K::amount},          // 143-149
    {F::balance_3, {149, 8}, K::amount},            // 150-157
    {F::balance_4, {157, 8}, K::amount},            // 158-165
    {F::pay_frequency, {165, 1}, K::text},          // 166
    {F::area_code, {166, 3}, K::integer},           // 167-169
    {F::telephone_exchange, {169, 3}, K::integer},  // 170-172
    {F::telephone_number, {172, 4}, K::integer},    // 173-176
    {F::job_title, {176, 15}, K::text},             // 177-191
    {F::contractor_1099, {191, 1}, K::text},        // 192
    {F::birth_month, {192, 2}, K::month},           // 193-200 date of birth
    {F::birth_day, {194, 2}, K::day},
    {F::birth_year, {196, 4}, K::year},
    {F::spouse_birth_month, {200, 2}, K::month},  // 201-208 spouse's date of birth
    {F::spouse_birth_day, {202, 2}, K::day},
    {F::spouse_birth_year, {204, 4}, K::year},
    {F::anniversary_month, {208, 2}, K::month},  // 209-216 anniversary date
    {F::anniversary_day, {210, 2}, K::day},
    {F::anniversary_year, {212, 4}, K::year},
    {F::spouse_first_name, {216, 10}, K::text},  // 217-226
    {F::hire_month, {226, 2}, K::month},         // 227-234 hire date
    {F::hire_day, {228, 2}, K::day},
    {F::hire_year, {230, 4}, K::year},
    {F::raise_month, {234, 2}, K::month},  // 235-242 date of last raise
    {F::raise_day, {236, 2}, K::day},
    {F::raise_year, {238, 4}, K::year},
    {F::termination_month, {242, 2}, K::month},  // 243-250 termination date
    {F::termination_day, {244, 2}, K::day},
    {F::termination_year, {246, 4}, K::year},
    {F::withhold_fica, {250, 1}, K::yes_no},         // 251
    {F::withhold_sdi, {251, 1}, K::text},            // 252
    {F::automatic_check, {252, 1}, K::yes_no},       // 253
    {F::federal_tax_to_add, {253, 7}, K::amount},    // 254-260
    {F::state_tax_to_add, {260, 7}, K::amount},      // 261-267
    {F::federal_tax_override, {267, 7}, K::amount},  // 268-274
    {F::state_tax_override, {274, 7}, K::amount},    // 275-281
    {F::employee_number, {0, 4}, K::integer},        // 1-4
}};

// The employee number fills bytes 1-4; fields 1 to 54 follow without a gap
// and end with the record; every entry sits at its screen number.
constexpr bool layout_is_whole() {
  // Element 54 is the employee number, last on the screen but first in the record, so department
  // must start where it ends.
  if (kLayout[54].bytes.offset != 0 || kLayout[0].bytes.offset != kLayout[54].bytes.end()) return false;
  // layout_of goes straight to an element by screen number, so two swapped rows would make each
  // field read the other's bytes.
  for (std::size_t i = 0; i < kLayout.size(); ++i)
    if (field_index(kLayout[i].field) != static_cast<int>(i + 1)) return false;
  // Stops before element 54, which lies at the front of the record and was checked above.
  for (std::size_t i = 1; i < 54; ++i)
    if (kLayout[i].bytes.offset != kLayout[i - 1].bytes.end()) return false;
  return kLayout[53].bytes.end() == kEmployeeRecordLength;
}
// Changing one width means moving the offset of each field behind it and the record length as
// well, or the build stops here.
static_assert(layout_is_whole());

}  // namespace

// For a field of a numbered group, the index is the one the number would have led to:
// pay_rate_field(3) reports 12 + 3 - 1 = 14.
void employee_field_out_of_range(int index) {
  throw RuntimeError(err::kSubscriptOutOfRange, "employee field " + std::to_string(index));
}

DateFields date_fields(EmployeeDate date) {
  switch (date) {
    case EmployeeDate::birth: return {F::birth_month, F::birth_day, F::birth_year};
    case EmployeeDate::spouse_birth: return {F::spouse_birth_month, F::spouse_birth_day, F::spouse_birth_year};
    case EmployeeDate::anniversary: return {F::anniversary_month, F::anniversary_day, F::anniversary_year};
    case EmployeeDate::hire: return {F::hire_month, F::hire_day, F::hire_year};
    case EmployeeDate::last_raise: return {F::raise_month, F::raise_day, F::raise_year};
    case EmployeeDate::termination: return {F::termination_month, F::termination_day, F::termination_year};
  }
  throw RuntimeError(err::kSubscriptOutOfRange, "employee date");
}

const std::array<EmployeeFieldLayout, kEmployeeFieldCount>& employee_layout() { return kLayout; }

// employee_slot checks the range, so a bad value cast to EmployeeField throws instead of indexing
// past the table.
const EmployeeFieldLayout& layout_of(EmployeeField f) { return kLayout[employee_slot(f)]; }

// A new record is a copy of the blank one, made once.
Employee::Employee() {
  static const Employee blank = [] {
    // The Unfilled constructor is needed here: the default one would enter the initialisation of
    // this same static again. It leaves the bytes unset, so they are filled before any field is
    // read.
    Employee e{Unfilled{}};
    e.bytes_.fill(' ');
    for (const EmployeeFieldLayout& l : kLayout) e.read_value(l.field);
    return e;
  }();
  *this = blank;
}

std::string_view Employee::get(EmployeeField f) const {
  const FieldSpec& b = layout_of(f).bytes;
  return std::string_view(bytes_.data() + b.offset, b.width);
}

std::string Employee::trimmed(EmployeeField f) const { return rtrim(get(f)); }

std::optional<double> Employee::entered(EmployeeField f) const {
  // Without this test a blank override would come back as 0, just like one entered as "0.00".
  if (is_blank(f)) return std::nullopt;
  return number(f);
}

namespace {
// read_value and number must both ask this same question. A text or yes/no field has no kept
// number, and its element of numbers_ stays 0.
bool keeps_number(FieldKind kind) { return kind != FieldKind::text && kind != FieldKind::yes_no; }
}  // namespace

double Employee::number(EmployeeField f) const {
  const std::size_t i = slot(f);
  // Both paths pass through value_in_use at the time of asking; numbers_ holds the value from
  // before that step.
  if (!keeps_number(kLayout[i].kind)) return value_in_use(stored_value(get(f)));
  return value_in_use(numbers_[i]);
}

void Employee::read_value(EmployeeField f) {
  std::string_view text = get(f);
  std::size_t slot = employee_slot(f);
  if (keeps_number(kLayout[slot].kind)) numbers_[slot] = stored_value(text);
  // One bit for each slot: the 55 fields fit the 64 bits of blank_, and pay_rate_1, field 12, has
  // bit 11.
  std::uint64_t bit = std::uint64_t{1} << slot;
  // The bit is cleared as well as set, since a field may be filled after being blank. The
  // qualified name is needed because the member is_blank hides the free function.
  blank_ = pay91::is_blank(text) ? blank_ | bit : blank_ & ~bit;
}

// The text may be a view into this record, even into the field itself:
// the bytes are moved before the blanks are written.
void Employee::set(EmployeeField f, std::string_view text) {
  const FieldSpec& b = layout_of(f).bytes;
  // Caps the copy at the field's width so the next field is not overwritten: "CAL" stored in the
  // two-character state leaves "CA".
  std::size_t n = std::min(text.size(), b.width);
  char* at = bytes_.data() + b.offset;
  std::memmove(at, text.data(), n);
  std::memset(at + n, ' ', b.width - n);
  // Must follow the change of bytes; otherwise number and is_blank would go on answering for the
  // old text.
  read_value(f);
}

void Employee::set_right(EmployeeField f, std::string_view text) {
  const FieldSpec& b = layout_of(f).bytes;
  // A longer text loses its right end here too, although it is stored to the right: "12345" in the
  // four-character telephone_number leaves "1234", while "45" leaves two blanks and "45".
  std::size_t n = std::min(text.size(), b.width);
  char* at = bytes_.data() + b.offset;
  // Moved before the blanks are written, as in set: a view of "45" at the left of this very field
  // would otherwise be wiped out first.
  std::memmove(at + b.width - n, text.data(), n);
  std::memset(at, ' ', b.width - n);
  read_value(f);
}

PayType Employee::pay_type(int rate) const {
  // Only the exact capital letters count; blank or a small letter gives none. A "U" is reported
  // for either rate, so is_union_member asks for rate 2 itself.
  switch (first_of(pay_type_field(rate))) {
    case 'S': return PayType::salary;
    case 'H': return PayType::hourly;
    case 'U': return PayType::union_rate;
    default: return PayType::none;
  }
}

SdiCoverage Employee::sdi_coverage() const {
  switch (first_of(EmployeeField::withhold_sdi)) {
    case 'Y': return SdiCoverage::disability_and_unemployment;
    case 'U': return SdiCoverage::unemployment_only;
    case 'N': return SdiCoverage::none;
    // A blank flag ends here too. For withholds_sdi and counts_sui_wages, unknown has the same
    // effect as "N".
    default: return SdiCoverage::unknown;
  }
}

bool Employee::counts_sui_wages() const {
  SdiCoverage c = sdi_coverage();
  // "U" counts here although withholds_sdi is false for it; a 1099 payee is left out whatever the
  // flag says.
  return (c == SdiCoverage::disability_and_unemployment || c == SdiCoverage::unemployment_only) && !is_1099_payee();
}

Record Employee::to_record() const {
  return Record(std::string_view(bytes_.data(), bytes_.size()), kEmployeeRecordLength);
}

Employee Employee::from_record(const Record& record) {
  std::string padded;
  // padded is declared outside the call so that it lives until from_bytes has copied the bytes;
  // the new Employee keeps no view of it.
  return from_bytes(record.bytes_as(kEmployeeRecordLength, padded));
}

// Each field's bytes are its text as they stand: exactly its width. The
// fields cover the whole record, so the bytes are kept as they are.
Employee Employee::from_bytes(std::string_view bytes) {
  // Checked before the copy, which takes the full record length and would read past the end of a
  // shorter view.
  if (bytes.size() != kEmployeeRecordLength) throw RuntimeError(err::kInternal, "an employee record of the wrong length");
  Employee employee{Unfilled{}};
  std::memcpy(employee.bytes_.data(), bytes.data(), kEmployeeRecordLength);
  // Runs after the copy, over all fields, because the Unfilled constructor starts with no field
  // marked blank and each number at 0.
  for (const EmployeeFieldLayout& l : kLayout) employee.read_value(l.field);
  return employee;
}

std::string social_security_text(const Employee& employee) {
  std::string_view ssn = employee.get(EmployeeField::social_security_number);
  // The field is always nine characters wide, so the three cuts stay inside it: "123456789" gives
  // "123-45-6789", and a blank field gives blanks around the two hyphens.
  std::string text(ssn.substr(0, 3));
  text.append("-").append(ssn.substr(3, 2)).append("-").append(ssn.substr(5, 4));
  return text;
}

}  // namespace pay91
