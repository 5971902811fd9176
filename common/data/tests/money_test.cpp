// Cents rounding, amount texts and pay periods: every figure of a check and
// of the year-to-date file passes through these.
#include "common/data/money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/numbers.h"
#include "platform/error.h"

namespace pay91 {
namespace {

int error_number_of(auto&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

TEST(RoundToCents, HalvesRoundUpAndNearHalvesCountAsHalves) {
  struct Case {
    double amount;
    double cents;
  };
  const Case cases[] = {
      {2.675, 2.68},  // held as 2.67499999999999982...
      {0.765, 0.77},
      {-1.005, -1.00},  // halves go up, also below zero
      {-0.005, 0.00},
      {-0.0051, -0.01},
      {1.00499, 1.00},
      // The single-precision FICA rates: 0.764999986 from 0.0765.
      {10.00 * static_cast<double>(0.0765f), 0.77},
      {10.00 * static_cast<double>(0.062f) + 10.00 * static_cast<double>(0.0145f), 0.77},
      // Short of the half cent by 1/200000 of a cent (within 1/131072): a half.
      {0.1049999950, 0.11},
      // Short by 1/100000 of a cent (beyond 1/131072): below the half.
      {0.1049999, 0.10},
      {0.0, 0.0},
      {70.817307, 70.82},
      {-38.25, -38.25},
      {99999999.994, 99999999.99},  // beyond 2^31 cents still rounds
      {-99999999.996, -100000000.00},
      {1e14, 1e14},  // far beyond any payroll, still whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(round_to_cents(c.amount), c.cents);
  }
}

// Cents come only from an amount rounded as round_to_cents rounds it (or
// a record's text), so that their sums are sums of printed figures.
TEST(CentsValue, MadeByRoundingAndAddedExactly) {
  EXPECT_EQ(Cents::of(104.935).count(), 10494);
  EXPECT_EQ(Cents::of(-1.005).count(), -100);
  EXPECT_EQ(Cents::of(10.00 * static_cast<double>(0.0765f)).count(), 77);
  EXPECT_EQ(Cents::of(0.1).dollars(), round_to_cents(0.1));

  // Three half cents: the sum of the rounded figures, never the rounded sum.
  Cents three = Cents::of(104.935) + Cents::of(104.935) + Cents::of(104.935);
  EXPECT_EQ(three.count(), 31482);
  EXPECT_EQ(round_to_cents(3 * 104.935), 314.81);
  EXPECT_EQ((three - 2 * Cents::of(104.935)).count(), 10494);
  EXPECT_EQ((-three).count(), -31482);
  EXPECT_LT(Cents::of(1), Cents::of(1.01));

  // Only a damaged figure lies beyond any sum of cents.
  EXPECT_TRUE(Cents::holds(9e15));
  EXPECT_FALSE(Cents::holds(1.7e38));
  EXPECT_EQ(error_number_of([] { (void)Cents::of(1.7e38); }), err::kOverflow);
}

// Each of two figures of 5 x 10^16 dollars is a Cents, their sum is not:
// error 6, as for a figure beyond the cents, never a wrapped sum.
TEST(CentsValue, SumsAndProductsBeyondTheCentsAreOverflow) {
  const Cents huge = Cents::of(5e16);
  const Cents three_huge = 3 * Cents::of(3e16);
  struct Case {
    const char* what;
    std::function<Cents()> sum;
  };
  const Case cases[] = {
      {"a sum", [&] { return huge + huge; }},
      {"a sum of negative figures", [&] { return -huge - huge; }},
      {"a difference", [&] { return huge - -huge; }},
      {"a sum into a total", [&] { Cents total = huge; return total += huge; }},
      {"a product", [&] { return 2 * huge; }},
      {"a product of a negative count", [&] { return -2 * huge; }},
  };
  for (const Case& c : cases) EXPECT_EQ(error_number_of(c.sum), err::kOverflow) << c.what;
  // Up to the largest long long of cents they add as ever.
  EXPECT_EQ((three_huge - huge).count(), 4'000'000'000'000'000'000LL);
  EXPECT_EQ((huge + Cents::of(4.2e16)).count(), 9'200'000'000'000'000'000LL);
}

TEST(AmountText, GeneralNumberFormatCutAtCents) {
  struct Case {
    double amount;
    const char* text;
  };
  const Case cases[] = {
      {12.5, " 12.5"},        {0.25, " .25"},  {100, " 100"},        {0, " 0"},
      {0.004, " 0"},          {0.005, " .01"}, {-0.5, "-.5"},        {-3.456, "-3.46"},
      {1234.567, " 1234.57"}, {0.1, " .1"},    {5123.3f, " 5123.3"}, {317.67f, " 317.67"},
      {99999.995, " 100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(amount_text(c.amount), c.text);
  }
}

TEST(AmountText, FieldTextIsRightJustifiedAndNeverCutShort) {
  EXPECT_EQ(amount_field_text(515, 9), "      515");
  EXPECT_EQ(amount_field_text(-12.3, 8), "   -12.3");
  // One character too wide: the sign's blank goes, not the last cent.
  EXPECT_EQ(amount_field_text(123456.78, 9), "123456.78");
  EXPECT_EQ(amount_field_text(12345.67, 8), "12345.67");
  EXPECT_EQ(error_number_of([] { (void)amount_field_text(1234567.89, 9); }), err::kOverflow);
  EXPECT_EQ(error_number_of([] { (void)amount_field_text(-12345.67, 8); }), err::kOverflow);
}

// Every whole number of cents from -100000.00 to 100000.00 comes back from
// its text as exactly the same double, and round_to_cents leaves it as it
// is: a figure written to a record and read again never drifts.
TEST(AmountText, EveryAmountOfCentsReadsBackExactly) {
  constexpr long kLowest = -10'000'000, kHighest = 10'000'000;
  const long workers = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
  const long span = (kHighest - kLowest + 1 + workers - 1) / workers;
  std::atomic<long> failures{0};
  std::atomic<long> first_failure{kHighest + 1};
  std::vector<std::thread> threads;
  for (long w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      long from = kLowest + w * span, to = std::min(kHighest, from + span - 1);
      for (long cents = from; cents <= to; ++cents) {
        double amount = static_cast<double>(cents) / 100.0;
        if (text_value(amount_text(amount)) != amount || round_to_cents(amount) != amount) {
          ++failures;
          long seen = first_failure.load();
          while (cents < seen && !first_failure.compare_exchange_weak(seen, cents)) {
          }
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0) << "first failing amount in cents: " << first_failure.load();
}

}  // namespace
}  // namespace pay91
