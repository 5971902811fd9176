#pragma once
// The tax liability file ".TAX": one record of 762 bytes for the company's
// tax year, kept by the payroll run and read by the quarter reports. It
// holds the federal deposit liability by week and by month of each
// quarter, the state withholding, SDI and SUI wages by month, what has not
// yet fallen due for deposit, and the FUTA wages not yet covered by a FUTA
// deposit.
//
// Amounts are singles. Two-index tables are stored with the first index
// outer and the quarter inner: entry (j, q) of a 13 x 4 table is the
// (4 (j - 1) + q)-th element, entry (k, q) of a 3 x 4 table the
// (4 (k - 1) + q)-th. q is the quarter 1 to 4, j the week of the quarter
// 1 to 13, k the month of the quarter 1 to 3.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/quarter.h"
#include "common/record.h"

namespace pay91 {

struct TaxLiability {
  static constexpr std::size_t kLength = 762;
  static constexpr int kWeeks = 13;
  static constexpr int kMonths = 3;
  static constexpr int kQuarters = 4;

  // Federal deposit liability (federal tax + employee and employer FICA)
  // of the payrolls whose check date fell in week j of quarter q.
  std::array<float, 52> federal_by_week{};
  // MM-DD of the latest check date in that week, five blanks when none.
  std::array<std::string, 52> pay_date_by_week;
  // Federal liability since a federal deposit last fell due, by quarter.
  std::array<float, 4> federal_undeposited_by_quarter{};
  std::array<float, 12> federal_by_month{};
  std::array<float, 12> state_tax_by_month{};
  std::array<float, 12> sdi_by_month{};
  std::array<float, 12> sui_wages_by_month{};
  // The FUTA block: (1, 1) the FUTA wages not yet covered by a FUTA
  // deposit, (1, 2) the quarter of its last update, (2, 1) 1 once it was
  // started from year-to-date figures; the other nine stay 0.
  std::array<float, 12> futa_block{};
  std::array<float, 4> state_undeposited_by_quarter{};
  std::array<float, 4> sdi_undeposited_by_quarter{};
  std::string company_number = std::string(6, ' ');

  TaxLiability();
  // A new file's record: every single 0, every pay date five blanks, the
  // company number filled in.
  static TaxLiability new_record(const std::string& company_number);

  // Weeks 1 to 13, months 1 to 3 and quarters 1 to 4; anything else is
  // error 9 (subscript out of range).
  float& week_liability(int week, int quarter);
  float week_liability(int week, int quarter) const;
  std::string& week_pay_date(int week, int quarter);
  const std::string& week_pay_date(int week, int quarter) const;
  float& month_federal_liability(int month, int quarter);
  float month_federal_liability(int month, int quarter) const;
  float& month_state_tax(int month, int quarter);
  float month_state_tax(int month, int quarter) const;
  float& month_sdi(int month, int quarter);
  float month_sdi(int month, int quarter) const;
  float& month_sui_wages(int month, int quarter);
  float month_sui_wages(int month, int quarter) const;
  float& federal_undeposited(int quarter);
  float federal_undeposited(int quarter) const;
  float& state_undeposited(int quarter);
  float state_undeposited(int quarter) const;
  float& sdi_undeposited(int quarter);
  float sdi_undeposited(int quarter) const;

  float& futa_wage_accumulator() { return futa_block[0]; }
  float futa_wage_accumulator() const { return futa_block[0]; }
  float& futa_last_quarter() { return futa_block[1]; }
  float futa_last_quarter() const { return futa_block[1]; }
  float& futa_started() { return futa_block[4]; }
  float futa_started() const { return futa_block[4]; }

  Record to_record() const;
  static TaxLiability from_record(const Record& record);
  bool operator==(const TaxLiability&) const = default;
};

// The deposit thresholds (dollars) and the FUTA tax rate, held as a
// single.
namespace deposit {
inline constexpr double kMonthly = 500;
inline constexpr double kThreeDay = 3000;
inline constexpr double kState = 350;
inline constexpr double kFuta = 100;
inline constexpr double kFutaRate = 0.008f;
}  // namespace deposit

// The totals of one payroll the liability takes (employees who are no 1099
// contractors).
struct DepositFigures {
  double federal = 0;
  double employee_fica = 0;
  double employer_fica = 0;  // equal to the employees' FICA
  double state = 0;
  double sdi = 0;
  double sui_wages = 0;
  double futa_wages = 0;
  // The company's FUTA wages of the year, this payroll included.
  double year_futa_wages = 0;
};

// What the update found, for the deposit requirements.
struct DepositOutcome {
  DepositCalendar calendar;
  bool over_3000 = false;  // a month of the quarter above 3000
  double federal = 0;      // A: federal liability not yet deposited, in cents
  double state = 0;        // T
  double sdi = 0;          // I
  double futa_tax = 0;     // FU: tax of the FUTA wages not yet deposited
};

// Adds one payroll of check date `check_date` (MM-DD-YYYY) to the record:
// its liabilities into the month and the week of that date, what falls due
// for deposit, the carry of a month below the monthly deposit into the
// next. The week keeps the later of its pay date and this one. The payroll
// run makes one such update for each check date it posts; the check of the
// books replays them.
DepositOutcome update_tax_liability(TaxLiability& record, const DepositFigures& figures,
                                    std::string_view check_date);

}  // namespace pay91
