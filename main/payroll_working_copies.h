#pragma once
// The working copies the entry screens preview against: ".BAK" of the
// year-to-date file and ".WRK" of the employee file, each the master
// record with the entries that wait for the payroll run.
#include <optional>

#include "common/data/change.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"
#include "common/program.h"
#include "tax/pay_computation.h"

namespace pay91 {

// The nine amounts stored behind a saved entry: the computed gross,
// federal tax, FICA, state tax, SDI and deductions 1 to 4.
PayrollEntry with_computed_amounts(PayrollEntry entry, const PayComputation& computation);

// One employee's working copies: the ".WRK" employee record and the
// ".BAK" year-to-date record.
struct WorkingCopies {
  Employee employee;
  YearToDate year_to_date;
};

// Which waiting entries count: all of them (the run to come), or only the
// pre-paid, termination and void entries of ".PRE" (what a new pre-paid
// check is computed on: the run takes ".PRE" before ".PAY").
enum class WaitingEntries { all, prepaid_only };

// What the replay of the waiting entries takes from the program: the
// company's rules with today's date as the period ending date, and the
// quarter of today's date the amounts go into.
struct ReplayRules {
  CompanyRules rules;
  int quarter = 1;
  static ReplayRules of(const Program& program);
};

// The working copies of an employee as the entries now waiting for the
// payroll run will leave them: the master records (".EMP", ".YTD") with
// every waiting entry of the employee computed and added in turn, in the
// run's order: the entries of ".PRE" first (their lasting changes are in
// the master already), then the regular entries of ".PAY", each with its
// lasting changes. `left_out` is the reference number of a regular entry
// not to count (the one being modified). Because the copies are made from
// the masters and the entry files, no entry ever counts twice or goes
// missing, however often the copies were refreshed in between.
WorkingCopies waiting_working_copies(const CompanyReader& files, const ReplayRules& replay, long employee_record,
                                     WaitingEntries which = WaitingEntries::all,
                                     std::optional<long> left_out = std::nullopt);

// Appends to ".PAY" an entry with every field blank and zero amounts for
// each employee record 1 to the employee count whose automatic-check flag
// is "Y", terminated or not and whatever entries they already have, and
// counts them. Returns how many entries were added.
long add_automatic_checks(Change& change);

// Puts an employee's working copies, as waiting_working_copies makes them
// from the change's books, into the change.
void refresh_working_copies(Change& change, const ReplayRules& replay, long employee_record);

}  // namespace pay91
