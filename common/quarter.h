#pragma once
// The calendar quarter a month lies in, the quarter of today's date, under
// which the amounts of a check are posted, and where a check date lies in
// its quarter for the tax liability record.
#include <string_view>

#include "platform/clock.h"

namespace pay91 {

// Months 1-3 give 1, 4-6 give 2, 7-9 give 3 and 10-12 give 4.
constexpr int quarter_of_month(int month) { return (month - 1) / 3 + 1; }

// The quarter of the system date.
inline int current_quarter(const Clock& clock) { return quarter_of_month(clock.now().month); }

// Where a check date lies: quarter, month of the quarter, week of the
// quarter (1 to 13: days since the quarter's first day over 7, plus 1, a
// 14th week counted as the 13th) and the year's last two digits.
struct DepositCalendar {
  int quarter = 1;
  int month = 1;
  int week = 1;
  int year = 91;
};
// check_date is MM-DD-YYYY.
DepositCalendar deposit_calendar(std::string_view check_date);

}  // namespace pay91
