#include "main/payroll_working_copies.h"

#include <algorithm>
#include <array>

#include "common/binary.h"
#include "common/counters.h"
#include "common/numbers.h"
#include "platform/files.h"
#include "tax/annual_limits.h"
#include "tax/money.h"
#include "tax/retirement_plans.h"

namespace pay91 {

namespace {

using A = EntryAmount;
using F = EmployeeField;

constexpr std::array<A, 4> kDeductionAmounts = {A::deduction_1, A::deduction_2, A::deduction_3, A::deduction_4};

A deduction_amount(int k) { return kDeductionAmounts.at(static_cast<std::size_t>(k - 1)); }

char flag(const Employee& employee, F field) { return employee.get(field).front(); }

// The posting of the entry with every amount negated, as a reversal is
// posted.
PeriodAmounts reversal_amounts(const PayrollEntry& entry) {
  PeriodAmounts out;
  out.gross = -entry.amount(A::gross);
  out.federal = -entry.amount(A::federal);
  out.fica = -entry.amount(A::fica);
  out.state = -entry.amount(A::state);
  out.sdi = -entry.amount(A::sdi);
  out.tips = -entry.number(EntryField::tips);
  out.meals = -entry.number(EntryField::meals);
  for (int k = 1; k <= 4; ++k) out.deductions[static_cast<std::size_t>(k - 1)] = -entry.amount(deduction_amount(k));
  return out;
}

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

bool was_posted(const PayrollEntry& entry) {
  bool has_amounts = std::any_of(entry.amounts.begin(), entry.amounts.end(), [](float a) { return a != 0; });
  return has_amounts || entry.fields != PayrollEntry::blank_fields();
}

void take_out_of_year_to_date(YearToDate& ytd, int quarter, const PayrollEntry& entry, const Employee& employee,
                              const CompanyRules& rules) {
  if (!was_posted(entry)) return;
  PeriodAmounts out = reversal_amounts(entry);
  LimitInputs limits;
  limits.gross = out.gross;
  limits.meals = out.meals;
  limits.deduction3 = out.deductions[2];
  limits.fica = out.fica;
  limits.sdi = out.sdi;
  limits.withhold_fica = flag(employee, F::withhold_fica);
  limits.withhold_sdi = flag(employee, F::withhold_sdi);
  limits.contractor_1099 = employee.get(F::contractor_1099) == "1";
  limits.deduction3_is_403 = is_403_plan(rules.deduction_name(3));
  LimitedAmounts wages = apply_annual_limits(limits, ytd);
  out.futa_wages = wages.futa_wages;
  out.sui_wages = wages.sui_wages;
  out.pay_frequency = pay_frequency_used(entry, employee, rules);

  int weeks_before = ytd.weeks_worked(quarter);
  add_to_year_to_date(ytd, quarter, out);
  // A check without gross pay counted its weeks all the same; the posting
  // above added them once more instead of taking them off.
  if (out.gross >= 0) {
    int added = ytd.weeks_worked(quarter) - weeks_before;
    ytd.set_weeks_worked(quarter, std::max(0, weeks_before - added));
  }
}

void give_back_balances(Employee& employee, const PayrollEntry& entry) {
  for (int k = 3; k <= 4; ++k) {
    EmployeeField balance = balance_field(k);
    double taken = entry.amount(deduction_amount(k));
    double left = employee.number(balance);
    if (left == 0 || taken == 0) continue;
    employee.set_right(balance, amount_field_text(left + taken, field_width(balance)));
  }
}

void store_prepaid_counters(const std::filesystem::path& key_file, long prepaid_count, long check_count,
                            std::string_view last_check_number) {
  std::filesystem::path staged = key_file;
  staged.replace_extension(".KE$");
  pay91::copy_file(key_file, staged);
  write_counter(staged, counters::kPrepaidEntries, prepaid_count);
  write_counter_texts(staged, counters::kChecks, number_text(static_cast<double>(check_count)), last_check_number);
  replace_file(key_file, read_file(staged));
  delete_file(staged);
}

}  // namespace pay91
