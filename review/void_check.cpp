#include "review/void_check.h"

#include <cmath>
#include <string>

#include "common/binary.h"
#include "common/data/money.h"
#include "common/text.h"
#include "platform/error.h"
#include "tax/pay_computation.h"

namespace pay91 {

namespace {

using E = EntryField;

// The text of an amount for a field of the reversal entry, right-justified.
// Both the amount and its negation must fit whole: the run negates the
// amounts of a void entry when it reverses it.
std::string reversal_text(double amount, E f) {
  std::size_t width = entry_field_layout(f).bytes.width;
  std::string text = amount_text(amount);
  if (text.size() > width || amount_text(0.0 - amount).size() > width)
    throw RuntimeError(err::kOverflow, "the voided check's figure" + text + " does not fit entry field " +
                                           std::to_string(entry_field_index(f)));
  return right_justify(text, width);
}

void set_amount(PayrollEntry& entry, E f, double amount) { entry.set(f, reversal_text(amount, f)); }

// Earnings as the run reads them back: a single in the field's last four
// characters, blanks before it.
void set_carried(PayrollEntry& entry, E f, float amount) {
  std::size_t width = entry_field_layout(f).bytes.width;
  entry.set(f, std::string(width - 4, ' ') + mbf_bytes(amount));
}

}  // namespace

PayrollEntry reversal_entry(const CheckHistoryRecord& check) {
  PayrollEntry e;
  e.employee_number = check.employee_number;
  set_amount(e, E::regular_hours_1, 0.0 - check.regular_hours);
  set_amount(e, E::overtime_hours_1, 0.0 - check.overtime_hours);
  set_amount(e, E::double_time_hours_1, 0.0 - check.double_time_hours);
  set_carried(e, E::temporary_rate_1, check.regular_earnings);
  set_carried(e, E::permanent_rate_1, check.overtime_earnings);
  set_carried(e, E::temporary_rate_2, check.double_time_earnings);
  e.set(E::commission_percent, "100.00");
  set_amount(e, E::commission_base, check.commission);
  set_amount(e, E::tips, check.tips);
  set_amount(e, E::meals, check.meals);
  e.set(E::workers_comp_code, check.workers_comp_code);
  e.set(E::check_number, check.check_number);
  set_amount(e, E::gross_override, check.gross);
  set_amount(e, E::federal_override, check.federal);
  set_amount(e, E::fica_override, check.fica);
  set_amount(e, E::state_override, check.state);
  set_amount(e, E::sdi_override, check.sdi);
  for (int k = 1; k <= 4; ++k)
    set_amount(e, static_cast<E>(entry_field_index(E::deduction_1_override) + k - 1),
               check.deductions[static_cast<std::size_t>(k - 1)]);
  e.department = check.department;
  e.reserved = check.workers_comp_code;
  e.void_mark = '1';
  // The run's own reversal of the entry must take it as it stands.
  (void)reversal_of(e);
  return e;
}

VoidRefusal void_refusal(const CompanyReader& files, double voucher) {
  if (voucher < 1 || voucher > static_cast<double>(files.counters().checks()) || voucher != std::floor(voucher))
    return VoidRefusal::invalid_voucher;
  if (files.check(static_cast<long>(voucher)).is_voided()) return VoidRefusal::already_voided;
  return VoidRefusal::none;
}

VoidResult void_check(Change& change, long voucher) {
  if (VoidRefusal refusal = void_refusal(change, static_cast<double>(voucher)); refusal != VoidRefusal::none)
    return {refusal, 0};
  CheckHistoryRecord check = change.check(voucher);
  PayrollEntry reversal = reversal_entry(check);
  check.void_mark = 'Y';
  change.put_check(voucher, check);
  return {VoidRefusal::none, change.append_entry(EntryFile::prepaid, reversal)};
}

VoidResult void_check(Books& books, long voucher) {
  VoidResult result;
  books.change([&](Change& c) { result = void_check(c, voucher); });
  return result;
}

}  // namespace pay91
