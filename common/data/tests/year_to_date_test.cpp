// The year-to-date record: its bytes, and the posting of checks into it.
#include "common/data/year_to_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data/money.h"

#include "common/binary.h"
#include "platform/error.h"

namespace pay91 {
namespace {

// The figures kept as text in the record. The sum test walks this list, so an amount missing here
// is not checked against its quarters.
constexpr YtdAmount kAmounts[] = {YtdAmount::Gross, YtdAmount::Federal,   YtdAmount::State,
                                  YtdAmount::Sdi,   YtdAmount::Fica,      YtdAmount::Tips,
                                  YtdAmount::Meals, YtdAmount::FutaWages, YtdAmount::SuiWages};

// Federal, FICA and the fourth deduction have more than two decimals on purpose, so that a test
// using this check also covers the rounding to cents.
CheckFigures weekly_check() {
  CheckFigures a;
  a.gross = 515.00;
  a.federal = 70.817307;
  a.state = 16.42;
  a.sdi = 5.15;
  a.fica = 39.3975;
  a.tips = 10;
  a.meals = 5;
  a.deductions = {12.5, 2, 0, 0.333};
  a.futa_wages = 510;
  a.sui_wages = 515;
  return a;
}

// Works on its own copy, so the caller's check is unchanged. Only the figures that weekly_check
// sets are turned round.
CheckFigures negated(CheckFigures a) {
  for (double* x : {&a.gross, &a.federal, &a.state, &a.sdi, &a.fica, &a.tips, &a.meals,
                    &a.futa_wages, &a.sui_wages})
    *x = -*x;
  for (double& d : a.deductions) d = -d;
  return a;
}

// Overwrites as many bytes as the field has, so the length of the expected record stays the same
// as long as the field lies inside it.
void put(std::string& bytes, std::size_t offset, const std::string& field) {
  bytes.replace(offset, field.size(), field);
}

// The record of a first weekly check posted into quarter 2, byte by byte.
TEST(YearToDate, BytesOfAFirstCheckInTheSecondQuarter) {
  YearToDate ytd;
  add_to_year_to_date(ytd, 2, weekly_check(), 'W');

  // Offsets count from 0. Each amount has five places, the four quarters and then the year, and a
  // check for quarter 2 goes into the second and the fifth. For gross, 9 wide, these are offsets 9
  // and 36; the places of the other quarters stay blank.
  std::string expected(458, ' ');
  for (std::size_t offset : {9, 36}) put(expected, offset, "      515");    // gross
  for (std::size_t offset : {54, 81}) put(expected, offset, "    70.82");   // federal
  for (std::size_t offset : {99, 126}) put(expected, offset, "    16.42");  // state
  for (std::size_t offset : {142, 163}) put(expected, offset, "   5.15");   // SDI
  // 39.3975 is rounded to 39.40 and written without its last zero, right-aligned in eight
  // characters.
  for (std::size_t offset : {178, 202}) put(expected, offset, "    39.4");  // FICA
  for (std::size_t offset : {218, 242}) put(expected, offset, "      10");  // tips
  for (std::size_t offset : {258, 282}) put(expected, offset, "       5");  // meals
  for (std::size_t offset : {298, 322}) put(expected, offset, "     510");  // FUTA wages
  for (std::size_t offset : {338, 362}) put(expected, offset, "     515");  // SUI wages
  // The weeks have two characters for each quarter from offset 370 and no place for the year, so a
  // single field changes here.
  put(expected, 372, " 1");                                                 // weeks, Q2
  const std::string zero = mbf_bytes(0);
  // The deductions fill the last 80 bytes: four deductions of five periods, four bytes each.
  // Posting turns all the blanks there into zeros, unlike the text amounts, whose unused periods
  // remain blank.
  for (std::size_t offset = 378; offset < 458; offset += 4) put(expected, offset, zero);
  for (std::size_t offset : {382, 394}) put(expected, offset, mbf_bytes(12.5f));
  for (std::size_t offset : {402, 414}) put(expected, offset, mbf_bytes(2.0f));
  // 0.333 is stored as the single 0.33. The third deduction is 0 in the check, so its block shows
  // only the zeros written above.
  for (std::size_t offset : {442, 454}) put(expected, offset, mbf_bytes(0.33f));

  EXPECT_EQ(ytd.bytes(), expected);
}

TEST(YearToDate, TwoChecksInOneQuarterAndTheYearIsTheSumOfTheQuarters) {
  YearToDate ytd;
  add_to_year_to_date(ytd, 1, weekly_check(), 'W');
  add_to_year_to_date(ytd, 1, weekly_check(), 'W');
  add_to_year_to_date(ytd, 3, weekly_check(), 'W');

  EXPECT_EQ(ytd.amount(YtdAmount::Gross, 1), 1030.00);
  // Each check is rounded before it is added: 2 x 70.82 = 141.64. Adding the raw figures first
  // would give 141.634614 and so 141.63.
  EXPECT_EQ(ytd.amount(YtdAmount::Federal, 1), 141.64);
  EXPECT_EQ(ytd.amount(YtdAmount::Gross, 2), 0);
  EXPECT_EQ(ytd.weeks_worked(1), 2);
  EXPECT_EQ(ytd.weeks_worked(3), 1);
  EXPECT_EQ(ytd.deduction(1, 1), 25.0f);
  for (YtdAmount a : kAmounts) {
    double quarters = 0;
    for (int q = 1; q <= 4; ++q) quarters += ytd.amount(a, q);
    // Adding cents in binary leaves tiny differences, so the sum is compared with a tolerance far
    // below a cent.
    EXPECT_NEAR(ytd.amount(a, kYearTotal), quarters, 1e-9) << static_cast<int>(a);
  }
  for (int k = 1; k <= 4; ++k) {
    float quarters = 0;
    // The deductions are stored as singles, so their quarters are summed in single precision too.
    for (int q = 1; q <= 4; ++q) quarters += static_cast<float>(ytd.deduction(k, q));
    EXPECT_FLOAT_EQ(static_cast<float>(ytd.deduction(k, kYearTotal)), quarters) << k;
  }
}

// A reversal is posted like any other check, with its figures negated. It must round as the
// original did, so that 39.40 + 39.40 - 39.40 leaves exactly one check's FICA.
TEST(YearToDate, AReversalLowersTheQuarterAndTheYear) {
  YearToDate ytd;
  add_to_year_to_date(ytd, 2, weekly_check(), 'W');
  add_to_year_to_date(ytd, 2, weekly_check(), 'W');
  add_to_year_to_date(ytd, 2, negated(weekly_check()), 'W');

  for (int period : {2, kYearTotal}) {
    EXPECT_EQ(ytd.amount(YtdAmount::Gross, period), 515.00);
    EXPECT_EQ(ytd.amount(YtdAmount::Fica, period), 39.40);
    EXPECT_EQ(ytd.amount(YtdAmount::SuiWages, period), 515.00);
    EXPECT_FLOAT_EQ(static_cast<float>(ytd.deduction(1, period)), 12.5f);
  }
  EXPECT_EQ(ytd.weeks_worked(2), 1);

  // One check is left at this point, so the first of these two reversals brings the quarter to
  // zero and the second below it. The amounts may go negative, to -515.00 for gross, while the
  // weeks stop at 0.
  add_to_year_to_date(ytd, 2, negated(weekly_check()), 'W');
  add_to_year_to_date(ytd, 2, negated(weekly_check()), 'W');
  EXPECT_EQ(ytd.amount(YtdAmount::Gross, 2), -515.00);
  EXPECT_EQ(ytd.weeks_worked(2), 0);  // never below none
}

// The frequency letter decides how many weeks one check adds, and they go to the posted quarter
// alone. Each letter starts from a new record, so the count read is that of a single check.
TEST(YearToDate, WeeksWorkedByPayFrequency) {
  const std::pair<char, int> table[] = {{'W', 1},  {'B', 2}, {'S', 2}, {'M', 4},
                                        {'A', 52}, {'D', 1}, {'Q', 13}};
  for (auto [frequency, weeks] : table) {
    SCOPED_TRACE(frequency);
    YearToDate ytd;
    add_to_year_to_date(ytd, 4, weekly_check(), frequency);
    EXPECT_EQ(ytd.weeks_worked(4), weeks);
    EXPECT_EQ(ytd.weeks_worked(1), 0);
  }
}

// Two checks of 52 weeks make 104, which two characters cannot hold. The count is held at 99
// instead of raising an error, unlike an amount that is too wide.
TEST(YearToDate, WeeksWorkedStopAtTheFieldsTwoDigits) {
  YearToDate ytd;
  add_to_year_to_date(ytd, 1, weekly_check(), 'A');
  add_to_year_to_date(ytd, 1, weekly_check(), 'A');
  EXPECT_EQ(ytd.record().text(YearToDate::weeks_worked_field(1)), "99");
}

// In a new record the deduction bytes are spaces, which are not the bytes of a stored 0. Only
// those 80 bytes are changed, and a second call must not wipe out a deduction set in between.
TEST(YearToDate, BlankDeductionsAreZeroedOnlyInAFreshRecord) {
  YearToDate fresh;
  fresh.zero_blank_deductions();
  EXPECT_EQ(fresh.bytes().substr(378), std::string(80, '\0'));
  EXPECT_EQ(fresh.bytes().substr(0, 378), std::string(378, ' '));

  YearToDate posted;
  posted.zero_blank_deductions();
  posted.set_deduction(2, 3, 41.5);
  posted.zero_blank_deductions();
  EXPECT_EQ(posted.deduction(2, 3), 41.5);
}

// 99999.00 + 24457.78 = 124456.78 fills the nine characters of the gross field exactly, with both
// cents kept.
TEST(YearToDate, LargeFiguresKeepTheirCentsOrFailWhole) {
  YearToDate ytd;
  ytd.set_amount(YtdAmount::Gross, kYearTotal, 99999.00);
  CheckFigures check = weekly_check();
  check.gross = 24457.78;
  add_to_year_to_date(ytd, 4, check, 'W');
  EXPECT_EQ(ytd.record().text(YearToDate::amount_field(YtdAmount::Gross, kYearTotal)), "124456.78");

  ytd.set_amount(YtdAmount::Tips, kYearTotal, 99999.99);
  // Tips of 99999.99 + 10 need nine characters where the field has eight. The other figures of
  // this check would fit, yet none of them may be stored, or the record would hold half a check.
  const YearToDate before = ytd;
  try {
    add_to_year_to_date(ytd, 4, check, 'W');
    FAIL() << "tips of 100009.99 do not fit eight characters";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
  EXPECT_EQ(ytd, before);
}

// A figure is stored as amount_field_text writes it and read back as the
// amount rounded to cents, in fields of each width, for amounts of every
// size up to those that do not fit (error 6, the record as it was).
TEST(YearToDate, AFigureIsStoredAsItsAmountTextAndReadAsItsCents) {
  std::vector<double> amounts = {0, 0.004, -0.004, 0.005, 0.05, 0.1, 0.25, 1, 10, 12.5, 100, 104.935, -3,
                                 -0.05, -12.34, 999.999, 99999.99, 999999.99, 1000000, -99999.99, -999999.99,
                                 9999999.99, 12345678.9, 123456789, -1234567.8, 1e12, -1e15, 1e300};
  // Steps of 997 cents from -2000.01 to about 2000 give many different endings in cents, on both
  // sides of zero.
  for (long long cents = -200001; cents <= 200001; cents += 997) amounts.push_back(static_cast<double>(cents) / 100.0);
  // Growing by a factor puts amounts into every size below 1e9, most of them with decimals beyond
  // the cents.
  for (double a = 0.001; a < 1e9; a *= 1.37) amounts.push_back(a);
  // These three fields are 9, 7 and 8 characters wide, so one amount may fit in one of them and
  // overflow in another.
  for (YtdAmount field : {YtdAmount::Gross, YtdAmount::Sdi, YtdAmount::Fica}) {
    const FieldSpec place = YearToDate::amount_field(field, 2);
    for (double amount : amounts) {
      SCOPED_TRACE(std::to_string(amount) + " in " + std::to_string(place.width));
      YearToDate ytd;
      std::string expected;
      try {
        // amount_field_text sets the standard. Where it overflows, set_amount must fail with the
        // same error and leave the new record blank.
        expected = amount_field_text(amount, place.width);
      } catch (const RuntimeError& e) {
        ASSERT_EQ(e.number(), err::kOverflow);
        try {
          ytd.set_amount(field, 2, amount);
          ADD_FAILURE() << "stored " << ytd.record().text(place);
        } catch (const RuntimeError& stored) {
          EXPECT_EQ(stored.number(), err::kOverflow);
        }
        EXPECT_EQ(ytd, YearToDate());
        continue;
      }
      ytd.set_amount(field, 2, amount);
      EXPECT_EQ(ytd.record().text(place), expected);
      // The amount is compared with one read afresh from the bytes, so what the object returns
      // after a store cannot drift from what a later reader of the record sees.
      EXPECT_EQ(ytd.amount(field, 2), YearToDate(ytd.bytes()).amount(field, 2));
      if (std::abs(amount) < 1e10) {
        EXPECT_EQ(ytd.amount(field, 2), round_to_cents(amount));
      }
    }
  }
}

TEST(YearToDate, FieldsOutsideTheLayoutAreErrors) {
  YearToDate ytd;
  // Gives the number of the error raised, or -1 if the call went through, so that a missing error
  // shows up as a wrong number.
  auto error_of = [](auto call) {
    try {
      call();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return -1;
  };
  // Each call names a place just outside the layout: a sixth period where there are five, a fifth
  // deduction of four, a fifth quarter of weeks, which have no year total, and a quarter 0.
  EXPECT_EQ(error_of([&] { ytd.amount(YtdAmount::Gross, 6); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(error_of([&] { ytd.deduction(5, 1); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(error_of([&] { ytd.weeks_worked(5); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(error_of([&] { add_to_year_to_date(ytd, 0, weekly_check(), 'W'); }),
            err::kSubscriptOutOfRange);
  // An unknown frequency letter is a different error from a bad subscript. The comparison below
  // shows that both are found before anything is written.
  EXPECT_EQ(error_of([&] { add_to_year_to_date(ytd, 1, weekly_check(), ' '); }), err::kIllegalFunctionCall);
  EXPECT_EQ(ytd, YearToDate());
}

// A record read keeps its bytes (a blank field, "12.5" beside "12.50");
// its figures are read with it, and a figure stored anew is read anew. A
// figure beyond any number is error 6 when it is used.
TEST(YearToDate, FiguresReadOnceAndBytesKept) {
  std::string bytes(YearToDate::kLength, ' ');
  bytes.replace(YearToDate::amount_field(YtdAmount::Gross, 1).offset, 9, "     12.5");
  bytes.replace(YearToDate::amount_field(YtdAmount::Gross, kYearTotal).offset, 9, "    12.50");
  // This text is too large for a double. Building the record from it must still succeed; the error
  // comes only when that amount is asked for, and storing 7.25 over it clears it.
  bytes.replace(YearToDate::amount_field(YtdAmount::Federal, 1).offset, 9, "   1E+999");
  bytes.replace(YearToDate::weeks_worked_field(1).offset, 2, " 3");
  YearToDate ytd(bytes);
  EXPECT_EQ(ytd.bytes(), bytes);
  EXPECT_EQ(ytd.amount(YtdAmount::Gross, 1), 12.5);
  EXPECT_EQ(ytd.amount(YtdAmount::Gross, kYearTotal), 12.5);
  EXPECT_EQ(ytd.amount(YtdAmount::Tips, 1), 0);
  EXPECT_EQ(ytd.weeks_worked(1), 3);
  EXPECT_THROW(ytd.amount(YtdAmount::Federal, 1), RuntimeError);
  ytd.set_amount(YtdAmount::Federal, 1, 7.25);
  ytd.set_deduction(2, 3, 1.005);
  ytd.set_weeks_worked(1, 4);
  EXPECT_EQ(ytd.amount(YtdAmount::Federal, 1), 7.25);
  // 1.005 is rounded to 1.01 and kept as a single, so what comes back is the double value of
  // 1.01f, which is not the double 1.01.
  EXPECT_EQ(ytd.deduction(2, 3), static_cast<double>(0.0f + 1.01f));
  EXPECT_EQ(ytd.weeks_worked(1), 4);
  EXPECT_EQ(YearToDate(ytd.bytes()), ytd);
}

// What a period of the record gives back is what its checks posted.
TEST(YearToDate, APeriodsFiguresAreWhatItsChecksPosted) {
  YearToDate ytd;
  add_to_year_to_date(ytd, 2, weekly_check(), 'W');
  add_to_year_to_date(ytd, 2, weekly_check(), 'W');
  CheckFigures q2 = ytd.figures(2);
  CheckFigures twice = weekly_check();
  // Rounds before doubling, in the order posting works: 39.3975 becomes 39.40 and then 78.80.
  for (std::size_t i = 0; i < kCheckFigureCount; ++i) twice[check_figure(i)] = 2 * round_to_cents(twice[check_figure(i)]);
  twice.regular = twice.overtime = twice.double_time = twice.commission = twice.net = 0;  // the record keeps none
  // 0.66 has no exact single, so the expected value must pass through one as the stored deduction
  // does. The others, 25, 4 and 0, are exact in both.
  twice.deductions[3] = static_cast<double>(single_of_cents(2 * round_to_cents(0.333)));
  EXPECT_EQ(q2, twice);
  // Only quarter 2 was posted, so the year holds the same figures, and the blank quarter 1 reads
  // as a check of zeros.
  EXPECT_EQ(ytd.figures(kYearTotal), q2);
  EXPECT_EQ(ytd.figures(1), CheckFigures{});
}

// Meals come off gross in both cases, 10000 - 500 = 9500. The third deduction comes off only when
// the flag is true, giving 8500. The tips of 300 change neither result.
TEST(YearToDate, FicaWagesOfTheYear) {
  YearToDate ytd;
  ytd.zero_blank_deductions();
  ytd.set_amount(YtdAmount::Gross, kYearTotal, 10000);
  ytd.set_amount(YtdAmount::Tips, kYearTotal, 300);
  ytd.set_amount(YtdAmount::Meals, kYearTotal, 500);
  ytd.set_deduction(3, kYearTotal, 1000);
  EXPECT_EQ(ytd_fica_wages(ytd, true), 8500);
  EXPECT_EQ(ytd_fica_wages(ytd, false), 9500);
}

}  // namespace
}  // namespace pay91
