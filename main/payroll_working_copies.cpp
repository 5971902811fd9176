/*
 * Replays the waiting entries of one employee over freshly read master records, feeding each
 * computed result into the next computation. The replay itself stores nothing: it returns both
 * records, and refresh_working_copies puts them into the change it read from. ReplayRules is made
 * beforehand from the program and passed in, so replays that share one value use the same date and
 * quarter.
 */
#include "main/payroll_working_copies.h"

#include <array>
#include <optional>
#include <vector>

#include "common/binary.h"
#include "common/data/run_order.h"
#include "common/numbers.h"
#include "common/quarter.h"
#include "tax/prepaid_check.h"

namespace pay91 {

namespace {

using A = EntryAmount;
using F = EmployeeField;

constexpr std::array<A, 4> kDeductionAmounts = {A::deduction_1, A::deduction_2, A::deduction_3, A::deduction_4};

// k counts from 1; at() throws std::out_of_range outside 1 to 4, also for 0, where k - 1 turns
// into a huge index.
A deduction_amount(int k) { return kDeductionAmounts.at(static_cast<std::size_t>(k - 1)); }

}  // namespace

PayrollEntry with_computed_amounts(PayrollEntry entry, const PayComputation& c) {
  entry.set_amount(A::gross, to_single(c.gross));
  entry.set_amount(A::federal, to_single(c.federal));
  entry.set_amount(A::fica, to_single(c.fica));
  entry.set_amount(A::state, to_single(c.state));
  entry.set_amount(A::sdi, to_single(c.sdi));
  for (int k = 1; k <= 4; ++k) entry.set_amount(deduction_amount(k), to_single(c.deduction(k)));
  return entry;
}

ReplayRules ReplayRules::of(const Program& program) {
  ReplayRules r;
  r.rules = CompanyRules::from(program.shared);
  // Has to follow the assignment of the whole rules object, which would overwrite it.
  r.rules.period_end_date = date_text(program.clock.now());
  r.quarter = current_quarter(program.clock);
  return r;
}

WorkingCopies waiting_working_copies(const CompanyReader& files, const ReplayRules& replay, long employee_record,
                                     WaitingEntries which, std::optional<long> left_out) {
  WorkingCopies copies{files.employee(employee_record), files.year_to_date(employee_record)};
  double number = copies.employee.employee_number();
  std::optional<std::vector<CheckHistoryRecord>> history;  // read for the first pre-paid check
  for (const OrderedEntry& waiting : entries_in_run_order(files)) {
    bool regular = waiting.file == EntryFile::pay;
    // Entries are matched by the employee number's value, not by record number, so "0012" matches
    // 12.
    if (text_value(waiting.entry.employee_number) != number) continue;
    // The reference is compared for regular entries only: a ".PRE" entry with the same reference
    // still counts.
    if (regular && (which == WaitingEntries::prepaid_only || (left_out && *left_out == waiting.reference))) continue;
    // A scratch copy: what the computation does to it is dropped, and lasting changes come through
    // with_lasting_changes below.
    Employee in_memory = copies.employee;
    ComputationMode mode = waiting.entry.is_void() ? ComputationMode::payroll_run : ComputationMode::preview;
    PayComputation c = compute_entry(waiting.entry, in_memory, copies.year_to_date, replay.rules, mode);
    // A pre-paid check counts as it was printed, as the run will post it.
    if (!regular && !waiting.entry.is_void()) {
      if (!history) history = files.checks();
      if (std::optional<CheckHistoryRecord> printed = printed_prepaid_check(*history, waiting.entry))
        c = as_printed(c, *printed, copies.employee, copies.year_to_date, replay.rules);
    }
    // Must happen before the next turn: a second entry is computed on totals that already hold the
    // first.
    add_to_year_to_date(copies.year_to_date, replay.quarter, c, c.pay_frequency);
    if (regular) copies.employee = with_lasting_changes(copies.employee, waiting.entry, c, replay.rules.period_end_date);
  }
  return copies;
}

long add_automatic_checks(Change& change) {
  long employees = change.counters().employees();
  long added = 0;
  for (long r = 1; r <= employees; ++r) {
    Employee employee = change.employee(r);
    if (!employee.has_automatic_check()) continue;
    PayrollEntry entry;
    entry.employee_number = employee.get(F::employee_number);
    change.append_entry(EntryFile::pay, entry);
    ++added;
  }
  return added;
}

void refresh_working_copies(Change& change, const ReplayRules& replay, long employee_record) {
  WorkingCopies copies = waiting_working_copies(change, replay, employee_record);
  change.put_working_year_to_date(employee_record, copies.year_to_date);
  change.put_working_employee(employee_record, copies.employee);
}

}  // namespace pay91
