/*
 * Keeps the program's date and time, and reads and writes them as text. Calendar dates are turned
 * into a plain count of seconds and back, so that shifting a clock is one addition. HostClock
 * stores only the distance between the wanted and the host's local time and adds it at each
 * reading, which keeps a shifted clock running. The shift passes to other programs through two
 * environment variables, read when a HostClock is built. ManualClock uses the same conversion but
 * stands still between calls.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pay91 {

namespace {

// Civil seconds: a date and time counted as if every day had 86400 seconds
// from 1970-01-01 00:00:00, the scale timegm() and gmtime_r() work in.
double civil_seconds(const DateTime& t) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0; from_civil undoes both.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<double>(timegm(&tm)) + t.fraction;
}

DateTime from_civil(double seconds) {
  // Rounds down rather than towards zero, so the fraction stays at 0 or above before 1970 too:
  // -0.25 becomes second -1 and fraction 0.75.
  double whole = std::floor(seconds);
  auto s = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&s, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.fraction = seconds - whole;
  return t;
}

// The host's local time as civil seconds.
double host_civil_now() {
  auto now = std::chrono::system_clock::now();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  std::time_t s = static_cast<std::time_t>(micros / 1000000);
  std::tm tm{};
  localtime_r(&s, &tm);
  // Reading the local time as if it were UTC drops the time zone, so the result shows the host's
  // wall clock.
  return static_cast<double>(timegm(&tm)) + static_cast<double>(micros % 1000000) / 1e6;
}

bool days_valid(int month, int day, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it is used as an index into the table.
  if (month < 1 || month > 12 || day < 1 || year < 1 || year > 9999) return false;
  int limit = days[month - 1];
  // 1992 and 2000 are leap years, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) limit = 29;
  return day <= limit;
}

bool parse_time(const char* text, int& h, int& m, int& s) {
  return text && std::sscanf(text, "%d:%d:%d", &h, &m, &s) == 3 && h >= 0 && h < 24 && m >= 0 &&
         m < 60 && s >= 0 && s < 60;
}

}  // namespace

std::string date_text(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string time_text(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

double seconds_of_day(const DateTime& t) { return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction; }

bool parse_date(const std::string& text, int& month, int& day, int& year) {
  int m = 0, d = 0, y = 0;
  char s1 = 0, s2 = 0;
  int used = 0;
  // The count is 5 because %n, which notes where the year ended, is not counted. That position
  // lets the loop below refuse anything but blanks after the date.
  if (std::sscanf(text.c_str(), " %d%c%d%c%d%n", &m, &s1, &d, &s2, &y, &used) != 5) return false;
  if ((s1 != '-' && s1 != '/' && s1 != '.') || (s2 != '-' && s2 != '/' && s2 != '.')) return false;
  for (std::size_t i = static_cast<std::size_t>(used); i < text.size(); ++i)
    if (text[i] != ' ') return false;
  // 84 becomes 1984 and 79 becomes 2079. This has to precede the validity check, which needs the
  // full year for February 29.
  if (y < 100) y += (y >= 80) ? 1900 : 2000;
  if (!days_valid(m, d, y)) return false;
  // The caller's variables are written only here, so a refused text leaves them unchanged.
  month = m;
  day = d;
  year = y;
  return true;
}

HostClock::HostClock() {
  const char* date = std::getenv("PAY91_DATE");
  const char* time = std::getenv("PAY91_TIME");
  DateTime host = from_civil(host_civil_now());
  DateTime want = host;
  int m, d, y;
  if (date && parse_date(date, m, d, y)) {
    want.month = m;
    want.day = d;
    want.year = y;
    shifted_ = true;
  }
  int hh, mm, ss;
  if (parse_time(time, hh, mm, ss)) {
    want.hour = hh;
    want.minute = mm;
    want.second = ss;
    want.fraction = 0;
    shifted_ = true;
  }
  // Both sides start from the one host reading above. With PAY91_TIME at 12:00:00 and a host time
  // of 10:00:00 the offset is 7200; a date without a time keeps the host's time of day.
  if (shifted_) offset_ = civil_seconds(want) - civil_seconds(host);
}

DateTime HostClock::now() const { return from_civil(host_civil_now() + offset_); }

// The date is not checked here; the time of day comes from the clock as it runs, shift included.
void HostClock::set_date(int month, int day, int year) {
  DateTime t = now();
  t.month = month;
  t.day = day;
  t.year = year;
  offset_ = civil_seconds(t) - host_civil_now();
  shifted_ = true;
  setenv("PAY91_DATE", date_text(t).c_str(), 1);
}

void HostClock::export_to_environment() const {
  // An unshifted clock leaves the environment alone, so the next program follows the host as well.
  if (!shifted_) return;
  DateTime t = now();
  setenv("PAY91_DATE", date_text(t).c_str(), 1);
  setenv("PAY91_TIME", time_text(t).c_str(), 1);
}

void ManualClock::set_date(int month, int day, int year) {
  now_.month = month;
  now_.day = day;
  now_.year = year;
}

// Going through seconds carries over into the date: 23:59:59 plus 2 is 00:00:01 on the next day.
void ManualClock::advance(double seconds) { now_ = from_civil(civil_seconds(now_) + seconds); }

}  // namespace pay91
