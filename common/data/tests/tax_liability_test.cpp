// The tax liability record: where each figure lies among its 762 bytes.
#include "common/data/tax_liability.h"

#include <gtest/gtest.h>

#include <string>

#include "common/binary.h"

namespace pay91 {
namespace {

// A record with a figure in every block, in the corners of the two-index
// tables (first index outer, quarter inner), against the bytes (1-based,
// as the file layout counts them) where each one must lie; every other
// single stays 0 and every other pay date blank.
TEST(TaxLiability, RecordBytes) {
  TaxLiability t = TaxLiability::new_record("000123");
  struct Single {
    float* value;
    float amount;
    std::size_t first_byte;
  };
  const std::vector<Single> singles = {
      {&t.week_liability(1, 1), 101.25f, 1},
      {&t.week_liability(1, 2), 102.5f, 5},  // the quarter is the inner index
      {&t.week_liability(2, 1), 201.75f, 17},
      {&t.week_liability(13, 4), 1304, 205},
      {&t.federal_undeposited(1), 3001, 469},
      {&t.federal_undeposited(4), 3004, 481},
      {&t.month_federal_liability(1, 1), 1101, 485},
      {&t.month_federal_liability(1, 2), 1102, 489},
      {&t.month_federal_liability(2, 1), 1201, 501},
      {&t.month_federal_liability(3, 4), 1304.5f, 529},
      {&t.month_state_tax(2, 3), 23.5f, 557},
      {&t.month_sdi(3, 1), 31.25f, 613},
      {&t.month_sui_wages(1, 4), 14000, 641},
      {&t.futa_wage_accumulator(), 6543.21f, 677},  // (1, 1)
      {&t.futa_last_quarter(), 2, 681},            // (1, 2)
      {&t.futa_started(), 1, 693},                 // (2, 1)
      {&t.state_undeposited(2), 352, 729},
      {&t.sdi_undeposited(3), 43, 749},
  };
  for (const Single& s : singles) *s.value = s.amount;
  struct PayDate {
    int week, quarter;
    std::string date;
    std::size_t first_byte;
  };
  const std::vector<PayDate> dates = {
      {1, 1, "01-04", 209},
      {1, 2, "04-05", 214},
      {2, 1, "01-11", 229},
      {13, 4, "12-27", 464},
  };
  for (const PayDate& d : dates) t.week_pay_date(d.week, d.quarter) = d.date;

  std::string expected = std::string(208, '\0') + std::string(260, ' ') + std::string(288, '\0') + "000123";
  for (const Single& s : singles) expected.replace(s.first_byte - 1, 4, mbf_bytes(s.amount));
  for (const PayDate& d : dates) expected.replace(d.first_byte - 1, 5, d.date);

  Record record = t.to_record();
  ASSERT_EQ(record.bytes().size(), 762u);
  EXPECT_EQ(record.bytes().substr(756), "000123");
  for (const Single& s : singles)
    EXPECT_EQ(record.bytes().substr(s.first_byte - 1, 4), mbf_bytes(s.amount)) << "byte " << s.first_byte;
  for (const PayDate& d : dates) EXPECT_EQ(record.bytes().substr(d.first_byte - 1, 5), d.date) << "byte " << d.first_byte;
  EXPECT_EQ(record.bytes(), expected);

  TaxLiability read = TaxLiability::from_record(record);
  EXPECT_EQ(read, t);
  EXPECT_FLOAT_EQ(read.week_liability(1, 2), 102.5f);
  EXPECT_FLOAT_EQ(read.month_federal_liability(2, 1), 1201);
  EXPECT_EQ(read.week_pay_date(2, 1), "01-11");
  EXPECT_FLOAT_EQ(read.futa_started(), 1);
  EXPECT_EQ(read.company_number, "000123");
}

}  // namespace
}  // namespace pay91
