#pragma once
// The year-to-date record of one employee (".YTD" and its working copy
// ".BAK"): record n belongs to employee record n. Every program that reads
// or posts year-to-date figures goes through YearToDate.
//
// Each group holds five fields: quarters 1 to 4 and the year total, except
// the weeks worked, which have no year total. Amounts are decimal text
// right-justified in their fields; deductions are 4-byte binary singles.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/data/check_figures.h"
#include "common/record.h"

namespace pay91 {

// The text groups, in the order they lie in the record.
enum class YtdAmount { Gross, Federal, State, Sdi, Fica, Tips, Meals, FutaWages, SuiWages };

// The period index of the year total; quarters are 1 to 4.
inline constexpr int kYearTotal = 5;

// One group of fields of the record: where it starts, how wide each field
// is, how many fields it has.
struct YtdGroup {
  std::size_t offset;
  std::size_t width;
  std::size_t fields;
  constexpr std::size_t end() const { return offset + width * fields; }
};

// The layout, 458 bytes: the nine amount groups in YtdAmount order, the
// weeks worked, then deductions 1 to 4.
inline constexpr std::array<YtdGroup, 14> kYtdLayout = {{
    {0, 9, 5},    // gross wages
    {45, 9, 5},   // federal income tax
    {90, 9, 5},   // state income tax
    {135, 7, 5},  // SDI
    {170, 8, 5},  // FICA
    {210, 8, 5},  // tips
    {250, 8, 5},  // meals
    {290, 8, 5},  // FUTA taxable wages
    {330, 8, 5},  // SUI taxable wages
    {370, 2, 4},  // weeks worked, quarters 1 to 4
    {378, 4, 5},  // deduction 1
    {398, 4, 5},  // deduction 2
    {418, 4, 5},  // deduction 3
    {438, 4, 5},  // deduction 4
}};
inline constexpr std::size_t kYtdWeeksGroup = 9;
inline constexpr std::size_t kYtdFirstDeductionGroup = 10;

// The record in memory: its bytes as the file keeps them, and beside them
// every field's value, read once when the record is read and again only
// for a field stored anew. A record read and written back keeps its bytes.
class YearToDate {
 public:
  static constexpr std::size_t kLength = 458;

  // A blank record, as the file reads past its end.
  YearToDate();
  // The record from file bytes.
  explicit YearToDate(std::string_view bytes);

  const Record& record() const { return record_; }
  const std::string& bytes() const { return record_.bytes(); }
  Record to_record() const { return record_; }
  static YearToDate from_record(const Record& record) { return YearToDate(record.bytes()); }

  // `period` is a quarter 1 to 4 or kYearTotal; `k` a deduction 1 to 4.
  // Anything else is error 9 (subscript out of range).
  static FieldSpec amount_field(YtdAmount amount, int period);
  static FieldSpec deduction_field(int k, int period);
  static FieldSpec weeks_worked_field(int quarter);

  double amount(YtdAmount amount, int period) const;
  // Stores amount_field_text of the value.
  void set_amount(YtdAmount amount, int period, double value);

  double deduction(int k, int period) const;
  // Stores the value rounded to cents as a single.
  void set_deduction(int k, int period, double value);

  // The figures of a period (a quarter or kYearTotal) as the record keeps
  // them: gross, the taxes, tips, meals, the four deductions and the FUTA
  // and SUI wages; the record keeps no earnings and no net (0).
  CheckFigures figures(int period) const;

  int weeks_worked(int quarter) const;
  // Stores the last two characters of the number's general text.
  void set_weeks_worked(int quarter, int weeks);

  // A record never posted before has blanks where its deduction singles
  // belong: when the first of them (deduction 1, quarter 1) is blank, all
  // twenty are set to 0. The payroll run does this for every record when it
  // starts; add_to_year_to_date does it too.
  void zero_blank_deductions();

  bool operator==(const YearToDate& o) const { return record_ == o.record_; }

 private:
  static constexpr std::size_t kAmounts = 9 * 5;
  static constexpr std::size_t kDeductions = 4 * 5;
  static std::size_t amount_slot(YtdAmount amount, int period);
  static std::size_t deduction_slot(int k, int period);

  Record record_;
  std::array<double, kAmounts> amounts_{};
  std::array<double, kDeductions> deductions_{};
  std::array<int, 4> weeks_{};
};

// The year's FICA wages so far: gross less meals, and less deduction 3 when
// it is a 403 plan. Tips stay in.
double ytd_fica_wages(const YearToDate& ytd, bool deduction3_is_403);

// Posts one check into the quarter (1 to 4) and the year total: each amount
// is added to its field and the sum written back rounded to cents, and the
// quarter's weeks worked grow by the check's weeks (W 1, B 2, S 2, M 4,
// Q 13, A 52, D 1). A reversal (a negative gross) takes its weeks off
// again, down to no less than 0. Weeks stop at 99, the most the field
// holds.
// `pay_frequency` is the one the computation used: the entry's alternate
// frequency, else the employee's, else the company's pay cycle.
void add_to_year_to_date(YearToDate& ytd, int quarter, const CheckFigures& check, char pay_frequency);

}  // namespace pay91
