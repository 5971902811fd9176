/*
 * Turns the tax liability record into bytes and back, and posts one payroll's figures to it in
 * memory. A table of blocks gives the place of each array, and both conversions use it. The
 * accessors check indices that count from 1 and turn them into array positions. The posting works
 * through these accessors, and its result depends on amounts that earlier payrolls left in the
 * same record.
 */
#include "common/data/tax_liability.h"

#include "common/binary.h"
#include "common/data/money.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

// Where each block lies (0-based offset, elements, bytes an element).
struct Block {
  std::size_t offset, elements, width;
  constexpr std::size_t end() const { return offset + elements * width; }
};

constexpr Block kWeekLiabilities{0, 52, 4};      // 1-208
constexpr Block kWeekPayDates{208, 52, 5};       // 209-468
constexpr Block kFederalUndeposited{468, 4, 4};  // 469-484
constexpr Block kMonthFederal{484, 12, 4};       // 485-532
constexpr Block kMonthState{532, 12, 4};         // 533-580
constexpr Block kMonthSdi{580, 12, 4};           // 581-628
constexpr Block kMonthSuiWages{628, 12, 4};      // 629-676
constexpr Block kFuta{676, 12, 4};               // 677-724
constexpr Block kStateUndeposited{724, 4, 4};    // 725-740
constexpr Block kSdiUndeposited{740, 4, 4};      // 741-756
constexpr FieldSpec kCompanyNumber{756, 6};      // 757-762

constexpr std::array<Block, 10> kBlocks = {kWeekLiabilities, kWeekPayDates, kFederalUndeposited, kMonthFederal,
                                           kMonthState,      kMonthSdi,     kMonthSuiWages,      kFuta,
                                           kStateUndeposited, kSdiUndeposited};
// Each block has to begin where the one before it ends: the pay dates start at 208 and take 52 x 5
// bytes, so the next block starts at 468. A changed offset, count or width that opens a gap or an
// overlap stops the build.
static_assert(
    [] {
      for (std::size_t i = 1; i < kBlocks.size(); ++i)
        if (kBlocks[i].offset != kBlocks[i - 1].end()) return false;
      return kBlocks.back().end() == kCompanyNumber.offset && kCompanyNumber.end() == TaxLiability::kLength;
    }(),
    "the blocks of the tax liability record fill it without gaps");

// Here i counts from 0: pay date 2 lies at 208 + 2 x 5 = 218 and is 5 bytes wide.
FieldSpec element(const Block& b, std::size_t i) { return {b.offset + i * b.width, b.width}; }

// The number of elements written comes from the array and not from the block, so the two must
// agree.
template <std::size_t N>
void write_singles(Record& r, const Block& b, const std::array<float, N>& values) {
  static_assert(N > 0);
  for (std::size_t i = 0; i < N; ++i) r.set_single(element(b, i), values[i]);
}

template <std::size_t N>
void read_singles(const Record& r, const Block& b, std::array<float, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = r.single(element(b, i));
}

void check_range(int value, int highest, const char* what) {
  if (value < 1 || value > highest) throw RuntimeError(err::kSubscriptOutOfRange, std::string(what) + " " + std::to_string(value));
}

// The element of (first index, quarter): first index outer, quarter inner.
std::size_t slot(int first, int highest_first, int quarter, const char* what) {
  // Both indices are checked before the arithmetic, because a 0 would otherwise turn into a wrong
  // or huge unsigned position.
  check_range(first, highest_first, what);
  check_range(quarter, TaxLiability::kQuarters, "quarter");
  // Month 2 of quarter 3 gives 4 x 1 + 3 - 1 = 6, and week 13 of quarter 4 gives 51, the last of
  // the 52 elements.
  return static_cast<std::size_t>(4 * (first - 1) + quarter - 1);
}

std::size_t quarter_slot(int quarter) {
  check_range(quarter, TaxLiability::kQuarters, "quarter");
  return static_cast<std::size_t>(quarter - 1);
}

}  // namespace

// The singles start at 0 through their member initialisers, but the strings would start empty.
// Blanks fill the field's width and sort below the digits of a date.
TaxLiability::TaxLiability() { pay_date_by_week.fill(std::string(5, ' ')); }

TaxLiability TaxLiability::new_record(const std::string& number) {
  TaxLiability t;
  t.company_number = left_justify(number, kCompanyNumber.width);
  return t;
}

// This overload returns a reference into the array, so assigning through it changes the record.
// The const one returns only the value.
float& TaxLiability::week_liability(int week, int quarter) {
  return federal_by_week[slot(week, kWeeks, quarter, "week")];
}
float TaxLiability::week_liability(int week, int quarter) const {
  return federal_by_week[slot(week, kWeeks, quarter, "week")];
}
std::string& TaxLiability::week_pay_date(int week, int quarter) {
  return pay_date_by_week[slot(week, kWeeks, quarter, "week")];
}
const std::string& TaxLiability::week_pay_date(int week, int quarter) const {
  return pay_date_by_week[slot(week, kWeeks, quarter, "week")];
}
float& TaxLiability::month_federal_liability(int month, int quarter) {
  return federal_by_month[slot(month, kMonths, quarter, "month")];
}
float TaxLiability::month_federal_liability(int month, int quarter) const {
  return federal_by_month[slot(month, kMonths, quarter, "month")];
}
float& TaxLiability::month_state_tax(int month, int quarter) {
  return state_tax_by_month[slot(month, kMonths, quarter, "month")];
}
float TaxLiability::month_state_tax(int month, int quarter) const {
  return state_tax_by_month[slot(month, kMonths, quarter, "month")];
}
float& TaxLiability::month_sdi(int month, int quarter) { return sdi_by_month[slot(month, kMonths, quarter, "month")]; }
float TaxLiability::month_sdi(int month, int quarter) const {
  return sdi_by_month[slot(month, kMonths, quarter, "month")];
}
float& TaxLiability::month_sui_wages(int month, int quarter) {
  return sui_wages_by_month[slot(month, kMonths, quarter, "month")];
}
float TaxLiability::month_sui_wages(int month, int quarter) const {
  return sui_wages_by_month[slot(month, kMonths, quarter, "month")];
}
float& TaxLiability::federal_undeposited(int quarter) { return federal_undeposited_by_quarter[quarter_slot(quarter)]; }
float& TaxLiability::state_undeposited(int quarter) { return state_undeposited_by_quarter[quarter_slot(quarter)]; }
float& TaxLiability::sdi_undeposited(int quarter) { return sdi_undeposited_by_quarter[quarter_slot(quarter)]; }
float TaxLiability::federal_undeposited(int quarter) const { return federal_undeposited_by_quarter[quarter_slot(quarter)]; }
float TaxLiability::state_undeposited(int quarter) const { return state_undeposited_by_quarter[quarter_slot(quarter)]; }
float TaxLiability::sdi_undeposited(int quarter) const { return sdi_undeposited_by_quarter[quarter_slot(quarter)]; }

Record TaxLiability::to_record() const {
  Record r(kLength);
  // Each block has its own offset, so the order of these calls is free, but every block must be
  // paired with the same array as in from_record.
  write_singles(r, kWeekLiabilities, federal_by_week);
  for (std::size_t i = 0; i < pay_date_by_week.size(); ++i) r.set_text(element(kWeekPayDates, i), pay_date_by_week[i]);
  write_singles(r, kFederalUndeposited, federal_undeposited_by_quarter);
  write_singles(r, kMonthFederal, federal_by_month);
  write_singles(r, kMonthState, state_tax_by_month);
  write_singles(r, kMonthSdi, sdi_by_month);
  write_singles(r, kMonthSuiWages, sui_wages_by_month);
  write_singles(r, kFuta, futa_block);
  write_singles(r, kStateUndeposited, state_undeposited_by_quarter);
  write_singles(r, kSdiUndeposited, sdi_undeposited_by_quarter);
  r.set_text(kCompanyNumber, company_number);
  return r;
}

TaxLiability TaxLiability::from_record(const Record& record) {
  Record whole(record.bytes(), kLength);
  TaxLiability t;
  read_singles(whole, kWeekLiabilities, t.federal_by_week);
  for (std::size_t i = 0; i < t.pay_date_by_week.size(); ++i) t.pay_date_by_week[i] = whole.text(element(kWeekPayDates, i));
  read_singles(whole, kFederalUndeposited, t.federal_undeposited_by_quarter);
  read_singles(whole, kMonthFederal, t.federal_by_month);
  read_singles(whole, kMonthState, t.state_tax_by_month);
  read_singles(whole, kMonthSdi, t.sdi_by_month);
  read_singles(whole, kMonthSuiWages, t.sui_wages_by_month);
  read_singles(whole, kFuta, t.futa_block);
  read_singles(whole, kStateUndeposited, t.state_undeposited_by_quarter);
  read_singles(whole, kSdiUndeposited, t.sdi_undeposited_by_quarter);
  t.company_number = whole.text(kCompanyNumber);
  return t;
}

// Posts in a fixed order: month totals, clearing of amounts already due, addition of this payroll,
// carry between months, then the outcome. Clearing comes before the addition, so an amount that
// this payroll pushes over a threshold is still reported now and is cleared by a later one. The
// record is changed in place, and posting the same payroll twice counts it twice.
DepositOutcome update_tax_liability(TaxLiability& r, const DepositFigures& f, std::string_view check_date) {
  DepositOutcome o;
  o.calendar = deposit_calendar(check_date);
  const int q = o.calendar.quarter, m = o.calendar.month, w = o.calendar.week;
  const double liability = f.federal + f.employee_fica + f.employer_fica;

  r.month_federal_liability(m, q) = single_of_cents(r.month_federal_liability(m, q) + liability);
  r.month_state_tax(m, q) = single_of_cents(r.month_state_tax(m, q) + f.state);
  r.month_sdi(m, q) = single_of_cents(r.month_sdi(m, q) + f.sdi);
  r.month_sui_wages(m, q) = single_of_cents(r.month_sui_wages(m, q) + f.sui_wages);

  // Deposits that fell due at an earlier payroll start the amounts anew.
  if (r.futa_wage_accumulator() * deposit::kFutaRate > deposit::kFuta && r.futa_last_quarter() < static_cast<float>(q))
    r.futa_wage_accumulator() = 0;
  // The year's wages already include this payroll, whose wages are added further down, so they are
  // taken off here. With 5000 for the year and 2000 in this payroll, the accumulator starts at
  // 3000 and ends at 5000. The flag keeps this from happening again.
  if (q == 1 && f.year_futa_wages > 0 && r.futa_started() == 0) {
    r.futa_wage_accumulator() = to_single(f.year_futa_wages - f.futa_wages);
    r.futa_started() = 1;
  }
  // Only an amount above 3000 is cleared; exactly 3000 stays. If one month's payrolls bring 2500
  // and then 800, the second reports 3300, and a third of 400 starts again from 0.
  if (r.federal_undeposited(q) > deposit::kThreeDay) {
    r.federal_undeposited(q) = 0;
    r.state_undeposited(q) = 0;
    r.sdi_undeposited(q) = 0;
  }
  // State tax has its own threshold, and SDI has none: it is cleared whenever the state amount is.
  if (r.state_undeposited(q) > deposit::kState) {
    r.state_undeposited(q) = 0;
    r.sdi_undeposited(q) = 0;
  }

  r.week_liability(w, q) = single_of_cents(r.week_liability(w, q) + liability);
  std::string pay_date = left_justify(check_date, 10).substr(0, 5);
  // Comparing MM-DD as text gives calendar order, and blanks are lower than digits, so the first
  // date replaces them.
  if (pay_date > r.week_pay_date(w, q)) r.week_pay_date(w, q) = pay_date;
  r.federal_undeposited(q) = single_of_cents(r.federal_undeposited(q) + liability);
  r.state_undeposited(q) = to_single(r.state_undeposited(q) + f.state);
  r.sdi_undeposited(q) = to_single(r.sdi_undeposited(q) + f.sdi);
  r.futa_wage_accumulator() = to_single(r.futa_wage_accumulator() + f.futa_wages);
  // The FUTA test above reads this at a later payroll. Wages of 12600 give a tax of 100.80, which
  // is over the threshold, yet they are cleared only once a payroll falls in a later quarter.
  r.futa_last_quarter() = static_cast<float>(q);

  // A month below the monthly deposit is carried into the next one.
  for (int k = 2; k <= 3; ++k) {
    // Emptying the earlier month keeps a second payroll in the same month from carrying it again.
    // With 300 in month 1 and 150 posted in month 2, month 2 becomes 450 and month 1 becomes 0.
    if (m == k && r.month_federal_liability(k - 1, q) < deposit::kMonthly) {
      r.month_federal_liability(k, q) += r.month_federal_liability(k - 1, q);
      r.month_federal_liability(k - 1, q) = 0;
    }
  }
  // This runs after the carry, so carried amounts count towards the limit. All three months are
  // looked at, so an earlier month above it still sets the flag.
  for (int k = 1; k <= 3; ++k)
    if (r.month_federal_liability(k, q) > deposit::kThreeDay) o.over_3000 = true;
  if (!o.over_3000 && m != 1) {
    // Each pass overwrites the one before, so with 700 in month 2 and 900 in month 3 the federal
    // amount ends at 900. The loop stops at the first month that is not above 0.
    for (int k = 2; k <= 3 && r.month_federal_liability(k, q) > 0; ++k) {
      r.federal_undeposited(q) = r.month_federal_liability(k, q);
      r.state_undeposited(q) = r.month_state_tax(k, q);
      r.sdi_undeposited(q) = r.month_sdi(k, q);
    }
  }
  // The outcome is taken last, after any replacement from the month totals, and only these copies
  // are rounded here.
  o.federal = round_to_cents(r.federal_undeposited(q));
  o.state = round_to_cents(r.state_undeposited(q));
  o.sdi = round_to_cents(r.sdi_undeposited(q));
  o.futa_tax = round_to_cents(r.futa_wage_accumulator() * deposit::kFutaRate);
  return o;
}

}  // namespace pay91
