/*
 * Turns the figures of a computed run into a journal transaction. journal_check makes a
 * JournalCheck of an entry, payroll_transaction books the totals and then the net of each check
 * against the bank account, and payroll_journal_heading begins a new journal. Expenses are booked
 * positive, liabilities and payments negative, and what the postings leave over goes to the
 * rounding account last.
 */
#include "run/payroll_journal.h"

#include <algorithm>

#include "common/data/company_files.h"
#include "common/data/waiting_entries.h"
#include "common/text.h"
#include "run/company_reports.h"

namespace pay91 {

namespace {

using A = JournalAccount;

std::string count_text(long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

using Kind = JournalCheck::Kind;

long count_of(const std::vector<JournalCheck>& checks, Kind kind) {
  return static_cast<long>(
      std::count_if(checks.begin(), checks.end(), [&](const JournalCheck& c) { return c.kind == kind; }));
}

std::string checks_comment(const std::vector<JournalCheck>& checks) {
  // The range names the first and the last check in the order of the run, not the lowest and
  // highest number; a single check gives just its own.
  std::vector<const JournalCheck*> payroll;
  for (const JournalCheck& c : checks)
    if (c.kind == Kind::payroll) payroll.push_back(&c);
  std::string text = count_text(static_cast<long>(payroll.size()), "payroll check", "payroll checks");
  if (!payroll.empty()) {
    text += payroll.size() == 1 ? " (" + payroll.front()->number + ")"
                                : " (" + payroll.front()->number + " to " + payroll.back()->number + ")";
  }
  text += ", " + count_text(count_of(checks, Kind::prepaid), "pre-paid check", "pre-paid checks");
  text += ", " + count_text(count_of(checks, Kind::voided), "voided check", "voided checks");
  return text;
}

}  // namespace

// Without a number the text says plain "check" with no colon, so that no empty tag is written.
JournalPosting JournalCheck::bank_posting(const JournalAccounts& accounts) const {
  std::string text = kind == Kind::prepaid ? "pre-paid " : kind == Kind::voided ? "voided " : "";
  text += number.empty() ? std::string("check") : "check:" + number;
  return {accounts.name(A::bank), -net, text + ", employee:" + employee};
}

JournalCheck journal_check(const PayrollEntry& entry, bool prepaid_file, const PayComputation& computation,
                           std::string_view number) {
  JournalCheck c;
  // Only an entry of the pre-paid file can be booked as voided; for one of the pay file is_void is
  // not asked.
  c.kind = !prepaid_file ? Kind::payroll : entry.is_void() ? Kind::voided : Kind::prepaid;
  c.number = std::string(number);
  c.employee = rtrim(ltrim(entry.employee_number));
  c.net = Cents::of(computation.net);
  return c;
}

std::string prepaid_check_number(const PayrollEntry& entry, const std::vector<CheckHistoryRecord>& history) {
  std::string number = rtrim(ltrim(entry.field(EntryField::check_number)));
  // Only a void goes on to the history; a pre-paid check with a blank number keeps it blank. A
  // reversal that matches two checks gets no number rather than a guessed one.
  if (!number.empty() || !entry.is_void()) return number;
  std::vector<CheckHistoryRecord> reversed = checks_reversed_by(history, entry);
  return reversed.size() == 1 ? reversed.front().check_number : std::string();
}

std::optional<JournalTransaction> payroll_transaction(const CheckTotals& employees, const CheckTotals& contractors,
                                                      const std::vector<JournalCheck>& checks,
                                                      const SharedBlock& shared, const JournalAccounts& accounts) {
  using C = CheckFigure;
  const CheckTotals& e = employees;
  const CheckTotals& c = contractors;
  const CheckTotals all = e + c;
  const Cents employer_fica = e[C::fica];
  // Contractors bring no employer taxes. Each tax is rounded once here, and the same Cents value
  // serves as expense and as liability, so the pair cancels exactly.
  const Cents futa = Cents::of(e[C::futa_wages].dollars() * deposit::kFutaRate);
  const Cents sui = Cents::of(e[C::sui_wages].dollars() * combined_sui_rate(shared));

  // Tips and meals come out of the gross: 1,000 with 60 of tips and 40 of meals books 900 as
  // wages. The withholdings cover employees and contractors together.
  std::vector<std::pair<A, Cents>> amounts = {
      {A::wages, e[C::gross] - e[C::tips] - e[C::meals]},
      {A::employer_fica_expense, employer_fica},
      {A::futa_expense, futa},
      {A::sui_expense, sui},
      {A::contract_labor, c[C::gross] - c[C::tips] - c[C::meals]},
      {A::federal_withholding, -all[C::federal]},
      {A::employee_fica, -all[C::fica]},
      {A::employer_fica, -employer_fica},
      {A::state_withholding, -all[C::state]},
      {A::sdi, -all[C::sdi]},
      {A::futa, -futa},
      {A::sui, -sui},
  };
  for (int k = 1; k <= 4; ++k) amounts.emplace_back(deduction_account(k), -all.deduction(k));

  JournalTransaction t;
  t.date = journal_date(shared.check_date);
  t.description = "Payroll, period ending " + shared.period_end_date;
  t.comments.push_back(checks_comment(checks));
  for (const UnusedAccountLine& line : accounts.unused_lines)
    t.comments.push_back("not used from " + company_file_name(CompanyFile::journal_accounts) + ", " +
                         line.description());
  // Zero figures are skipped, which lets a run without amounts end with no postings at all.
  for (const auto& [account, amount] : amounts)
    if (amount != Cents()) t.postings.push_back({accounts.name(account), amount, {}});
  for (const JournalCheck& check : checks)
    if (check.net != Cents()) t.postings.push_back(check.bank_posting(accounts));
  // Must come after the other postings, as it evens out what they leave: a balance of 0.02 is met
  // by a posting of -0.02.
  if (Cents off = t.balance(); off != Cents()) t.postings.push_back({accounts.name(A::rounding), -off, {}});
  if (t.postings.empty()) return std::nullopt;
  return t;
}

std::string payroll_journal_heading(const SharedBlock& shared) {
  std::string company = rtrim(shared.company_name);
  return "; The payroll journal" + (company.empty() ? std::string() : " of " + company) +
         ": one transaction for every posted\n"
         "; payroll run, dated with its check date. The names of the accounts are in\n"
         "; " +
         company_file_name(CompanyFile::journal_accounts) + " beside this file.\n\n";
}

}  // namespace pay91
