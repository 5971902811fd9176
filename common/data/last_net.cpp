/*
 * Converts the last-net file between a list of records and its nets and dates. Date records have
 * the same length as entry records and carry no mark of their own, so from_records tells them
 * apart by position, taking the last three as dates. The order of the dates must therefore stay
 * the same in to_records and from_records.
 */
#include "common/data/last_net.h"

#include "common/text.h"

namespace pay91 {

namespace {

constexpr FieldSpec kEmployeeNumber{0, 4};
constexpr FieldSpec kNet{4, 4};
constexpr FieldSpec kIndicator{8, 1};
constexpr FieldSpec kMonthDay{0, 4};
constexpr FieldSpec kYear{4, 4};
static_assert(kIndicator.end() == kLastNetRecordLength && kYear.end() == kIndicator.offset);

// MM-DD-YYYY as MMDD and YYYY; byte 9 as the buffer left it.
Record date_record(const std::string& date, char last_indicator) {
  // Padding to ten characters keeps the substr calls in range for an empty date, which is then
  // written as blanks. "03-15-1991" gives "0315" and "1991"; the characters at 2 and 5 are
  // skipped.
  std::string d = left_justify(date, 10);
  Record r(kLastNetRecordLength);
  r.set_text(kMonthDay, d.substr(0, 2) + d.substr(3, 2));
  r.set_text(kYear, d.substr(6, 4));
  r.set_text(kIndicator, std::string(1, last_indicator));
  return r;
}

// Puts the hyphens back, so a date written as blanks returns as blanks with two hyphens, not as an
// empty text.
std::string date_of(const Record& r) {
  std::string md = r.text(kMonthDay);
  return md.substr(0, 2) + "-" + md.substr(2, 2) + "-" + r.text(kYear);
}

}  // namespace

Record LastNet::to_record() const {
  Record r(kLength);
  r.set_text(kEmployeeNumber, employee_number);
  r.set_single(kNet, net);
  r.set_text(kIndicator, std::string(1, file_indicator));
  return r;
}

LastNet LastNet::from_record(const Record& record) {
  Record whole(record.bytes(), kLength);
  // The values must stand in the order in which LastNet declares its members.
  return {whole.text(kEmployeeNumber), whole.single(kNet), whole.text(kIndicator)[0]};
}

std::vector<Record> LastNets::to_records() const {
  std::vector<Record> records;
  for (const LastNet& n : nets) records.push_back(n.to_record());
  char last = nets.empty() ? ' ' : nets.back().file_indicator;
  for (const std::string* date : {&run_date, &check_date, &period_end_date}) records.push_back(date_record(*date, last));
  return records;
}

LastNets LastNets::from_records(const std::vector<Record>& records) {
  LastNets file;
  // Tested before the subtraction below, which would wrap round to a huge count on an unsigned
  // size. Exactly three records give dates and no nets.
  if (records.size() < 3) return file;
  std::size_t entries = records.size() - 3;
  for (std::size_t i = 0; i < entries; ++i) file.nets.push_back(LastNet::from_record(records[i]));
  file.run_date = date_of(records[entries]);
  file.check_date = date_of(records[entries + 1]);
  file.period_end_date = date_of(records[entries + 2]);
  return file;
}

}  // namespace pay91
