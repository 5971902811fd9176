#include "common/data/year_to_date.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "common/binary.h"
#include "common/numbers.h"
#include "platform/error.h"
#include "common/data/money.h"

namespace pay91 {

namespace {

// The last group must end at the record length: 438 + 4 * 5 = 458.
static_assert(kYtdLayout.back().end() == YearToDate::kLength);
static_assert(
    [] {
      for (std::size_t i = 1; i < kYtdLayout.size(); ++i)
        if (kYtdLayout[i].offset != kYtdLayout[i - 1].end()) return false;
      return true;
    }(),
    "the groups of the year-to-date record follow one another without gaps");

constexpr std::string_view kBlankSingle = "    ";

// The text groups and the figures of a check they add up, in the order a
// check is posted.
constexpr std::pair<YtdAmount, CheckFigure> kYtdTextFigures[] = {
    {YtdAmount::Gross, CheckFigure::gross},          {YtdAmount::Federal, CheckFigure::federal},
    {YtdAmount::State, CheckFigure::state},          {YtdAmount::Sdi, CheckFigure::sdi},
    {YtdAmount::Fica, CheckFigure::fica},            {YtdAmount::Tips, CheckFigure::tips},
    {YtdAmount::Meals, CheckFigure::meals},          {YtdAmount::FutaWages, CheckFigure::futa_wages},
    {YtdAmount::SuiWages, CheckFigure::sui_wages},
};

// The weeks worked of a quarter as the record holds them (two characters:
// never beyond a double).
int weeks_of(const Record& record, int quarter) {
  return static_cast<int>(record.number(YearToDate::weeks_worked_field(quarter)));
}
constexpr int kMostWeeks = 99;

// Finds a field from its group and its index counted from 1: SDI (group 3) with index 5 is 135 + 7
// * 4 = 163. Index 0 needs its own test, as it would pass the upper limit and point before the
// group.
FieldSpec group_field(std::size_t group, int index) {
  const YtdGroup& g = kYtdLayout[group];
  if (index < 1 || static_cast<std::size_t>(index) > g.fields)
    throw RuntimeError(err::kSubscriptOutOfRange, "year-to-date field " + std::to_string(index) +
                                                      " of group " + std::to_string(group));
  return {g.offset + g.width * static_cast<std::size_t>(index - 1), g.width};
}

// Checked apart from the period, because a wrong k would pick another group: 0 would land on the
// weeks worked and 5 past the end of the layout.
std::size_t deduction_group(int k) {
  if (k < 1 || k > 4)
    throw RuntimeError(err::kSubscriptOutOfRange, "deduction " + std::to_string(k));
  return kYtdFirstDeductionGroup + static_cast<std::size_t>(k - 1);
}

// Weeks worked that one check stands for, by the frequency it was paid at.
// A daily check marks one week in which the employee worked.
int weeks_of_check(char frequency) {
  switch (frequency) {
    case 'D':
    case 'W':
      return 1;
    case 'B':
    case 'S':
      return 2;
    case 'M':
      return 4;
    case 'Q':
      return 13;
    case 'A':
      return 52;
    // This also catches the blank that PeriodAmounts starts with, so a check whose frequency was
    // never set cannot be posted.
    default:
      throw RuntimeError(err::kIllegalFunctionCall,
                         std::string("pay frequency \"") + frequency + "\" is not known");
  }
}

// The text amount_field_text writes of a whole number of cents, made from
// its digits: the dollars in the general number format (a blank or "-", no
// leading zero, no trailing zeros, no point for whole dollars),
// right-justified, a positive amount one character too wide without its
// blank. Nothing when the cents reach 10^12 (far wider than any field) or
// the text does not fit: amount_field_text then says why.
constexpr long long kDigitsCents = 1'000'000'000'000;
std::optional<std::string_view> whole_cents_text(long long cents, std::size_t width, std::array<char, 24>& buffer) {
  if (cents <= -kDigitsCents || cents >= kDigitsCents) return std::nullopt;
  char* const end = buffer.data() + buffer.size();
  char* p = end;
  const long long whole = cents < 0 ? -cents : cents;
  const long long fraction = whole % 100;
  if (fraction % 10 != 0) *--p = static_cast<char>('0' + fraction % 10);
  if (fraction != 0) {
    *--p = static_cast<char>('0' + fraction / 10);
    *--p = '.';
  }
  for (long long dollars = whole / 100; dollars > 0; dollars /= 10) *--p = static_cast<char>('0' + dollars % 10);
  if (whole == 0) *--p = '0';
  const auto digits = static_cast<std::size_t>(end - p);
  if (digits + (cents < 0 ? 1 : 0) > width) return std::nullopt;
  if (cents < 0) *--p = '-';
  while (static_cast<std::size_t>(end - p) < width) *--p = ' ';
  return std::string_view(p, static_cast<std::size_t>(end - p));
}

// Adds to the stored figure of the quarter and of the year separately. Both sums are rounded when
// stored, so the next posting builds on cents.
void add_amount(YearToDate& ytd, YtdAmount field, int quarter, double amount) {
  for (int period : {quarter, kYearTotal})
    ytd.set_amount(field, period, ytd.amount(field, period) + amount);
}

void add_deduction(YearToDate& ytd, int k, int quarter, double amount) {
  for (int period : {quarter, kYearTotal})
    ytd.set_deduction(k, period, ytd.deduction(k, period) + amount);
}

void add_weeks(YearToDate& ytd, int quarter, double gross, char pay_frequency) {
  int weeks = weeks_of_check(pay_frequency);
  if (gross < 0) weeks = -weeks;
  ytd.set_weeks_worked(quarter, std::clamp(ytd.weeks_worked(quarter) + weeks, 0, kMostWeeks));
}

}  // namespace

// A copy of the blank record, read once.
YearToDate::YearToDate() : record_(kLength) {
  static const YearToDate blank{std::string_view{}};
  *this = blank;
}

YearToDate::YearToDate(std::string_view bytes) : record_(bytes, kLength) {
  for (std::size_t a = 0; a < kAmounts; ++a) {
    const YtdGroup& g = kYtdLayout[a / 5];
    amounts_[a] = stored_value(std::string_view(record_.bytes()).substr(g.offset + g.width * (a % 5), g.width));
  }
  for (std::size_t d = 0; d < kDeductions; ++d)
    deductions_[d] = record_.single({kYtdLayout[kYtdFirstDeductionGroup].offset + 4 * d, 4});
  for (int q = 1; q <= 4; ++q) weeks_[static_cast<std::size_t>(q - 1)] = weeks_of(record_, q);
}

// The enumerator's value is the group index, so YtdAmount and the first nine entries of kYtdLayout
// must keep the same order.
FieldSpec YearToDate::amount_field(YtdAmount amount, int period) {
  return group_field(static_cast<std::size_t>(amount), period);
}

FieldSpec YearToDate::deduction_field(int k, int period) {
  return group_field(deduction_group(k), period);
}

FieldSpec YearToDate::weeks_worked_field(int quarter) {
  return group_field(kYtdWeeksGroup, quarter);
}

std::size_t YearToDate::amount_slot(YtdAmount amount, int period) {
  auto group = static_cast<std::size_t>(amount);
  if (group >= kYtdWeeksGroup || period < 1 || period > kYearTotal) group_field(group, period);  // error 9
  return group * 5 + static_cast<std::size_t>(period - 1);
}

std::size_t YearToDate::deduction_slot(int k, int period) {
  if (k < 1 || k > 4 || period < 1 || period > kYearTotal) deduction_field(k, period);  // error 9
  return static_cast<std::size_t>(k - 1) * 5 + static_cast<std::size_t>(period - 1);
}

double YearToDate::amount(YtdAmount amount, int period) const {
  return value_in_use(amounts_[amount_slot(amount, period)]);
}

void YearToDate::set_amount(YtdAmount amount, int period, double value) {
  FieldSpec f = amount_field(amount, period);
  // The figure the text reads as is the amount rounded to cents.
  if (std::optional<Cents> held = Cents::held(value)) {
    const long long cents = held->count();
    std::array<char, 24> buffer;
    if (std::optional<std::string_view> text = whole_cents_text(cents, f.width, buffer)) {
      record_.set_text(f, *text);
      amounts_[amount_slot(amount, period)] = static_cast<double>(cents) / 100.0;
      return;
    }
  }
  std::string text = amount_field_text(value, f.width);
  record_.set_text(f, text);
  amounts_[amount_slot(amount, period)] = stored_value(text);
}

double YearToDate::deduction(int k, int period) const { return deductions_[deduction_slot(k, period)]; }

void YearToDate::set_deduction(int k, int period, double value) {
  FieldSpec f = deduction_field(k, period);
  record_.set_single(f, single_of_cents(value));
  deductions_[deduction_slot(k, period)] = record_.single(f);
}

CheckFigures YearToDate::figures(int period) const {
  CheckFigures f;
  for (auto [field, figure] : kYtdTextFigures) f[figure] = amount(field, period);
  for (int k = 1; k <= 4; ++k) f[deduction_figure(k)] = deduction(k, period);
  return f;
}

int YearToDate::weeks_worked(int quarter) const {
  weeks_worked_field(quarter);  // error 9 for a quarter out of range
  return weeks_[static_cast<std::size_t>(quarter - 1)];
}

void YearToDate::set_weeks_worked(int quarter, int weeks) {
  std::string text = number_text(weeks);
  if (text.size() > 2) text.erase(0, text.size() - 2);
  FieldSpec f = weeks_worked_field(quarter);
  record_.set_text_right(f, text);
  weeks_[static_cast<std::size_t>(quarter - 1)] = weeks_of(record_, quarter);
}

void YearToDate::zero_blank_deductions() {
  if (record_.text(deduction_field(1, 1)) != kBlankSingle) return;
  // The twenty singles lie one after the other.
  static const std::string zeros = [] {
    std::string bytes;
    for (std::size_t d = 0; d < kDeductions; ++d) bytes += mbf_bytes(0);
    return bytes;
  }();
  record_.set_text({kYtdLayout[kYtdFirstDeductionGroup].offset, zeros.size()}, zeros);
  deductions_.fill(0);
}

// Works from the year-total fields alone, and reads deduction 3 only when it is to be subtracted.
double ytd_fica_wages(const YearToDate& ytd, bool deduction3_is_403) {
  double wages = ytd.amount(YtdAmount::Gross, kYearTotal);
  if (deduction3_is_403) wages -= ytd.deduction(3, kYearTotal);
  return wages - ytd.amount(YtdAmount::Meals, kYearTotal);
}

// Works on a copy, so that a figure too large for its field leaves the
// record as it was.
void add_to_year_to_date(YearToDate& ytd, int quarter, const CheckFigures& check, char pay_frequency) {
  if (quarter < 1 || quarter > 4)
    throw RuntimeError(err::kSubscriptOutOfRange, "quarter " + std::to_string(quarter));
  YearToDate posted = ytd;
  posted.zero_blank_deductions();
  for (auto [field, figure] : kYtdTextFigures) add_amount(posted, field, quarter, check[figure]);
  for (int k = 1; k <= 4; ++k) add_deduction(posted, k, quarter, check.deduction(k));
  add_weeks(posted, quarter, check.gross, pay_frequency);
  ytd = std::move(posted);
}

}  // namespace pay91
