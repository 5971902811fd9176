// "PRINT TIME CARD LABELS": the pay period form and its date check, one
// label per active employee on the report printer, and the alignment
// question that prints the first label again until it is answered "Y".
#include "review/time_card_labels.h"

#include <gtest/gtest.h>

#include "review/review_program.h"
#include "review/tests/review_company.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::ProgramFixture;
using testing::ReviewCompany;
using testing::ScopedEnv;

// Sends the report printer to a file in the company's temporary home, so the tests compare what
// was printed byte for byte.
class TimeCardLabels : public ::testing::Test {
 protected:
  TimeCardLabels() {
    company.block.function_code = 3;
    // The three cover the cases of a label: SMITH has a middle initial and a department, ADAMS has
    // a termination month and so gets no label, and JONES has neither initial nor department.
    company.add_employees({
        testing::hourly_employee("0012", "SMITH", "JOHN", "Q").with(F::department, "07"),
        testing::hourly_employee("0003", "ADAMS", "ANN").with(F::department, "02").with(F::termination_month, "02"),
        testing::hourly_employee("0007", "JONES", "BOB"),
    });
  }
  ProgramFixture& fixture() {
    // Built at the first call, so a test can still change the company's block before it, as the F4
    // test does with the period.
    if (!fx) fx = std::make_unique<ProgramFixture>(company.block, ProgramNumber::review, 41);
    return *fx;
  }
  std::string printed() const {
    // A file that was never created reads as an empty string, so "nothing printed" needs no
    // separate case.
    std::filesystem::path file = company.home.path() / "labels.prn";
    return std::filesystem::exists(file) ? testing::TempHome::read_file(file) : std::string();
  }

  ReviewCompany company;
  // Has to stay below company, whose home it uses: members are initialised in the order they are
  // declared.
  ScopedEnv printer{"PAY91_LPT1", (company.home.path() / "labels.prn").string()};
  std::unique_ptr<ProgramFixture> fx;
};

// A label as printed, each line ended by CR LF.
std::string label(std::string_view employee_line, std::string_view name, std::string_view beginning,
                  std::string_view ending) {
  return "\r\n" + std::string(employee_line) + "\r\n" + std::string(name) + "\r\nPay period beginning: " +
         std::string(beginning) + "\r\n              ending: " + std::string(ending) + "\r\n\r\n";
}

// The form starts on the beginning month, so Down and 04 change the day to 03-04. The first label
// is printed once before the question and again after each of the three N answers, four in all; Y
// lets the run go on to JONES without asking again. Labels follow the file order, 0012 before
// 0007.
TEST_F(TimeCardLabels, ALabelForEachActiveEmployeeTheFirstUntilItIsAligned) {
  fixture().type("{Down}04{F7}NNNY");
  Outcome out = fixture().run(run_review);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(fixture().program.shared.period_end_date, "03-15-1991");

  std::string smith = label("Employee: 0012      Dept: 07", "JOHN Q. SMITH", "03-04-1991", "03-15-1991");
  std::string jones = label("Employee: 0007      Dept: N/A", "BOB JONES", "03-04-1991", "03-15-1991");
  EXPECT_EQ(printed(), std::string(2, '\0') + smith + smith + smith + smith + jones);
  EXPECT_EQ(fixture().row(15), std::string(23, ' ') + "ARE LABELS PROPERLY ALIGNED (Y/N)?Y");
}

// Three Downs pass the beginning date's month, day and year and reach the ending month, where 0229
// fills month and day. 1991 has no February 29, so F7 is refused and the cursor goes back to
// column 31 of row 11, the first digit of the ending day. Nothing is printed until the date
// passes.
TEST_F(TimeCardLabels, TheFormStartsAtTodayAndReEditsAWrongDate) {
  ASSERT_TRUE(fixture().run_until_keys_run_out(run_review));
  ProgramFixture& f = fixture();
  EXPECT_EQ(f.row(2), std::string(25, ' ') + "│  PRINT TIME CARD LABELS  │");
  EXPECT_EQ(f.row(10), "    Pay period beginning:  03-15-1991");
  EXPECT_EQ(f.row(11), "           period ending:  03-15-1991");
  EXPECT_EQ(f.row(25), std::string(23, ' ') + "F7: Process Data  F4: Abandon Entry");

  f.type("{Down}{Down}{Down}0229{F7}");
  ASSERT_TRUE(f.run_until_keys_run_out(run_review));
  EXPECT_EQ(f.row(23), std::string(27, ' ') + "INVALID DAY - ENTER AGAIN");
  EXPECT_EQ(f.screen.row(), 11);
  EXPECT_EQ(f.screen.col(), 31);
  EXPECT_EQ(printed(), "");
}

// After the refusal the cursor is already on the day, so typing 28 is enough; the month 02 from
// the first attempt is kept.
TEST_F(TimeCardLabels, AWrongDateIsEditedUntilItPasses) {
  fixture().type("{Down}{Down}{Down}0229{F7}28{F7}Y");
  fixture().run(run_review);
  EXPECT_EQ(fixture().program.shared.period_end_date, "02-28-1991");
  EXPECT_NE(printed().find("              ending: 02-28-1991\r\n"), std::string::npos);
}

// The block starts with a period other than the date the form offers, so keeping 03-09-1991 proves
// that neither the form's starting value nor the edit is stored when the form is abandoned.
TEST_F(TimeCardLabels, F4PrintsNothingAndKeepsThePeriod) {
  company.block.period_end_date = "03-09-1991";
  fixture().type("{Down}04{F4}");
  Outcome out = fixture().run(run_review);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(fixture().program.shared.period_end_date, "03-09-1991");
  EXPECT_EQ(printed(), "");
}

// The failed attempt leaves no trace in the output: the two NUL bytes stand there once, as in a
// run without a failure. F7 is pressed at once, so both dates are the form's starting date.
TEST_F(TimeCardLabels, AnOffLinePrinterIsAskedAgainUntilItAnswers) {
  ScopedEnv offline("PAY91_FAIL_LPT1", "1");
  fixture().type("{F7}xY");
  Outcome out = fixture().run(run_review);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  std::string smith = label("Employee: 0012      Dept: 07", "JOHN Q. SMITH", "03-15-1991", "03-15-1991");
  std::string jones = label("Employee: 0007      Dept: N/A", "BOB JONES", "03-15-1991", "03-15-1991");
  EXPECT_EQ(printed(), std::string(2, '\0') + smith + jones);
  EXPECT_EQ(fixture().terminal.beeps(), 1);
}

// Giving up counts as a normal return: control goes to the main program with error number 0, and
// no label is printed.
TEST_F(TimeCardLabels, EscAtTheOffLineMessageGivesUpTheLabels) {
  ScopedEnv offline("PAY91_FAIL_LPT1", "1");
  fixture().type("{F7}{Esc}");
  Outcome out = fixture().run(run_review);
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(fixture().program.shared.error_number, 0);
  EXPECT_EQ(printed(), "");
}

}  // namespace
}  // namespace pay91
