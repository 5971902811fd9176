// The period registers from the sample company's check history
// (lists/tests/sample_company.cpp), records in this order:
//   1  12-28-90  0001 BAKER   00100  outside the period
//   2  01-04-91  0001 BAKER   00101
//   3  01-04-91  0003 ADAMS B 00102  a 1099 contractor with a bonus
//   4  01-11-91  0001 BAKER   00103  voided
//   5  02-01-91  0001 BAKER   00104  overtime, tips and meals
//   6  01-31-91  0002 ADAMS A 00105  a union member (deduction 4 12.50)
// for the period 01-01-91 to 02-28-91.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/numbers.h"
#include "common/text.h"
#include "lists/period_registers.h"
#include "lists/tests/sample_company.h"
#include "tests/support/golden.h"

namespace pay91 {
namespace {

using F = EmployeeField;

RegisterRequest request(Register which, const std::string& employee = "0000", const std::string& begin = "01-01-91",
                        const std::string& end = "02-28-91") {
  return {which, begin, end, employee};
}

// The selected checks in key order, each with its employee, as the
// program takes them from the sort file.
std::vector<RegisterCheck> selected(const RegisterRequest& r, const std::vector<CheckHistoryRecord>& checks,
                                    const std::vector<Employee>& employees) {
  std::vector<std::pair<std::string, long>> keys;
  for (std::size_t i = 0; i < checks.size(); ++i)
    if (r.selects(checks[i])) keys.push_back({register_key(r.which, checks[i]), static_cast<long>(i) + 1});
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RegisterCheck> out;
  for (const auto& [key, voucher] : keys) {
    RegisterCheck c;
    c.voucher = voucher;
    c.check = checks[static_cast<std::size_t>(voucher - 1)];
    for (const Employee& e : employees)
      if (e.get(F::employee_number) == c.check.employee_number) {
        c.employee = e;
        break;
      }
    out.push_back(c);
  }
  return out;
}

// The register as printed for the sample company's block.
std::string printed(const RegisterRequest& r, const std::vector<RegisterCheck>& checks) {
  RegisterCompany company = RegisterCompany::from(testing::lists_block(), testing::kToday);
  return testing::printed_listing(testing::lists_block(),
                                  [&](ReportPrinter& printer) { print_period_register(printer, r, checks, company); });
}

std::string sample_register(const RegisterRequest& r) {
  return printed(r, selected(r, testing::sample_checks(), testing::sample_employees()));
}

void expect_page(const std::string& printed, const std::string& name) {
  testing::expect_golden("lists/tests/golden/" + name, printed);
}

TEST(PeriodRegister, SelectionByPeriodAndEmployee) {
  CheckHistoryRecord check;
  check.date = "01-31-91";
  check.employee_number = "0012";
  struct Case {
    const char* begin;
    const char* end;
    const char* employee;
    bool selected;
  };
  const Case cases[] = {
      {"01-01-91", "12-31-91", "0000", true},  {"01-31-91", "01-31-91", "0000", true},
      {"02-01-91", "12-31-91", "0000", false}, {"01-01-91", "01-30-91", "0000", false},
      {"01-01-91", "12-31-91", "0012", true},  {"01-01-91", "12-31-91", "12", true},
      {"01-01-91", "12-31-91", "0011", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegisterRequest({Register::checks, c.begin, c.end, c.employee}).selects(check), c.selected)
        << c.begin << " " << c.end << " " << c.employee;
  // The dates compare as YYMMDD: a check of December 1990 is before the
  // whole of 1991.
  check.date = "12-28-90";
  EXPECT_FALSE(request(Register::checks, "0000", "01-01-91", "12-31-91").selects(check));
  EXPECT_EQ(year_month_day("12-28-90"), "901228");
}

TEST(PeriodRegister, SortKeysOfTheThreeRegisters) {
  CheckHistoryRecord check;
  check.date = "02-01-91";
  check.employee_number = "0001";
  check.workers_comp_code = "8810";
  check.check_number = "00104";
  EXPECT_EQ(register_key(Register::checks, check), "              00104");
  EXPECT_EQ(register_key(Register::individual_pay, check), "         0001910201");
  EXPECT_EQ(register_key(Register::workers_comp, check), "8810000191020100104");
}

TEST(PeriodRegister, CheckRegisterWithASubtotalAtEveryChangeOfMonth) {
  expect_page(sample_register(request(Register::checks)), "check_register.txt");
}

TEST(PeriodRegister, IndividualPayRecordOfAllEmployees) {
  expect_page(sample_register(request(Register::individual_pay)), "individual_pay_all.txt");
}

TEST(PeriodRegister, IndividualPayRecordOfOneEmployee) {
  expect_page(sample_register(request(Register::individual_pay, "0001")), "individual_pay_0001.txt");
}

TEST(PeriodRegister, WorkersCompensationRegisterWithoutContractors) {
  expect_page(sample_register(request(Register::workers_comp)), "workers_comp.txt");
}

// The amounts of a check register line, by their columns.
struct RegisterLine {
  bool voided;
  std::vector<double> amounts;  // gross, FWT, FICA, SWT, SDI, tips & meals, deductions, net
};

std::vector<double> amounts_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> out;
  std::string word;
  while (in >> word) out.push_back(text_value(word));
  return out;
}

// The detail lines and the totals of the grand totals page add up to the
// check history records they list, voided checks left out.
TEST(PeriodRegister, CheckRegisterTotalsAreTheSumsOfTheListedChecks) {
  std::string listing = sample_register(request(Register::checks));
  std::istringstream lines(listing);
  std::string line;
  std::vector<double> sums(8, 0.0);
  int details = 0, voided = 0;
  while (std::getline(lines, line)) {
    if (line.size() < 30 || line.substr(21, 1) != "0" || line[23] != '-') continue;  // " NAME  MM-DD-YY ..."
    ++details;
    if (line.substr(line.size() - 4) == "VOID") {
      ++voided;
      continue;
    }
    std::vector<double> a = amounts_of(line.substr(35, 92));
    ASSERT_EQ(a.size(), 8u) << line;
    for (std::size_t i = 0; i < 8; ++i) sums[i] += a[i];
  }
  EXPECT_EQ(details, 5);
  EXPECT_EQ(voided, 1);

  std::vector<double> from_records(8, 0.0);
  for (const CheckHistoryRecord& c : testing::sample_checks()) {
    if (!request(Register::checks).selects(c) || c.is_voided()) continue;
    double row[8] = {c.gross, c.federal, c.fica, c.state, c.sdi, c.tips + c.meals,
                     c.deductions[0] + c.deductions[1] + c.deductions[2] + c.deductions[3], c.net};
    for (std::size_t i = 0; i < 8; ++i) from_records[i] += row[i];
  }
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(sums[i], from_records[i], 0.001) << "column " << i;

  auto total = [&](const std::string& label) {
    std::size_t at = listing.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    return text_value(listing.substr(at + label.size(), 14));
  };
  EXPECT_EQ(total("NUMBER OF CHECKS:"), 4);
  EXPECT_NEAR(total("GROSS WAGES:"), sums[0], 0.001);
  EXPECT_NEAR(total("FEDERAL TAX:"), sums[1], 0.001);
  EXPECT_NEAR(total("        FICA:"), sums[2], 0.001);
  EXPECT_NEAR(total("STATE TAX:"), sums[3], 0.001);
  EXPECT_NEAR(total("         SDI:"), sums[4], 0.001);
  EXPECT_NEAR(total("  TIPS:") + total(" MEALS:"), sums[5], 0.001);
  EXPECT_NEAR(total("DEDUCTION #1:") + total("DEDUCTION #2:") + total("DEDUCTION #3:") + total("DEDUCTION #4:"),
              sums[6], 0.001);
  EXPECT_NEAR(total("TOTAL NET PAY:"), sums[7], 0.001);
}

// A page takes the heading's 10 lines and 44 checks; the 45th check opens
// page 2 with a form feed and the next page number.
TEST(PeriodRegister, TheCheckFindingFiftyFourLinesUsedOpensTheNextPage) {
  std::vector<CheckHistoryRecord> checks;
  for (int i = 1; i <= 45; ++i) {
    CheckHistoryRecord c = testing::sample_checks()[1];
    c.check_number = zero_pad(200 + i, 5);
    checks.push_back(c);
  }
  RegisterRequest r = request(Register::checks);
  std::string listing = printed(r, selected(r, checks, testing::sample_employees()));
  std::size_t page_2 = listing.find("PAGE:  2 ");
  ASSERT_NE(page_2, std::string::npos);
  EXPECT_NE(listing.rfind("00244", page_2), std::string::npos);
  EXPECT_EQ(listing.find("00245"), listing.find("00245", page_2));
  EXPECT_NE(listing.rfind("\n<12>\n\nJOHN AND MARY SAMPLE", page_2), std::string::npos);
  // The grand totals page comes after page 2.
  EXPECT_NE(listing.find("PAGE:   3", page_2), std::string::npos);
}

// Every check's employee is expected in the employee file; one that is not
// is printed without a name and still counted.
TEST(PeriodRegister, ACheckOfAnUnknownEmployeeIsPrintedWithoutAName) {
  CheckHistoryRecord c = testing::sample_checks()[1];
  c.employee_number = "0099";
  RegisterRequest r = request(Register::checks);
  std::string listing = printed(r, selected(r, {c}, testing::sample_employees()));
  EXPECT_NE(listing.find("\n ,                   01-04-91 00101      400.00"), std::string::npos) << listing;
  EXPECT_NE(listing.find("NUMBER OF CHECKS:            1"), std::string::npos);
}

}  // namespace
}  // namespace pay91
