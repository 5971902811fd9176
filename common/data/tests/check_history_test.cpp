// The check history record: its bytes.
#include "common/data/check_history.h"

#include <gtest/gtest.h>

#include <string>

#include "common/binary.h"
#include "platform/error.h"
#include "tests/support/employees.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;

CheckHistoryRecord sample_record() {
  CheckHistoryRecord r;
  r.date = "03-15-91";
  r.gross = 515;
  r.federal = 52.36f;
  r.fica = 39.4f;
  r.state = 5.13f;
  r.sdi = 5.15f;
  r.tips = 10;
  r.meals = 5;
  // The third deduction differs from its zero neighbours, so the test can tell that it lands at
  // bytes 45 to 48.
  r.deductions = {25, 0, 1.5f, 0};
  r.net = 381.46f;
  r.employee_number = "0012";
  r.workers_comp_code = "8810";
  r.department = "07";
  r.check_number = "01003";
  r.regular_earnings = 400;
  r.overtime_earnings = 75;
  r.double_time_earnings = 40;
  r.regular_hours = 40;
  r.overtime_hours = 5;
  // Negative, to show that the sign survives the two-byte integer.
  r.double_time_hours = -2;
  r.commission = 12.5f;
  return r;
}

TEST(CheckHistory, RecordBytes) {
  Record record = sample_record().to_record();
  const std::string& b = record.bytes();
  ASSERT_EQ(b.size(), 94u);
  // Positions count from 1 and include both ends: bytes(9, 12) is substr(8, 4).
  auto bytes = [&](std::size_t first, std::size_t last) { return b.substr(first - 1, last - first + 1); };
  EXPECT_EQ(bytes(1, 8), "03-15-91");
  EXPECT_EQ(bytes(9, 12), mbf_bytes(515));
  EXPECT_EQ(bytes(13, 16), mbf_bytes(52.36f));
  EXPECT_EQ(bytes(29, 32), mbf_bytes(10));
  EXPECT_EQ(bytes(45, 48), mbf_bytes(1.5f));
  EXPECT_EQ(bytes(53, 56), mbf_bytes(381.46f));
  // Sixteen characters in a row: N, employee 0012, code 8810, department 07 and check 01003. The
  // sample does not set the N itself.
  EXPECT_EQ(bytes(57, 72), "N0012881007" "01003");
  EXPECT_EQ(bytes(73, 76), mbf_bytes(400));
  EXPECT_EQ(bytes(81, 84), mbf_bytes(40));
  // Hours are stored as integers of two bytes, unlike the four-byte amounts around them.
  EXPECT_EQ(bytes(85, 90), int16_bytes(40) + int16_bytes(5) + int16_bytes(-2));
  EXPECT_EQ(bytes(91, 94), mbf_bytes(12.5f));

  // Also covers the fields not looked at byte by byte, such as fica and state.
  EXPECT_EQ(CheckHistoryRecord::from_record(record), sample_record());
}

}  // namespace
}  // namespace pay91
