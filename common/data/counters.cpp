/*
 * Keeps the counters records, each a pair of right-justified texts, and gives their values as
 * numbers. Getters convert the text on each call; setters turn counts into text and pass through
 * CounterRecord::set, which refuses what does not fit. Record numbers start at 1.
 */
#include "common/data/counters.h"

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

// to_record and from_record handle just these two fields, so together they have to cover every
// byte.
static_assert(CounterRecord::kFirst.offset == 0 && CounterRecord::kFirst.end() == CounterRecord::kSecond.offset &&
                  CounterRecord::kSecond.end() == CounterRecord::kLength,
              "the two fields fill the record");

std::string count_text(long n) { return number_text(static_cast<double>(n)); }

}  // namespace

double CounterRecord::first_value() const { return text_value(first); }
double CounterRecord::second_value() const { return text_value(second); }

void CounterRecord::set(std::string_view first_text, std::string_view second_text) {
  // Both widths are tested before either field is assigned, so an overflow leaves the record
  // unchanged.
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
  // The getters and setters below all reach their record through this range test.
  if (n < 1 || n > kCountersRecords) throw RuntimeError(err::kBadRecordNumber, "counters record");
  return records[static_cast<std::size_t>(n - 1)];
}

// The cast lets both overloads share one range test; the function called changes nothing itself.
const CounterRecord& Counters::record(int n) const { return const_cast<Counters&>(*this).record(n); }

long Counters::count(int n) const { return static_cast<long>(record(n).first_value()); }

long Counters::highest_employee_number() const {
  return static_cast<long>(record(counters::kEmployees).second_value());
}

long Counters::last_check_number() const { return static_cast<long>(record(counters::kChecks).second_value()); }

// Stays text to keep leading zeros: "00123" is returned whole, where last_check_number gives 123.
std::string Counters::last_check_text() const { return ltrim(rtrim(record(counters::kChecks).second)); }

void Counters::set_employees(long count, long highest) {
  record(counters::kEmployees).set(count_text(count), count_text(highest));
}

// Overwrites the second field with an empty text, so the employees and checks records, which use
// theirs, have setters of their own.
void Counters::set_count(int n, long count) { record(n).set(count_text(count), ""); }

void Counters::set_checks(long count, std::string_view last_check_number) {
  record(counters::kChecks).set(count_text(count), last_check_number);
}

}  // namespace pay91
