#pragma once
// Company files written and read record by record at their host paths, the
// way tests set up a company (also a damaged one) and look at what a
// program left in the files.
#include <filesystem>
#include <string_view>

#include "common/data/check_history.h"
#include "common/data/counters.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/settings.h"
#include "common/data/year_to_date.h"

namespace pay91::testing {

struct CounterPair {
  long first = 0;
  long second = 0;
};

// The counters file ".KEY".
CounterPair read_counters(const std::filesystem::path& key_file, int record);
void write_counters(const std::filesystem::path& key_file, int record, long first, long second);
// The first field as a number, the second blank.
void write_counter(const std::filesystem::path& key_file, int record, long first);
void write_counter_texts(const std::filesystem::path& key_file, int record, std::string_view first,
                         std::string_view second);
// 48 blanks when the file does not exist.
void create_counters_file(const std::filesystem::path& key_file);

Employee read_employee(const std::filesystem::path& file, long record);
void write_employee(const std::filesystem::path& file, long record, const Employee& employee);
YearToDate read_year_to_date(const std::filesystem::path& file, long record);
void write_year_to_date(const std::filesystem::path& file, long record, const YearToDate& ytd);
PayrollEntry read_entry(const std::filesystem::path& file, long reference);
void write_entry(const std::filesystem::path& file, long reference, const PayrollEntry& entry);
long entry_records_in_file(const std::filesystem::path& file);
// Appends an entry behind the count of its counters record and counts it.
long append_entry(const std::filesystem::path& key_file, const std::filesystem::path& file, int counters_record,
                  const PayrollEntry& entry);
CheckHistoryRecord read_check_history(const std::filesystem::path& file, long voucher);
void write_check_history(const std::filesystem::path& file, long voucher, const CheckHistoryRecord& record);
CompanySettings read_settings(const std::filesystem::path& file);
void write_settings(const std::filesystem::path& file, const CompanySettings& settings);

}  // namespace pay91::testing

namespace pay91 {
using testing::append_entry;
using testing::create_counters_file;
using testing::entry_records_in_file;
using testing::read_check_history;
using testing::read_counters;
using testing::read_employee;
using testing::read_entry;
using testing::read_settings;
using testing::read_year_to_date;
using testing::write_check_history;
using testing::write_counter;
using testing::write_counter_texts;
using testing::write_counters;
using testing::write_employee;
using testing::write_entry;
using testing::write_settings;
using testing::write_year_to_date;
}  // namespace pay91
