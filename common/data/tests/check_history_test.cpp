// The check history record: its bytes.
#include "common/data/check_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a check's date stands for in the tax year: a pre-paid check made
// while the computer's date was outside the year is dated on its first or
// last day, as the pre-pay dates the check.
TEST(CheckHistory, ADateStandsForADayOfTheTaxYear) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"03-28-91", "03-28-1991"}, {"02-28-91", "02-28-1991"}, {"01-05-92", "12-31-1991"},
      {"12-30-90", "01-01-1991"}, {"02-29-91", std::nullopt},  {"04-31-91", std::nullopt},
      {"13-01-91", std::nullopt}, {"0A-01-91", std::nullopt},  {"03/28/91", std::nullopt},
      {"        ", std::nullopt}};
  for (const auto& [date, expected] : cases) EXPECT_EQ(tax_year_check_date(date), expected) << date;
}

// A check is posted with the amounts its record holds: a whole number of
// cents as computed, any other amount as its single holds it, which is
// what the record gives back.
// The one mapping between a check's figures and its record: each figure
// the record keeps comes back as the record holds it, the FUTA and SUI
// wages (which it does not keep) as 0; a figure it does not keep has no
// single.
TEST(CheckHistory, FiguresToTheRecordAndBack) {
  CheckFigures f;
  for (std::size_t i = 0; i < kCheckFigureCount; ++i) f[check_figure(i)] = 100.0 + static_cast<double>(i) + 0.25;
  f.deductions[3] = 104.935;  // union dues of half a cent
  CheckHistoryRecord r;
  record_figures(r, f);
  EXPECT_EQ(r.gross, 100.25f);
  EXPECT_EQ(r.deductions[3], 104.935f);
  EXPECT_EQ(r.commission, 115.25f);
  CheckFigures back = recorded_figures(CheckHistoryRecord::from_record(r.to_record()));
  for (std::size_t i = 0; i < kRecordedFigureCount; ++i)
    EXPECT_EQ(back[check_figure(i)], recorded_amount(static_cast<float>(f[check_figure(i)]))) << i;
  EXPECT_EQ(back.deductions[3], 104.935);
  EXPECT_EQ(back.futa_wages, 0);
  EXPECT_EQ(back.sui_wages, 0);
  EXPECT_THROW(r.single(CheckFigure::futa_wages), RuntimeError);
}

TEST(CheckHistory, TheRunPostsWhatTheRecordHolds) {
  struct Case {
    const char* what;
    double computed;
    double posted;
  };
  const Case cases[] = {
      {"whole cents", 1234.56, 1234.56},
      {"union dues of half cents from a text", 22.725, 22.725},
      {"salaried overtime (912.34 x 3 x 1.5 / 40)", 912.34 * 3 * 1.5 / 40, 102.63825},
      {"more digits than a single holds", 23.1453749, 23.145374},
      {"a reversal's earnings, the single of 5360.24 negated", 0.0 - 5360.24f, -5360.24},
      {"whole cents beyond 131,072, where a single cannot hold them", 140000.01, 140000.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(posted_amount(c.computed), c.posted);
    if (std::fabs(c.computed) < 131072) {
      EXPECT_EQ(recorded_amount(static_cast<float>(c.computed)), c.posted);
    }
  }
  // Beyond 131,072 the single gives back another cent: the check of the
  // books names such a check.
  EXPECT_NE(recorded_amount(140000.01f), 140000.01);
}

}  // namespace
}  // namespace pay91
