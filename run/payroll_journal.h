#pragma once
// The payroll run as one transaction of the payroll journal ("000001.JNL"),
// added by the posting: the wages and the employer's FICA, FUTA and SUI as
// expenses; the taxes withheld, both shares of FICA, FUTA, SUI and the four
// deductions as liabilities; the net pay out of the bank account, one
// posting a check, tagged with its check number so that a bank statement
// can be reconciled check by check. What 1099 payees were paid (left out of
// the ledger summary, as of the tax figures) is an expense of its own, so
// that the bank account holds every check.
//
// Each figure is the run's total rounded to cents; the employer's expenses
// equal the liabilities they create. Rounded figures can miss each other
// by a few cents (a deduction with a fraction of a cent); that difference
// is posted to the rounding account, so the transaction always balances
// and every other amount is the figure of the printed summary; the bank
// postings are the checks' nets, each rounded to cents as it was printed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/check_history.h"
#include "common/data/payroll_entry.h"
#include "common/data/payroll_journal.h"
#include "common/shared_block.h"
#include "run/run_figures.h"
#include "tax/pay_computation.h"

namespace pay91 {

// A check as the journal books it: a posting of its own out of the bank
// account (into it for the reversal of a voided check), its comment
// carrying the tags "check" (the check number) and "employee":
//     Assets:Bank:Checking  $-512.34  ; check:00101, employee:0012
//     Assets:Bank:Checking   $498.20  ; voided check:00090, employee:0003
struct JournalCheck {
  enum class Kind { payroll, prepaid, voided };
  Kind kind = Kind::payroll;
  std::string number;    // the check number; empty when it is not known
  std::string employee;  // the employee number
  Cents net;             // as the run computed it: a reversal's is negative

  JournalPosting bank_posting(const JournalAccounts& accounts) const;
};

// The check of an entry the run computed, with its check number.
JournalCheck journal_check(const PayrollEntry& entry, bool prepaid_file, const PayComputation& computation,
                           std::string_view number);

// The number of the check an entry of ".PRE" stands for: its field 17 (the
// pre-paid check's number, or the voided check's in a reversal); for a
// reversal queued before reversals carried it, the one voided check of the
// history it takes off; empty when that is not one check.
std::string prepaid_check_number(const PayrollEntry& entry, const std::vector<CheckHistoryRecord>& history);

// A transaction of the run; none when every amount is zero (a run without
// entries books nothing). `employees` are the company totals of its checks,
// `contractors` the totals of the 1099 payees, `checks` every check it
// books, in the run's order.
std::optional<JournalTransaction> payroll_transaction(const CheckTotals& employees, const CheckTotals& contractors,
                                                      const std::vector<JournalCheck>& checks,
                                                      const SharedBlock& shared, const JournalAccounts& accounts);

// The comment lines a new journal starts with.
std::string payroll_journal_heading(const SharedBlock& shared);

}  // namespace pay91
