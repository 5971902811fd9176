/*
 * Converts the four counters records between their twelve bytes and two text fields each, and
 * gives those fields as numbers. A read goes from record(n), which checks the number, through
 * text_value to whole_number; a write turns counts into text and hands both fields to
 * CounterRecord::set. The fields stay text in memory, so a check number keeps its leading zeros.
 */
#include "common/data/counters.h"

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

static_assert(CounterRecord::kFirst.offset == 0 && CounterRecord::kFirst.end() == CounterRecord::kSecond.offset &&
                  CounterRecord::kSecond.end() == CounterRecord::kLength,
              "the two fields fill the record");

std::string count_text(long n) { return number_text(static_cast<double>(n)); }

// A field's number as a whole number (a fraction is cut off, as the
// programs have always read it). A number no count can be (a field of
// "9E+99") is error 63 (bad record number), never a count made up of it.
long whole_number(double value) {
  constexpr double kLargest = 1e15;
  // The test is negated so that a NaN, which fails both comparisons, is refused too.
  if (!(value > -kLargest && value < kLargest)) throw RuntimeError(err::kBadRecordNumber, "counter out of range");
  return static_cast<long>(value);
}

}  // namespace

double CounterRecord::first_value() const { return text_value(first); }
double CounterRecord::second_value() const { return text_value(second); }

void CounterRecord::set(std::string_view first_text, std::string_view second_text) {
  // Both widths are checked before either field is assigned, so a failed call leaves the record as
  // it was. "999999" fits; "1000000" is refused.
  if (first_text.size() > kFirst.width || second_text.size() > kSecond.width)
    throw RuntimeError(err::kOverflow, "counter too large for its field");
  first = right_justify(first_text, kFirst.width);
  second = right_justify(second_text, kSecond.width);
}

Record CounterRecord::to_record() const {
  Record r(kLength);
  r.set_text(kFirst, first);
  r.set_text(kSecond, second);
  return r;
}

CounterRecord CounterRecord::from_record(const Record& record) {
  Record whole(record.bytes(), kLength);
  return {whole.text(kFirst), whole.text(kSecond)};
}

CounterRecord& Counters::record(int n) {
  if (n < 1 || n > kCountersRecords) throw RuntimeError(err::kBadRecordNumber, "counters record");
  return records[static_cast<std::size_t>(n - 1)];
}

// Borrows the range check of the other overload. The cast holds only as long as that overload
// changes nothing itself.
const CounterRecord& Counters::record(int n) const { return const_cast<Counters&>(*this).record(n); }

long Counters::count(int n) const { return whole_number(record(n).first_value()); }

long Counters::highest_employee_number() const {
  return whole_number(record(counters::kEmployees).second_value());
}

long Counters::last_check_number() const { return whole_number(record(counters::kChecks).second_value()); }

// Works on the text, not the number: a field of " 00100" gives "00100" here but 100 from
// last_check_number.
std::string Counters::last_check_text() const { return ltrim(rtrim(record(counters::kChecks).second)); }

void Counters::set_employees(long count, long highest) {
  record(counters::kEmployees).set(count_text(count), count_text(highest));
}

// Replaces both fields, so used on record 1 or 4 it would lose the highest employee number or the
// last check number.
void Counters::set_count(int n, long count) { record(n).set(count_text(count), ""); }

void Counters::set_checks(long count, std::string_view last_check_number) {
  record(counters::kChecks).set(count_text(count), last_check_number);
}

}  // namespace pay91
