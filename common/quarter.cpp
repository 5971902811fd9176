/*
 * Turns a MM-DD-YYYY check date into its quarter, month of the quarter, week of the quarter and
 * two-digit year, counting days from the start of the year.
 */
#include "common/quarter.h"

#include <array>
#include <string>

#include "common/numbers.h"

namespace pay91 {

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int day_of_year(int year, int month, int day) {
  static constexpr std::array<int, 12> kBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // A month outside 1 to 12 makes at() throw std::out_of_range. The leap day counts from March on.
  return kBefore.at(static_cast<std::size_t>(month - 1)) + day + (month > 2 && leap(year) ? 1 : 0);
}

}  // namespace

DepositCalendar deposit_calendar(std::string_view check_date) {
  std::string date(check_date);
  date.resize(10, ' ');
  std::string month_text = date.substr(0, 2);
  int month = static_cast<int>(text_value(month_text));
  int day = static_cast<int>(text_value(date.substr(3, 2)));
  int year = static_cast<int>(text_value(date.substr(6, 4)));
  DepositCalendar cal;
  cal.quarter = month_text <= "03" ? 1 : month_text <= "06" ? 2 : month_text <= "09" ? 3 : 4;
  cal.month = month - 3 * (cal.quarter - 1);
  // 05-20-1991 is day 140 and April 1 is day 91, so 49 days have passed and the week is 8.
  int days = day_of_year(year, month, day) - day_of_year(year, 3 * cal.quarter - 2, 1);
  cal.week = days / 7 + 1;
  // Only the 92nd day of a quarter gets here, September 30 or December 31: 91 / 7 + 1 = 14.
  if (cal.week == 14) cal.week = 13;
  cal.year = year % 100;
  return cal;
}

}  // namespace pay91
