// Payroll entries: the record's bytes, the entry files and their counts,
// and the automatic checks.
#include "common/data/payroll_entry.h"

#include <gtest/gtest.h>

#include <optional>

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

// Fills fields of each sort: plain members, texts stored left- or right-justified, and binary
// amounts. RecordBytes spells out the resulting bytes, so a value changed here must be changed
// there too.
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
  // 515 and 1.5 are exact in single precision, so the entry read back can be compared for equality
  // without any rounding.
  entry.set_amount(EntryAmount::gross, 515);
  entry.set_amount(EntryAmount::deduction_4, 1.5f);
  return entry;
}

// Bytes (1-based, as the file layout counts them) of the sample entry.
TEST(PayrollEntry, RecordBytes) {
  Record record = sample_entry().to_record();
  const std::string& b = record.bytes();
  ASSERT_EQ(b.size(), 217u);
  // Turns inclusive 1-based positions into an offset and a length: bytes(5, 10) is substr(4, 6).
  auto bytes = [&](std::size_t first, std::size_t last) { return b.substr(first - 1, last - first + 1); };
  EXPECT_EQ(bytes(1, 4), "0012");
  EXPECT_EQ(bytes(5, 10), " 40.00");
  EXPECT_EQ(bytes(99, 99), "B");
  EXPECT_EQ(bytes(100, 103), "8810");
  EXPECT_EQ(bytes(104, 108), " 1234");
  EXPECT_EQ(bytes(109, 109), "T");
  EXPECT_EQ(bytes(110, 117), "  515.00");
  EXPECT_EQ(bytes(168, 174), "   1.50");
  // Department, reserved bytes and void mark (2 + 4 + 1) stay blank when unset, while the unset
  // amounts further on are zero bytes.
  EXPECT_EQ(bytes(175, 181), std::string(7, ' '));
  EXPECT_EQ(bytes(182, 185), mbf_bytes(515));
  EXPECT_EQ(bytes(186, 213), std::string(28, '\0'));
  EXPECT_EQ(bytes(214, 217), mbf_bytes(1.5f));

  EXPECT_EQ(PayrollEntry::from_record(record), sample_entry());
}

// The parts must add up to the record length: 4 bytes of employee number, 170 of text fields, 7 of
// department, reserved and void mark, and 9 amounts of 4 bytes make 217.
TEST(PayrollEntry, TheFieldTableFillsTheRecord) {
  int total = 0;
  for (const EntryFieldLayout& l : entry_layout()) total += static_cast<int>(l.bytes.width);
  EXPECT_EQ(total, 170);
  EXPECT_EQ(kEntryRecordLength, 217u);
  EXPECT_EQ(entry_field_layout(E::check_number).kind, FieldKind::integer);
  EXPECT_EQ(entry_field_layout(E::workers_comp_code).kind, FieldKind::text);
  EXPECT_THROW(entry_field_layout(28), RuntimeError);
}

TEST(PayrollEntry, AVoidEntryKeepsItsBinaryFieldsAndMarks) {
  PayrollEntry entry;
  entry.void_mark = '1';
  entry.department = "07";
  entry.reserved = "8810";
  // Three blanks and the four raw bytes of a single, which are not printable text. Storing and
  // reading the field must neither trim nor convert them.
  entry.set(E::permanent_rate_1, "   " + mbf_bytes(75));
  Record record = entry.to_record();
  // Offset 174 is byte 175, just past the text fields: "07", "8810", then the mark "1".
  EXPECT_EQ(record.bytes().substr(174, 7), "078810" "1");
  PayrollEntry back = PayrollEntry::from_record(record);
  EXPECT_TRUE(back.is_void());
  EXPECT_EQ(back, entry);
}

// Blank means not entered: a blank override is none, "0.00" an override of
// 0; the texts come back as they were typed, "12.5" as "12.5".
TEST(PayrollEntry, ValuesAndBlanksReadOnceBesideTheTexts) {
  PayrollEntry entry;
  entry.set_right(E::gross_override, "0.00");
  entry.set_right(E::regular_hours_1, "12.5");
  entry.set_right(E::tips, "12.50");
  EXPECT_EQ(entry.entered(E::gross_override), 0.0);
  EXPECT_EQ(entry.entered(E::federal_override), std::nullopt);
  EXPECT_TRUE(entry.is_blank(E::federal_override));
  EXPECT_EQ(entry.number(E::regular_hours_1), 12.5);
  EXPECT_EQ(entry.number(E::tips), 12.5);
  PayrollEntry back = PayrollEntry::from_record(entry.to_record());
  EXPECT_EQ(back.field(E::regular_hours_1), "  12.5");
  EXPECT_EQ(back.field(E::tips), "   12.50");
  EXPECT_EQ(back.entered(E::gross_override), 0.0);
  EXPECT_EQ(back.to_record(), entry.to_record());
  // Storing an empty text takes the override back to not entered, where "0.00" would leave an
  // override of 0.
  entry.set(E::gross_override, "");
  EXPECT_EQ(entry.entered(E::gross_override), std::nullopt);
}

}  // namespace
}  // namespace pay91
