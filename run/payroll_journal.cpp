#include "run/payroll_journal.h"

#include "common/data/company_files.h"
#include "common/text.h"
#include "run/company_reports.h"

namespace pay91 {

namespace {

using A = JournalAccount;

std::string count_text(long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string checks_comment(const JournalCheckCounts& counts) {
  std::string text = count_text(counts.payroll_checks, "payroll check", "payroll checks");
  if (counts.payroll_checks > 0) {
    text += counts.payroll_checks == 1 ? " (" + counts.first_check_number + ")"
                                       : " (" + counts.first_check_number + " to " + counts.last_check_number + ")";
  }
  text += ", " + count_text(counts.prepaid_checks, "pre-paid check", "pre-paid checks");
  text += ", " + count_text(counts.voided_checks, "voided check", "voided checks");
  return text;
}

}  // namespace

std::optional<JournalTransaction> payroll_transaction(const RunFigures& employees, const RunFigures& contractors,
                                                      const JournalCheckCounts& counts, const SharedBlock& shared,
                                                      const JournalAccounts& accounts) {
  const RunFigures& e = employees;
  const RunFigures& c = contractors;
  const RunFigures all = e + c;
  const Cents employer_fica = to_cents(e.fica);
  const Cents futa = to_cents(e.futa_wages * deposit::kFutaRate);
  const Cents sui = to_cents(e.sui_wages * combined_sui_rate(shared));

  std::vector<std::pair<A, Cents>> amounts = {
      {A::wages, to_cents(e.gross - e.tips - e.meals)},
      {A::employer_fica_expense, employer_fica},
      {A::futa_expense, futa},
      {A::sui_expense, sui},
      {A::contract_labor, to_cents(c.gross - c.tips - c.meals)},
      {A::federal_withholding, -to_cents(all.federal)},
      {A::employee_fica, -to_cents(all.fica)},
      {A::employer_fica, -employer_fica},
      {A::state_withholding, -to_cents(all.state)},
      {A::sdi, -to_cents(all.sdi)},
      {A::futa, -futa},
      {A::sui, -sui},
  };
  for (int k = 1; k <= 4; ++k) amounts.emplace_back(deduction_account(k), -to_cents(all.deduction(k)));
  amounts.emplace_back(A::bank, -to_cents(all.net));
  Cents off = 0;
  for (const auto& [account, amount] : amounts) off += amount;
  amounts.emplace_back(A::rounding, -off);

  JournalTransaction t;
  t.date = journal_date(shared.check_date);
  t.description = "Payroll, period ending " + shared.period_end_date;
  t.comments.push_back(checks_comment(counts));
  for (const std::string& line : accounts.unused_lines)
    t.comments.push_back("not used from " + company_file_name(CompanyFile::journal_accounts) + ", " + line);
  for (const auto& [account, amount] : amounts)
    if (amount != 0) t.postings.push_back({accounts.name(account), amount});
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
