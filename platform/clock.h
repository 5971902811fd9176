#pragma once
// The system date and time. They come from the host clock; PAY91_DATE
// (MM-DD-YYYY) and PAY91_TIME (HH:MM:SS) set them for this process and the
// programs it hands over to: the clock starts at that time and runs on.
// The host clock is never changed.
#include <string>

namespace pay91 {

struct DateTime {
  int year = 1991, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double fraction = 0;  // of the current second
};

// "MM-DD-YYYY" and "HH:MM:SS".
std::string date_text(const DateTime& t);
std::string time_text(const DateTime& t);
// Seconds since midnight, with fractions.
double seconds_of_day(const DateTime& t);
// Reads "MM-DD-YYYY" (or "MM-DD-YY", "MM/DD/YY"; a two-digit year is in the
// 1900s from 80 on, else the 2000s); false for an impossible date.
bool parse_date(const std::string& text, int& month, int& day, int& year);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  // Sets today's date, keeping the time of day, for this process and the
  // programs it hands over to.
  virtual void set_date(int month, int day, int year) = 0;
};

// The host clock, shifted by PAY91_DATE and PAY91_TIME when they are set.
class HostClock : public Clock {
 public:
  HostClock();
  DateTime now() const override;
  void set_date(int month, int day, int year) override;
  // Writes the clock's current date and time into PAY91_DATE and PAY91_TIME
  // when it runs shifted, so that the next program's clock runs on from it.
  void export_to_environment() const;

 private:
  double offset_ = 0;  // seconds added to the host's local time
  bool shifted_ = false;
};

// A clock for tests that moves only when told.
class ManualClock : public Clock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime now() const override { return now_; }
  void set_date(int month, int day, int year) override;
  void advance(double seconds);

 private:
  DateTime now_;
};

}  // namespace pay91
