// The lines of check printing: the stub and the check body of a known
// check line by line, the amount in words, the alignment pattern and the
// check numbers.
#include "tax/check_printing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "tax/tests/sample_check.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;
using testing::blanks;
using testing::Check;
using testing::check_block;
using testing::expected_stub;
using testing::kDeductionLabel;

void expect_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // The sizes must agree before the loop, or it would index past the shorter list. The assertion
  // leaves this helper only, not the test that called it.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(Stub, LineByLine) {
  Check check;
  // The expected stub comes from the same support code as the sample check, so a change to the
  // sample must be carried into both.
  expect_lines(stub_lines(check.data(), check_block(), CheckProgram::payroll_run), expected_stub());
}

TEST(Stub, VariantsOfItsLines) {
  // One change to the sample check or to the company's block, and the one stub line it should
  // alter. The line is counted from 1, as on paper, and the program is the payroll run unless the
  // variant names another.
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
         // Ten letters of first name and fifteen of last name; the line must still keep the status
         // and the check date in full.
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
    // The check and the block are made anew for each variant, so no change carries over into the
    // next.
    Check check;
    SharedBlock block = check_block();
    v.change(check, block);
    // The checked access throws if the stub has fewer lines than the variant expects, where plain
    // indexing would read past the end.
    EXPECT_EQ(stub_lines(check.data(), block, v.program).at(v.line - 1), v.expected);
  }
}

TEST(CheckBody, LineByLine) {
  Check check;
  check.computation.net = 1234.56;
  // The strings start out empty, so every line not filled in below is expected to be blank.
  std::vector<std::string> expected(21);
  expected[5] = blanks(66) + "01001";
  // The amount is filled with asterisks to 13 characters: five before $1234.56 here, eight before
  // $0.50 in the next test.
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
  // The words for 0 dollars are empty, but the four leading blanks and the one before DOLLARS
  // remain, which makes five.
  EXPECT_EQ(lines[11], "     DOLLARS AND 50/100 CENTS");
  // No initial: no second blank either.
  EXPECT_EQ(lines[13], "        JOHN SMITH          ");
}

TEST(AmountInWords, KeepsItsBlanksExactly) {
  struct Case {
    double amount;
    std::string words;
    int cents;
  };
  // A number word that ends the amount keeps a trailing blank ("SEVEN "), but a unit after a tens
  // word has none ("TWENTY ONE"). A tens word with no unit brings its own blank before THOUSAND,
  // so 20000 has two blanks there and 105000 has one.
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
      // Reached when no error was thrown. FAIL returns from the test rather than throwing, so the
      // handler below cannot swallow it.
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
  // 99999 + 1 would need six digits. The error keeps the number from being cut to 00000 and
  // starting the sequence again.
  try {
    next_check_number_after("99999");
    FAIL() << "a sixth digit was taken";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
}

TEST(AlignmentPattern, OneTestStubAndWithCheckFormsOneTestCheck) {
  std::vector<std::string> stubs_only = alignment_pattern_lines(false);
  // Asserted rather than expected, because the comparisons below index the lines and build
  // iterators from these sizes.
  ASSERT_EQ(stubs_only.size(), 21u);
  std::vector<std::string> expected_stub_part(21);
  // Index 1 is the second line of the form; the other twenty are blank.
  expected_stub_part[1] = "  *** THIS LINE SHOULD BE RIGHT BELOW THE PERFORATION ON THE CHECK STUB ***";
  EXPECT_EQ(stubs_only, expected_stub_part);

  std::vector<std::string> with_checks = alignment_pattern_lines(true);
  ASSERT_EQ(with_checks.size(), 42u);
  // With check forms the pattern is 21 stub lines followed by 21 check lines, and the stub half is
  // the same as without them.
  EXPECT_EQ(std::vector<std::string>(with_checks.begin(), with_checks.begin() + 21), expected_stub_part);
  for (std::size_t i = 21; i < 31; ++i) EXPECT_EQ(with_checks[i], "") << i;
  // The check half begins at index 21: ten blank lines, then the large lettering from 31 to 36,
  // the message at 37 and four blank lines. Indexes 32 to 35 are not compared here.
  EXPECT_EQ(with_checks[31], "       #   #           #    #   ####      #    #####           #   #");
  EXPECT_EQ(with_checks[36], "                         ##     ####      #    #####");
  EXPECT_EQ(with_checks[37], "                               *** THIS LINE SHOULD BE PRINTED ON THE CHECK ***");
  for (std::size_t i = 38; i < 42; ++i) EXPECT_EQ(with_checks[i], "") << i;
}

TEST(CheckNumber, FiveZeroPaddedDigits) {
  EXPECT_EQ(next_check_number_after("01000"), "01001");
  // A blank last number counts as 0, so the first check is 00001. Blanks in front of the digits
  // are ignored, and the result is padded with zeros again.
  EXPECT_EQ(next_check_number_after(""), "00001");
  EXPECT_EQ(next_check_number_after("  999"), "01000");
}

}  // namespace
}  // namespace pay91
