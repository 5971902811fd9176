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

#include <sstream>

#include "common/numbers.h"
#include "common/text.h"
#include "common/data/sort_file.h"
#include "lists/period_registers.h"
#include "lists/tests/sample_company.h"
#include "platform/error.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_home.h"
#include "tests/support/golden.h"

namespace pay91 {
namespace {

RegisterRequest request(Register which, const std::string& employee = "0000", const std::string& begin = "01-01-91",
                        const std::string& end = "02-28-91") {
  return {which, begin, end, employee};
}

// The selected checks in key order, each with its employee, as the
// program takes them from the check history.
struct Selection {
  Selection(const RegisterRequest& r, std::vector<CheckHistoryRecord> checks, const std::vector<Employee>& staff)
      : history(std::move(checks)), employees(staff) {
    std::vector<SortRecord> sorted = select_checks(r, history);
    sort_by_key(sorted);
    selected = sorted_checks(sorted, history, employees);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  std::vector<CheckHistoryRecord> history;
  RegisterEmployees employees;
  std::vector<RegisterCheck> selected;
};

// The register as printed for the sample company's block.
std::string printed(const RegisterRequest& r, const std::vector<RegisterCheck>& checks) {
  RegisterCompany company = RegisterCompany::from(testing::lists_block(), testing::kToday);
  return testing::printed_listing(testing::lists_block(),
                                  [&](ReportPrinter& printer) { print_period_register(printer, r, checks, company); });
}

std::string sample_register(const RegisterRequest& r) {
  return printed(r, Selection(r, testing::sample_checks(), testing::sample_employees()).selected);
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

// Equal keys are never exchanged with each other directly: the shell sort
// leaves them in its own order, which the sort in memory keeps. Keys B A A A
// come out A A A B with the A's as records 3, 2, 4, not 2, 3, 4.
TEST(PeriodRegister, ChecksOfEqualKeysComeOutInTheOrderOfTheShellSort) {
  std::vector<SortRecord> records = {SortRecord("B", 1), SortRecord("A", 2), SortRecord("A", 3), SortRecord("A", 4)};
  sort_by_key(records);
  std::vector<long> order;
  for (const SortRecord& r : records) order.push_back(r.check_record);
  EXPECT_EQ(order, (std::vector<long>{3, 2, 4, 1}));

  // The same in the individual pay record: three checks of BAKER of one day
  // (equal keys) after one of ADAMS A; their vouchers print as 3, 2, 4.
  std::vector<CheckHistoryRecord> checks = {testing::sample_checks()[5]};
  for (const char* number : {"00301", "00302", "00303"}) {
    CheckHistoryRecord c = testing::sample_checks()[1];
    c.check_number = number;
    checks.push_back(c);
  }
  checks[0].employee_number = "0009";  // sorts after BAKER's 0001
  RegisterRequest r = request(Register::individual_pay);
  std::string listing = printed(r, Selection(r, checks, testing::sample_employees()).selected);
  std::size_t third = listing.find("\n                                       3 ");
  std::size_t second = listing.find("\n                                       2 ");
  std::size_t fourth = listing.find("\n                                       4 ");
  ASSERT_NE(fourth, std::string::npos) << listing;
  EXPECT_LT(third, second) << listing;
  EXPECT_LT(second, fourth) << listing;
  EXPECT_LT(fourth, listing.find("\n                                       1 ")) << listing;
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

// Union dues of half cents: each single's line rounds its seven-digit
// decimal form (104.945f, stored as 104.944999..., prints 104.95), and each
// subtotal and total is the sum of those lines, 314.83, not of the cents
// the stored values round to (314.82).
TEST(PeriodRegister, ASubtotalIsTheSumOfTheLinesPrintedAboveIt) {
  std::vector<CheckHistoryRecord> checks;
  const std::pair<const char*, float> dues[] = {{"01-04-91", 102.455f}, {"01-11-91", 107.415f}, {"01-18-91", 104.945f}};
  for (auto [date, amount] : dues) {
    CheckHistoryRecord c = testing::sample_checks()[5];  // ADAMS A, a union member
    c.date = date;
    c.check_number = "002" + std::string(date).substr(3, 2);
    c.deductions = {0, 0, 0, amount};
    checks.push_back(c);
  }
  struct Case {
    Register which;
    std::vector<std::string> lines;  // the subtotal and the grand totals that hold the dues
  };
  const Case cases[] = {
      {Register::checks,
       {"                      SUB-TOTALS        4500.00     630.00    344.25    135.00     45.00      0.00      314.83"
        "       3308.25",
        "                       |    DEDUCTION #4:       314.83 |"}},
      {Register::individual_pay,
       {"                                              0.00      0.00      0.00    4500.00        0.00   314.83     0.00"
        "     0.00            ",
        "                 SUB-TOTALS                4500.00      0.00      0.00     630.00      344.25   135.00    45.00"
        "   314.83     3308.25",
        "                         | UNION:       314.83 |", "               |    DEDUCTION #4:       314.83 |"}},
      {Register::workers_comp,
       {std::string(108, ' ') + "0.00     314.83", "                                 | UNION:       314.83 |"}},
  };
  for (const Case& c : cases) {
    RegisterRequest r = request(c.which);
    std::string listing = printed(r, Selection(r, checks, testing::sample_employees()).selected);
    for (const char* line_printed : {"102.46", "107.42", "104.95"})
      EXPECT_NE(listing.find(line_printed), std::string::npos) << line_printed << "\n" << listing;
    for (const std::string& line : c.lines) EXPECT_NE(listing.find("\n" + line + "\n"), std::string::npos) << line << "\n" << listing;
  }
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
  std::string listing = printed(r, Selection(r, checks, testing::sample_employees()).selected);
  std::size_t page_2 = listing.find("PAGE:  2 ");
  ASSERT_NE(page_2, std::string::npos);
  EXPECT_NE(listing.rfind("00244", page_2), std::string::npos);
  EXPECT_EQ(listing.find("00245"), listing.find("00245", page_2));
  EXPECT_NE(listing.rfind("\n<12>\n\nJOHN AND MARY SAMPLE", page_2), std::string::npos);
  // The grand totals page comes after page 2.
  EXPECT_NE(listing.find("PAGE:   3", page_2), std::string::npos);
}

// Two damaged checks of 5 x 10^16 dollars each print, but no total holds
// both: the register goes to the error box with error 6 (overflow).
TEST(PeriodRegister, TotalsBeyondAnySumOfCentsAreAnOverflow) {
  std::vector<CheckHistoryRecord> checks(2, testing::sample_checks()[1]);
  checks[1].check_number = "00201";
  for (CheckHistoryRecord& c : checks) c.gross = c.net = 5e16f;
  const RegisterCompany company = RegisterCompany::from(testing::lists_block(), testing::kToday);
  for (Register which : {Register::checks, Register::individual_pay, Register::workers_comp}) {
    SCOPED_TRACE(static_cast<int>(which));
    RegisterRequest r = request(which);
    Selection selection(r, checks, testing::sample_employees());
    testing::TempHome home;
    SharedBlock block = testing::lists_block();
    block.report_printer = (home.path() / "report.prn").string();
    testing::ProgramFixture f(block);
    Outcome o = f.run([&](Program& p) {
      ReportPrinter printer(p, kReportPrinterWidth);
      print_period_register(printer, r, selection.selected, company);
    });
    EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(f.program.shared.error_number, err::kOverflow);
  }
}

// Every check's employee is expected in the employee file; one that is not
// is printed without a name and still counted.
TEST(PeriodRegister, ACheckOfAnUnknownEmployeeIsPrintedWithoutAName) {
  CheckHistoryRecord c = testing::sample_checks()[1];
  c.employee_number = "0099";
  RegisterRequest r = request(Register::checks);
  std::string listing = printed(r, Selection(r, {c}, testing::sample_employees()).selected);
  EXPECT_NE(listing.find("\n ,                   01-04-91 00101      400.00"), std::string::npos) << listing;
  EXPECT_NE(listing.find("NUMBER OF CHECKS:            1"), std::string::npos);
}

}  // namespace
}  // namespace pay91
