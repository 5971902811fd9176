/*
 * Sorts the checks of the history by what has happened to them, in passes that build on each
 * other. Dates and void marks come first, then the waiting pre-paid entries, then the waiting
 * reversals, and last the voided pre-paid checks left without a reversal. Each pass reads the
 * states the earlier ones set, so their order matters. Whatever finds no partner is added to the
 * caller's list of problems, and the work goes on.
 */
#include "check/check_fates.h"

#include <optional>

#include "common/data/waiting_entries.h"
#include "common/numbers.h"
#include "common/text.h"
#include "tax/prepaid_check.h"

namespace pay91 {

namespace {

// Searches from the newest voucher back, so that of several voided checks with the same number and
// employee the latest is found. Vouchers count from 1, the records from 0.
std::optional<long> voided_prepaid_voucher(const std::vector<CheckHistoryRecord>& checks, const PayrollEntry& entry) {
  for (long v = static_cast<long>(checks.size()); v >= 1; --v) {
    const CheckHistoryRecord& c = checks[static_cast<std::size_t>(v - 1)];
    if (c.is_voided() && text_value(c.check_number) == entry.number(EntryField::check_number) &&
        text_value(c.employee_number) == text_value(entry.employee_number))
      return v;
  }
  return std::nullopt;
}

}  // namespace

std::vector<CheckFate> check_fates(const std::vector<CheckHistoryRecord>& checks, const std::vector<PayrollEntry>& prepaid,
                                   std::vector<std::string>& problems) {
  // Every fate starts as posted; the passes below change those that are something else.
  std::vector<CheckFate> fates(checks.size());
  for (std::size_t i = 0; i < checks.size(); ++i) {
    std::optional<std::string> date = tax_year_check_date(checks[i].date);
    if (!date) {
      fates[i].state = CheckState::undated;
      problems.push_back("CHECK " + rtrim(checks[i].check_number) + " (VOUCHER " + std::to_string(i + 1) +
                         ") HAS NO VALID DATE: \"" + checks[i].date + "\"");
      // An undated check keeps that state even if it is voided, so no entry of ".PRE" is matched
      // to it below.
      continue;
    }
    fates[i].date = *date;
    if (checks[i].is_voided()) fates[i].state = CheckState::voided;
  }
  auto fate = [&](long voucher) -> CheckFate& { return fates[static_cast<std::size_t>(voucher - 1)]; };
  for (std::size_t n = 0; n < prepaid.size(); ++n) {
    const PayrollEntry& entry = prepaid[n];
    if (entry.is_void()) continue;
    // Asking for the state as well as the voucher lets one check answer for one entry: a second
    // entry for the same check finds it already waiting and goes on to the other tests.
    if (auto v = printed_prepaid_voucher(checks, entry); v && fate(*v).state == CheckState::posted) {
      fate(*v).state = CheckState::prepaid_waiting;
    } else if (auto w = voided_prepaid_voucher(checks, entry); w && fate(*w).state == CheckState::voided) {
      fate(*w).state = CheckState::voided_prepaid_waiting;
    } else {
      problems.push_back("ENTRY " + std::to_string(n + 1) + " OF .PRE: CHECK " +
                         rtrim(entry.field(EntryField::check_number)) + " OF EMPLOYEE " + rtrim(entry.employee_number) +
                         " IS NOT IN .CHK");
    }
  }
  // The reversals need a pass of their own after all pre-paid entries, because the state a
  // reversal meets depends on whether the check's own entry still waits.
  for (std::size_t n = 0; n < prepaid.size(); ++n) {
    const PayrollEntry& entry = prepaid[n];
    if (!entry.is_void()) continue;
    // The latest voided check it matches: a check voided since the last
    // run; the reversals of earlier ones alike (the same figures) are
    // posted.
    bool matched = false;
    for (std::size_t i = checks.size(); i-- > 0 && !matched;) {
      CheckFate& f = fates[i];
      // A check takes one reversal. With two like checks voided at vouchers 3 and 8, the first
      // reversal takes 8 and the second takes 3.
      bool open = (f.state == CheckState::voided || f.state == CheckState::voided_prepaid_waiting) && !f.reversal_found;
      if (!open || !reverses_check(entry, checks[i])) continue;
      f.reversal_found = true;
      // A voided check whose pre-paid entry also waits keeps its state, since no run has posted
      // the check itself.
      if (f.state == CheckState::voided) f.state = CheckState::voided_reversal_waiting;
      matched = true;
    }
    if (!matched)
      problems.push_back("ENTRY " + std::to_string(n + 1) + " OF .PRE: A REVERSAL FOR EMPLOYEE " +
                         rtrim(entry.employee_number) + " MATCHES NO VOIDED CHECK");
  }
  // Here the check's entry would be posted by the next run with nothing to take it back, so it is
  // named.
  for (std::size_t i = 0; i < checks.size(); ++i)
    if (fates[i].state == CheckState::voided_prepaid_waiting && !fates[i].reversal_found)
      problems.push_back("CHECK " + rtrim(checks[i].check_number) +
                         " IS VOIDED, BUT ITS PRE-PAID ENTRY WAITS IN .PRE WITHOUT A REVERSAL");
  return fates;
}

}  // namespace pay91
