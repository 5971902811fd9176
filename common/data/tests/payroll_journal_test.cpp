// The payroll journal's texts: the names of its accounts as the bookkeeper
// keeps them, amounts in cents, a transaction, and the append to the
// journal file as one change.
#include "common/data/payroll_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/data/change.h"
#include "platform/error.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using A = JournalAccount;
using testing::TempHome;

// Returns the number of the RuntimeError that the body throws, or -1 if it returns normally, so a
// call that wrongly succeeds fails the comparison with the expected number. An exception of
// another type passes through and fails the test.
int error_of(const std::function<void()>& body) {
  try {
    body();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

TEST(JournalAccountNames, TheNamesFileRenamesWhatItNamesAndKeepsTheDefaultsOfTheRest) {
  // The text mixes both line ends and leaves the last line without one. Blanks around the key and
  // the name are dropped, but the single blank inside "Wells Fargo" belongs to the name.
  JournalAccounts accounts = JournalAccounts::from_text(
      "; our accounts\r\n"
      "\r\n"
      "# the bank first\r\n"
      "  bank   =   Assets:Bank:Wells Fargo  \r\n"
      "wages=Expenses:Salaries\n"
      "deduction-3 = Assets:Employee Loans\n"
      "sdi = Liabilities:State:Disability Insurance");
  // Comment lines and empty lines are skipped without being reported as unused.
  EXPECT_TRUE(accounts.unused_lines.empty());
  EXPECT_EQ(accounts.name(A::bank), "Assets:Bank:Wells Fargo");
  EXPECT_EQ(accounts.name(A::wages), "Expenses:Salaries");
  EXPECT_EQ(accounts.name(A::deduction_3), "Assets:Employee Loans");
  EXPECT_EQ(accounts.name(A::sdi), "Liabilities:State:Disability Insurance");
  EXPECT_EQ(accounts.name(A::federal_withholding), "Liabilities:Payroll:Federal Withholding");
  EXPECT_EQ(accounts.name(A::deduction_4), "Liabilities:Payroll:Deduction 4");
}

TEST(JournalAccountNames, ALineThatCannotBeUsedIsNamedAndItsAccountKeepsItsDefault) {
  // The journal puts at least two blanks between account and amount and a ";" before a comment, so
  // a name holding either could not be told from what follows it. The last case has a lone byte
  // F6, which is not valid UTF-8; the same letter as C3 B6 is accepted further down.
  struct Case {
    std::string line;
    std::string why;
  } cases[] = {
      {"wages Expenses:Salaries", "no \"=\" between the key and the account name"},
      {"salaries = Expenses:Salaries", "no account has the key \"salaries\""},
      {"wages =", "no account name"},
      {"wages = Expenses:Staff  Wages", "two blanks in a row in the account name"},
      {"wages = Expenses:Staff\tWages", "a tab in the account name"},
      {"wages = Expenses:Wages ; ours", "a \";\" in the account name"},
      {"wages = (Expenses:Wages)", "an account name in brackets or parentheses"},
      {"wages = [Expenses:Wages]", "an account name in brackets or parentheses"},
      {"wages = Expenses::Wages", "an empty part between colons in the account name"},
      {"wages = Expenses:", "an empty part between colons in the account name"},
      {"wages = Expenses:L\xf6hne", "the account name is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    // The comment line in front makes the bad line number 2, which shows that skipped lines are
    // counted too.
    JournalAccounts accounts = JournalAccounts::from_text("; first line\n" + c.line + "\n");
    ASSERT_EQ(accounts.unused_lines.size(), 1u) << c.line;
    std::string description = accounts.unused_lines[0].description();
    EXPECT_EQ(accounts.unused_lines[0].number, 2) << description;
    EXPECT_EQ(accounts.unused_lines[0].why, c.why) << description;
    EXPECT_TRUE(description.starts_with("line 2 \"")) << description;
    EXPECT_TRUE(description.ends_with("\": " + c.why)) << description;
    EXPECT_EQ(accounts.name(A::wages), "Expenses:Payroll:Wages") << c.line;
  }
  // A key named twice keeps its first name.
  JournalAccounts twice = JournalAccounts::from_text("bank = Assets:One\nbank = Assets:Two\n");
  // The first line wins, and the second is reported instead of silently replacing it.
  EXPECT_EQ(twice.name(A::bank), "Assets:One");
  ASSERT_EQ(twice.unused_lines.size(), 1u);
  EXPECT_EQ(twice.unused_lines[0].description(), "line 2 \"bank = Assets:Two\": \"bank\" was named before");
  // The quoted line shows printable ASCII only and is cut short.
  JournalAccounts odd = JournalAccounts::from_text("w\x01" + std::string(70, 'x') + "\n");
  ASSERT_EQ(odd.unused_lines.size(), 1u);
  // The line has 72 characters. The first 60 are quoted, the control character as "?", so "w?" and
  // 58 of the 70 x's remain before the dots.
  EXPECT_TRUE(odd.unused_lines[0].description().starts_with("line 1 \"w?" + std::string(58, 'x') + "...\": "))
      << odd.unused_lines[0].description();
  // Names of the bookkeeper's own language are fine.
  EXPECT_EQ(JournalAccounts::from_text("wages = Aufwand:L\xc3\xb6hne\n").name(A::wages), "Aufwand:L\xc3\xb6hne");
}

// A deduction's account is named after the company's name of it unless the
// name is the new company's or none.
TEST(JournalAccountNames, TheDeductionsAreNamedAsTheCompanyNamesThem) {
  // Outer blanks go and inner runs shrink to one. "DEDUCTION #1" counts as the new company's name
  // only for deduction 1; for deduction 2 it is a name like any other. A name with a tab cannot be
  // an account, so the numbered default stands in.
  struct Case {
    int k;
    const char* company_name;
    const char* account;
  } cases[] = {
      {1, "      401K PLAN", "Liabilities:Payroll:401K PLAN"},
      {2, "UNION  DUES    ", "Liabilities:Payroll:UNION DUES"},
      {3, "UNITED WAY #5", "Liabilities:Payroll:UNITED WAY #5"},
      {1, "   DEDUCTION #1", "Liabilities:Payroll:Deduction 1"},
      {2, "DEDUCTION #1", "Liabilities:Payroll:DEDUCTION #1"},
      {4, "               ", "Liabilities:Payroll:Deduction 4"},
      {4, "LOAN\tA", "Liabilities:Payroll:Deduction 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(default_deduction_account(c.k, c.company_name), c.account) << c.company_name;

  // The names are held from index 0, so the first belongs to deduction 1 and the empty second one
  // leaves deduction 2 its numbered default.
  DeductionNames names = {"      401K PLAN", "", "   DEDUCTION #3", "LOAN"};
  JournalAccounts defaults = JournalAccounts::defaults(names);
  EXPECT_EQ(defaults.name(A::deduction_1), "Liabilities:Payroll:401K PLAN");
  EXPECT_EQ(defaults.name(A::deduction_2), "Liabilities:Payroll:Deduction 2");
  EXPECT_EQ(defaults.name(A::deduction_4), "Liabilities:Payroll:LOAN");
  // The names file names a deduction's account before the company does.
  JournalAccounts named = JournalAccounts::from_text("deduction-1 = Liabilities:Payroll:Deduction 1\n", names);
  // The line gives the very name used when the company has none, and it still wins over "401K
  // PLAN": a line in the file counts even if it repeats a default.
  EXPECT_EQ(named.name(A::deduction_1), "Liabilities:Payroll:Deduction 1");
  EXPECT_EQ(named.name(A::deduction_4), "Liabilities:Payroll:LOAN");
}

TEST(JournalAccountNames, TheFileWrittenWhenThereIsNoneReadsAsTheDefaults) {
  DeductionNames names = {"     UNITED WAY", "", "LOAN", ""};
  std::string text = default_journal_accounts_text(names);
  JournalAccounts read = JournalAccounts::from_text(text);
  EXPECT_TRUE(read.unused_lines.empty());
  EXPECT_EQ(read.names, JournalAccounts::defaults(names).names);
  // The leading and trailing line ends in the searched text make sure that the comment and the key
  // each stand on a whole line.
  EXPECT_NE(text.find("\n; deduction 1\ndeduction-1 = Liabilities:Payroll:UNITED WAY\n"), std::string::npos);
  EXPECT_NE(text.find("\n; deduction 2\ndeduction-2 = Liabilities:Payroll:Deduction 2\n"), std::string::npos);
  // Every default is a name the journal can hold, and every key is unique.
  std::set<std::string_view> keys;
  for (const JournalAccountInfo& s : journal_account_table()) {
    EXPECT_EQ(account_name_fault(s.default_name), "") << s.default_name;
    // insert returns false in second for a key already in the set, which would leave a line of the
    // names file with two possible accounts.
    EXPECT_TRUE(keys.insert(s.key).second) << s.key;
  }
}

TEST(JournalAmounts, AreWholeCentsWithTheDollarSign) {
  struct Case {
    // The sign follows the dollar sign and must survive when the whole dollars are 0, as in
    // "$-0.05". Halves go up: 12.5 cents become 13, and -100.5 become -100.
    double amount;
    long long cents;
    const char* text;
  } cases[] = {
      {0, 0, "$0.00"},          {0.05, 5, "$0.05"},         {-0.05, -5, "$-0.05"},
      {1234.5, 123450, "$1234.50"}, {-1000, -100000, "$-1000.00"},
      {0.125, 13, "$0.13"},     // half a cent rounds up
      {-1.005, -100, "$-1.00"},  // also for a negative amount, as the tax module rounds
      {10.00 * 0.0765, 77, "$0.77"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cents::of(c.amount).count(), c.cents) << c.amount;
    EXPECT_EQ(journal_amount_text(Cents::of(c.amount)), c.text) << c.amount;
  }
}

TEST(JournalDates, AreTheCheckDateAsYearMonthDay) {
  EXPECT_EQ(journal_date("03-15-1991"), "1991-03-15");
  EXPECT_EQ(journal_date("12-31-1991"), "1991-12-31");
  // "3-15-1991 " has the right length of ten but its dashes in the wrong places, and "AB-15-1991"
  // has the dashes right but letters for the month, so neither check alone is enough.
  for (const char* bad : {"", "03-15-91", "03/15/1991", "3-15-1991 ", "AB-15-1991"})
    EXPECT_EQ(error_of([&] { journal_date(bad); }), err::kIllegalFunctionCall) << bad;
}

// The postings balance: 400.00 - 31.00 - 369.00 = 0. Only the last one carries a comment of its
// own.
JournalTransaction small_transaction() {
  JournalTransaction t;
  t.date = "1991-03-15";
  t.description = "Payroll, period ending 03-09-1991";
  t.comments = {"1 payroll check (00101), 0 pre-paid checks, 0 voided checks"};
  t.postings = {{"Expenses:Payroll:Wages", Cents::of(400.00), {}},
                {"Liabilities:Payroll:Federal Withholding", Cents::of(-31.00), {}},
                {"Assets:Bank:Checking", Cents::of(-369.00), "check:00101, employee:0012"}};
  return t;
}

TEST(JournalTransactions, AreWrittenWithTheAmountsAlignedAndOnlyWhenTheyBalance) {
  // Amounts end in one column, set by the longest account name (39), two blanks and the widest
  // amount (8). "Expenses:Payroll:Wages" has 22 characters and "$400.00" 7, which leaves 20 blanks
  // between them.
  EXPECT_EQ(small_transaction().text(),
            "1991-03-15 Payroll, period ending 03-09-1991\n"
            "    ; 1 payroll check (00101), 0 pre-paid checks, 0 voided checks\n"
            "    Expenses:Payroll:Wages                    $400.00\n"
            "    Liabilities:Payroll:Federal Withholding   $-31.00\n"
            "    Assets:Bank:Checking                     $-369.00  ; check:00101, employee:0012\n");
  JournalTransaction off = small_transaction();
  // One cent less is paid out, so the sum is 40000 - 3100 - 36899 = 1 cent and text() throws
  // instead of writing the transaction.
  off.postings[2].amount = Cents::of(-368.99);
  EXPECT_EQ(off.balance().count(), 1);
  EXPECT_EQ(error_of([&] { off.text(); }), err::kInternal);
}

class PayrollJournalFile : public ::testing::Test {
 protected:
  void append(std::string_view text) {
    // Two journals meet here: change.journal() describes the writes of the change, and applying it
    // is what puts the text into the payroll journal on disk.
    Change change(files);
    change.append_to_payroll_journal(text);
    apply_journal(parse_journal(change.journal()), home.path());
    // The file was written behind the back of files, so its open files are dropped before the next
    // change reads the journal's end.
    files.forget_open_files();
  }
  std::string journal() const { return TempHome::read_file(home.path() / "000001.JNL"); }

  // home must be declared before files, because members are built in this order and files takes
  // its path.
  TempHome home;
  CompanyFiles files{home.path()};
};

TEST_F(PayrollJournalFile, AnAppendLandsAtTheEndOnALineOfItsOwn) {
  append("first\n");
  EXPECT_EQ(journal(), "first\n");
  append("second\n");
  EXPECT_EQ(journal(), "first\nsecond\n");
  // With no line end after the edited text, the append has to supply one first, or "third" would
  // run on in the same line.
  home.write_file(home.path() / "000001.JNL", "edited, no line end");
  append("third\n");
  EXPECT_EQ(journal(), "edited, no line end\nthird\n");
  // Two appends in one change follow each other.
  Change change(files);
  change.append_to_payroll_journal("fourth\n");
  change.append_to_payroll_journal("fifth\n");
  // Nothing has been applied yet: contents shows the file as the change would leave it, with the
  // second append placed after the first.
  EXPECT_EQ(change.contents(CompanyFile::payroll_journal), "edited, no line end\nthird\nfourth\nfifth\n");
}

// A change finished again (its journal applied a second time after a
// crash) writes the same bytes at the same place: the text is there once.
TEST_F(PayrollJournalFile, AChangeAppliedTwiceAppendsOnce) {
  append("first\n");
  Change change(files);
  change.append_to_payroll_journal("second\n");
  // Parsed once and applied twice on purpose. A new Change would see the longer file and append
  // after "second".
  Journal j = parse_journal(change.journal());
  apply_journal(j, home.path());
  apply_journal(j, home.path());
  EXPECT_EQ(journal(), "first\nsecond\n");
}

TEST_F(PayrollJournalFile, TheAccountsAreTheDefaultsWithoutANamesFile) {
  DeductionNames names = {"401K PLAN", "", "", ""};
  EXPECT_EQ(files.journal_accounts(names).names, JournalAccounts::defaults(names).names);
  // The names file appears after the first call, and the same files object must find it on the
  // next one. Accounts it does not name still follow the company's deduction names.
  home.write_file(home.path() / "000001.ACT", "bank = Assets:Savings\n");
  EXPECT_EQ(files.journal_accounts(names).name(A::bank), "Assets:Savings");
  EXPECT_EQ(files.journal_accounts(names).name(A::deduction_1), "Liabilities:Payroll:401K PLAN");
}

}  // namespace
}  // namespace pay91
