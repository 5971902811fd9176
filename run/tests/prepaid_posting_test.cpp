// Where the payroll run posts what it takes up: a pre-paid check under its
// own check date (its quarter of the year-to-date record, the week and
// month of the tax liability record, a transaction of its own in the
// payroll journal), its own checks and the reversals of voided checks
// under the run's; and a run with nothing to print prints no checks.
#include <gtest/gtest.h>

#include <functional>

#include "common/data/money.h"
#include "common/text.h"
#include "tests/support/review_voids.h"
#include "tests/support/run_company.h"

namespace pay91::testing {
namespace {

using Y = YtdAmount;

// FAY SMITH and AL JONES, weekly and hourly.
struct TwoEmployees {
  RunCompany company;
  TwoEmployees() {
    company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                           run_employee("0002", "JONES", "AL", "", "12.00")});
  }
  std::string next_check_number() const {
    return zero_pad(static_cast<double>(company.files().counters().last_check_number() + 1), 5);
  }
  // A run of these entries on `check_date`, posted with these keys.
  void run(const std::string& check_date, const std::vector<PayrollEntry>& entries, std::string_view keys = "yPy") {
    for (const PayrollEntry& e : entries) company.add_entry(EntryFile::pay, e);
    company.shared.check_date = check_date;
    company.shared.next_check_number = next_check_number();
    ASSERT_EQ(company.run(keys).kind, Outcome::Kind::handed_over) << company.screen_text();
    ASSERT_FALSE(company.files().exists(CompanyFile::prepaid_entries)) << "the run of " << check_date << " did not post";
  }
  CheckHistoryRecord prepay_fay(std::string_view made_on) {
    return prepay(company, 1, hours_entry("0001", "40"), next_check_number(), made_on);
  }
  // The transaction of the payroll journal dated so (YYYY-MM-DD), up to
  // the next one.
  std::string transaction_of(const std::string& date) const {
    std::string journal = company.read("000001.JNL");
    std::size_t at = journal.find("\n" + date + " ");
    if (at == std::string::npos) return "";
    std::size_t end = journal.find("\n\n", at + 1);
    return journal.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
};

double liability(const CheckHistoryRecord& c) {
  return round_to_cents(c.federal) + 2 * round_to_cents(c.fica);
}
std::string bank_posting(const CheckHistoryRecord& c) {
  return journal_amount_text(-Cents::of(c.net));
}

// AL's check of March 22 is voided, FAY is pre-paid on March 28, and the
// run of April 5 takes both up with AL's check of the day: FAY's check
// goes into the first quarter, week 13 and March, and the journal books it
// on March 28; AL's reversal and his new check into the second quarter.
TEST(PrepaidPosting, APrePaidCheckGoesUnderItsOwnDateAReversalUnderTheRuns) {
  TwoEmployees t;
  t.run("03-22-1991", {hours_entry("0002", "40")});
  CheckHistoryRecord voided = t.company.files().check(1);
  t.company.change([](Change& c) { ASSERT_TRUE(void_as_the_review_does(c, 1)); });
  CheckHistoryRecord fay = t.prepay_fay("03-28-91");
  t.run("04-05-1991", {hours_entry("0002", "30")});
  CompanyFiles files = t.company.files();
  CheckHistoryRecord al = files.check(3);

  YearToDate fay_ytd = files.year_to_date(1), al_ytd = files.year_to_date(2);
  EXPECT_EQ(fay_ytd.amount(Y::Gross, 1), round_to_cents(fay.gross));
  EXPECT_EQ(fay_ytd.amount(Y::Gross, 2), 0);
  EXPECT_EQ(fay_ytd.weeks_worked(1), 1);
  EXPECT_EQ(fay_ytd.weeks_worked(2), 0);
  // The void corrects the quarter in which it is made.
  EXPECT_EQ(al_ytd.amount(Y::Gross, 1), round_to_cents(voided.gross));
  EXPECT_EQ(al_ytd.amount(Y::Gross, 2), round_to_cents(al.gross - voided.gross));

  TaxLiability tax = files.tax_liability();
  EXPECT_EQ(tax.week_pay_date(12, 1), "03-22");
  EXPECT_EQ(tax.week_pay_date(13, 1), "03-28");
  EXPECT_EQ(round_to_cents(tax.week_liability(13, 1)), liability(fay));
  EXPECT_EQ(round_to_cents(tax.month_state_tax(3, 1)), round_to_cents(round_to_cents(voided.state) + round_to_cents(fay.state)));
  EXPECT_EQ(tax.week_pay_date(1, 2), "04-05");
  EXPECT_EQ(round_to_cents(tax.week_liability(1, 2)), round_to_cents(liability(al) - liability(voided)));

  std::string march_28 = t.transaction_of("1991-03-28");
  EXPECT_NE(march_28.find("0 payroll checks, 1 pre-paid check, 0 voided checks"), std::string::npos) << march_28;
  EXPECT_NE(march_28.find(bank_posting(fay)), std::string::npos) << march_28;
  std::string april_5 = t.transaction_of("1991-04-05");
  EXPECT_NE(april_5.find("1 payroll check (00003), 0 pre-paid checks, 1 voided check"), std::string::npos) << april_5;
  EXPECT_EQ(april_5.find(bank_posting(fay)), std::string::npos) << april_5;
}

// A run of pre-paid checks or reversals alone has no check to print: no
// alignment pattern, a line that says so, and on to the posting.
TEST(PrepaidPosting, ARunWithoutRegularEntriesPrintsNoChecks) {
  struct Case {
    const char* name;
    std::function<void(TwoEmployees&)> waiting;
  };
  const std::vector<Case> cases = {
      {"a pre-paid check", [](TwoEmployees& t) { t.prepay_fay("03-28-91"); }},
      {"a reversal",
       [](TwoEmployees& t) {
         t.run("03-22-1991", {hours_entry("0002", "40")});
         t.company.change([](Change& c) { ASSERT_TRUE(void_as_the_review_does(c, 1)); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoEmployees t;
    c.waiting(t);
    std::string checks_before = t.company.checks();
    t.run("03-31-1991", {}, "y");
    EXPECT_NE(t.company.screen_text().find("There are no checks or stubs to print in this run."), std::string::npos)
        << t.company.screen_text();
    EXPECT_EQ(t.company.screen_text().find("press 'P'"), std::string::npos) << t.company.screen_text();
    EXPECT_EQ(t.company.checks(), checks_before) << "nothing went to the check printer";
    EXPECT_EQ(t.company.files().tax_liability().week_pay_date(13, 1), "03-31");
  }
}

// A pre-paid check made on January 3, 1992 is dated December 31, 1991; a
// run of it alone dated December 31 posts it in the year's last quarter,
// week and month.
TEST(PrepaidPosting, APrePayAfterTheYearsLastRunIsPostedInDecember) {
  TwoEmployees t;
  t.run("12-27-1991", {hours_entry("0001", "40"), hours_entry("0002", "40")});
  CheckHistoryRecord fay = t.prepay_fay("01-03-92");
  ASSERT_EQ(fay.date, "01-03-92");
  t.run("12-31-1991", {}, "y");
  CompanyFiles files = t.company.files();
  EXPECT_EQ(files.year_to_date(1).amount(Y::Gross, 4), round_to_cents(2 * fay.gross));
  EXPECT_EQ(files.year_to_date(1).amount(Y::Gross, 1), 0);
  TaxLiability tax = files.tax_liability();
  EXPECT_EQ(tax.week_pay_date(13, 4), "12-31");
  EXPECT_NE(t.transaction_of("1991-12-31").find(bank_posting(fay)), std::string::npos) << t.company.read("000001.JNL");
}

}  // namespace
}  // namespace pay91::testing
