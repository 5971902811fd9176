/*
 * Reads and writes the counters file one whole record at a time, as pairs of text fields. The
 * numeric writers turn their values into text and pass through write_counter_texts, which checks
 * the record number and widths before it opens the file. Nothing is cached, so a later read goes
 * to the file again.
 */
#include "common/counters.h"

#include "common/numbers.h"
#include "common/record.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {
constexpr FieldSpec kFirst{0, 6};
constexpr FieldSpec kSecond{6, 6};

void check_record(int record) {
  if (record < 1 || record > 4) throw RuntimeError(err::kBadRecordNumber, "counters record");
}
}  // namespace

CounterPair read_counters(const std::filesystem::path& key_file, int record) {
  check_record(record);
  RandomFile file(key_file, kCountersRecordLength);
  Record r(file.read(record), kCountersRecordLength);
  return {static_cast<long>(r.number(kFirst)), static_cast<long>(r.number(kSecond))};
}

void write_counter_texts(const std::filesystem::path& key_file, int record, std::string_view first,
                         std::string_view second) {
  check_record(record);
  // A seven-character text such as "1000000" throws here, before the stored record is touched.
  if (first.size() > kFirst.width || second.size() > kSecond.width)
    throw RuntimeError(err::kOverflow, "counter too large for its field");
  RandomFile file(key_file, kCountersRecordLength);
  Record r(kCountersRecordLength);
  r.set_text_right(kFirst, first);
  r.set_text_right(kSecond, second);
  file.write(record, r.bytes());
}

void write_counters(const std::filesystem::path& key_file, int record, long first, long second) {
  write_counter_texts(key_file, record, number_text(static_cast<double>(first)),
                      number_text(static_cast<double>(second)));
}

void write_counter(const std::filesystem::path& key_file, int record, long first) {
  // Replaces the whole record, so a second number stored there is lost; records 1 and 4 need both
  // fields written.
  write_counter_texts(key_file, record, number_text(static_cast<double>(first)), "");
}

void create_counters_file(const std::filesystem::path& key_file) {
  // An existing file is kept whatever it holds, so its counts are not reset.
  if (file_exists(key_file)) return;
  replace_file(key_file, std::string(4 * kCountersRecordLength, ' '));
}

}  // namespace pay91
