// The numbers of the run's checks: none of them may be in the check
// history already, nor pass 99999, even after the alignment patterns have
// used some.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_company.h"

namespace pay91::testing {
namespace {

// FAY and AL with an entry each; ANN pre-paid on check 00103. The run
// starts at 00101.
struct CompanyWithCheck103 {
  RunCompany company;

  CompanyWithCheck103() {
    company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                           run_employee("0002", "JONES", "AL", "", "12.00"),
                           run_employee("0003", "LEE", "ANN", "", "15.00")});
    company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
    company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
    company.add_entry(EntryFile::pay, hours_entry("0002", "40"));
    prepay(company, 3, hours_entry("0003", "20"), "00103");
  }
};

TEST(UsedCheckNumbers, AnAlignmentPatternThatLeadsOntoAUsedNumberPrintsNoCheckAndPostsNothing) {
  CompanyWithCheck103 c;
  RunCompany& company = c.company;
  // One pattern takes 00101; the checks would be 00102 and 00103.
  Outcome out = company.run("yxPk");
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_NE(company.screen_text().find("CHECK NUMBER 00103 HAS ALREADY BEEN USED - NO CHECKS PRINTED, NOTHING POSTED"),
            std::string::npos)
      << company.screen_text();
  EXPECT_EQ(company.checks().find("00102"), std::string::npos) << "a check was printed";
  EXPECT_EQ(company.files().counters().pay_entries(), 2);
  EXPECT_EQ(company.files().counters().checks(), 1);
  EXPECT_TRUE(company.files().exists(CompanyFile::pay_entries));
}

TEST(UsedCheckNumbers, ChecksBelowTheUsedNumberArePrintedAndPosted) {
  CompanyWithCheck103 c;
  RunCompany& company = c.company;
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  EXPECT_EQ(company.files().counters().checks(), 3);
  EXPECT_FALSE(company.files().exists(CompanyFile::pay_entries));
  std::vector<std::string> numbers;
  for (long v = 1; v <= 3; ++v) numbers.push_back(company.files().check(v).check_number);
  EXPECT_EQ(numbers, (std::vector<std::string>{"00103", "00101", "00102"}));
}

// Two checks from 99998 fit; an alignment pattern first would leave the
// second one a sixth digit.
TEST(UsedCheckNumbers, AnAlignmentPatternThatPushesTheLastCheckPast99999PrintsNoCheckAndPostsNothing) {
  struct Case {
    std::string keys;
    std::string refused;  // "" = printed and posted
  };
  const Case cases[] = {
      {"yxPk", "THE LAST CHECK WOULD BE 100000, PAST 99999 - NO CHECKS PRINTED, NOTHING POSTED"},
      {"yPy", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    CompanyWithCheck103 with;
    RunCompany& company = with.company;
    company.shared.next_check_number = "99998";
    Outcome out = company.run(c.keys);
    EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
    if (!c.refused.empty()) {
      EXPECT_NE(company.screen_text().find(c.refused), std::string::npos) << company.screen_text();
      EXPECT_EQ(company.checks().find("99999"), std::string::npos) << "a check was printed";
      EXPECT_EQ(company.files().counters().checks(), 1);
      EXPECT_TRUE(company.files().exists(CompanyFile::pay_entries));
      continue;
    }
    EXPECT_EQ(company.files().counters().checks(), 3);
    EXPECT_EQ(company.files().counters().last_check_number(), 99999);
  }
}

}  // namespace
}  // namespace pay91::testing
