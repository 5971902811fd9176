// A check voided in the payroll review and the next payroll run: the run
// takes the check back out of the year-to-date file exactly, to the cent,
// and the voided check stays voided once, its reversal gone with the run.
#include <gtest/gtest.h>

#include "review/review_program.h"
#include "review/void_check.h"
#include "tax/check_printing.h"
#include "tests/support/program_fixture.h"
#include "tests/support/run_company.h"

namespace pay91 {
namespace {

using E = EntryField;

// A week with overtime, double time, commission, tips and meals.
PayrollEntry busy_week() {
  PayrollEntry entry = testing::hours_entry("0001", "40.00");
  entry.set_right(E::overtime_hours_1, "5.00");
  entry.set_right(E::double_time_hours_1, "2.50");
  entry.set_right(E::commission_percent, "5.00");
  entry.set_right(E::commission_base, "1234.56");
  entry.set_right(E::tips, "25.50");
  entry.set_right(E::meals, "15.00");
  entry.set_right(E::deduction_1_override, "7.25");
  return entry;
}

class VoidThenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    company.add_employees({testing::run_employee("0001", "ADAMS", "ANN", "", "12.50")});
    pay(testing::hours_entry("0001", "32.00"));
    journal_before_check = company.read("000001.JNL");
    before_check = company.files().year_to_date(1);
    employee_before_check = company.files().employee(1);
    pay(busy_week());
    ASSERT_EQ(company.files().counters().checks(), 2);
    ASSERT_NE(company.files().year_to_date(1), before_check);
  }
  // One payroll run of the entry, posted.
  void pay(const PayrollEntry& entry) {
    company.add_entry(EntryFile::pay, entry);
    run_and_post();
  }
  void run_and_post() {
    company.shared.next_check_number =
        five_digit_check_number(static_cast<double>(company.files().counters().last_check_number() + 1));
    Outcome outcome = company.run("yPy");
    ASSERT_EQ(outcome.kind, Outcome::Kind::handed_over) << company.screen_text();
    ASSERT_EQ(company.files().counters().pay_entries(), 0) << company.screen_text();
  }
  // The operator voids the voucher in "VOID A CHECK" and leaves with F4.
  void void_in_review(long voucher) {
    SharedBlock block = company.shared;
    block.function_code = request::review::kVoidCheck;
    testing::ProgramFixture review(block, ProgramNumber::review, 41);
    review.type(std::to_string(voucher) + "{Ret}Y{F4}");
    Outcome outcome = review.run(run_review);
    ASSERT_EQ(outcome.program_file, "C:\\PAY91\\1991MAIN.EXE") << review.text();
  }

  testing::RunCompany company;
  std::string journal_before_check;
  YearToDate before_check;
  Employee employee_before_check;
};

TEST_F(VoidThenRun, TheRunTakesTheVoidedCheckBackOutOfTheYearToDateFigures) {
  CheckHistoryRecord paid = company.files().check(2);
  void_in_review(2);
  ASSERT_EQ(company.files().counters().prepaid_entries(), 1);
  run_and_post();

  CompanyFiles files = company.files();
  EXPECT_EQ(files.year_to_date(1).bytes(), before_check.bytes()) << "every figure as before the check, to the cent";
  EXPECT_EQ(files.employee(1), employee_before_check);
  EXPECT_EQ(files.counters().prepaid_entries(), 0);
  EXPECT_EQ(files.counters().checks(), 2) << "a reversal prints no check";
  EXPECT_FALSE(files.check(1).is_voided());
  CheckHistoryRecord voided = files.check(2);
  EXPECT_TRUE(voided.is_voided());
  voided.void_mark = paid.void_mark;
  EXPECT_EQ(voided, paid);
  EXPECT_EQ(void_refusal(files, 2), VoidRefusal::already_voided);

  // The check is never reversed twice.
  SharedBlock block = company.shared;
  block.function_code = request::review::kVoidCheck;
  testing::ProgramFixture review(block, ProgramNumber::review, 41);
  review.type("2{Ret}");
  ASSERT_TRUE(review.run_until_keys_run_out(run_review));
  EXPECT_TRUE(review.shows("THIS CHECK HAS ALREADY BEEN VOIDED")) << review.text();
  EXPECT_EQ(company.files().counters().prepaid_entries(), 0);
}

// A pre-paid check voided before any run posted it: the run posts the check
// as it was printed and its reversal takes exactly that off again, even
// after the employee got a raise in between.
TEST_F(VoidThenRun, APrePaidCheckVoidedBeforeItsRunComesToNothing) {
  YearToDate before_prepay = company.files().year_to_date(1);
  CheckHistoryRecord printed = testing::prepay(company, 1, testing::hours_entry("0001", "40.00"), "00095");
  ASSERT_FLOAT_EQ(printed.gross, 500);
  company.change([](Change& c) {
    Employee e = c.employee(1);
    e.set_right(EmployeeField::pay_rate_1, "15.00");
    c.put_employee(1, e);
  });
  void_in_review(company.files().counters().checks());
  ASSERT_EQ(company.files().counters().prepaid_entries(), 2);
  run_and_post();
  EXPECT_EQ(company.files().year_to_date(1).bytes(), before_prepay.bytes()) << "the check and its reversal cancel";
}

// The void's run books the check's amounts back: every account of the
// payroll journal stands where it stood before the check.
TEST_F(VoidThenRun, TheJournalBooksTheVoidedCheckBack) {
  void_in_review(2);
  run_and_post();
  std::filesystem::path journal = company.file("000001.JNL");
  std::string text = company.read("000001.JNL");
  testing::CommandResult check = testing::hledger(journal, "check");
  EXPECT_EQ(check.status, 0) << check.output << text;
  EXPECT_NE(text.find("; 0 payroll checks, 0 pre-paid checks, 1 voided check\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" $-7.25\n"), std::string::npos) << "the deduction of the check";
  EXPECT_NE(text.find(" $7.25\n"), std::string::npos) << "the deduction taken back";

  std::filesystem::path before = company.file("BEFORE.JNL");
  company.home.write_file(before, journal_before_check);
  testing::CommandResult balances = testing::hledger(journal, "balance --flat");
  ASSERT_EQ(balances.status, 0) << balances.output;
  EXPECT_NE(balances.output.find("Expenses:Payroll:Wages"), std::string::npos) << balances.output;
  EXPECT_EQ(balances.output, testing::hledger(before, "balance --flat").output) << text;
}

}  // namespace
}  // namespace pay91
