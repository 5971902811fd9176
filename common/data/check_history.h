#pragma once
// The check history ".CHK": one 94-byte record per check written, record n
// being voucher number n. Counters record 4 holds the number of records and
// the last check number printed. The payroll run writes a record for each
// regular check, the main program one for each pre-paid check; voiding a
// check marks its record.
#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/check_figures.h"
#include "common/record.h"

namespace pay91 {

inline constexpr std::size_t kCheckHistoryRecordLength = 94;

// The fields of the record, in record order.
enum class CheckField : int {
  date,  // MM-DD-YY
  gross,
  federal,
  fica,
  state,
  sdi,
  tips,
  meals,
  deduction_1,
  deduction_2,
  deduction_3,
  deduction_4,
  net,
  void_mark,  // "N" when written, "Y" once voided
  employee_number,
  workers_comp_code,
  department,
  check_number,  // five digits
  regular_earnings,
  overtime_earnings,
  double_time_earnings,
  regular_hours,  // 2-byte integers, whole hours
  overtime_hours,
  double_time_hours,
  commission,
};
inline constexpr int kCheckFieldCount = 25;

enum class CheckFieldType { text, single, integer };

struct CheckFieldLayout {
  CheckField field;
  FieldSpec bytes;  // 0-based offset, width
  CheckFieldType type;
};

// The one table of the record's fields; element i is CheckField i.
const std::array<CheckFieldLayout, kCheckFieldCount>& check_history_layout();
const CheckFieldLayout& check_field_layout(CheckField f);

struct CheckHistoryRecord {
  static constexpr std::size_t kLength = kCheckHistoryRecordLength;

  std::string date = std::string(8, ' ');  // MM-DD-YY
  float gross = 0;
  float federal = 0;
  float fica = 0;
  float state = 0;
  float sdi = 0;
  float tips = 0;
  float meals = 0;
  std::array<float, 4> deductions{};
  float net = 0;
  char void_mark = 'N';
  std::string employee_number = std::string(4, ' ');
  std::string workers_comp_code = std::string(4, ' ');
  std::string department = std::string(2, ' ');
  std::string check_number = std::string(5, ' ');
  float regular_earnings = 0;
  float overtime_earnings = 0;
  float double_time_earnings = 0;
  int regular_hours = 0;
  int overtime_hours = 0;
  int double_time_hours = 0;
  float commission = 0;

  bool is_voided() const { return void_mark == 'Y'; }

  // The single of a figure the record keeps (the first
  // kRecordedFigureCount figures; any other is error 9).
  float single(CheckFigure f) const { return const_cast<CheckHistoryRecord&>(*this).single_of(f); }
  void set_single(CheckFigure f, float value) { single_of(f) = value; }

  // Text fields are left-justified and blank-padded; hours outside
  // -32768..32767 are error 6 (overflow).
  Record to_record() const;
  static CheckHistoryRecord from_record(const Record& record);
  // From exactly the bytes of one record.
  static CheckHistoryRecord from_bytes(std::string_view bytes);

  bool operator==(const CheckHistoryRecord&) const = default;

 private:
  float& single_of(CheckFigure f);
};

// The check history as its file holds it, read whole at once, each record
// parsed only when it is asked for: a reader of one field of every check
// (the check numbers) parses nothing else.
class CheckHistoryFile {
 public:
  CheckHistoryFile() = default;
  // The first `count` records of the bytes, which hold at least as many.
  CheckHistoryFile(std::string bytes, long count);

  long count() const { return count_; }
  // Every record, in voucher order.
  std::vector<CheckHistoryRecord> records() const;
  // The records of these employees (by their numbers), in voucher order.
  std::vector<CheckHistoryRecord> records_of(const std::set<double>& employee_numbers) const;
  // The check number of every record, voided or not, in voucher order.
  std::vector<double> check_numbers() const;

 private:
  std::string_view bytes_of(long voucher) const;
  double number(long voucher, CheckField field) const;

  std::string bytes_;
  long count_ = 0;
};

// The lowest of the `count` check numbers from `first` on that is among
// `recorded`, if any.
[[nodiscard]] std::optional<double> first_recorded_check_number(const std::vector<double>& recorded, double first,
                                                                long count);

// The figures of a check as its record holds them: every single as
// recorded_amount reads it. A record keeps no FUTA or SUI wages (0 here).
[[nodiscard]] CheckFigures recorded_figures(const CheckHistoryRecord& check);
// Stores the figures in the record's singles, each the nearest single of
// the figure.
void record_figures(CheckHistoryRecord& check, const CheckFigures& figures);

// "MM-DD-YY" of a date given as MM-DD-YYYY.
std::string check_history_date(std::string_view mm_dd_yyyy);

// The day of the tax year a check's date (MM-DD-YY) stands for, as
// MM-DD-YYYY: a pre-paid check made while the computer's date was before
// the tax year is dated January 1, one made after it December 31, as the
// pre-pay dates the check itself. None for a text that is no date.
std::optional<std::string> tax_year_check_date(std::string_view mm_dd_yy);

// The amount a single of the check history stands for: the whole number
// of cents whose single it is, or else (an amount with a fraction of a
// cent, a union amount or salaried overtime) the shortest decimal the
// single holds.
[[nodiscard]] double recorded_amount(float single);
// What the payroll run posts of a computed amount: a whole number of cents
// as it is; any other amount as the check history records it
// (recorded_amount of its single), so that the books can be replayed from
// the check history to the bit. The two differ by less than a
// ten-millionth of the amount.
[[nodiscard]] double posted_amount(double computed);

}  // namespace pay91
