#pragma once
// The payroll journal "000001.JNL": every posted payroll run appends one
// balanced transaction to it in the plain-text accounting format that
// ledger and hledger read, for the bookkeeper's books. The accounts it
// posts to are named in "000001.ACT", a small text file beside it that the
// bookkeeper may edit: one account a line, "key = Account:Name". An account
// the file does not name has its default name; the deductions' defaults
// are the company's names of them.
//
// Amounts are whole cents: each figure of a run is its total rounded to
// cents, and a transaction is written only when its postings add up to
// zero exactly.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pay91 {

// The accounts of the payroll transaction.
enum class JournalAccount {
  wages,                  // expense: gross pay less tips and meals
  employer_fica_expense,  // expense: the employer's share of FICA
  futa_expense,           // expense: FUTA
  sui_expense,            // expense: SUI (with the training tax)
  contract_labor,         // expense: what 1099 payees were paid
  federal_withholding,    // liability: federal income tax withheld
  employee_fica,          // liability: the employees' FICA
  employer_fica,          // liability: the employer's FICA
  state_withholding,      // liability: state income tax withheld
  sdi,                    // liability: SDI withheld
  futa,                   // liability: FUTA
  sui,                    // liability: SUI
  deduction_1,            // liabilities: deductions 1 to 4
  deduction_2,
  deduction_3,
  deduction_4,
  bank,     // asset: the net pay comes out of it
  rounding, // expense: the cents by which rounded figures miss each other
};
inline constexpr std::size_t kJournalAccountCount = 18;

struct JournalAccountInfo {
  JournalAccount account;
  std::string_view key;           // its word in "000001.ACT"
  std::string_view default_name;  // the name when the file names none
  std::string_view meaning;       // the comment above it in a new file
};

const JournalAccountInfo& journal_account_info(JournalAccount account);
const std::array<JournalAccountInfo, kJournalAccountCount>& journal_account_table();
JournalAccount deduction_account(int k);

// Why a text cannot be an account name of the journal ("" when it can): it
// must not be empty, hold a tab, a control character, two blanks in a row
// (they end an account name), ";" (a comment), or an empty part between
// colons, and must not be put in brackets or parentheses (the marks of
// virtual postings).
[[nodiscard]] std::string account_name_fault(std::string_view name);

// The company's names of deductions 1 to 4, as the settings hold them
// (blanks around a name do not count).
using DeductionNames = std::array<std::string, 4>;

// The default account of deduction k (1 to 4): "Liabilities:Payroll:" and
// the company's name of it, blanks in a row taken as one
// ("Liabilities:Payroll:401K PLAN"); "Liabilities:Payroll:Deduction 1" for
// a name left blank, left as a new company has it ("DEDUCTION #1") or one
// that cannot be an account name.
std::string default_deduction_account(int k, std::string_view company_name);

// A line of "000001.ACT" that was not used.
struct UnusedAccountLine {
  long number = 0;   // from 1
  std::string text;  // as a comment may quote it: printable ASCII, cut to 60 characters
  std::string why;
  // line 4 "wages = Expenses::Wages": an empty part between colons ...
  std::string description() const;
  // For the operator: "000001.ACT LINE 4 NOT USED: AN EMPTY PART BETWEEN ..."
  std::string note() const;
  bool operator==(const UnusedAccountLine&) const = default;
};

// The account names in use.
struct JournalAccounts {
  std::array<std::string, kJournalAccountCount> names;
  // The lines of the file that were not used; the accounts they meant keep
  // their default names.
  std::vector<UnusedAccountLine> unused_lines;

  const std::string& name(JournalAccount account) const { return names[static_cast<std::size_t>(account)]; }

  static JournalAccounts defaults(const DeductionNames& deduction_names = {});
  // The file's text read: blank lines and lines starting with ";" or "#"
  // are skipped; "key = name" names an account; an account not named keeps
  // its default. A line without "=", with a key the file does not know,
  // with a key named before or with a name that cannot be an account name
  // is not used.
  static JournalAccounts from_text(std::string_view text, const DeductionNames& deduction_names = {});
};

// The text of "000001.ACT" as the payroll writes it when there is none:
// every account with its default name, each under a comment saying what it
// holds.
std::string default_journal_accounts_text(const DeductionNames& deduction_names);

// Money in whole cents.
using Cents = long long;
// The amount rounded to cents as the tax module rounds it.
Cents to_cents(double amount);
// "$1234.56", "$-0.05": the dollar sign, a minus sign for a negative
// amount, no thousands separators.
std::string journal_amount_text(Cents amount);

// A check date MM-DD-YYYY as the journal's date YYYY-MM-DD; any other
// text is error 5 (illegal function call).
std::string journal_date(std::string_view mm_dd_yyyy);

struct JournalPosting {
  std::string account;
  Cents amount = 0;     // a debit is positive, a credit negative
  std::string comment;  // after the amount, its tags ("check:00101"); none when empty
};

struct JournalTransaction {
  std::string date;         // YYYY-MM-DD
  std::string description;  // one line
  std::vector<std::string> comments;
  std::vector<JournalPosting> postings;

  Cents balance() const;
  // The transaction as the journal holds it: the date and description,
  // each comment as an indented "; " line, each posting as the indented
  // account and its amount (amounts aligned) and its comment after "  ; ",
  // every line ended by LF. A transaction that does not balance is error
  // 51 (internal error), never written.
  std::string text() const;
};

}  // namespace pay91
