/*
 * Reads and writes single records of company files by opening the file at its path for each call,
 * with no state kept between calls. The templates serve the record types that convert through
 * Record, while counters, year-to-date reads and settings have their own paths. Nothing here goes
 * through a change, so a caller that writes a record must also bring the counters up to date, as
 * append_entry does.
 */
#include "tests/support/record_files.h"

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91::testing {

namespace {

// Record numbers start at 1. Number 0, a negative one or one past the end of the file throws
// kBadRecordNumber with the file's name, so a test fails with a clear message.
template <typename T>
T read_whole(const std::filesystem::path& file, long n) {
  RandomFile records(file, T::kLength);
  if (n < 1 || n > records.record_count())
    throw RuntimeError(err::kBadRecordNumber, file.string() + ": no record " + std::to_string(n));
  return T::from_record(Record(records.read(n), T::kLength));
}

// Unlike read_whole, this does not check the number against the file's record count, so a test can
// write behind the present end.
template <typename T>
void write_one(const std::filesystem::path& file, long n, const T& value) {
  RandomFile(file, T::kLength).write(n, value.to_record().bytes());
}

}  // namespace

CounterPair read_counters(const std::filesystem::path& key_file, int record) {
  CounterRecord r =
      CounterRecord::from_record(Record(RandomFile(key_file, kCountersRecordLength).read(record), kCountersRecordLength));
  return {static_cast<long>(r.first_value()), static_cast<long>(r.second_value())};
}

// Takes texts rather than numbers so that a test can store fields that are not proper numbers. The
// record is built afresh, so both fields are replaced.
void write_counter_texts(const std::filesystem::path& key_file, int record, std::string_view first,
                         std::string_view second) {
  CounterRecord r;
  r.set(first, second);
  RandomFile(key_file, kCountersRecordLength).write(record, r.to_record().bytes());
}

void write_counters(const std::filesystem::path& key_file, int record, long first, long second) {
  write_counter_texts(key_file, record, number_text(static_cast<double>(first)),
                      number_text(static_cast<double>(second)));
}

void write_counter(const std::filesystem::path& key_file, int record, long first) {
  write_counter_texts(key_file, record, number_text(static_cast<double>(first)), "");
}

void create_counters_file(const std::filesystem::path& key_file) {
  // Room for four counter records, all blank. An existing file keeps its contents.
  if (!file_exists(key_file)) replace_file(key_file, std::string(4 * kCountersRecordLength, ' '));
}

Employee read_employee(const std::filesystem::path& file, long record) { return read_whole<Employee>(file, record); }
void write_employee(const std::filesystem::path& file, long record, const Employee& e) { write_one(file, record, e); }

// Built straight from the bytes read, without the range check and its message in read_whole.
YearToDate read_year_to_date(const std::filesystem::path& file, long record) {
  return YearToDate(RandomFile(file, YearToDate::kLength).read(record));
}
void write_year_to_date(const std::filesystem::path& file, long record, const YearToDate& ytd) {
  write_one(file, record, ytd);
}

PayrollEntry read_entry(const std::filesystem::path& file, long reference) {
  return read_whole<PayrollEntry>(file, reference);
}
void write_entry(const std::filesystem::path& file, long reference, const PayrollEntry& entry) {
  write_one(file, reference, entry);
}
// Counts the records the file has room for, which can be more than the number its counters record
// gives.
long entry_records_in_file(const std::filesystem::path& file) {
  return RandomFile(file, kEntryRecordLength).record_count();
}

long append_entry(const std::filesystem::path& key_file, const std::filesystem::path& file, int counters_record,
                  const PayrollEntry& entry) {
  // With a count of 3 the entry goes to record 4 and the count becomes 4. The entry is written
  // first, so the count does not take in a record that is not there yet. write_counter also blanks
  // the second field.
  long reference = read_counters(key_file, counters_record).first + 1;
  write_entry(file, reference, entry);
  write_counter(key_file, counters_record, reference);
  return reference;
}

CheckHistoryRecord read_check_history(const std::filesystem::path& file, long voucher) {
  return read_whole<CheckHistoryRecord>(file, voucher);
}
void write_check_history(const std::filesystem::path& file, long voucher, const CheckHistoryRecord& record) {
  write_one(file, voucher, record);
}

CompanySettings read_settings(const std::filesystem::path& file) { return CompanySettings::from_record(read_file(file)); }
void write_settings(const std::filesystem::path& file, const CompanySettings& settings) {
  replace_file(file, settings.record());
}

}  // namespace pay91::testing
