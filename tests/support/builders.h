#pragma once
// Builders of the records tests use: employees, year-to-date records,
// payroll entries and check history records. Every value is stored as the screens leave it: numbers
// right-justified, texts left-justified.
#include <string>
#include <string_view>

#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"

namespace pay91::testing {

class EmployeeBuilder {
 public:
  EmployeeBuilder(std::string_view number, std::string_view last, std::string_view first = "",
                  std::string_view initial = "");
  explicit EmployeeBuilder(Employee employee) : employee_(std::move(employee)) {}

  // Any field, right-justified when it is numeric.
  EmployeeBuilder& with(EmployeeField field, std::string_view text);
  // Pay rate 1 (and 2) with pay types H.
  EmployeeBuilder& hourly(std::string_view rate_1, std::string_view rate_2 = "");
  // Exemption status and the number of exemptions.
  EmployeeBuilder& status(std::string_view exemption_status, int exemptions);
  // FICA and SDI withheld.
  EmployeeBuilder& withholding();
  EmployeeBuilder& address(std::string_view street, std::string_view city, std::string_view zip);

  const Employee& employee() const { return employee_; }
  operator Employee() const { return employee_; }

 private:
  Employee employee_;
};

// The hourly employee most tests pay: rate 1 of 10.00, pay types H, single
// with one exemption, FICA and SDI withheld, automatic check "N".
EmployeeBuilder hourly_employee(std::string_view number, std::string_view last, std::string_view first = "",
                                std::string_view initial = "");

class YearToDateBuilder {
 public:
  // A figure of one quarter (1 to 4) or of the year (kYearTotal).
  YearToDateBuilder& with(YtdAmount amount, int period, double value);
  // The same figure in the quarter and in the year total.
  YearToDateBuilder& in_quarter(int quarter, YtdAmount amount, double value);
  YearToDateBuilder& deduction(int k, int period, double value);
  YearToDateBuilder& weeks(int quarter, int weeks);

  const YearToDate& year_to_date() const { return ytd_; }
  operator YearToDate() const { return ytd_; }

 private:
  YearToDate ytd_;
};

class EntryBuilder {
 public:
  explicit EntryBuilder(std::string_view employee_number);
  explicit EntryBuilder(PayrollEntry entry) : entry_(std::move(entry)) {}
  // Any entry field, right-justified when it is numeric.
  EntryBuilder& with(EntryField field, std::string_view text);
  EntryBuilder& hours(std::string_view regular, std::string_view overtime = "", std::string_view double_time = "");

  const PayrollEntry& entry() const { return entry_; }
  operator PayrollEntry() const { return entry_; }

 private:
  PayrollEntry entry_;
};

// A check of the check history: its date (MM-DD-YY), employee and check
// number, void mark "N", every amount 0 until given.
class CheckBuilder {
 public:
  CheckBuilder(std::string_view date, std::string_view employee_number, std::string_view check_number);
  // Any of the figures the record keeps, as its single.
  CheckBuilder& with(CheckFigure figure, double amount);
  // Gross and net, and the gross as regular earnings.
  CheckBuilder& paid(double gross, double net);
  CheckBuilder& taxes(double federal, double fica, double state, double sdi);
  CheckBuilder& deductions(double d1, double d2, double d3, double d4);
  CheckBuilder& hours(int regular, int overtime = 0, int double_time = 0);
  CheckBuilder& workers_comp(std::string_view code);
  CheckBuilder& department(std::string_view code);
  CheckBuilder& voided();

  const CheckHistoryRecord& check() const { return check_; }
  operator CheckHistoryRecord() const { return check_; }

 private:
  CheckHistoryRecord check_;
};

}  // namespace pay91::testing
