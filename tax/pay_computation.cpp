/*
 * Turns one payroll entry into the figures of one check: earnings, gross, deductions, taxes and
 * net. compute_entry drives the work and fills a PayComputation step by step. Each step reads what
 * earlier ones left there, so deductions are settled before taxes, taxes before annual limits, and
 * rounding and net come last. It also alters the caller's Employee in memory (rates, dates,
 * codes), and the later steps read that altered copy. Lasting changes take a separate path:
 * save_employee_changes reads the record from the file again and applies only what
 * with_lasting_changes derives from the entry and the computation.
 */
#include "tax/pay_computation.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/binary.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"
#include "tax/annual_limits.h"
#include "common/data/money.h"
#include "tax/retirement_plans.h"
#include "tax/withholding.h"

namespace pay91 {

namespace {

using E = EntryField;
using F = EmployeeField;

// The fields of one rate column of an entry.
struct RateColumn {
  int rate;  // 1 or 2
  E regular_hours, overtime_hours, double_time_hours, temporary_rate, permanent_rate;
};

constexpr RateColumn kColumns[] = {
    {1, E::regular_hours_1, E::overtime_hours_1, E::double_time_hours_1, E::temporary_rate_1, E::permanent_rate_1},
    {2, E::regular_hours_2, E::overtime_hours_2, E::double_time_hours_2, E::temporary_rate_2, E::permanent_rate_2},
};

// The fields a void entry's reversal negates.
constexpr E kReversedFields[] = {E::commission_base, E::tips, E::meals, E::gross_override,
                                 E::federal_override, E::fica_override, E::state_override, E::sdi_override,
                                 E::deduction_1_override, E::deduction_2_override, E::deduction_3_override,
                                 E::deduction_4_override};

// Needs the four deduction overrides to have consecutive field indexes; k runs from 1 to 4, and 1
// gives deduction_1_override itself.
E override_of_deduction(int k) { return static_cast<E>(entry_field_index(E::deduction_1_override) + k - 1); }

char first_char(std::string_view text) { return text.empty() ? ' ' : text.front(); }

std::string trimmed(std::string_view text) { return ltrim(rtrim(text)); }

// Earnings of one column.
struct Earnings {
  // Hourly earnings arrive here already rounded to cents, while a salary's overtime and double
  // time keep their fractions until the gross is rounded.
  double regular = 0, overtime = 0, double_time = 0;
};

// Overtime and double time of a salary, paid from an hourly rate derived
// from the salary of one period. A daily salary (and a quarterly one) has
// no hourly rate and pays nothing for overtime.
Earnings salaried_extra(double salary, double overtime_hours, double double_time_hours, char frequency) {
  // The salary is taken as that of one period of this frequency: a weekly 400 with 10 overtime
  // hours gives 400 x 10 x 1.5 / 40 = 150. Regular stays 0 here; column_earnings fills it in.
  switch (frequency) {
    case 'W':
      return {0, salary * overtime_hours * 1.5 / 40, salary * double_time_hours * 2 / 40};
    case 'B':
      return {0, salary * overtime_hours * 1.5 / 80, salary * double_time_hours * 2 / 80};
    case 'S':  // 86.66 hours a half month
      return {0, salary * overtime_hours * 0.017309023, salary * double_time_hours * 0.0230786974};
    case 'M':  // 173.33 hours a month
      return {0, salary * overtime_hours * 0.0086540125, salary * double_time_hours * 0.0115386833};
    case 'A':
      return {0, salary * overtime_hours * 1.5 / 2080, salary * double_time_hours * 2 / 2080};
    default:
      return {};
  }
}

void set_date(Employee& employee, EmployeeDate date, std::string_view mm_dd_yyyy) {
  DateFields d = date_fields(date);
  std::string text(mm_dd_yyyy);
  // Padding to ten characters keeps the substr calls below within the text, since a start beyond
  // the end would throw. "07/31/1991" gives "07", "31" and "1991".
  text.resize(10, ' ');
  employee.set(d.month, text.substr(0, 2));
  employee.set(d.day, text.substr(3, 2));
  employee.set(d.year, text.substr(6, 4));
}

// Rate changes of a column (in memory) and its earnings.
Earnings column_earnings(const PayrollEntry& entry, const RateColumn& column, Employee& employee, char frequency,
                         const CompanyRules& rules, bool& changed) {
  F rate_field = pay_rate_field(column.rate);
  // The permanent rate goes in first so that a temporary rate, if also entered, replaces it for
  // this check. Only the permanent one sets changed; with_lasting_changes later takes it from the
  // entry, so the temporary rate does not reach the file.
  if (!entry.is_blank(column.permanent_rate)) {
    employee.set_right(rate_field, trimmed(entry.field(column.permanent_rate)));
    set_date(employee, EmployeeDate::last_raise, rules.period_end_date);
    changed = true;
  }
  if (!entry.is_blank(column.temporary_rate))
    employee.set_right(rate_field, trimmed(entry.field(column.temporary_rate)));

  double rate = employee.pay_rate(column.rate);
  double regular_hours = entry.number(column.regular_hours);
  double overtime_hours = entry.number(column.overtime_hours);
  double double_time_hours = entry.number(column.double_time_hours);
  switch (employee.pay_type(column.rate)) {
    case PayType::hourly:
      // Each product is rounded by itself: 3.5 overtime hours at 10.25 make 53.8125, paid as
      // 53.81.
      return {round_to_cents(rate * regular_hours), round_to_cents(rate * overtime_hours * 1.5),
              round_to_cents(rate * double_time_hours * 2)};
    case PayType::salary: {
      Earnings e = salaried_extra(rate, overtime_hours, double_time_hours, frequency);
      // The whole salary is paid whatever regular hours were entered.
      e.regular = rate;
      return e;
    }
    default:
      return {};
  }
}

// Counts the hours of the first column only; for a union member compute_entry multiplies them by
// pay rate 2.
double union_hours(const PayrollEntry& entry) {
  return entry.number(E::regular_hours_1) + entry.number(E::overtime_hours_1) +
         entry.number(E::double_time_hours_1);
}

// Cuts a deduction to what is left of its balance and returns the new
// balance. A balance of 0 means the deduction has no balance.
double run_down_balance(double balance, double& deduction) {
  // A balance of 100 less 30 leaves 70. With a balance of 20 the same 30 is cut to 20 and leaves
  // 0. A negated deduction of a reversal, -30, raises 100 back to 130.
  double left = balance - deduction;
  if ((balance > 0 && left < 0) || (balance < 0 && left > 0)) {
    deduction = balance;
    left = 0;
  }
  return left;
}

// Must run before the taxes, because a deduction cut here also changes the wages they are figured
// on. Setting employee_changed is what gets the new balances written later.
void apply_balances(const Employee& employee, PayComputation& c) {
  double balance_3 = employee.balance(3);
  double balance_4 = employee.balance(4);
  if (balance_3 == 0 && balance_4 == 0) return;
  if (balance_3 != 0) c.new_balance_3 = run_down_balance(balance_3, c.deductions[2]);
  if (balance_4 != 0) c.new_balance_4 = run_down_balance(balance_4, c.deductions[3]);
  c.employee_changed = true;
}

// The wages the income taxes are figured on: the gross (as reduced for a
// 403 plan in deduction 3) less the 401 and 403 plans of deductions 3 and
// 4, never below 0.
double income_tax_wages(double gross, const PayComputation& c, const CompanyRules& rules) {
  double wages = gross;
  if (is_401_plan(rules.deduction_name(3))) wages -= c.deduction(3);
  if (is_401_plan(rules.deduction_name(4))) wages -= c.deduction(4);
  // A 403 plan is looked for in deduction 4 only, as compute_taxes has already taken one in
  // deduction 3 out of the gross; testing for it here too would subtract it twice.
  if (is_403_plan(rules.deduction_name(4))) wages -= c.deduction(4);
  return wages < 0 ? 0 : wages;
}

// The employee's override, else the withholding plus the tax to add; then
// the entry's override. The tables are looked at even when the entry's
// override wins, so that a frequency they do not know stays error 5.
double federal_tax(const Employee& employee, const PayrollEntry& entry, double wages, char frequency) {
  auto employee_override = employee.federal_tax_override();
  // The employee's tax to add belongs to the table result only; an employee override stands alone
  // without it.
  double tax = employee_override ? *employee_override
                                 : federal_withholding(wages, employee.exemption_status(), employee.exemptions(),
                                                       frequency) +
                                       employee.federal_tax_to_add();
  return entry.entered(E::federal_override).value_or(tax);
}

// Follows the same order as federal_tax: entry override, then employee override, then table result
// plus the tax to add.
double state_tax(const Employee& employee, const PayrollEntry& entry, double wages, char frequency) {
  auto employee_override = employee.state_tax_override();
  double tax = employee_override ? *employee_override
                                 : state_withholding(wages, employee.exemption_status(), employee.exemptions(),
                                                     frequency) +
                                       employee.state_tax_to_add();
  return entry.entered(E::state_override).value_or(tax);
}

// The taxes of the period: FICA and SDI on the gross (less a 403 plan in
// deduction 3, FICA also less the meals), the income taxes on the wages
// they are figured on; a 1099 contractor has none withheld.
void compute_taxes(const PayrollEntry& entry, const Employee& employee, const YearToDate& ytd,
                   const CompanyRules& rules, PayComputation& c) {
  bool plan_403 = is_403_plan(rules.deduction_name(3));
  // With a gross of 1000, a 403 deduction of 100 and meals of 20, SDI is figured on 900 and FICA
  // on 880.
  double gross = plan_403 ? c.gross - c.deduction(3) : c.gross;
  c.fica = fica_tax(entry.entered(E::fica_override), employee.withholds_fica(), gross - c.meals,
                    ytd_fica_wages(ytd, plan_403));
  c.sdi = sdi_contribution(entry.entered(E::sdi_override), employee.withholds_sdi(), gross);
  double wages = income_tax_wages(gross, c, rules);
  c.federal = federal_tax(employee, entry, wages, c.pay_frequency);
  c.state = state_tax(employee, entry, wages, c.pay_frequency);
  // Comes last so that it also clears amounts entered as overrides, and before apply_limits, which
  // then starts from zero FICA and SDI.
  if (employee.is_1099_payee()) c.federal = c.fica = c.state = c.sdi = 0;
}

// Reads the FICA and SDI just computed and replaces them with the limited amounts; federal and
// state tax are left as they are.
void apply_limits(const Employee& employee, const YearToDate& ytd, const CompanyRules& rules, PayComputation& c) {
  LimitedAmounts limited = apply_annual_limits(limit_inputs(c, employee, rules), ytd);
  c.fica = limited.fica;
  c.sdi = limited.sdi;
  c.futa_wages = limited.futa_wages;
  c.sui_wages = limited.sui_wages;
}

// The text of a negated amount for a field of the reversal; it must fit
// the field whole, never cut to a wrong figure.
std::string negated_text(const PayrollEntry& entry, E f) {
  // Subtracting from 0.0 instead of negating keeps a zero amount from becoming negative zero. The
  // minus sign can make the text longer than the field, which the check below catches.
  std::string text = amount_text(0.0 - entry.number(f));
  if (text.size() > entry_field_layout(f).bytes.width)
    throw RuntimeError(err::kOverflow, "reversed amount " + text + " does not fit entry field " +
                                           std::to_string(entry_field_index(f)));
  return text;
}

float carried_single(const PayrollEntry& entry, E f) {
  const std::string& text = entry.field(f);
  // The value is the binary single in the field's last four bytes, not digits. A field shorter
  // than four would make the unsigned subtraction wrap and substr throw.
  return mbf_value(std::string_view(text).substr(text.size() - 4));
}

}  // namespace

// Call it once deductions are cut to their balances and the taxes are figured, but before the
// limits: it copies those amounts as they stand.
LimitInputs limit_inputs(const PayComputation& c, const Employee& employee, const CompanyRules& rules) {
  LimitInputs in;
  in.gross = c.gross;
  in.meals = c.meals;
  in.deduction3 = c.deduction(3);
  in.fica = c.fica;
  in.sdi = c.sdi;
  in.counts_futa_wages = employee.counts_futa_wages();
  in.counts_sui_wages = employee.counts_sui_wages();
  in.deduction3_is_403 = is_403_plan(rules.deduction_name(3));
  return in;
}

// An empty pay cycle becomes a blank. Deduction names are numbered from 1 in the shared block and
// from 0 in the array.
CompanyRules CompanyRules::from(const SharedBlock& shared) {
  CompanyRules rules;
  rules.company_pay_cycle = first_char(shared.company_pay_cycle);
  for (int k = 1; k <= 4; ++k) rules.deduction_names[static_cast<std::size_t>(k - 1)] = shared.deduction_name(k);
  rules.period_end_date = shared.period_end_date;
  return rules;
}

// The choice sets both the withholding period and the divisor for a salary's overtime. It does not
// rescale the salary: an entry with 'B' for a weekly employee still pays the stored amount once.
char pay_frequency_used(const PayrollEntry& entry, const Employee& employee, const CompanyRules& rules) {
  if (!entry.is_blank(E::alternate_frequency)) return first_char(entry.field(E::alternate_frequency));
  if (!employee.is_blank(F::pay_frequency)) return employee.pay_frequency();
  return rules.company_pay_cycle;
}

PayrollEntry reversal_of(const PayrollEntry& void_entry) {
  PayrollEntry reversal = void_entry;
  // The commission percentage is not negated, since the base already is: 500 at 10 % becomes -500
  // x 10 / 100 = -50. Negating both would give a positive commission again.
  for (E f : kReversedFields) reversal.set_right(f, negated_text(void_entry, f));
  return reversal;
}

// In a void entry these three rate fields hold the voided check's regular, overtime and double
// time earnings as binary singles.
CarriedEarnings carried_earnings(const PayrollEntry& void_entry) {
  return {carried_single(void_entry, E::temporary_rate_1), carried_single(void_entry, E::permanent_rate_1),
          carried_single(void_entry, E::temporary_rate_2)};
}

PayComputation compute_entry(const PayrollEntry& stored, Employee& employee, const YearToDate& ytd,
                             const CompanyRules& rules, ComputationMode mode) {
  const bool run = mode == ComputationMode::payroll_run;
  const bool reversal = run && stored.is_void();
  // Holds the negated copy for the whole call, as entry below may refer to it; the caller's entry
  // is not altered.
  std::optional<PayrollEntry> reversed;
  if (reversal) reversed = reversal_of(stored);
  const PayrollEntry& entry = reversed ? *reversed : stored;
  // The reversal is booked under the department kept in the entry, even if the employee's own
  // differs by now. This changes the copy in memory only.
  if (reversal) employee.set(F::department, stored.department);
  if (run && !entry.is_blank(E::workers_comp_code))
    employee.set(F::workers_comp_code, entry.field(E::workers_comp_code));

  PayComputation c;
  // Settled before the earnings, because the salary's overtime needs it as well as the withholding
  // tables.
  c.pay_frequency = pay_frequency_used(entry, employee, rules);
  if (!entry.is_blank(E::check_kind)) c.employee_changed = true;

  const bool union_member = employee.is_union_member();
  if (union_member) {
    // 40 hours at a rate 2 of 1.25 make 50. The amount is added to the gross and also becomes
    // deduction 4. Outside a payroll run an override of deduction 4 has no effect for a union
    // member.
    c.union_amount = run && !entry.is_blank(E::deduction_4_override) ? entry.number(E::deduction_4_override)
                                                                      : union_hours(entry) * employee.pay_rate(2);
  }
  if (reversal) {
    CarriedEarnings carried = carried_earnings(stored);
    // Taken from the voided check rather than figured again, so a rate changed since then does not
    // alter the reversal.
    c.regular = 0.0 - carried.regular;
    c.overtime = 0.0 - carried.overtime;
    c.double_time = 0.0 - carried.double_time;
  } else {
    for (const RateColumn& column : kColumns) {
      // A union member's rate 2 prices the union amount above, so paying it as a second column
      // would count it as wages too.
      if (union_member && column.rate == 2) continue;
      Earnings e = column_earnings(entry, column, employee, c.pay_frequency, rules, c.employee_changed);
      c.regular += e.regular;
      c.overtime += e.overtime;
      c.double_time += e.double_time;
    }
  }

  c.commission = entry.number(E::commission_base) * entry.number(E::commission_percent) / 100;
  c.tips = entry.number(E::tips);
  c.meals = entry.number(E::meals);
  // Tips and meals are included so that they count for the taxes; net_pay takes them out again.
  c.gross = c.tips + c.meals + c.regular + c.overtime + c.double_time + c.commission + c.union_amount;
  // Replaces the whole sum, not just a part. With regular earnings of 800 and an override of 500,
  // the cap below lowers regular to 500 but leaves overtime and the other parts alone.
  if (!entry.is_blank(E::gross_override)) c.gross = entry.number(E::gross_override);
  // Regular earnings never exceed the gross. A reversal's are the voided
  // check's as it carries them, never capped: its gross is that check's
  // rounded to the cent, its regular earnings that check's single.
  if (!reversal && c.regular > c.gross) c.regular = c.gross;

  for (int k = 1; k <= 4; ++k) {
    E f = override_of_deduction(k);
    // The test is for a blank field, not for zero, so an entered 0 suppresses the employee's usual
    // deduction for this check.
    c.deductions[static_cast<std::size_t>(k - 1)] =
        entry.is_blank(f) ? employee.deduction(k) : entry.number(f);
  }
  // Must stand before apply_balances, which may still cut this amount to the balance of deduction
  // 4.
  if (union_member) c.deductions[3] = c.union_amount;
  apply_balances(employee, c);

  compute_taxes(entry, employee, ytd, rules, c);
  apply_limits(employee, ytd, rules, c);

  // Rounding waits until here, so taxes and limits work on the unrounded gross. The net is then
  // taken from the rounded figures and agrees with what the check shows.
  c.gross = round_to_cents(c.gross);
  c.federal = round_to_cents(c.federal);
  c.fica = round_to_cents(c.fica);
  c.state = round_to_cents(c.state);
  c.sdi = round_to_cents(c.sdi);
  c.net = net_pay(c);
  return c;
}

// A gross of 1000 with 50 tips, 20 meals, 205 in taxes and 25 in deductions nets 700. There is no
// floor at 0, so a reversal nets a negative amount.
double net_pay(const CheckFigures& c) {
  return round_to_cents(c.gross - c.tips - c.meals - c.federal - c.fica - c.state - c.sdi - c.deductions[0] -
                        c.deductions[1] - c.deductions[2] - c.deductions[3]);
}

// Expects the employee as stored in the file, with the old balances, and returns the altered copy;
// without employee_changed it comes back as it was.
Employee with_lasting_changes(Employee employee, const PayrollEntry& entry, const PayComputation& computation,
                              std::string_view period_end_date) {
  if (!computation.employee_changed) return employee;
  // A void entry carries earnings, not rates, in fields 4, 5 and 9.
  if (!entry.is_void()) {
    for (const RateColumn& column : kColumns) {
      if (entry.is_blank(column.permanent_rate)) continue;
      employee.set_right(pay_rate_field(column.rate), trimmed(entry.field(column.permanent_rate)));
      set_date(employee, EmployeeDate::last_raise, period_end_date);
    }
  }
  if (entry.field(E::check_kind) == "T") set_date(employee, EmployeeDate::termination, period_end_date);
  for (int k = 3; k <= 4; ++k) {
    F balance = balance_field(k);
    // A balance of 0 means no balance at all, so once one is used up the standing deduction must
    // be zeroed too, or it would go on without limit. The test needs the old balance and therefore
    // comes before the line that overwrites it.
    if (employee.balance(k) != 0 && computation.new_balance(k) == 0) employee.set(deduction_field(k), "   0.00");
    employee.set(balance, amount_field_text(computation.new_balance(k), field_width(balance)));
  }
  return employee;
}

bool save_employee_changes(Change& change, CompanyFile employee_file, long record_number, const PayrollEntry& entry,
                           const PayComputation& computation, std::string_view period_end_date) {
  if (!computation.employee_changed) return false;
  // Record numbers start at 1, and the last record is still valid.
  if (record_number < 1 || record_number > change.records_in(employee_file))
    throw RuntimeError(err::kBadRecordNumber, "no employee record " + std::to_string(record_number));
  // Starts from the stored record, not from the employee compute_entry worked on, which may hold a
  // temporary rate or the entry's department and workers' compensation code.
  Employee stored = Employee::from_record(change.record(employee_file, record_number));
  change.put_record(employee_file, record_number,
                    with_lasting_changes(stored, entry, computation, period_end_date).to_record());
  return true;
}

long find_entry_employee(const CompanyReader& files, const PayrollEntry& entry) {
  // A result of 0 means not found; it is turned into an error here, so callers get a usable record
  // number or an exception.
  if (long r = files.find_employee(text_value(entry.employee_number))) return r;
  throw RuntimeError(err::kBadRecordNumber,
                     "the payroll entry's employee " + entry.employee_number + " is not in the employee file");
}

}  // namespace pay91
