#pragma once
// The working copies the entry screens preview against: ".BAK" of the
// year-to-date file and ".WRK" of the employee file. Saving an entry adds
// its amounts to the employee's ".BAK" record and stores its lasting
// changes in ".WRK"; a waiting entry that is modified or deleted has that
// earlier posting taken out again, so that no entry ever counts twice.
//
// Also the counters update of a pre-paid check: the ".PRE" count and the
// check history count with the last check number, replaced together.
#include <filesystem>
#include <string_view>

#include "common/employee_record.h"
#include "tax/pay_computation.h"
#include "tax/payroll_entry.h"
#include "tax/year_to_date.h"

namespace pay91 {

// The nine amounts stored behind a saved entry: the computed gross,
// federal tax, FICA, state tax, SDI and deductions 1 to 4.
PayrollEntry with_computed_amounts(PayrollEntry entry, const PayComputation& computation);

// Whether a waiting entry was ever added to the working copies. Entries
// added as automatic checks (every field blank, no amounts) were not.
bool was_posted(const PayrollEntry& entry);

// Takes an entry's earlier posting out of the employee's year-to-date
// record, in the quarter given: its nine stored amounts, the tips and meals
// of its fields, its weeks worked, and the FUTA and SUI wages the system's
// reversal rule gives for them. Nothing for an entry never posted.
void take_out_of_year_to_date(YearToDate& ytd, int quarter, const PayrollEntry& entry, const Employee& employee,
                              const CompanyRules& rules);

// Gives back to the running balances of deductions 3 and 4 what the entry
// took from them, where a balance is still running; a balance the entry
// ran out stays out (its deduction had stopped).
void give_back_balances(Employee& employee, const PayrollEntry& entry);

// Stores the ".PRE" count (counters record 3) and the check history count
// with the last check number (record 4) in one replacement of the counters
// file: either both land or neither.
void store_prepaid_counters(const std::filesystem::path& key_file, long prepaid_count, long check_count,
                            std::string_view last_check_number);

}  // namespace pay91
