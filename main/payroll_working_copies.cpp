#include "main/payroll_working_copies.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/binary.h"
#include "common/data/counters.h"
#include "common/numbers.h"
#include "main/startup.h"
#include "platform/files.h"

namespace pay91 {

namespace {

using A = EntryAmount;
using F = EmployeeField;

constexpr std::array<A, 4> kDeductionAmounts = {A::deduction_1, A::deduction_2, A::deduction_3, A::deduction_4};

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

WorkingCopies waiting_working_copies(const Program& program, long employee_record, std::optional<long> left_out) {
  WorkingCopies copies{read_employee(program.company_file(".EMP"), employee_record),
                       read_year_to_date(program.company_file(".YTD"), employee_record)};
  double number = copies.employee.number(F::employee_number);
  CompanyRules rules = CompanyRules::from(program.shared);
  rules.period_end_date = date_text(program.clock.now());
  int quarter = current_quarter(program.clock);
  auto key = program.company_file(".KEY");

  auto add = [&](const PayrollEntry& entry, bool lasting) {
    Employee in_memory = copies.employee;
    ComputationMode mode = entry.is_void() ? ComputationMode::payroll_run : ComputationMode::preview;
    PayComputation c = compute_entry(entry, in_memory, copies.year_to_date, rules, mode);
    add_to_year_to_date(copies.year_to_date, quarter, period_amounts(c));
    if (lasting) copies.employee = with_lasting_changes(copies.employee, entry, c, rules.period_end_date);
  };
  auto of_employee = [&](const PayrollEntry& entry) { return text_value(entry.employee_number) == number; };

  long prepaid = read_counters(key, counters::kPrepaidEntries).first;
  for (long n = 1; n <= prepaid; ++n) {
    PayrollEntry entry = read_entry(program.company_file(".PRE"), n);
    if (of_employee(entry)) add(entry, false);
  }
  std::vector<PayrollEntry> regular;
  long waiting = read_counters(key, counters::kPayEntries).first;
  for (long n = 1; n <= waiting; ++n) {
    if (left_out && *left_out == n) continue;
    PayrollEntry entry = read_entry(program.company_file(".PAY"), n);
    if (of_employee(entry)) regular.push_back(std::move(entry));
  }
  std::stable_sort(regular.begin(), regular.end(), [](const PayrollEntry& a, const PayrollEntry& b) {
    return a.number(EntryField::check_number) < b.number(EntryField::check_number);
  });
  for (const PayrollEntry& entry : regular) add(entry, true);
  return copies;
}

void refresh_working_copies(const Program& program, long employee_record) {
  WorkingCopies copies = waiting_working_copies(program, employee_record);
  write_year_to_date(program.company_file(".BAK"), employee_record, copies.year_to_date);
  write_employee(program.company_file(".WRK"), employee_record, copies.employee);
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
