#pragma once
// The calendar quarter a month lies in, and the quarter of today's date,
// under which the amounts of a check are posted.
#include "platform/clock.h"

namespace pay91 {

// Months 1-3 give 1, 4-6 give 2, 7-9 give 3 and 10-12 give 4.
constexpr int quarter_of_month(int month) { return (month - 1) / 3 + 1; }

// The quarter of the system date.
inline int current_quarter(const Clock& clock) { return quarter_of_month(clock.now().month); }

}  // namespace pay91
