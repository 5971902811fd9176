// The payroll journal: the transaction a run books, and the journal a few
// posted runs leave, read by hledger.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/data/money.h"
#include "run/payroll_journal.h"
#include "tests/support/builders.h"
#include "tests/support/review_voids.h"
#include "tests/support/run_company.h"
#include "tests/support/tmux_session.h"

namespace pay91::testing {
namespace {

using F = EmployeeField;
using E = EntryField;

// ---- the transaction of a run ---------------------------------------------

Cents cents(double dollars) { return Cents::of(dollars); }

CheckTotals totals_of(const CheckFigures& f) {
  CheckTotals t;
  t.add(f);
  return t;
}

CheckFigures employee_figures() {
  CheckFigures f;
  f.gross = 1025.00;  // 20 of tips and 5 of meals in it
  f.tips = 20;
  f.meals = 5;
  f.federal = 98.40;
  f.fica = 78.41;
  f.state = 21.10;
  f.sdi = 9.23;
  f.deductions = {12.50, 0, 50, 0};
  f.net = 1025.00 - 25 - 98.40 - 78.41 - 21.10 - 9.23 - 62.50;
  f.futa_wages = 1025;
  f.sui_wages = 1025;
  return f;
}

using Kind = JournalCheck::Kind;

// The checks of employee_figures(): a pre-paid check and two of the run.
std::vector<JournalCheck> employee_checks() {
  return {{Kind::prepaid, "00090", "0003", cents(200.00)},
          {Kind::payroll, "00101", "0001", cents(330.36)},
          {Kind::payroll, "00102", "0002", cents(200.00)}};
}

TEST(PayrollTransaction, BooksTheRunAsTheLedgerSummaryShowsIt) {
  CheckFigures contractors;
  contractors.gross = 300;
  contractors.net = 300;
  std::vector<JournalCheck> checks = employee_checks();
  checks.push_back({Kind::payroll, "00103", "0004", cents(300.00)});  // the 1099 payee's
  std::optional<JournalTransaction> t =
      payroll_transaction(totals_of(employee_figures()), totals_of(contractors), checks, run_block(), JournalAccounts::defaults());
  ASSERT_TRUE(t);
  // FUTA 1025 x 0.008 = 8.20; SUI 1025 x 3.5% = 35.875, 35.88.
  EXPECT_EQ(t->text(),
            "1991-03-15 Payroll, period ending 03-09-1991\n"
            "    ; 3 payroll checks (00101 to 00103), 1 pre-paid check, 0 voided checks\n"
            "    Expenses:Payroll:Wages                   $1000.00\n"
            "    Expenses:Payroll:Employer FICA             $78.41\n"
            "    Expenses:Payroll:FUTA                       $8.20\n"
            "    Expenses:Payroll:SUI                       $35.88\n"
            "    Expenses:Contract Labor                   $300.00\n"
            "    Liabilities:Payroll:Federal Withholding   $-98.40\n"
            "    Liabilities:Payroll:Employee FICA         $-78.41\n"
            "    Liabilities:Payroll:Employer FICA         $-78.41\n"
            "    Liabilities:Payroll:State Withholding     $-21.10\n"
            "    Liabilities:Payroll:SDI                    $-9.23\n"
            "    Liabilities:Payroll:FUTA                   $-8.20\n"
            "    Liabilities:Payroll:SUI                   $-35.88\n"
            "    Liabilities:Payroll:Deduction 1           $-12.50\n"
            "    Liabilities:Payroll:Deduction 3           $-50.00\n"
            "    Assets:Bank:Checking                     $-200.00  ; pre-paid check:00090, employee:0003\n"
            "    Assets:Bank:Checking                     $-330.36  ; check:00101, employee:0001\n"
            "    Assets:Bank:Checking                     $-200.00  ; check:00102, employee:0002\n"
            "    Assets:Bank:Checking                     $-300.00  ; check:00103, employee:0004\n");
}

// Each figure is rounded to cents on its own, and each check's net as it
// was printed; what the rounded figures miss goes to the rounding account,
// so the transaction still balances. Without deduction 1 and the nets, the
// credits are 257.14 of the 1000.00 of wages.
TEST(PayrollTransaction, CentsTheRoundedFiguresMissGoToTheRoundingAccount) {
  struct Case {
    const char* what;
    double deduction_1;
    std::vector<Cents> nets;
    Cents rounding;  // debited
  } cases[] = {
      {"whole cents", 12.50, {cents(730.36)}, cents(0)},
      // Three deductions of 12.505: 37.515 rounds up once, the three
      // nets of 235.115 each rounded up give 705.36.
      {"halves rounded up in the deduction and in each net", 37.515, {cents(235.12), cents(235.12), cents(235.12)}, cents(0.02)},
      {"a fraction of a cent rounded down", 37.4949, {cents(705.36)}, cents(-0.01)},
  };
  for (const Case& c : cases) {
    CheckFigures e = employee_figures();
    e.deductions[0] = c.deduction_1;
    std::vector<JournalCheck> checks;
    for (Cents net : c.nets) checks.push_back({Kind::payroll, "00101", "0001", net});
    std::optional<JournalTransaction> t =
        payroll_transaction(totals_of(e), CheckTotals{}, checks, run_block(), JournalAccounts::defaults());
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(t->balance(), Cents()) << c.what;
    auto rounding = std::find_if(t->postings.begin(), t->postings.end(),
                                 [](const JournalPosting& p) { return p.account == "Expenses:Payroll:Rounding"; });
    if (c.rounding == Cents()) {
      EXPECT_EQ(rounding, t->postings.end()) << c.what;
    } else {
      ASSERT_NE(rounding, t->postings.end()) << c.what;
      EXPECT_EQ(rounding->amount, c.rounding) << c.what;
    }
    // The wages stay the summary's gross wages whatever the rounding.
    EXPECT_EQ(t->postings.front().amount, cents(1000.00)) << c.what;
  }
}

TEST(PayrollTransaction, AVoidOnlyRunBooksNegativeAmountsAndAnEmptyRunNothing) {
  CheckFigures reversal;
  reversal.gross = -400;
  reversal.federal = -31;
  reversal.fica = -30.60;
  reversal.net = -338.40;
  std::optional<JournalTransaction> t = payroll_transaction(
      totals_of(reversal), CheckTotals{}, {{Kind::voided, "00090", "0003", cents(-338.40)}}, run_block(), JournalAccounts::defaults());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->comments.at(0), "0 payroll checks, 0 pre-paid checks, 1 voided check");
  EXPECT_EQ(t->postings.front().account, "Expenses:Payroll:Wages");
  EXPECT_EQ(t->postings.front().amount, cents(-400));
  EXPECT_EQ(t->postings.back().account, "Assets:Bank:Checking");
  EXPECT_EQ(t->postings.back().amount, cents(338.40));
  EXPECT_EQ(t->postings.back().comment, "voided check:00090, employee:0003");
  EXPECT_EQ(t->balance(), Cents());
  // A reversal queued before it carried the check's number is booked
  // without it.
  JournalCheck earlier{Kind::voided, "", "0003", cents(-338.40)};
  EXPECT_EQ(earlier.bank_posting(JournalAccounts::defaults()).comment, "voided check, employee:0003");

  EXPECT_FALSE(payroll_transaction(CheckTotals{}, CheckTotals{}, {}, run_block(), JournalAccounts::defaults()));
}

// The number a waiting entry's bank posting carries. A reversal queued
// before reversals carried the voided check's number gets it from the one
// voided check it takes off, and none when two would fit.
TEST(PrepaidCheckNumber, IsTheEntrysOrThatOfTheOneVoidedCheckItReverses) {
  CheckHistoryRecord check = testing::CheckBuilder("        ", "0002", "00102")
                                 .with(CheckFigure::gross, 400)
                                 .with(CheckFigure::federal, 31)
                                 .with(CheckFigure::net, 369)
                                 .voided();
  PayrollEntry reversal = reversal_as_the_review_makes_it(check);
  EXPECT_EQ(prepaid_check_number(reversal, {}), "00102");
  PayrollEntry earlier = reversal;
  earlier.set(E::check_number, "");
  CheckHistoryRecord other = check;
  other.check_number = "00150";
  other.gross = 500;
  EXPECT_EQ(prepaid_check_number(earlier, {other, check}), "00102");
  other.gross = 400;
  EXPECT_EQ(prepaid_check_number(earlier, {other, check}), "");
  PayrollEntry prepaid = hours_entry("0003", "20");
  prepaid.set(E::check_number, "00090");
  EXPECT_EQ(prepaid_check_number(prepaid, {}), "00090");
}

TEST(PayrollTransaction, PostsToTheBookkeepersNamesAndSaysWhichLinesWereNotUsed) {
  JournalAccounts accounts = JournalAccounts::from_text(
      "wages = Expenses:Salaries and Wages\n"
      "bank = Assets:First Bank\n"
      "bank = Assets:Second Bank\n");
  std::optional<JournalTransaction> t =
      payroll_transaction(totals_of(employee_figures()), CheckTotals{}, employee_checks(), run_block(), accounts);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->postings.front().account, "Expenses:Salaries and Wages");
  EXPECT_EQ(t->postings.back().account, "Assets:First Bank");
  ASSERT_EQ(t->comments.size(), 2u);
  EXPECT_EQ(t->comments[1],
            "not used from 000001.ACT, line 3 \"bank = Assets:Second Bank\": \"bank\" was named before");
}

// ---- posted runs ----------------------------------------------------------

// FAY SMITH with a loan of 50 a check and United Way of 12.50; AL B JONES
// with tips and meals; ANN LEE pre-paid; BOB KING a 1099 payee.
struct JournalCompany {
  RunCompany company;

  JournalCompany() {
    Employee fay = run_employee("0001", "SMITH", "FAY", "", "10.00");
    fay.set_right(F::deduction_1, "12.50");
    fay.set_right(F::deduction_3, "50.00");
    // At 50 a check the balance of 120 lasts for two full deductions and one of 20, so the third
    // run takes the remainder.
    fay.set_right(F::balance_3, "120.00");
    Employee al = run_employee("0002", "JONES", "AL", "B", "12.00");
    Employee ann = run_employee("0003", "LEE", "ANN", "", "15.00");
    Employee bob = run_employee("0004", "KING", "BOB", "", "25.00");
    bob.set(F::contractor_1099, "1");
    // The order here sets the record numbers: ANN is record 3, the number three_runs() passes to
    // prepay().
    company.add_employees({fay, al, ann, bob});
    company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
  }

  // One run with these entries, answered with `keys`.
  void run(std::string_view check_date, std::string_view first_check, const std::vector<PayrollEntry>& entries,
           std::string_view keys = "yPy") {
    // Entries stay in the file until a run is posted. After a run that was not posted, pass an
    // empty list to run the same entries again; passing them once more would add them twice.
    for (const PayrollEntry& e : entries) company.add_entry(EntryFile::pay, e);
    company.shared.check_date = std::string(check_date);
    company.shared.next_check_number = std::string(first_check);
    // This does not show that the run was posted, as a run given up also ends in handed_over. The
    // answers in `keys` decide: the first y goes on to the checks, the last one posts. A failed
    // ASSERT leaves this method only, and the calling test continues.
    ASSERT_EQ(company.run(keys).kind, Outcome::Kind::handed_over);
  }

  void three_runs() {
    PayrollEntry al_tips = hours_entry("0002", "30");
    al_tips.set_right(E::tips, "20.00");
    al_tips.set_right(E::meals, "5.00");
    // The pre-pay has to come before the first run, which then books this check with its own.
    // Number 00090 lies outside the numbers the three runs give out.
    prepay(company, 3, hours_entry("0003", "20"), "00090");
    run("03-15-1991", "00101", {hours_entry("0001", "40"), al_tips, hours_entry("0004", "10")});
    run("03-22-1991", "00201", {hours_entry("0001", "40"), hours_entry("0002", "40")});
    run("04-05-1991", "00301", {hours_entry("0001", "45"), hours_entry("0004", "8")});
  }

  std::filesystem::path journal() const { return company.file("000001.JNL"); }
};

// hledger's balance of one account, in cents (its sign as hledger shows it).
Cents balance_of(const std::filesystem::path& journal, const std::string& account) {
  CommandResult r = hledger(journal, "balance " + shell_quote("^" + account + "$") + " -N --flat --format '%(total)'");
  EXPECT_EQ(r.status, 0) << r.output;
  std::string text;
  for (char c : r.output)
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') text += c;
  return text.empty() ? Cents() : Cents::of(std::stod(text));
}

// The year totals of the year-to-date file, in cents, over every record.
Cents year_total(const CompanyFiles& files, YtdAmount amount) {
  double sum = 0;
  files.for_each_employee([&](const EmployeeWithYearToDate& e) { sum += e.year_to_date.amount(amount, 5); });
  return Cents::of(sum);
}

Cents year_deduction(const CompanyFiles& files, int k) {
  double sum = 0;
  files.for_each_employee([&](const EmployeeWithYearToDate& e) { sum += e.year_to_date.deduction(k, 5); });
  return Cents::of(sum);
}

TEST(PayrollJournal, AfterThreeRunsHledgerChecksItAndTheWithholdingEqualsTheYearToDate) {
  JournalCompany c;
  c.three_runs();
  CommandResult check = hledger(c.journal(), "check");
  EXPECT_EQ(check.status, 0) << check.output << "\n" << c.company.read("000001.JNL");
  CommandResult register_ = hledger(c.journal(), "register Assets:Bank:Checking");
  EXPECT_NE(register_.output.find("1991-03-15"), std::string::npos) << register_.output;
  EXPECT_NE(register_.output.find("1991-04-05"), std::string::npos) << register_.output;

  CompanyFiles files = c.company.files();
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:Federal Withholding"),
            year_total(files, YtdAmount::Federal));
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:Employee FICA"), year_total(files, YtdAmount::Fica));
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:Employer FICA"), year_total(files, YtdAmount::Fica));
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:State Withholding"), year_total(files, YtdAmount::State));
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:SDI"), year_total(files, YtdAmount::Sdi));
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:UNITED WAY"), year_deduction(files, 1));
  EXPECT_EQ(-balance_of(c.journal(), "Liabilities:Payroll:LOAN"), year_deduction(files, 3));
  EXPECT_GT(year_total(files, YtdAmount::Federal), Cents());
  EXPECT_EQ(year_deduction(files, 3), cents(120.00));  // the loan ran out in the third run

  // The bank paid every check of the history, the pre-paid one included.
  double nets = 0;
  for (const CheckHistoryRecord& check_record : files.checks()) nets += check_record.net;
  EXPECT_EQ(-balance_of(c.journal(), "Assets:Bank:Checking"), Cents::of(nets));
  // The 1099 payee's pay is its own expense, not wages.
  EXPECT_EQ(balance_of(c.journal(), "Expenses:Contract Labor"), (10 + 8) * cents(25.00));
  // The journal names its accounts file, written at the first posting.
  EXPECT_EQ(c.company.read("000001.ACT"), default_journal_accounts_text({c.company.shared.deduction_name_1,
                                                                       c.company.shared.deduction_name_2,
                                                                       c.company.shared.deduction_name_3,
                                                                       c.company.shared.deduction_name_4}));
}

// The lines of a journal that post to the account.
std::vector<std::string> postings_to(const std::string& journal, std::string_view account) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < journal.size()) {
    std::size_t end = journal.find('\n', start);
    std::string line = journal.substr(start, end - start);
    if (line.starts_with("    " + std::string(account) + "  ")) lines.push_back(line);
    start = end == std::string::npos ? journal.size() : end + 1;
  }
  return lines;
}

// Each check is a posting of its own to the bank, tagged with its number,
// so that a bank statement is reconciled check by check; the deductions
// are booked to accounts named as the company names them. A check voided
// later comes back into the bank under its number.
TEST(PayrollJournal, EachCheckIsABankPostingWithItsNumberAndTheDeductionsHaveTheCompanysNames) {
  JournalCompany c;
  c.run("03-15-1991", "00101", {hours_entry("0001", "40"), hours_entry("0002", "30"), hours_entry("0004", "10")});
  const std::string journal = c.company.read("000001.JNL");
  std::vector<CheckHistoryRecord> checks = c.company.files().checks();
  ASSERT_EQ(checks.size(), 3u);
  std::vector<std::string> bank = postings_to(journal, "Assets:Bank:Checking");
  ASSERT_EQ(bank.size(), 3u) << journal;
  const char* employees[] = {"0001", "0002", "0004"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(checks[i].check_number, "0010" + std::to_string(i + 1));
    EXPECT_TRUE(bank[i].ends_with(journal_amount_text(-Cents::of(checks[i].net)) + "  ; check:" +
                                  checks[i].check_number + ", employee:" + employees[i]))
        << bank[i];
  }
  EXPECT_EQ(postings_to(journal, "Liabilities:Payroll:UNITED WAY").size(), 1u) << journal;
  EXPECT_EQ(postings_to(journal, "Liabilities:Payroll:LOAN").size(), 1u) << journal;
  EXPECT_EQ(journal.find("Deduction"), std::string::npos) << journal;
  CommandResult check = hledger(c.journal(), "check");
  EXPECT_EQ(check.status, 0) << check.output << "\n" << journal;
  CommandResult second = hledger(c.journal(), "register tag:check=00102 -O csv");
  EXPECT_NE(second.output.find(journal_amount_text(-Cents::of(checks[1].net))), std::string::npos) << second.output;

  c.company.change([](Change& change) { ASSERT_TRUE(void_as_the_review_does(change, 2)); });
  c.run("03-22-1991", "00201", {});
  std::vector<std::string> after = postings_to(c.company.read("000001.JNL"), "Assets:Bank:Checking");
  ASSERT_EQ(after.size(), 4u);
  EXPECT_TRUE(after[3].ends_with(journal_amount_text(Cents::of(checks[1].net)) +
                                 "  ; voided check:00102, employee:0002"))
      << after[3];
  EXPECT_EQ(balance_of(c.journal(), "Assets:Bank:Checking"), -Cents::of(checks[0].net) - Cents::of(checks[2].net));
  EXPECT_EQ(hledger(c.journal(), "check").status, 0);
}

TEST(PayrollJournal, ARunNotPostedAddsNothing) {
  JournalCompany c;
  // The last key n refuses the posting after the checks are printed; the x below gives up before
  // them. The entry stays on file through both, so the posting run further down is given none.
  c.run("03-15-1991", "00101", {hours_entry("0001", "40")}, "yPn");
  c.run("03-15-1991", "00101", {}, "x");
  EXPECT_FALSE(std::filesystem::exists(c.journal()));
  EXPECT_FALSE(std::filesystem::exists(c.company.file("000001.ACT")));
  c.run("03-15-1991", "00101", {}, "yPy");
  const std::string journal = c.company.read("000001.JNL");
  ASSERT_FALSE(journal.empty());
  c.run("03-22-1991", "00201", {hours_entry("0002", "40")}, "yPn");
  EXPECT_EQ(c.company.read("000001.JNL"), journal);
  // Posted at last, the run is booked once.
  c.run("03-22-1991", "00201", {}, "yPy");
  std::string after = c.company.read("000001.JNL");
  // The earlier text must remain as an untouched prefix: posting only appends.
  ASSERT_TRUE(after.starts_with(journal));
  std::string added = after.substr(journal.size());
  EXPECT_TRUE(added.starts_with("\n1991-03-22 Payroll, period ending 03-09-1991\n")) << added;
  // The added text opens with a line end, a ten-character date and a blank, so the first
  // "Payroll," fills positions 12 to 19. Searching from 20 finds a second transaction, if there is
  // one. Account names have "Payroll:" with a colon and do not match.
  EXPECT_EQ(added.find("Payroll,", 20), std::string::npos) << added;
}

TEST(PayrollJournal, RenamedAccountsAndABadLineOfTheNamesFile) {
  JournalCompany c;
  c.company.home.write_file(c.company.file("000001.ACT"),
                            "; our chart of accounts\r\n"
                            "wages = Expenses:Salaries\r\n"
                            "bank  =  Assets:Bank:Payroll Account\r\n"
                            "federal-withholding = Liabilities:Federal  Tax\r\n");
  const std::string names = c.company.read("000001.ACT");
  c.run("03-15-1991", "00101", {hours_entry("0001", "40")});
  std::string journal = c.company.read("000001.JNL");
  EXPECT_NE(journal.find("\n    Expenses:Salaries  "), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n    Assets:Bank:Payroll Account  "), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n    Liabilities:Payroll:Federal Withholding  "), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n    ; not used from 000001.ACT, line 4 \"federal-withholding = Liabilities:Federal  "
                         "Tax\": two blanks in a row in the account name\n"),
            std::string::npos)
      << journal;
  CommandResult check = hledger(c.journal(), "check");
  EXPECT_EQ(check.status, 0) << check.output;
  // The bookkeeper's file stays as it was.
  EXPECT_EQ(c.company.read("000001.ACT"), names);
  // The operator is told on the next screen, besides the prints.
  ASSERT_FALSE(c.company.notes.empty());
  EXPECT_EQ(c.company.notes.back(), "000001.ACT LINE 4 NOT USED: TWO BLANKS IN A ROW IN THE ACCOUNT NAME");
  EXPECT_TRUE(c.company.notes.front().starts_with("PRINTED ON FILE ")) << c.company.notes.front();
}

// A journal the bookkeeper edited, its last line without a line end, gets
// the transaction on a line of its own.
TEST(PayrollJournal, AJournalWhoseLastLineHasNoLineEndStillReads) {
  JournalCompany c;
  // The last posting has no amount, which hledger fills in as $-5000.00. Without a line end put in
  // first, the new transaction would run on from "Equity:Opening".
  c.company.home.write_file(c.journal(), "; opened by the bookkeeper\n1991-01-01 Opening\n    Assets:Bank:Checking  $5000.00\n    Equity:Opening");
  c.run("03-15-1991", "00101", {hours_entry("0001", "40")});
  std::string journal = c.company.read("000001.JNL");
  EXPECT_NE(journal.find("    Equity:Opening\n\n1991-03-15 Payroll"), std::string::npos) << journal;
  CommandResult check = hledger(c.journal(), "check");
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace pay91::testing
