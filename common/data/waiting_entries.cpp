/*
 * Gathers the entries waiting in both entry files, words each one as a line of text, and finds the
 * voided checks that a reversal may belong to. waiting_entries gives each entry its kind and an
 * employee label, and waiting_entry_text builds on both. checks_reversed_by filters a list of
 * checks through reverses_check. The company files are only read here, and nothing is kept between
 * calls.
 */
#include "common/data/waiting_entries.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/data/money.h"
#include "common/numbers.h"
#include "common/text.h"

namespace pay91 {

namespace {

// Record 0 means that no employee was found; the label is then the number alone, so the entry can
// still be listed.
std::string employee_named(const CompanyReader& files, const PayrollEntry& entry) {
  std::string number = rtrim(entry.employee_number);
  long record = files.find_employee(text_value(entry.employee_number));
  if (record == 0) return number;
  return number + " " + files.employee(record).trimmed(EmployeeField::last_name);
}

}  // namespace

// Regular entries come first, then the pre-paid file, each in the order the reader gives. Only an
// entry of the pre-paid file is asked whether it is a void.
std::vector<WaitingEntry> waiting_entries(const CompanyReader& files) {
  std::vector<WaitingEntry> out;
  for (EntryFile which : {EntryFile::pay, EntryFile::prepaid})
    for (PayrollEntry& entry : files.entries(which)) {
      WaitingKind kind = which == EntryFile::pay ? WaitingKind::regular
                         : entry.is_void()       ? WaitingKind::reversal
                                                 : WaitingKind::prepaid;
      // The label must be built before the next line moves the entry away, since it reads the
      // entry's employee number.
      std::string employee = employee_named(files, entry);
      out.push_back({kind, std::move(entry), std::move(employee)});
    }
  return out;
}

std::string waiting_entry_text(const WaitingEntry& waiting, const std::optional<CheckHistoryRecord>& check) {
  const std::string who = " FOR " + waiting.employee;
  // Reads through the optional, so it may be called only where check is known to hold a value.
  auto number_and_date = [&] { return rtrim(check->check_number) + " OF " + check->date; };
  switch (waiting.kind) {
    case WaitingKind::regular: return "REGULAR ENTRY" + who;
    case WaitingKind::prepaid:
      if (check) return "PRE-PAID CHECK " + number_and_date() + who;
      // Without the check's record, the number typed in the entry is shown and the date is left
      // out.
      return "PRE-PAID CHECK " + rtrim(waiting.entry.field(EntryField::check_number)) + who;
    case WaitingKind::reversal:
      if (check) return "REVERSAL OF CHECK " + number_and_date() + who;
      return "REVERSAL OF A VOIDED CHECK" + who;
  }
  return {};
}

// The employee and all five figures must agree, signs included: an override of -515 does not match
// a check of 515.
bool reverses_check(const PayrollEntry& reversal, const CheckHistoryRecord& check) {
  using E = EntryField;
  if (text_value(reversal.employee_number) != text_value(check.employee_number)) return false;
  const std::array<std::pair<E, float>, 5> figures = {{{E::gross_override, check.gross},
                                                       {E::federal_override, check.federal},
                                                       {E::fica_override, check.fica},
                                                       {E::state_override, check.state},
                                                       {E::sdi_override, check.sdi}}};
  return std::all_of(figures.begin(), figures.end(), [&](const auto& f) {
    // The check holds floats, and 70.82 as a float differs from the double 70.82. Rounding both
    // sides to cents makes them comparable.
    return round_to_cents(reversal.number(f.first)) == round_to_cents(static_cast<double>(f.second));
  });
}

// Several checks can come back, in the order given, when voided checks of one employee have the
// same figures; the result is empty if none matches.
std::vector<CheckHistoryRecord> checks_reversed_by(const std::vector<CheckHistoryRecord>& checks,
                                                   const PayrollEntry& reversal) {
  std::vector<CheckHistoryRecord> out;
  std::copy_if(checks.begin(), checks.end(), std::back_inserter(out),
               [&](const CheckHistoryRecord& c) { return c.is_voided() && reverses_check(reversal, c); });
  return out;
}

}  // namespace pay91
