#pragma once
// The pay computation: one payroll entry, the employee record and the
// employee's year-to-date record give gross pay, taxes, deductions and net
// pay. The entry screens preview and the pre-paid check use it, and the
// payroll run computes its checks with the very same code; the few ways
// the run differs are chosen by ComputationMode.
#include <array>
#include <string>
#include <string_view>

#include "common/data/change.h"
#include "common/data/check_figures.h"
#include "common/data/employee.h"
#include "common/shared_block.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"
#include "tax/annual_limits.h"

namespace pay91 {

// The working amounts of one computation, in dollars: the check's figures
// (the regular, overtime and double-time earnings; the commission, entry
// field 12 x field 11 / 100; tips and meals as entered, reversed for a
// void entry; gross, taxes, the deductions unrounded, net, and the FUTA and
// SUI wages of apply_annual_limits, unrounded) and what the computation
// found besides.
struct PayComputation : CheckFigures {
  double union_amount = 0;
  double new_balance_3 = 0;  // what is left of the balances of deductions 3 and 4
  double new_balance_4 = 0;
  // The frequency the computation used: the entry's alternate frequency,
  // else the employee's, else the company's pay cycle.
  char pay_frequency = ' ';
  // The employee record has lasting changes for save_employee_changes.
  bool employee_changed = false;

  double new_balance(int k) const { return k == 3 ? new_balance_3 : new_balance_4; }
};

// What the computation takes from the company's settings.
struct CompanyRules {
  char company_pay_cycle = ' ';
  std::array<std::string, 4> deduction_names;  // as in the shared block
  std::string period_end_date;                 // MM-DD-YYYY

  static CompanyRules from(const SharedBlock& shared);
  const std::string& deduction_name(int k) const { return deduction_names.at(static_cast<std::size_t>(k - 1)); }
};

enum class ComputationMode {
  // The entry screens and the pre-paid check of the main program.
  preview,
  // The payroll run: a union amount entered in field 27 wins over hours x
  // union rate; field 16 replaces the employee's workers' comp code in
  // memory; a void entry is reversed before it is computed.
  payroll_run,
};

// What the annual limits take of a computation: its gross, meals,
// deduction 3, FICA and SDI, the employee's withholding flags and 1099
// mark, and whether deduction 3 is a 403 plan.
[[nodiscard]] LimitInputs limit_inputs(const PayComputation& computation, const Employee& employee, const CompanyRules& rules);

// The pay frequency of an entry: field 15 when it is not blank, else the
// employee's, else the company's pay cycle.
[[nodiscard]] char pay_frequency_used(const PayrollEntry& entry, const Employee& employee, const CompanyRules& rules);

// The reversal of a void entry: fields 12, 13, 14 and 19 to 27 hold the
// texts of their negated values (a blank one becomes "0", so that every
// override counts as entered). Every other byte stays as it was.
[[nodiscard]] PayrollEntry reversal_of(const PayrollEntry& void_entry);

// The earnings a void entry carries in the last four bytes of fields 4, 5
// and 9 as binary singles: the voided check's regular, overtime and double
// time, as the check paid them. The reversal computes with their negatives,
// so that the run's registers and department totals take the check's
// earnings off again.
struct CarriedEarnings {
  double regular = 0;
  double overtime = 0;
  double double_time = 0;
};
[[nodiscard]] CarriedEarnings carried_earnings(const PayrollEntry& void_entry);

// Computes one entry. `in_memory` is the employee record as read; it gets
// this computation's rates, balances, department and workers' comp code,
// which are not saved (save_employee_changes re-reads the record). The
// year-to-date record is the one before this check.
//
// A rate, frequency or status the tax tables do not know is error 5.
[[nodiscard]] PayComputation compute_entry(const PayrollEntry& entry, Employee& in_memory, const YearToDate& ytd,
                                           const CompanyRules& rules, ComputationMode mode);

// The net pay of the computed amounts: the gross less tips, meals, the
// taxes and the four deductions (unrounded), rounded to cents.
[[nodiscard]] double net_pay(const CheckFigures& figures);

// The employee record with the entry's lasting changes (permanent rates
// with the date of the last raise, a termination date, the balances of
// deductions 3 and 4); temporary rates and the alternate frequency are
// never kept. Unchanged when the computation changed nothing.
[[nodiscard]] Employee with_lasting_changes(Employee stored, const PayrollEntry& entry, const PayComputation& computation,
                              std::string_view period_end_date);

// Stores the lasting changes of a computation in a change of the books when
// it has any: re-reads record `record_number` of the employee file (".EMP"
// or ".WRK") as the change holds it, stores each permanent rate
// entered (right-justified) with the period ending date as the date of the
// last raise, the period ending date as the termination date for a
// termination check ("T"), "   0.00" as the amount of deduction 3 or 4
// when its balance has just run out, and the new balances. Temporary rates
// and the alternate frequency are never stored. Returns whether the record
// was written.
bool save_employee_changes(Change& change, CompanyFile employee_file, long record_number,
                           const PayrollEntry& entry, const PayComputation& computation,
                           std::string_view period_end_date);

// Finds the employee of an entry: the record number in the employee file
// (1 to the employee count) whose employee number reads as the entry's. An
// entry whose employee is not in the file is error 63 (bad record number),
// never another employee's record.
long find_entry_employee(const CompanyReader& files, const PayrollEntry& entry);

}  // namespace pay91
