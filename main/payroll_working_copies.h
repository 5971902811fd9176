#pragma once
// The working copies the entry screens preview against: ".BAK" of the
// year-to-date file and ".WRK" of the employee file, each the master
// record with the entries that wait for the payroll run.
//
// Also the counters update of a pre-paid check: the ".PRE" count and the
// check history count with the last check number, replaced together.
#include <filesystem>
#include <optional>
#include <string_view>

#include "common/data/employee.h"
#include "common/program.h"
#include "tax/pay_computation.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"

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

// The working copies of an employee as the entries now waiting for the
// payroll run will leave them: the master records (".EMP", ".YTD") with
// every waiting entry of the employee computed and added in turn, the way
// the run takes them: the pre-paid, termination and void entries of ".PRE"
// first (their lasting changes are in the master already), then the
// regular entries of ".PAY" in the order of their check numbers, each with
// its lasting changes. `left_out` is the reference number of a regular
// entry not to count (the one being modified). The amounts go into the
// quarter of the system date. Because the copies are made from the masters
// and the entry files, no entry ever counts twice or goes missing, however
// often the copies were refreshed in between (every start of the suite and
// every payroll run refreshes them from the masters).
WorkingCopies waiting_working_copies(const Program& program, long employee_record,
                                     std::optional<long> left_out = std::nullopt);

// Writes an employee's working copies as waiting_working_copies makes them.
void refresh_working_copies(const Program& program, long employee_record);

// Stores the ".PRE" count (counters record 3) and the check history count
// with the last check number (record 4) in one replacement of the counters
// file: either both land or neither.
void store_prepaid_counters(const std::filesystem::path& key_file, long prepaid_count, long check_count,
                            std::string_view last_check_number);

}  // namespace pay91
