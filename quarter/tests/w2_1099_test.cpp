// W-2 and 1099 forms: the FICA boxes (wage base, tips, 403 plans, the
// Medicare part), the plan codes and the pension mark, who gets which
// form, and the form feeds that end a page that is not full.
#include "quarter/w2_1099.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/text.h"
#include "quarter/tests/sample_company.h"

namespace pay91 {
namespace {

using testing::employee_record;
using testing::Person;
using testing::QuarterFigures;

// The defaults of Person make this employee subject to FICA and SDI and no 1099 payee; tests that
// need another treatment copy it and change one field.
constexpr Person kEmployee{"0001", "SMITH", "JOHN", "Q", "123456789"};

// Puts the whole year into the first quarter and leaves the other three at zero, so the year
// totals equal the arguments. SDI withheld is fixed at 10, which shows as 10.00 on the state line
// of the W-2.
std::array<QuarterFigures, 4> year_of(double gross, double tips = 0, double fica = 1, double deduction_3 = 0,
                                      double deduction_4 = 0) {
  QuarterFigures q;
  q.gross = gross;
  q.tips = tips;
  q.fica = fica;
  q.sdi = 10;
  q.deduction_3 = deduction_3;
  q.deduction_4 = deduction_4;
  return {q, {}, {}, {}};
}

const RetirementPlans kPlans{false, true, true, false};  // deduction 3 a 403, deduction 4 a 401

struct FicaCase {
  const char* what;
  double gross, tips, deduction_3;
  double wages, fica_tips, medicare_wages;
};

class FicaBoxesTest : public ::testing::TestWithParam<FicaCase> {};

// FICA withheld is a fixed 5000 because the three boxes checked here do not depend on it; just the
// split of the tax does.
TEST_P(FicaBoxesTest, WagesAndTips) {
  const FicaCase& c = GetParam();
  FicaBoxes b = fica_boxes(employee_record(1, kEmployee, year_of(c.gross, c.tips, 5000, c.deduction_3)), kPlans);
  EXPECT_DOUBLE_EQ(b.social_security_wages, c.wages) << c.what;
  EXPECT_DOUBLE_EQ(b.social_security_tips, c.fica_tips) << c.what;
  EXPECT_DOUBLE_EQ(b.medicare_wages, c.medicare_wages) << c.what;
}

// With a base of 53400, the third case has 54000 - 2000 = 52000 of wages without tips, which
// leaves 1400 for tips. In the fourth, 54000 - 100 - 4500 = 49400 leaves 4000, more than the tips
// paid, so the box stays at 100; the Medicare wages keep the tips and lose just the plan, 49500.
INSTANTIATE_TEST_SUITE_P(
    Cases, FicaBoxesTest,
    ::testing::Values(FicaCase{"below the base", 30000, 1000, 0, 29000, 1000, 30000},
                      FicaCase{"wages without tips past the base", 60000, 2000, 0, 53400, 0, 60000},
                      FicaCase{"tips take what is left of the base", 54000, 2000, 0, 52000, 1400, 54000},
                      FicaCase{"a 403 plan lowers the wages; tips stay what was paid", 54000, 100, 4500, 49400, 100,
                               49500},
                      FicaCase{"Medicare up to its own base", 140000, 0, 0, 53400, 0, 125000}));

// Medicare is 1.45% of 60000, or 870.00; the remaining 3310.80 is 6.2% of the 53400 base.
TEST(FicaBoxes, FicaWithheldIsSplitIntoSocialSecurityAndMedicare) {
  FicaBoxes b = fica_boxes(employee_record(1, kEmployee, year_of(60000, 0, 4180.80)), kPlans);
  EXPECT_DOUBLE_EQ(b.medicare_tax, 870.00);
  EXPECT_DOUBLE_EQ(b.social_security_tax, 3310.80);
}

// medicare_tax keeps its zero default, so the whole 25 withheld lands in the social security box.
TEST(FicaBoxes, NotSubjectToFicaShowsWhatWasWithheldAndNoWages) {
  Person p = kEmployee;
  p.fica = "N";
  FicaBoxes b = fica_boxes(employee_record(1, p, year_of(10000, 100, 25)), kPlans);
  EXPECT_DOUBLE_EQ(b.social_security_wages, 0);
  EXPECT_DOUBLE_EQ(b.social_security_tips, 0);
  EXPECT_DOUBLE_EQ(b.medicare_wages, 0);
  EXPECT_DOUBLE_EQ(b.medicare_tax, 0);
  EXPECT_DOUBLE_EQ(b.social_security_tax, 25);
}

// 1.45% of 10000 would be 145; capped at the 100 withheld, it leaves 0 for social security instead
// of -45.
TEST(FicaBoxes, TheMedicarePartIsNeverMoreThanWasWithheld) {
  FicaBoxes b = fica_boxes(employee_record(1, kEmployee, year_of(10000, 0, 100)), kPlans);
  EXPECT_DOUBLE_EQ(b.medicare_tax, 100);
  EXPECT_DOUBLE_EQ(b.social_security_tax, 0);
}

// The lines of a printout.
std::vector<std::string> lines_of(const Printout& p) {
  std::vector<std::string> lines;
  for (const auto& o : p.outputs()) lines.push_back(o.text);
  return lines;
}

// Indexes count from 0, so lines[6] is the seventh line of the form. The 800 of deduction 4 comes
// off the 20000 of wages. w2_forms learns the kind of plan from the deduction name in the shared
// block, which is why the test sets a name and not a flag.
TEST(W2Forms, A403PlanOfDeduction4IsCodeEWithThePensionMark) {
  SharedBlock b = testing::sample_block();
  b.deduction_name_4 = right_justify("403B", 15);
  auto lines = lines_of(w2_forms(b, {employee_record(1, kEmployee, year_of(20000, 0, 1530, 0, 800))}));
  ASSERT_EQ(lines.size(), 34u);  // one form and the form feed
  EXPECT_EQ(lines[2], std::string(59, ' ') + " X");
  EXPECT_EQ(rtrim(lines[6]), "  SAN DIEGO, CA 92101                         0.00        19200.00");
  EXPECT_EQ(rtrim(lines[15]), "  12 OAK STREET                               0.00");
  EXPECT_EQ(rtrim(lines[16]), "  SAN DIEGO, CA  92101                E     800.00");
}

// 19500 is 20000 less the plan of 500; Medicare on it is 282.75, and 1491.75 - 282.75 leaves
// 1209.00. lines[2] is compared untrimmed to show that both mark positions are blank.
TEST(W2Forms, A403PlanOfDeduction3LowersTheWagesButHasNoCodeNorMark) {
  auto lines =
      lines_of(w2_forms(testing::sample_block(), {employee_record(1, kEmployee, year_of(20000, 0, 1491.75, 500))}));
  EXPECT_EQ(lines[2], std::string(61, ' '));
  EXPECT_EQ(rtrim(lines[6]), "  SAN DIEGO, CA 92101                         0.00        19500.00");
  EXPECT_EQ(rtrim(lines[8]), "   95-1234567       123-4567-8             1209.00        19500.00");
  EXPECT_EQ(rtrim(lines[10]), "   123-45-6789                                0.00        19500.00");
  EXPECT_EQ(rtrim(lines[12]), "  JOHN       Q SMITH                        282.75            0.00");
  EXPECT_EQ(rtrim(lines[15]), "  12 OAK STREET                               0.00");
  EXPECT_EQ(rtrim(lines[16]), "  SAN DIEGO, CA  92101                        0.00");
  EXPECT_EQ(rtrim(lines[21]), "        0.00   19500.00  CA             10.00   19500.00  CA-SDI");
}

// Both deductions are 401 plans here, so code D carries their sum, 700 + 300 = 1000, and the wages
// drop to 19000.
TEST(W2Forms, A401PlanIsCodeD) {
  SharedBlock b = testing::sample_block();
  b.deduction_name_3 = right_justify("401K", 15);
  auto lines = lines_of(w2_forms(b, {employee_record(1, kEmployee, year_of(20000, 0, 1530, 700, 300))}));
  EXPECT_EQ(lines[2], std::string(59, ' ') + " X");
  EXPECT_EQ(rtrim(lines[6]), "  SAN DIEGO, CA 92101                         0.00        19000.00");
  EXPECT_EQ(rtrim(lines[15]), "  12 OAK STREET                       D    1000.00");
}

// The contractor mark decides which form can apply, and the year gross whether it is due: a payee
// at 599.99 gets neither.
TEST(W2Forms, WhoGetsWhichForm) {
  Person payee = kEmployee;
  payee.contractor = "1";
  EXPECT_TRUE(gets_w2(employee_record(1, kEmployee, year_of(10))));
  EXPECT_FALSE(gets_w2(employee_record(1, kEmployee, year_of(0))));
  EXPECT_FALSE(gets_w2(employee_record(1, payee, year_of(5000))));
  EXPECT_FALSE(gets_1099(employee_record(1, payee, year_of(599.99))));
  EXPECT_TRUE(gets_1099(employee_record(1, payee, year_of(600.00))));
  EXPECT_FALSE(gets_1099(employee_record(1, kEmployee, year_of(5000))));
}

long form_feeds(const Printout& p) {
  return std::count_if(p.outputs().begin(), p.outputs().end(),
                       [](const PrintOutput& o) { return o.text == "\f"; });
}

// Three forms give 99 lines and one feed, 100 outputs; with no form there is no output at all.
TEST(W2Forms, AnOddNumberOfFormsEndsWithAFormFeed) {
  for (int count : {0, 1, 2, 3, 4}) {
    EmployeeRecords records;
    for (int n = 1; n <= count; ++n) records.push_back(employee_record(n, kEmployee, year_of(1000)));
    Printout p = w2_forms(testing::sample_block(), records);
    EXPECT_EQ(p.outputs().size(), static_cast<std::size_t>(33 * count + count % 2)) << count << " W-2s";
    EXPECT_EQ(form_feeds(p), count % 2) << count << " W-2s";
  }
}

// One or two forms on the last page need the same single feed: four forms give 88 lines and one
// feed.
TEST(Form1099s, APageNotFullEndsWithAFormFeed) {
  Person payee = kEmployee;
  payee.contractor = "1";
  for (int count : {0, 1, 2, 3, 4}) {
    EmployeeRecords records;
    for (int n = 1; n <= count; ++n) records.push_back(employee_record(n, payee, year_of(1000)));
    Printout p = form_1099s(testing::sample_block(), records);
    long expected_feeds = count % 3 != 0 ? 1 : 0;
    EXPECT_EQ(p.outputs().size(), static_cast<std::size_t>(22 * count + expected_feeds)) << count << " 1099s";
    EXPECT_EQ(form_feeds(p), expected_feeds) << count << " 1099s";
  }
}

// An empty initial must not leave a second blank between the names.
TEST(Form1099s, ThePayeeWithoutAMiddleInitialIsNamedWithOneBlank) {
  Person payee{"0001", "DOE", "JANE", "", "123456789", "N", "N", "1"};
  auto lines = lines_of(form_1099s(testing::sample_block(), {employee_record(1, payee, year_of(1234.5))}));
  EXPECT_EQ(lines[10], std::string(52, ' ') + "     1234.50");
  EXPECT_EQ(rtrim(lines[11]), "    JANE DOE");
}

}  // namespace
}  // namespace pay91
