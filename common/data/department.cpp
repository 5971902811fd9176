/*
 * Turns department totals into 46-byte records and back, and works out the amounts added to them.
 * department_file_records lays out a whole file, the count record first; a reader takes that
 * record to department_count and the later ones to DepartmentTotals::from_record. For an update,
 * department_amount picks a figure from the check totals and department_total_after adds it to the
 * stored one.
 */
#include "common/data/department.h"

#include <cmath>

#include "common/data/money.h"
#include "platform/error.h"

namespace pay91 {

namespace {

constexpr FieldSpec kCode{0, 2};
// These are also the bytes of a department's first total. Only the record's place in the file
// tells which reading applies.
constexpr FieldSpec kCount{2, 4};

// Total 0 starts at offset 2 and total 10 at 42, which ends at 46, the record length.
constexpr FieldSpec amount_bytes(std::size_t i) { return {kCode.end() + 4 * i, 4}; }
static_assert(amount_bytes(kDepartmentAmounts - 1).end() == kDepartmentRecordLength,
              "the code and the eleven totals fill the record");

}  // namespace

Record DepartmentTotals::to_record() const {
  Record r(kLength);
  r.set_text(kCode, code);
  for (std::size_t i = 0; i < amounts.size(); ++i) r.set_single(amount_bytes(i), amounts[i]);
  return r;
}

DepartmentTotals DepartmentTotals::from_record(const Record& record) {
  Record whole(record.bytes(), kLength);
  DepartmentTotals d;
  d.code = whole.text(kCode);
  for (std::size_t i = 0; i < d.amounts.size(); ++i) d.amounts[i] = whole.single(amount_bytes(i));
  return d;
}

Record department_count_record(long count) {
  Record r(kDepartmentRecordLength);
  r.set_single(kCount, static_cast<float>(count));
  return r;
}

long department_count(const Record& first_record) {
  // A single of the file holds at most 16,777,216 as a whole number; a
  // count beyond that (or no whole number) is no count of departments.
  constexpr double kLargest = 16777216;
  double n = first_record.single(kCount);
  // The negated range test also catches a NaN. A count of 0 passes, 2.5 does not.
  if (!(n >= 0 && n <= kLargest) || n != std::floor(n)) throw RuntimeError(err::kBadRecordNumber, "department count");
  return static_cast<long>(n);
}

std::vector<Record> department_file_records(const std::vector<DepartmentTotals>& departments) {
  std::vector<Record> records{department_count_record(static_cast<long>(departments.size()))};
  // departments[i] becomes record i + 2, counted from 1. Nothing is sorted here: the caller must
  // bring the departments in ascending order of code.
  for (const DepartmentTotals& d : departments) records.push_back(d.to_record());
  return records;
}

Cents department_amount(const CheckTotals& checks, DepartmentAmount a) {
  using A = DepartmentAmount;
  using C = CheckFigure;
  switch (a) {
    case A::regular: return checks[C::regular];
    case A::overtime: return checks.overtime_and_double_time();
    case A::gross: return checks[C::gross];
    case A::federal: return checks[C::federal];
    case A::fica: return checks[C::fica];
    case A::state: return checks[C::state];
    case A::sdi: return checks[C::sdi];
    case A::tips: return checks[C::tips];
    case A::meals: return checks[C::meals];
    case A::deductions: return checks.total_deductions();
    case A::net: return checks[C::net];
  }
  // Reached only by a value cast from outside the enumeration.
  throw RuntimeError(err::kSubscriptOutOfRange, "department amount");
}

float department_total_after(float stored, Cents added) {
  // Adding in double and rounding to cents drops the error of the stored single: 0.1 is held as
  // about 0.1000000015, and with 0.20 added the sum is rounded to 0.30 before it becomes a single
  // again.
  return single_of_cents(static_cast<double>(stored) + added.dollars());
}

}  // namespace pay91
