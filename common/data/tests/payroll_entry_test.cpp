// Payroll entries: the record's bytes, the entry files and their counts,
// and the automatic checks.
#include "common/data/payroll_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "common/binary.h"
#include "common/data/counters.h"
#include "common/data/employee.h"
#include "platform/error.h"
#include "platform/files.h"
#include "tests/support/employees.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using E = EntryField;

PayrollEntry sample_entry() {
  PayrollEntry entry;
  entry.employee_number = "0012";
  entry.set_right(E::regular_hours_1, "40.00");
  entry.set(E::alternate_frequency, "B");
  entry.set(E::workers_comp_code, "8810");
  entry.set_right(E::check_number, "1234");
  entry.set(E::check_kind, "T");
  entry.set_right(E::gross_override, "515.00");
  entry.set_right(E::deduction_4_override, "1.50");
  entry.set_amount(EntryAmount::gross, 515);
  entry.set_amount(EntryAmount::deduction_4, 1.5f);
  return entry;
}

// Bytes (1-based, as the file layout counts them) of the sample entry.
TEST(PayrollEntry, RecordBytes) {
  Record record = sample_entry().to_record();
  const std::string& b = record.bytes();
  ASSERT_EQ(b.size(), 217u);
  auto bytes = [&](std::size_t first, std::size_t last) { return b.substr(first - 1, last - first + 1); };
  EXPECT_EQ(bytes(1, 4), "0012");
  EXPECT_EQ(bytes(5, 10), " 40.00");
  EXPECT_EQ(bytes(99, 99), "B");
  EXPECT_EQ(bytes(100, 103), "8810");
  EXPECT_EQ(bytes(104, 108), " 1234");
  EXPECT_EQ(bytes(109, 109), "T");
  EXPECT_EQ(bytes(110, 117), "  515.00");
  EXPECT_EQ(bytes(168, 174), "   1.50");
  EXPECT_EQ(bytes(175, 181), std::string(7, ' '));
  EXPECT_EQ(bytes(182, 185), mbf_bytes(515));
  EXPECT_EQ(bytes(186, 213), std::string(28, '\0'));
  EXPECT_EQ(bytes(214, 217), mbf_bytes(1.5f));

  EXPECT_EQ(PayrollEntry::from_record(record), sample_entry());
}

TEST(PayrollEntry, TheFieldTableMatchesTheScreen) {
  int total = 0;
  for (const EntryFieldLayout& l : entry_layout()) total += static_cast<int>(l.bytes.width);
  EXPECT_EQ(total, 170);
  EXPECT_EQ(kEntryRecordLength, 217u);
  const EntryFieldLayout& gross = entry_field_layout(E::gross_override);
  EXPECT_EQ(gross.row, 7);
  EXPECT_EQ(gross.col, 71);
  EXPECT_EQ(entry_field_layout(E::sdi_override).col, 73);
  EXPECT_EQ(entry_field_layout(E::check_number).kind, FieldKind::integer);
  EXPECT_EQ(entry_field_layout(E::workers_comp_code).kind, FieldKind::text);
  EXPECT_THROW(entry_field_layout(28), RuntimeError);
}

TEST(PayrollEntry, AVoidEntryKeepsItsBinaryFieldsAndMarks) {
  PayrollEntry entry;
  entry.void_mark = '1';
  entry.department = "07";
  entry.reserved = "8810";
  entry.set(E::permanent_rate_1, "   " + mbf_bytes(75));
  Record record = entry.to_record();
  EXPECT_EQ(record.bytes().substr(174, 7), "078810" "1");
  PayrollEntry back = PayrollEntry::from_record(record);
  EXPECT_TRUE(back.is_void());
  EXPECT_EQ(back, entry);
}

class EntryFiles : public ::testing::Test {
 protected:
  EntryFiles() { create_counters_file(key); }
  testing::TempHome home;
  std::filesystem::path key = home.path() / "000001.KEY";
  std::filesystem::path pay = home.path() / "000001.PAY";
  std::filesystem::path pre = home.path() / "000001.PRE";

  std::string key_bytes() { return testing::TempHome::read_file(key); }
};

TEST_F(EntryFiles, AppendCountsEachFileInItsOwnCounter) {
  PayrollEntry first = sample_entry();
  PayrollEntry second = sample_entry();
  second.employee_number = "0003";
  EXPECT_EQ(append_entry(key, pay, counters::kPayEntries, first), 1);
  EXPECT_EQ(append_entry(key, pay, counters::kPayEntries, second), 2);
  EXPECT_EQ(append_entry(key, pre, counters::kPrepaidEntries, second), 1);

  EXPECT_EQ(key_bytes(), std::string(12, ' ') + "     2      " + "     1      " + std::string(12, ' '));
  EXPECT_EQ(read_entry(pay, 1), first);
  EXPECT_EQ(read_entry(pay, 2), second);
  EXPECT_EQ(read_entry(pre, 1), second);
  EXPECT_EQ(entry_records_in_file(pay), 2);
}

TEST_F(EntryFiles, AppendAfterDeletionsOverwritesTheRecordBeyondTheCount) {
  for (int i = 0; i < 3; ++i) append_entry(key, pay, counters::kPayEntries, sample_entry());
  write_counter(key, counters::kPayEntries, 2);  // the last entry was deleted
  PayrollEntry next = sample_entry();
  next.employee_number = "0044";
  EXPECT_EQ(append_entry(key, pay, counters::kPayEntries, next), 3);
  EXPECT_EQ(read_entry(pay, 3), next);
  EXPECT_EQ(entry_records_in_file(pay), 3);
}

TEST_F(EntryFiles, ACountBeyondTheFileIsRefusedAndNothingIsWritten) {
  append_entry(key, pay, counters::kPayEntries, sample_entry());
  write_counter(key, counters::kPayEntries, 3);
  std::string before = key_bytes();
  try {
    append_entry(key, pay, counters::kPayEntries, sample_entry());
    FAIL() << "appended behind a gap";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kBadRecordNumber);
  }
  EXPECT_EQ(key_bytes(), before);
  EXPECT_EQ(entry_records_in_file(pay), 1);
}

TEST_F(EntryFiles, ReadingAnEntryThatIsNotThereIsAnError) {
  append_entry(key, pay, counters::kPayEntries, sample_entry());
  for (long reference : {0L, 2L}) {
    try {
      read_entry(pay, reference);
      FAIL() << "read entry " << reference;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kBadRecordNumber);
    }
  }
}

TEST_F(EntryFiles, AutomaticChecksForEveryFlaggedEmployeeEachTimeAsked) {
  std::filesystem::path emp = home.path() / "000001.EMP";
  Employee flagged = testing::named_employee("0001", "ADAMS");
  flagged.set(EmployeeField::automatic_check, "Y");
  Employee not_flagged = testing::named_employee("0002", "BAKER");
  not_flagged.set(EmployeeField::automatic_check, "N");
  Employee terminated = testing::named_employee("0007", "CLARK");
  terminated.set(EmployeeField::automatic_check, "Y");
  terminated.set(EmployeeField::termination_year, "1990");
  write_employee(emp, 1, flagged);
  write_employee(emp, 2, not_flagged);
  write_employee(emp, 3, terminated);
  write_counters(key, counters::kEmployees, 3, 7);
  append_entry(key, pay, counters::kPayEntries, sample_entry());

  EXPECT_EQ(add_automatic_checks(emp, key, pay), 2);
  EXPECT_EQ(read_counters(key, counters::kPayEntries).first, 3);
  RandomFile records(pay, kEntryRecordLength);
  EXPECT_EQ(records.read(2), "0001" + std::string(177, ' ') + std::string(36, '\0'));
  EXPECT_EQ(records.read(3), "0007" + std::string(177, ' ') + std::string(36, '\0'));

  EXPECT_EQ(add_automatic_checks(emp, key, pay), 2);
  EXPECT_EQ(read_counters(key, counters::kPayEntries).first, 5);
  EXPECT_EQ(read_entry(pay, 5).employee_number, "0007");
}

}  // namespace
}  // namespace pay91
