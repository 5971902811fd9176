// The stores' rules the replay of the check history follows, held against
// the records' own stores: the year-to-date record's decimal text and its
// deduction singles, the tax liability record's months, the department
// record's singles through their bytes.
#include <gtest/gtest.h>

#include "check/replay.h"
#include "common/data/department.h"
#include "common/data/tax_liability.h"
#include "common/data/year_to_date.h"

namespace pay91 {
namespace {

struct StoreCase {
  const char* name;
  double stored;  // what the file holds before the posting
  double amount;  // what is posted
  double text;    // what decimal text holds after it
  float single;   // what a single holds after it
};

const StoreCase kCases[] = {
    {"half a cent rounds up", 0, 0.005, 0.01, 0.01f},
    {"union dues of half cents on a single above its cents", 641.70, 22.725, 664.43, 664.43f},
    {"a negative half cent rounds up, toward zero", 0, -1.005, -1.00, -1.00f},
    {"below 131,072 a single holds every cent", 131071.98, 0.01, 131071.99, 131071.99f},
    {"past 131,072 a single steps by 1/64", 131072.00, 0.01, 131072.01, 131072.015625f},
    {"a department of 165,098.45 holds 165,098.453125", 165098.40, 0.05, 165098.45, 165098.453125f},
    {"past 262,144 a single steps by 1/32", 262144.00, 0.01, 262144.01, 262144.0f},
    // The singles of 618.97 and 22.73 lie below them: the half cent added
    // rounds down where the decimal text rounds up.
    {"a half cent on a single that lies below its cents", 618.97, 22.725, 641.70, 641.69f},
    {"union dues of half cents on a single below its cents", 22.73, 22.725, 45.46, 45.45f},
};

class StoreRules : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreRules, TheReplayStoresAsTheRecordsStore) {
  const StoreCase& c = GetParam();
  EXPECT_EQ(text_store(c.stored, c.amount), c.text);
  const float stored_single = static_cast<float>(c.stored);
  EXPECT_EQ(single_store(stored_single, c.amount), c.single);

  // The year-to-date record: a text field and a deduction single.
  YearToDate ytd;
  ytd.zero_blank_deductions();
  ytd.set_amount(YtdAmount::Gross, 1, c.stored);
  ytd.set_amount(YtdAmount::Gross, 1, ytd.amount(YtdAmount::Gross, 1) + c.amount);
  EXPECT_EQ(YearToDate(ytd.bytes()).amount(YtdAmount::Gross, 1), c.text);
  ytd.set_deduction(1, 1, c.stored);
  ytd.set_deduction(1, 1, ytd.deduction(1, 1) + c.amount);
  EXPECT_EQ(YearToDate(ytd.bytes()).deduction(1, 1), c.single);

  // A month of the tax liability record (state tax is never carried).
  TaxLiability tax = TaxLiability::new_record("000001");
  tax.month_state_tax(1, 1) = stored_single;
  DepositFigures payroll;
  payroll.state = c.amount;
  update_tax_liability(tax, payroll, "01-11-1991");
  EXPECT_EQ(TaxLiability::from_record(tax.to_record()).month_state_tax(1, 1), c.single);

  // The department record keeps the single to the bit.
  DepartmentTotals department;
  department.code = "01";
  department.amount(DepartmentAmount::gross) = single_store(stored_single, c.amount);
  EXPECT_EQ(DepartmentTotals::from_record(department.to_record()).amount(DepartmentAmount::gross), c.single);
}

INSTANTIATE_TEST_SUITE_P(Figures, StoreRules, ::testing::ValuesIn(kCases), [](const auto& test) {
  std::string name;
  for (const char* p = test.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

}  // namespace
}  // namespace pay91
