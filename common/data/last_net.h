#pragma once
// The last-net file ".NET", rebuilt by every payroll run: one 9-byte record
// per processed entry in processing order (employee number, the net pay as
// a single, "1" for a regular or "2" for a pre-paid entry), then three date
// records: the system date of the run, the check date and the period
// ending date, each as MMDD in bytes 1-4 and YYYY in bytes 5-8. Byte 9 of
// a date record keeps the indicator of the last entry record (blank when
// there was none), as the record buffer held it.
#include <cstddef>
#include <string>
#include <vector>

#include "common/record.h"

namespace pay91 {

inline constexpr std::size_t kLastNetRecordLength = 9;

struct LastNet {
  static constexpr std::size_t kLength = kLastNetRecordLength;

  std::string employee_number = "    ";
  float net = 0;
  char file_indicator = '1';  // '1' regular entry, '2' pre-paid entry

  bool is_prepaid() const { return file_indicator == '2'; }

  Record to_record() const;
  static LastNet from_record(const Record& record);
  bool operator==(const LastNet&) const = default;
};

// The whole file: the nets and the three dates (MM-DD-YYYY).
struct LastNets {
  std::vector<LastNet> nets;
  std::string run_date;
  std::string check_date;
  std::string period_end_date;

  std::vector<Record> to_records() const;
  // From the records of the file; fewer than three records give no nets
  // and empty dates (a file no run has finished writing).
  static LastNets from_records(const std::vector<Record>& records);
  bool operator==(const LastNets&) const = default;
};

}  // namespace pay91
