// Check printing: the stub and the check body of a known check line by
// line, the amount in words, the alignment pattern and dialog, the check
// numbering of both programs and the stub's restart on a failing printer.
#include "tax/check_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "platform/error.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A text as the program centres it on a row, trailing blanks removed.
std::string centre_line(std::string_view text) {
  return rtrim(blanks(static_cast<std::size_t>(centre_column(41, text.size()) - 1)) + std::string(text));
}

Employee check_employee() {
  Employee e = testing::named_employee("0012", "SMITH", "JOHN", "Q");
  e.set(F::social_security_number, "123456789");
  e.set(F::exemption_status, "M");
  e.set_right(F::exemptions, "2");
  e.set_right(F::pay_rate_1, "10.00");
  e.set(F::pay_type_1, "H");
  e.set(F::address, "100 ELM STREET");
  e.set(F::city, "SAN DIEGO");
  e.set(F::state, "CA");
  e.set(F::zip, "92101");
  return e;
}

PayrollEntry check_entry() {
  PayrollEntry entry;
  entry.employee_number = "0012";
  entry.set_right(E::regular_hours_1, "40.00");
  entry.set_right(E::overtime_hours_1, "5.00");
  entry.set_right(E::double_time_hours_1, "2.00");
  return entry;
}

PayComputation check_computation() {
  PayComputation c;
  c.regular = 400;
  c.overtime = 75;
  c.double_time = 40;
  c.commission = 12.5;
  c.tips = 10;
  c.meals = 5;
  c.gross = 542.5;
  c.federal = 52.36;
  c.fica = 41.12;
  c.state = 5.13;
  c.sdi = 5.43;
  c.deductions = {25, 0, 1.5, 12};
  c.net = 384.96;
  return c;
}

YearToDate year_to_date_after() {
  YearToDate ytd;
  ytd.set_amount(YtdAmount::Gross, kYearTotal, 2170);
  ytd.set_amount(YtdAmount::Federal, kYearTotal, 209.44);
  ytd.set_amount(YtdAmount::Fica, kYearTotal, 164.48);
  ytd.set_amount(YtdAmount::State, kYearTotal, 20.52);
  ytd.set_amount(YtdAmount::Sdi, kYearTotal, 21.72);
  ytd.set_amount(YtdAmount::Tips, kYearTotal, 40);
  ytd.set_amount(YtdAmount::Meals, kYearTotal, 20);
  return ytd;
}

SharedBlock check_block() {
  SharedBlock b = testing::loaded_company_block();
  b.company_owners = "SAMPLE & SONS";
  b.company_name = "SAMPLE HARDWARE";
  b.company_address = "100 MAIN STREET";
  b.company_city_state_zip = "SAN DIEGO, CA 92101";
  b.check_date = "03-15-1991";
  b.period_end_date = "03-08-1991";
  b.next_check_number = "01001";
  return b;
}

// The inputs of one check, kept alive together.
struct Check {
  Employee employee = check_employee();
  PayrollEntry entry = check_entry();
  PayComputation computation = check_computation();
  YearToDate ytd = year_to_date_after();
  CheckData data() const { return {employee, entry, computation, ytd}; }
};

const std::string kDeductionLabel = blanks(12) + "   DEDUCTION #";

std::vector<std::string> expected_stub() {
  return {
      "",
      "SAMPLE & SONS      SAMPLE HARDWARE",
      "100 MAIN STREET      SAN DIEGO, CA 92101",
      "",
      "EMP # 0012   JOHN Q SMITH MARRIED-02 " + blanks(16) + "   CHECK DATE: 03-15-1991",
      " SS # 123-45-6789            PAY RATE 1:   10.00     PERIOD ENDING: 03-08-1991",
      "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 01001",
      "OT-HOURS     5.00",
      "DT-HOURS     2.00            ..CURRENT..                  ..Y.T.D..",
      "                      GROSS     542.50                     2170.00",
      "REG-EARN     400.00   FD-TAX     52.36                      209.44",
      "OT-EARN       75.00   FICA       41.12                      164.48",
      "DT-EARN       40.00   ST-TAX      5.13                       20.52",
      "BONUS/COMM    12.50   SDI         5.43                       21.72",
      "TIPS          10.00   TIPS       10.00                       40.00",
      "MEALS          5.00   MEALS       5.00                       20.00",
      kDeductionLabel + "1" + "      25.00" + blanks(28),
      kDeductionLabel + "2" + "       0.00" + blanks(16) + "*** NET PAY ***",
      kDeductionLabel + "3" + "       1.50" + blanks(18) + "    384.96",
      kDeductionLabel + "4" + "      12.00" + blanks(16) + "NOT  NEGOTIABLE",
      "",
  };
}

void expect_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(Stub, LineByLine) {
  Check check;
  expect_lines(stub_lines(check.data(), check_block(), CheckProgram::payroll_run), expected_stub());
}

TEST(Stub, VariantsOfItsLines) {
  struct Variant {
    const char* name;
    std::function<void(Check&, SharedBlock&)> change;
    std::size_t line;
    std::string expected;
    CheckProgram program = CheckProgram::payroll_run;
  };
  const std::vector<Variant> variants = {
      {"a pre-paid check of the main program", [](Check&, SharedBlock&) {}, 19,
       kDeductionLabel + "3" + "       1.50    * PRE-PAID *      384.96", CheckProgram::main_program},
      {"vacation pay", [](Check& c, SharedBlock&) { c.entry.set(E::check_kind, "V"); }, 11,
       "VAC-EARN     400.00   FD-TAX     52.36                      209.44"},
      {"owners line starting with five blanks", [](Check&, SharedBlock& b) { b.company_owners = "     & SONS"; }, 2,
       "SAMPLE HARDWARE"},
      {"no owners line", [](Check&, SharedBlock& b) { b.company_owners = ""; }, 2, "SAMPLE HARDWARE"},
      {"single", [](Check& c, SharedBlock&) { c.employee.set(F::exemption_status, "S"); }, 5,
       "EMP # 0012   JOHN Q SMITH  SINGLE-02 " + blanks(16) + "   CHECK DATE: 03-15-1991"},
      {"head of household, blank exemptions",
       [](Check& c, SharedBlock&) {
         c.employee.set(F::exemption_status, "H");
         c.employee.set(F::exemptions, "");
       },
       5, "EMP # 0012   JOHN Q SMITH    HEAD-00 " + blanks(16) + "   CHECK DATE: 03-15-1991"},
      {"exempt", [](Check& c, SharedBlock&) { c.employee.set(F::exemption_status, "E"); }, 5,
       "EMP # 0012   JOHN Q SMITH  EXEMPT-02 " + blanks(16) + "   CHECK DATE: 03-15-1991"},
      {"a status the system does not know",
       [](Check& c, SharedBlock&) { c.employee.set(F::exemption_status, "X"); }, 5,
       "EMP # 0012   JOHN Q SMITH         02 " + blanks(16) + "   CHECK DATE: 03-15-1991"},
      {"longest names",
       [](Check& c, SharedBlock&) {
         c.employee.set(F::first_name, "BARTHOLOME");
         c.employee.set(F::last_name, "WORTHINGTONSHAW");
         c.employee.set(F::middle_initial, "");
       },
       5, "EMP # 0012   BARTHOLOME   WORTHINGTONSHAW MARRIED-02    CHECK DATE: 03-15-1991"},
      {"a net pay too large for its picture",
       [](Check& c, SharedBlock&) { c.computation.net = 12345678; }, 19,
       kDeductionLabel + "3" + "       1.50" + blanks(18) + "%12345678.00"},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    Check check;
    SharedBlock block = check_block();
    v.change(check, block);
    EXPECT_EQ(stub_lines(check.data(), block, v.program).at(v.line - 1), v.expected);
  }
}

TEST(CheckBody, LineByLine) {
  Check check;
  check.computation.net = 1234.56;
  std::vector<std::string> expected(21);
  expected[5] = blanks(66) + "01001";
  expected[10] = blanks(43) + "03-15-1991" + blanks(8) + "*****$1234.56";
  expected[11] = "    ONE THOUSAND TWO HUNDRED THIRTY FOUR DOLLARS AND 56/100 CENTS";
  expected[13] = "        JOHN Q SMITH          ";
  expected[14] = "        100 ELM STREET           ";
  expected[15] = "        SAN DIEGO, CA  92101     ";
  expect_lines(check_body_lines(check.data(), check_block()), expected);
}

TEST(CheckBody, PayeeWithoutInitialAndCentsOnly) {
  Check check;
  check.employee.set(F::middle_initial, "");
  check.computation.net = 0.5;
  std::vector<std::string> lines = check_body_lines(check.data(), check_block());
  EXPECT_EQ(lines[10], blanks(43) + "03-15-1991" + blanks(8) + "********$0.50");
  EXPECT_EQ(lines[11], "     DOLLARS AND 50/100 CENTS");
  EXPECT_EQ(lines[13], "        JOHN  SMITH          ");
}

TEST(AmountInWords, KeepsItsBlanksExactly) {
  struct Case {
    double amount;
    std::string words;
    int cents;
  };
  const Case cases[] = {
      {1234.56, "ONE THOUSAND TWO HUNDRED THIRTY FOUR", 56},
      {20000.00, "TWENTY  THOUSAND ", 0},
      {100000.00, "ONE HUNDRED THOUSAND ", 0},
      {105000.00, "ONE HUNDRED FIVE THOUSAND ", 0},
      {110000.00, "ONE HUNDRED TEN THOUSAND ", 0},
      {150000.00, "ONE HUNDRED FIFTY  THOUSAND ", 0},
      {100.00, "ONE HUNDRED ", 0},
      {15.25, "FIFTEEN ", 25},
      {30.00, "THIRTY ", 0},
      {21.00, "TWENTY ONE", 0},
      {7.00, "SEVEN ", 0},
      {0.50, "", 50},
      {0.00, "", 0},
      {999999.99, "NINE HUNDRED NINETY NINE THOUSAND NINE HUNDRED NINETY NINE", 99},
      {13013.13, "THIRTEEN THOUSAND THIRTEEN ", 13},
      {45678.01, "FORTY FIVE THOUSAND SIX HUNDRED SEVENTY EIGHT", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    AmountInWords words = amount_in_words(c.amount);
    EXPECT_EQ(words.words, c.words);
    EXPECT_EQ(words.cents, c.cents);
  }
}

TEST(AmountInWords, AmountsItCannotSayAreAnError) {
  // 999999.995 is a million in whole cents.
  for (double amount : {1000000.0, 2500000.0, -0.01, 999999.995, 999999.999}) {
    SCOPED_TRACE(amount);
    try {
      amount_in_words(amount);
      FAIL() << "said " << amount << " in words";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kIllegalFunctionCall);
    }
  }
}

TEST(CheckNumbers, AreFiveDigitsAndOneThatDoesNotFitIsAnError) {
  EXPECT_EQ(five_digit_check_number(7), "00007");
  EXPECT_EQ(next_check_number_after("00100"), "00101");
  EXPECT_EQ(next_check_number_after("99998"), "99999");
  try {
    next_check_number_after("99999");
    FAIL() << "a sixth digit was taken";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
}

TEST(AlignmentPattern, OneTestStubAndWithCheckFormsOneTestCheck) {
  std::vector<std::string> stubs_only = alignment_pattern_lines(false);
  ASSERT_EQ(stubs_only.size(), 21u);
  std::vector<std::string> expected_stub_part(21);
  expected_stub_part[1] = "  *** THIS LINE SHOULD BE RIGHT BELOW THE PERFORATION ON THE CHECK STUB ***";
  EXPECT_EQ(stubs_only, expected_stub_part);

  std::vector<std::string> with_checks = alignment_pattern_lines(true);
  ASSERT_EQ(with_checks.size(), 42u);
  EXPECT_EQ(std::vector<std::string>(with_checks.begin(), with_checks.begin() + 21), expected_stub_part);
  for (std::size_t i = 21; i < 31; ++i) EXPECT_EQ(with_checks[i], "") << i;
  EXPECT_EQ(with_checks[31], "       #   #           #    #   ####      #    #####           #   #");
  EXPECT_EQ(with_checks[36], "                         ##     ####      #    #####");
  EXPECT_EQ(with_checks[37], "                               *** THIS LINE SHOULD BE PRINTED ON THE CHECK ***");
  for (std::size_t i = 38; i < 42; ++i) EXPECT_EQ(with_checks[i], "") << i;
}

TEST(CheckNumber, FiveZeroPaddedDigits) {
  EXPECT_EQ(next_check_number_after("01000"), "01001");
  EXPECT_EQ(next_check_number_after(""), "00001");
  EXPECT_EQ(next_check_number_after("  999"), "01000");
}

// Printing through the check printer LPT2: into a file.
class Printing : public ::testing::Test {
 protected:
  Printing() { testing::install(home, fixture.program.shared); }

  std::vector<std::string> printed() {
    std::string bytes = testing::TempHome::read_file(paper);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "output after the last line end";
    return lines;
  }

  testing::TempHome home;
  std::filesystem::path paper = home.path() / "checks.prn";
  testing::ScopedEnv port{"PAY91_LPT2", paper.string()};
  testing::ScopedEnv no_failures{"PAY91_FAIL_LPT2", std::nullopt};
  testing::ProgramFixture fixture{check_block()};
  Check check;
};

TEST_F(Printing, TheRunUsesUpANumberForEachPatternAndEachStub) {
  fixture.program.shared.next_check_number = "01000";  // the starting number less 1
  fixture.type("xyP");
  std::string printed_number;
  fixture.run([&](Program& p) {
    Printer printer = open_check_printer(p);
    align_checks(p, printer, CheckProgram::payroll_run);
    EXPECT_EQ(fixture.row(22), centre_line("Press any key to align checks, when checks are aligned properly, "));
    EXPECT_EQ(fixture.row(23), centre_line("press 'P' to print the checks..."));
    printed_number = print_check(p, printer, CheckProgram::payroll_run, check.data());
    printer.close();
  });
  EXPECT_EQ(printed_number, "01003");
  EXPECT_EQ(fixture.program.shared.next_check_number, "01003");

  std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 2 * 42 + 42u);
  std::vector<std::string> pattern = alignment_pattern_lines(true);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 42), pattern);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 42, lines.begin() + 84), pattern);
  EXPECT_EQ(lines[84 + 6], "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 01003");
  EXPECT_EQ(lines[84 + 21 + 5], blanks(66) + "01003");
  EXPECT_EQ(lines[84 + 21 + 11], "    THREE HUNDRED EIGHTY FOUR DOLLARS AND 96/100 CENTS");
}

TEST_F(Printing, TheMainProgramPrintsTheTypedNumberAfterItsPatterns) {
  fixture.program.shared.next_check_number = "  500";  // typed in field 17
  fixture.program.shared.check_form_type = "S";
  fixture.type("xp");
  fixture.run([&](Program& p) {
    Printer printer = open_check_printer(p);
    align_checks(p, printer, CheckProgram::main_program);
    EXPECT_EQ(fixture.row(25), centre_line("Press any key to align checks, then 'P' to print checks..."));
    EXPECT_EQ(print_check(p, printer, CheckProgram::main_program, check.data()), "00501");
    printer.close();
  });
  std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 21u + 21u);  // stubs only: no test check, no check body
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 21), alignment_pattern_lines(false));
  EXPECT_EQ(lines[21 + 6], "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 00501");
  EXPECT_EQ(lines[21 + 18], kDeductionLabel + "3" + "       1.50    * PRE-PAID *      384.96");
}

TEST_F(Printing, AStubStartsAgainWhenItsFirstLineFails) {
  testing::ScopedEnv fail{"PAY91_FAIL_LPT2", "1"};
  fixture.type("x");  // the operator's key after putting the printer right
  fixture.program.shared.check_form_type = "S";
  fixture.run([&](Program& p) {
    Printer printer = open_check_printer(p);
    print_check(p, printer, CheckProgram::payroll_run, check.data());
    printer.close();
  });
  std::vector<std::string> expected = expected_stub();
  expected[6] = "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 01002";
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(fixture.row(4), "");
  EXPECT_TRUE(fixture.terminal.script_done());
  EXPECT_GE(fixture.terminal.beeps(), 1);
}

TEST_F(Printing, ACheckItsWordsCannotSayPrintsNothing) {
  check.computation.net = 1000000;
  fixture.run([&](Program& p) {
    Printer printer = open_check_printer(p);
    try {
      print_check(p, printer, CheckProgram::payroll_run, check.data());
      ADD_FAILURE() << "printed a check of a million";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kIllegalFunctionCall);
    }
    printer.close();
  });
  EXPECT_EQ(fixture.program.shared.next_check_number, "01001");
  EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace pay91
