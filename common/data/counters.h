#pragma once
// The counters file ".KEY": four records of 12 bytes, each two fields of six
// characters holding a whole number as right-justified text (blank reads
// as 0). A new file is 48 blanks.
//
//   record 1: employee records | highest employee number used so far
//   record 2: entries in ".PAY" | blank
//   record 3: entries in ".PRE" | blank
//   record 4: check history records in ".CHK" | last check number printed
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/record.h"

namespace pay91 {

inline constexpr std::size_t kCountersRecordLength = 12;
inline constexpr int kCountersRecords = 4;

namespace counters {
inline constexpr int kEmployees = 1;
inline constexpr int kPayEntries = 2;
inline constexpr int kPrepaidEntries = 3;
inline constexpr int kChecks = 4;
}  // namespace counters

// One record: its two fields as they stand (six characters each).
struct CounterRecord {
  static constexpr std::size_t kLength = kCountersRecordLength;
  static constexpr FieldSpec kFirst{0, 6};
  static constexpr FieldSpec kSecond{6, 6};

  std::string first = std::string(6, ' ');
  std::string second = std::string(6, ' ');

  double first_value() const;
  double second_value() const;
  // Both fields as texts, right-justified; a text longer than six
  // characters is error 6 (overflow), never a count cut short.
  void set(std::string_view first_text, std::string_view second_text);

  Record to_record() const;
  static CounterRecord from_record(const Record& record);
  bool operator==(const CounterRecord&) const = default;
};

// The four records.
struct Counters {
  std::array<CounterRecord, kCountersRecords> records;

  CounterRecord& record(int n);
  const CounterRecord& record(int n) const;
  // The first field of a record as a whole number.
  long count(int n) const;

  long employees() const { return count(counters::kEmployees); }
  long highest_employee_number() const;
  long pay_entries() const { return count(counters::kPayEntries); }
  long prepaid_entries() const { return count(counters::kPrepaidEntries); }
  long checks() const { return count(counters::kChecks); }
  long last_check_number() const;
  // The last check number as it stands, without its blanks ("00100").
  std::string last_check_text() const;

  // Record 1: the employee count and the highest number.
  void set_employees(long count, long highest);
  // The first field as a number, the second blank (records 2 and 3).
  void set_count(int n, long count);
  // Record 4: the check count and the last check number as given.
  void set_checks(long count, std::string_view last_check_number);

  bool operator==(const Counters&) const = default;
};

}  // namespace pay91
