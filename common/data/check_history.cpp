/*
 * Converts check records between fixed-length bytes and typed fields, and fits amounts and dates
 * to what a record can hold. kLayout says where a field lies, for_each_field pairs it with its
 * member, and Writer or Reader carries the value across, so both directions follow one list.
 * CheckHistoryFile holds records end to end, finds them by voucher and can read a single field
 * without decoding the rest. The amount functions at the end deal with what is lost when a double
 * is stored as a single.
 */
#include "common/data/check_history.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "common/binary.h"
#include "common/data/money.h"
#include "common/numbers.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

using C = CheckField;
using T = CheckFieldType;

// month must be 1 to 12, as it indexes the table unchecked; 2000 is a leap year and 2100 is not.
int days_in_month(int month, int year) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// The comments give the bytes (1-based) of each field.
constexpr std::array<CheckFieldLayout, kCheckFieldCount> kLayout{{
    {C::date, {0, 8}, T::text},                    // 1-8
    {C::gross, {8, 4}, T::single},                 // 9-12
    {C::federal, {12, 4}, T::single},              // 13-16
    {C::fica, {16, 4}, T::single},                 // 17-20
    {C::state, {20, 4}, T::single},                // 21-24
    {C::sdi, {24, 4}, T::single},                  // 25-28
    {C::tips, {28, 4}, T::single},                 // 29-32
    {C::meals, {32, 4}, T::single},                // 33-36
    {C::deduction_1, {36, 4}, T::single},          // 37-40
    {C::deduction_2, {40, 4}, T::single},          // 41-44
    {C::deduction_3, {44, 4}, T::single},          // 45-48
    {C::deduction_4, {48, 4}, T::single},          // 49-52
    {C::net, {52, 4}, T::single},                  // 53-56
    {C::void_mark, {56, 1}, T::text},              // 57
    {C::employee_number, {57, 4}, T::text},        // 58-61
    {C::workers_comp_code, {61, 4}, T::text},      // 62-65
    {C::department, {65, 2}, T::text},             // 66-67
    {C::check_number, {67, 5}, T::text},           // 68-72
    {C::regular_earnings, {72, 4}, T::single},     // 73-76
    {C::overtime_earnings, {76, 4}, T::single},    // 77-80
    {C::double_time_earnings, {80, 4}, T::single}, // 81-84
    {C::regular_hours, {84, 2}, T::integer},       // 85-86
    {C::overtime_hours, {86, 2}, T::integer},      // 87-88
    {C::double_time_hours, {88, 2}, T::integer},   // 89-90
    {C::commission, {90, 4}, T::single},           // 91-94
}};

// True when the fields stand in the order of their enum without gap or overlap and fill the record
// exactly. kLayout is indexed by field, so a row out of place would send values to the wrong
// bytes.
constexpr bool layout_is_whole() {
  for (std::size_t i = 0; i < kLayout.size(); ++i) {
    if (static_cast<std::size_t>(kLayout[i].field) != i) return false;
    if ((i == 0 ? 0 : kLayout[i - 1].bytes.end()) != kLayout[i].bytes.offset) return false;
  }
  return kLayout.back().bytes.end() == kCheckHistoryRecordLength;
}
static_assert(layout_is_whole());

FieldSpec bytes_of(C f) { return check_field_layout(f).bytes; }

// The record's members by field, for writing and reading alike.
template <typename Rec, typename Visit>
void for_each_field(Rec& r, Visit visit) {
  // The member's type picks the visitor's overload, so it has to suit the bytes kLayout gives the
  // field; the order of the calls does not matter.
  visit(C::date, r.date);
  visit(C::gross, r.gross);
  visit(C::federal, r.federal);
  visit(C::fica, r.fica);
  visit(C::state, r.state);
  visit(C::sdi, r.sdi);
  visit(C::tips, r.tips);
  visit(C::meals, r.meals);
  visit(C::deduction_1, r.deductions[0]);
  visit(C::deduction_2, r.deductions[1]);
  visit(C::deduction_3, r.deductions[2]);
  visit(C::deduction_4, r.deductions[3]);
  visit(C::net, r.net);
  visit(C::void_mark, r.void_mark);
  visit(C::employee_number, r.employee_number);
  visit(C::workers_comp_code, r.workers_comp_code);
  visit(C::department, r.department);
  visit(C::check_number, r.check_number);
  visit(C::regular_earnings, r.regular_earnings);
  visit(C::overtime_earnings, r.overtime_earnings);
  visit(C::double_time_earnings, r.double_time_earnings);
  visit(C::regular_hours, r.regular_hours);
  visit(C::overtime_hours, r.overtime_hours);
  visit(C::double_time_hours, r.double_time_hours);
  visit(C::commission, r.commission);
}

struct Writer {
  pay91::Record& out;
  void operator()(C f, const std::string& v) const { out.set_text(bytes_of(f), v); }
  void operator()(C f, char v) const { out.set_text(bytes_of(f), std::string(1, v)); }
  void operator()(C f, float v) const { out.set_single(bytes_of(f), v); }
  void operator()(C f, int v) const { out.set_integer16(bytes_of(f), v); }
};

// Reads the fields of one record's bytes, exactly kCheckHistoryRecordLength.
struct Reader {
  std::string_view in;
  // Runs from the field to the end of the record; the text overload cuts it to the field's width,
  // the others take what they need from the front.
  std::string_view at(C f) const { return in.substr(kLayout[static_cast<std::size_t>(f)].bytes.offset); }
  void operator()(C f, std::string& v) const { v.assign(at(f).substr(0, kLayout[static_cast<std::size_t>(f)].bytes.width)); }
  void operator()(C f, char& v) const { v = at(f)[0]; }
  void operator()(C f, float& v) const { v = mbf_value(at(f)); }
  void operator()(C f, int& v) const { v = int16_value(at(f)); }
};

}  // namespace

const std::array<CheckFieldLayout, kCheckFieldCount>& check_history_layout() { return kLayout; }

const CheckFieldLayout& check_field_layout(CheckField f) {
  auto i = static_cast<std::size_t>(f);
  if (i >= kLayout.size()) throw RuntimeError(err::kSubscriptOutOfRange, "check history field");
  return kLayout[i];
}

Record CheckHistoryRecord::to_record() const {
  pay91::Record out(kCheckHistoryRecordLength);
  for_each_field(*this, Writer{out});
  return out;
}

CheckHistoryRecord CheckHistoryRecord::from_record(const Record& record) {
  std::string padded;
  return from_bytes(record.bytes_as(kCheckHistoryRecordLength, padded));
}

CheckHistoryRecord CheckHistoryRecord::from_bytes(std::string_view bytes) {
  // Reader relies on every offset in kLayout lying inside the bytes, so the length is settled here
  // first.
  if (bytes.size() != kCheckHistoryRecordLength)
    throw RuntimeError(err::kInternal, "a check history record of the wrong length");
  CheckHistoryRecord r;
  for_each_field(r, Reader{bytes});
  return r;
}

float& CheckHistoryRecord::single_of(CheckFigure f) {
  using F = CheckFigure;
  switch (f) {
    case F::gross: return gross;
    case F::federal: return federal;
    case F::fica: return fica;
    case F::state: return state;
    case F::sdi: return sdi;
    case F::tips: return tips;
    case F::meals: return meals;
    case F::deduction_1: return deductions[0];
    case F::deduction_2: return deductions[1];
    case F::deduction_3: return deductions[2];
    case F::deduction_4: return deductions[3];
    case F::regular: return regular_earnings;
    case F::overtime: return overtime_earnings;
    case F::double_time: return double_time_earnings;
    case F::net: return net;
    case F::commission: return commission;
    // The FUTA and SUI wages end up here: they are figures of a check but have no place in its
    // record.
    default: break;
  }
  throw RuntimeError(err::kSubscriptOutOfRange, std::string("the check history keeps no ") +
                                                    std::string(figure_name(f)));
}

CheckHistoryFile::CheckHistoryFile(std::string bytes, long count) : bytes_(std::move(bytes)), count_(std::max(count, 0L)) {
  // Only whole records count: 200 bytes hold two of 94 and a rest of 12, so a count of 3 is
  // refused. More bytes than counted are accepted.
  if (static_cast<std::size_t>(count_) > bytes_.size() / kCheckHistoryRecordLength)
    throw RuntimeError(err::kInternal, "fewer check records than counted");
}

std::string_view CheckHistoryFile::bytes_of(long voucher) const {
  // Vouchers count from 1, so voucher 3 starts at byte 188. The number is not held against count_
  // here; the caller has to keep it in range.
  return std::string_view(bytes_).substr(static_cast<std::size_t>(voucher - 1) * kCheckHistoryRecordLength,
                                         kCheckHistoryRecordLength);
}

double CheckHistoryFile::number(long voucher, CheckField field) const {
  const FieldSpec f = check_field_layout(field).bytes;
  // Reads the bytes as text, so it suits fields such as the employee and check numbers, not the
  // singles and integers.
  return text_value(bytes_of(voucher).substr(f.offset, f.width));
}

std::vector<CheckHistoryRecord> CheckHistoryFile::records() const {
  std::vector<CheckHistoryRecord> out;
  out.reserve(static_cast<std::size_t>(count_));
  for (long v = 1; v <= count_; ++v) out.push_back(CheckHistoryRecord::from_bytes(bytes_of(v)));
  return out;
}

// Compares the employee number alone and decodes a record only on a match; the result is in
// voucher order.
std::vector<CheckHistoryRecord> CheckHistoryFile::records_of(const std::set<double>& employee_numbers) const {
  std::vector<CheckHistoryRecord> out;
  if (employee_numbers.empty()) return out;
  for (long v = 1; v <= count_; ++v)
    if (employee_numbers.count(number(v, C::employee_number)))
      out.push_back(CheckHistoryRecord::from_bytes(bytes_of(v)));
  return out;
}

std::vector<double> CheckHistoryFile::check_numbers() const {
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(count_));
  for (long v = 1; v <= count_; ++v) out.push_back(number(v, C::check_number));
  return out;
}

std::optional<double> first_recorded_check_number(const std::vector<double>& recorded, double first, long count) {
  std::optional<double> lowest;
  // Both ends belong to the range: first 100 and count 5 give 100 to 104. A count of 0 puts last
  // below first, so nothing matches.
  const double last = first + static_cast<double>(count) - 1;
  for (double number : recorded)
    if (number >= first && number <= last && (!lowest || number < *lowest)) lowest = number;
  return lowest;
}

CheckFigures recorded_figures(const CheckHistoryRecord& check) {
  CheckFigures f;
  for (std::size_t i = 0; i < kRecordedFigureCount; ++i) f[check_figure(i)] = recorded_amount(check.single(check_figure(i)));
  return f;
}

// Narrows the sixteen recorded figures to singles and leaves the other fields of the record, such
// as its date, as they were.
void record_figures(CheckHistoryRecord& check, const CheckFigures& figures) {
  for (std::size_t i = 0; i < kRecordedFigureCount; ++i)
    check.set_single(check_figure(i), static_cast<float>(figures[check_figure(i)]));
}

std::string check_history_date(std::string_view mm_dd_yyyy) {
  std::string date(mm_dd_yyyy);
  // Padding to ten first keeps the result eight characters long whatever comes in: "03-15-1991"
  // becomes "03-15-91", and an empty date eight spaces.
  date.resize(10, ' ');
  return date.substr(0, 6) + date.substr(8, 2);
}

std::optional<std::string> tax_year_check_date(std::string_view date) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto digits = [&](std::size_t at) { return digit(date[at]) && digit(date[at + 1]); };
  if (date.size() < 8 || date[2] != '-' || date[5] != '-' || !digits(0) || !digits(3) || !digits(6))
    return std::nullopt;
  auto number = [&](std::size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
  int month = number(0), day = number(3), year = number(6);
  // 85 to 99 are read as 1985 to 1999, 00 to 84 as 2000 to 2084.
  year += year >= 85 ? 1900 : 2000;
  const int tax = static_cast<int>(text_value(tax_year));
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  // A date outside the tax year is moved to the year's nearer end: for 1991, "12-28-90" becomes
  // "01-01-1991" and "01-03-92" becomes "12-31-1991". The day is held against its month's length
  // only after this, for dates within the year.
  if (year < tax) return "01-01-" + std::string(tax_year);
  if (year > tax) return "12-31-" + std::string(tax_year);
  if (day > days_in_month(month, year)) return std::nullopt;
  return std::string(date.substr(0, 6)) + std::string(tax_year);
}

double recorded_amount(float single) {
  double cents = round_to_cents(single);
  // 123.45 held as a single is slightly off as a double, but the rounded 123.45 narrows to the
  // same single, so the cents are returned.
  if (static_cast<float>(cents) == single) return cents;
  // The shortest decimal that reads back as the single.
  std::array<char, 32> text{};
  // For an amount not in whole cents: 0.3333 as a single is written "0.3333" and read back as the
  // double 0.3333, where plain widening would keep the single's error.
  auto written = std::to_chars(text.data(), text.data() + text.size(), single);
  double value = 0;
  std::from_chars(text.data(), written.ptr, value);
  return value;
}

double posted_amount(double computed) {
  if (round_to_cents(computed) == computed) return computed;
  // An amount beyond any single is left as it is; the record cannot hold
  // it anyway (error 6).
  if (!(std::fabs(computed) < static_cast<double>(std::numeric_limits<float>::max()))) return computed;
  return recorded_amount(static_cast<float>(computed));
}

}  // namespace pay91
