// Pay periods a year by the letter of a pay frequency.
#include "tax/pay_frequency.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/error.h"

namespace pay91 {
namespace {

// Returns the number carried by the RuntimeError the call throws, or -1 when the call returns
// normally; other exception types pass through.
int error_number_of(auto&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

TEST(PayPeriods, PerYearByFrequencyLetter) {
  const std::pair<char, int> table[] = {{'D', 260}, {'W', 52}, {'B', 26}, {'S', 24},
                                        {'M', 12},  {'Q', 4},  {'A', 1}};
  for (auto [letter, periods] : table) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(pay_periods(letter), periods);
  }
  // Lower-case w is rejected like an unknown letter, so matching must stay case-sensitive.
  for (char damaged : {' ', 'X', 'w', '\0'}) {
    // Traced as a number, since a blank or NUL would not show.
    SCOPED_TRACE(static_cast<int>(damaged));
    EXPECT_EQ(error_number_of([&] { pay_periods(damaged); }), err::kIllegalFunctionCall);
  }
}

}  // namespace
}  // namespace pay91
