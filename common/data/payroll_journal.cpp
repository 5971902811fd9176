/*
 * Builds the text of a balanced payroll transaction and works out the account names its postings
 * can use. JournalAccounts::from_text starts from the defaults and lays the usable lines of the
 * account file over them, collecting the others with a reason. Dollar amounts become whole cents
 * in to_cents, so that JournalTransaction::text can demand a sum of exactly zero before it lays
 * out a line. The accounts' table is indexed by the enum's value, so table and enum must keep the
 * same order. Nothing here opens a file: texts come in and go out as strings.
 */
#include "common/data/payroll_journal.h"

#include <algorithm>
#include <cmath>

#include "common/data/company_files.h"
#include "common/data/money.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/utf8.h"

namespace pay91 {

namespace {

using A = JournalAccount;

constexpr std::array<JournalAccountInfo, kJournalAccountCount> kAccounts{{
    {A::wages, "wages", "Expenses:Payroll:Wages", "wages expense: gross pay less tips and meals"},
    {A::employer_fica_expense, "employer-fica-expense", "Expenses:Payroll:Employer FICA",
     "expense of the employer's share of FICA"},
    {A::futa_expense, "futa-expense", "Expenses:Payroll:FUTA", "expense of FUTA"},
    {A::sui_expense, "sui-expense", "Expenses:Payroll:SUI", "expense of SUI, the training tax included"},
    {A::contract_labor, "contract-labor", "Expenses:Contract Labor", "what 1099 payees were paid"},
    {A::federal_withholding, "federal-withholding", "Liabilities:Payroll:Federal Withholding",
     "federal income tax withheld"},
    {A::employee_fica, "employee-fica", "Liabilities:Payroll:Employee FICA", "the employees' FICA withheld"},
    {A::employer_fica, "employer-fica", "Liabilities:Payroll:Employer FICA", "the employer's FICA owed"},
    {A::state_withholding, "state-withholding", "Liabilities:Payroll:State Withholding",
     "California income tax withheld"},
    {A::sdi, "sdi", "Liabilities:Payroll:SDI", "SDI withheld"},
    {A::futa, "futa", "Liabilities:Payroll:FUTA", "FUTA owed"},
    {A::sui, "sui", "Liabilities:Payroll:SUI", "SUI owed"},
    {A::deduction_1, "deduction-1", "Liabilities:Payroll:Deduction 1", "deduction 1"},
    {A::deduction_2, "deduction-2", "Liabilities:Payroll:Deduction 2", "deduction 2"},
    {A::deduction_3, "deduction-3", "Liabilities:Payroll:Deduction 3", "deduction 3"},
    {A::deduction_4, "deduction-4", "Liabilities:Payroll:Deduction 4", "deduction 4"},
    {A::bank, "bank", "Assets:Bank:Checking", "the bank account the net pay is paid from"},
    {A::rounding, "rounding", "Expenses:Payroll:Rounding",
     "the cents by which the rounded figures of a run miss each other"},
}};

// journal_account_info takes an account's row by its enum value. A row added out of order would
// give one account the key and name of another, so the build stops instead.
static_assert(
    [] {
      for (std::size_t i = 0; i < kAccounts.size(); ++i)
        if (static_cast<std::size_t>(kAccounts[i].account) != i) return false;
      return true;
    }(),
    "the table of the journal's accounts is in declaration order");

// A line of the file as a comment may quote it: anything but printable
// ASCII shown as "?", cut to 60 characters.
std::string quotable(std::string_view line) {
  std::string out;
  for (char c : line.substr(0, 60)) out += c >= 0x20 && c < 0x7f ? c : '?';
  if (line.size() > 60) out += "...";
  return out;
}

// The key must match exactly, capitals included: "Wages" does not find "wages". The result is null
// when no row has the key.
const JournalAccountInfo* info_of_key(std::string_view key) {
  for (const JournalAccountInfo& s : kAccounts)
    if (s.key == key) return &s;
  return nullptr;
}

bool is_digits(std::string_view text) {
  // The empty text is refused explicitly, because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const JournalAccountInfo& journal_account_info(JournalAccount account) {
  return kAccounts.at(static_cast<std::size_t>(account));
}

const std::array<JournalAccountInfo, kJournalAccountCount>& journal_account_table() { return kAccounts; }

JournalAccount deduction_account(int k) {
  if (k < 1 || k > 4) throw RuntimeError(err::kSubscriptOutOfRange, "no deduction " + std::to_string(k));
  // Relies on the four deduction accounts standing next to each other in the enum: k = 3 lands two
  // places after deduction_1.
  return static_cast<JournalAccount>(static_cast<int>(A::deduction_1) + k - 1);
}

// Returns the first fault found, as a phrase that is later quoted to the operator. The empty name
// is handled first, since front() and back() below need at least one character.
std::string account_name_fault(std::string_view name) {
  if (name.empty()) return "no account name";
  // Text that does not come back unchanged from decoding and encoding was not valid UTF-8.
  if (encode_utf8(decode_utf8(name)) != name) return "the account name is not UTF-8 text";
  for (char c : name) {
    // A tab is also below 0x20, so it is tested before the control characters to get its own
    // message.
    if (c == '\t') return "a tab in the account name";
    // The cast keeps the bytes of non-ASCII letters, which are negative where char is signed, from
    // passing as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character in the account name";
    if (c == ';') return "a \";\" in the account name";
  }
  if (name.find("  ") != std::string_view::npos) return "two blanks in a row in the account name";
  if (name.front() == ' ' || name.back() == ' ') return "a blank at an end of the account name";
  if (name.front() == '(' || name.front() == '[' || name.back() == ')' || name.back() == ']')
    return "an account name in brackets or parentheses";
  // Trimming makes a part of blanks count as empty, so "Assets: :Bank" is refused too.
  for (const std::string& part : split(name, ':'))
    if (trim(part).empty()) return "an empty part between colons in the account name";
  return {};
}

std::string default_deduction_account(int k, std::string_view company_name) {
  std::string name;
  // A blank is dropped when the name built so far already ends in one: "401K   PLAN" becomes "401K
  // PLAN".
  for (char c : trim(company_name))
    if (c != ' ' || name.empty() || name.back() != ' ') name += c;
  std::string account = "Liabilities:Payroll:" + name;
  // The finished account is tested, not just the company's name: "PLAN (A)" would end in a
  // parenthesis, so deduction 1 falls back to "Liabilities:Payroll:Deduction 1". Only the
  // deduction's own number counts as unnamed; "DEDUCTION #2" given to deduction 1 is used as a
  // name.
  if (name.empty() || name == "DEDUCTION #" + std::to_string(k) || !account_name_fault(account).empty())
    return std::string(journal_account_info(deduction_account(k)).default_name);
  return account;
}

std::string UnusedAccountLine::description() const {
  return "line " + std::to_string(number) + " \"" + text + "\": " + why;
}

std::string UnusedAccountLine::note() const {
  // The whole reason is put in capitals, a key quoted in it included.
  return company_file_name(CompanyFile::journal_accounts) + " LINE " + std::to_string(number) +
         " NOT USED: " + upper_case(why);
}

JournalAccounts JournalAccounts::defaults(const DeductionNames& deduction_names) {
  JournalAccounts accounts;
  for (const JournalAccountInfo& s : kAccounts) accounts.names[static_cast<std::size_t>(s.account)] = s.default_name;
  // Replaces the table's names for the four deductions, which the loop above has just filled in.
  // With no names given, each falls back to the same table name.
  for (int k = 1; k <= 4; ++k)
    accounts.names[static_cast<std::size_t>(deduction_account(k))] =
        default_deduction_account(k, deduction_names[static_cast<std::size_t>(k - 1)]);
  return accounts;
}

JournalAccounts JournalAccounts::from_text(std::string_view text, const DeductionNames& deduction_names) {
  JournalAccounts accounts = defaults(deduction_names);
  std::array<bool, kJournalAccountCount> named{};
  long number = 0;
  for (const std::string& raw : split_lines(text)) {
    // Counted before any line is skipped, so the number matches what an editor shows, comments and
    // blank lines included.
    ++number;
    std::string line(trim(raw));
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    auto unused = [&](const std::string& why) { accounts.unused_lines.push_back({number, quotable(line), why}); };
    // The first "=" divides the line; later ones belong to the account name.
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      unused("no \"=\" between the key and the account name");
      continue;
    }
    std::string key(trim(std::string_view(line).substr(0, equals)));
    std::string name(trim(std::string_view(line).substr(equals + 1)));
    const JournalAccountInfo* info = info_of_key(key);
    if (!info) {
      unused("no account has the key \"" + key + "\"");
      continue;
    }
    std::size_t i = static_cast<std::size_t>(info->account);
    // The first usable line for a key wins; a later one is reported and changes nothing.
    if (named[i]) {
      unused("\"" + key + "\" was named before");
      continue;
    }
    if (std::string fault = account_name_fault(name); !fault.empty()) {
      unused(fault);
      continue;
    }
    // Marked only once the name has passed, so a faulty line does not block a correct one for the
    // same key further down.
    named[i] = true;
    accounts.names[i] = name;
  }
  return accounts;
}

std::string default_journal_accounts_text(const DeductionNames& deduction_names) {
  std::string out =
      "; The accounts of the payroll journal 000001.JNL, which every posted payroll\n"
      "; run adds a transaction to. Change a name after its \"=\" to post to another\n"
      "; account from the next run on; keep the key before the \"=\". Lines starting\n"
      "; with \";\" or \"#\" are comments. An account left out keeps the name shown\n"
      "; here; a line the payroll cannot use is named in a comment of the next\n"
      "; transaction, and its account keeps the name shown here.\n";
  JournalAccounts defaults = JournalAccounts::defaults(deduction_names);
  // Each entry has the "key = name" form that from_text reads, and its meaning stands behind ";",
  // which from_text skips.
  for (const JournalAccountInfo& s : kAccounts)
    out += "\n; " + std::string(s.meaning) + "\n" + std::string(s.key) + " = " + defaults.name(s.account) + "\n";
  return out;
}

// round_to_cents settles the rounding; llround then only removes the binary error of the product.
// 0.29 x 100 comes out just under 29, and cutting it off would lose a cent.
Cents to_cents(double amount) { return std::llround(round_to_cents(amount) * 100.0); }

std::string journal_amount_text(Cents amount) {
  // The sign is taken off first and written separately: -5 divided by 100 is 0, which would lose
  // the minus. Here it gives 0 and "5", padded to "05", so "$-0.05".
  Cents whole = amount < 0 ? -amount : amount;
  std::string cents = std::to_string(whole % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return std::string("$") + (amount < 0 ? "-" : "") + std::to_string(whole / 100) + "." + cents;
}

std::string journal_date(std::string_view d) {
  // The length is tested first so that the fixed positions exist. "03-15-1991" passes and becomes
  // "1991-03-15".
  if (d.size() != 10 || d[2] != '-' || d[5] != '-' || !is_digits(d.substr(0, 2)) || !is_digits(d.substr(3, 2)) ||
      !is_digits(d.substr(6, 4)))
    throw RuntimeError(err::kIllegalFunctionCall, "the check date \"" + std::string(d) + "\" is not MM-DD-YYYY");
  return std::string(d.substr(6, 4)) + "-" + std::string(d.substr(0, 2)) + "-" + std::string(d.substr(3, 2));
}

Cents JournalTransaction::balance() const {
  Cents sum = 0;
  for (const JournalPosting& p : postings) sum += p.amount;
  return sum;
}

std::string JournalTransaction::text() const {
  // Tested before any text is built, so a transaction that is off by even one cent yields no
  // partial output.
  if (balance() != 0)
    throw RuntimeError(err::kInternal, "the payroll transaction of " + date + " is off by " +
                                           journal_amount_text(balance()));
  std::size_t account_width = 0, amount_width = 0;
  for (const JournalPosting& p : postings) {
    // Accounts are measured by display_length because names may hold UTF-8 letters of several
    // bytes; amounts are plain ASCII, where bytes and columns agree.
    account_width = std::max(account_width, display_length(p.account));
    amount_width = std::max(amount_width, journal_amount_text(p.amount).size());
  }
  std::string out = date + " " + description + "\n";
  for (const std::string& c : comments) out += "    ; " + c + "\n";
  for (const JournalPosting& p : postings) {
    std::string amount = journal_amount_text(p.amount);
    // The longest account gets two blanks behind it, the least that ends an account name. If the
    // longest is 30 wide, one of 24 gets 8 blanks; "$5.00" beside a widest amount of "$1234.56"
    // gets 3 more, which lines up the right ends.
    out += "    " + p.account + std::string(account_width - display_length(p.account) + 2, ' ') +
           std::string(amount_width - amount.size(), ' ') + amount;
    if (!p.comment.empty()) out += "  ; " + p.comment;
    out += "\n";
  }
  return out;
}

}  // namespace pay91
