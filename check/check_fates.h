#pragma once
// What became of each check of the check history: posted by a run, a
// pre-paid check whose entry still waits in ".PRE", voided with its
// reversal posted or waiting, or without a valid date; the differences
// met on the way (an entry of ".PRE" whose check is not in ".CHK", a
// reversal that matches no voided check) are named.
#include <string>
#include <vector>

#include "common/data/check_history.h"
#include "common/data/payroll_entry.h"

namespace pay91 {

enum class CheckState {
  posted,
  prepaid_waiting,          // a pre-paid check whose entry waits in .PRE
  voided,                   // voided, its reversal posted
  voided_reversal_waiting,  // voided, its reversal waits in .PRE
  voided_prepaid_waiting,   // pre-paid and voided before a run took it up
  undated,                  // no valid date
};

// Whether a run posted the check itself.
inline bool is_posted(CheckState s) {
  return s == CheckState::posted || s == CheckState::voided || s == CheckState::voided_reversal_waiting;
}

struct CheckFate {
  CheckState state = CheckState::posted;
  bool reversal_found = false;  // a reversal in .PRE was matched to it
  std::string date;             // MM-DD-YYYY in the tax year
};

// The fate of each check, by its place in `checks`; `prepaid` is what
// waits in ".PRE".
std::vector<CheckFate> check_fates(const std::vector<CheckHistoryRecord>& checks, const std::vector<PayrollEntry>& prepaid,
                                   std::vector<std::string>& problems);

}  // namespace pay91
