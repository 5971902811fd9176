#pragma once
// The payroll run as one transaction of the payroll journal ("000001.JNL"),
// added by the posting: the wages and the employer's FICA, FUTA and SUI as
// expenses; the taxes withheld, both shares of FICA, FUTA, SUI and the four
// deductions as liabilities; the net pay out of the bank account. What 1099
// payees were paid (left out of the ledger summary, as of the tax figures)
// is an expense of its own, so that the bank account holds every check.
//
// Each figure is the run's total rounded to cents; the employer's expenses
// equal the liabilities they create. Rounded figures can miss each other
// by a few cents (a deduction with a fraction of a cent); that difference
// is posted to the rounding account, so the transaction always balances
// and every other amount is the figure of the printed summary.
#include <optional>
#include <string>

#include "common/data/payroll_journal.h"
#include "common/shared_block.h"
#include "run/run_figures.h"

namespace pay91 {

// What the transaction's comment line counts.
struct JournalCheckCounts {
  long payroll_checks = 0;
  std::string first_check_number;  // of the checks printed by the run
  std::string last_check_number;
  long prepaid_checks = 0;
  long voided_checks = 0;
};

// The run's transaction; none when every amount is zero (a run without
// entries books nothing). `employees` are the company totals of the run,
// `contractors` the totals of the 1099 payees.
std::optional<JournalTransaction> payroll_transaction(const RunFigures& employees, const RunFigures& contractors,
                                                      const JournalCheckCounts& counts, const SharedBlock& shared,
                                                      const JournalAccounts& accounts);

// The comment lines a new journal starts with.
std::string payroll_journal_heading(const SharedBlock& shared);

}  // namespace pay91
