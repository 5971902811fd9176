// Federal, California, SDI and FICA withholding of one pay period.
#include "tax/withholding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"
#include "tax/constants.h"
#include "common/data/money.h"
#include "tax/pay_frequency.h"

namespace pay91 {
namespace {

constexpr char kFrequencies[] = {'D', 'W', 'B', 'S', 'M', 'Q', 'A'};
constexpr const char* kExemptions[] = {"  ", " 1", " 2", " 5"};

// The figures of the constants table as the system holds them.
TEST(TaxConstants, RatesAndSubtractedAmountsAreTheSinglePrecisionFigures) {
  EXPECT_EQ(oasdi_rate, 0.06199999898672104);
  EXPECT_EQ(medicare_rate, 0.014499999582767487);
  EXPECT_EQ(sdi_rate, 0.009999999776482582);
  EXPECT_EQ(sdi_max, 317.6700134277344);
  EXPECT_EQ(oasdi_max, 3310.800048828125);
  EXPECT_EQ(federal_single_brackets[1].subtract, 187.5000074505806);
  EXPECT_EQ(federal_single_brackets[2].subtract, 2995.5000257492065);
  EXPECT_EQ(federal_single_brackets[3].subtract, 4512.000120520592);
}

struct WithholdingCase {
  double wages;
  char status;
  const char* exemptions;
  char frequency;
  double rounded;
};

TEST(FederalWithholding, WorkedExamples) {
  const WithholdingCase cases[] = {
      {500.00, 'S', " 1", 'W', 70.82},  // 0.28 x 23850 - 2995.50 a year
      {500.00, 'M', " 2", 'W', 52.36},  // 0.15 x 21700 - 532.50
      {500.00, 'H', " 2", 'W', 52.36},  // heads of household by the married table
      {500.00, 'S', "  ", 'W', 82.39},  // blank: no allowance
      {500.00, ' ', " 1", 'W', 70.82},  // any other status: the single table
      {1250.00, 'S', "  ", 'A', 0.00},  // the bound belongs to the bracket below
      {3550.00, 'M', "  ", 'A', 0.00},
      {100.00, 'S', " 9", 'W', 0.00},   // allowances above the wages
      {-500.00, 'S', " 1", 'W', 0.00},  // a reversal withholds nothing
      {500.00, 'E', " 1", 'W', 0.00},
  };
  for (const WithholdingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.wages) + " " + c.status + c.exemptions + c.frequency);
    EXPECT_EQ(round_to_cents(federal_withholding(c.wages, c.status, text_value(c.exemptions), c.frequency)),
              c.rounded);
  }
  EXPECT_NEAR(federal_withholding(1250.01, 'S', 0, 'A'), 0.0015, 1e-9);
}

TEST(FederalWithholding, ExemptOrNoWagesNeedNoFrequency) {
  EXPECT_EQ(federal_withholding(500, 'E', 1, 'X'), 0);
  EXPECT_EQ(federal_withholding(0, 'S', 1, 'X'), 0);
  EXPECT_EQ(state_withholding(500, 'E', 1, 'X'), 0);
  EXPECT_EQ(state_withholding(0, 'S', 1, 'X'), 0);
  try {
    (void)federal_withholding(500, 'S', 1, 'X');
    FAIL() << "a damaged frequency must not be taxed";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kIllegalFunctionCall);
  }
}

TEST(StateWithholding, WorkedExamples) {
  const WithholdingCase cases[] = {
      {500.00, 'S', " 1", 'W', 16.42},  // 0.08 x 23831 - 994.47 a year, less 58 / 52
      {500.00, 'M', " 2", 'W', 5.13},   // 4339 off for two exemptions
      {500.00, 'H', " 1", 'W', 6.25},
      {200.00, 'S', " 0", 'W', 2.36},  // the 2 % bracket
      // One exemption: married takes 2169 off. The figure is 7.915 with
      // decimal rates; the single-precision 4 % falls short of that half
      // cent by more than the rounding forgives.
      {500.00, 'M', " 1", 'W', 7.91},
      // 0.515 in decimals: the amounts subtracted in the schedules are held
      // as the decimal figures, so an exact half cent rounds up.
      {204.25, 'M', " 1", 'W', 0.52},
      {200.00, 'S', "20", 'W', 0.00},   // the credit exceeds the tax
      {30.00, 'S', "  ", 'W', 0.00},    // below the standard deduction
      {-500.00, 'S', "  ", 'W', 0.00},  // a reversal
      {500.00, ' ', " 1", 'W', 0.00},   // no schedule for an unknown status
  };
  for (const WithholdingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.wages) + " " + c.status + c.exemptions + c.frequency);
    EXPECT_EQ(round_to_cents(state_withholding(c.wages, c.status, text_value(c.exemptions), c.frequency)),
              c.rounded);
  }
}

// Period wages that put the annual taxable amount exactly on `bound`.
double wages_at(double bound, double taken_off, char frequency) {
  return (bound + taken_off) / pay_periods(frequency);
}

// The tax a year just above a bound less the tax just below it: a wrong
// amount to subtract shows as a step. The limit allows for the rounding
// of the published figures (1353.8681 and 2707.7362 leave a step of a few
// ten-thousandths of a dollar a year).
template <typename Tax>
void expect_continuous(Tax tax, double bound, double taken_off, char frequency) {
  const double periods = pay_periods(frequency);
  const double at = wages_at(bound, taken_off, frequency);
  const double step = 1e-7;
  double jump = (tax(at + step) - tax(at - step)) * periods;
  SCOPED_TRACE("bound " + std::to_string(bound) + " frequency " + frequency);
  EXPECT_NEAR(jump, 0, 0.001);
}

TEST(FederalWithholding, ContinuousAtEveryBracketBound) {
  for (char status : {'S', 'M', 'H'}) {
    std::span<const TaxBracket> table = status == 'S'
                                            ? std::span<const TaxBracket>(federal_single_brackets)
                                            : std::span<const TaxBracket>(federal_married_brackets);
    for (const char* exemptions : kExemptions) {
      double allowances = text_value(exemptions) * federal_allowance;
      for (char frequency : kFrequencies)
        for (const TaxBracket& b : table.first(table.size() - 1))
          expect_continuous(
              [&](double w) { return federal_withholding(w, status, text_value(exemptions), frequency); },
              b.upper, allowances, frequency);
    }
  }
}

TEST(StateWithholding, ContinuousAtEveryBracketBound) {
  struct Schedule {
    char status;
    std::span<const TaxBracket> table;
  };
  const Schedule schedules[] = {{'S', state_single_brackets},
                                {'M', state_married_brackets},
                                {'H', state_head_of_household_brackets}};
  for (const Schedule& s : schedules)
    for (const char* exemptions : kExemptions) {
      double count = text_value(exemptions);
      double deduction = (s.status == 'S' || (s.status == 'M' && count < 2))
                             ? state_standard_deduction
                             : state_standard_deduction_high;
      for (char frequency : kFrequencies)
        for (const TaxBracket& b : s.table.first(s.table.size() - 1))
          expect_continuous(
              [&](double w) { return state_withholding(w, s.status, text_value(exemptions), frequency); },
              b.upper, deduction, frequency);
    }
}

// Across wages from a reversal to well above every bracket, for every
// status, frequency and a few exemption counts: neither tax is ever
// negative nor falls as the wages rise.
TEST(Withholding, NeverNegativeAndNeverFallingAsWagesRise) {
  constexpr int kPoints = 20000;
  for (char status : {'S', 'M', 'H', 'E', ' '})
    for (char frequency : kFrequencies)
      for (const char* exemptions : kExemptions) {
        SCOPED_TRACE(std::string(1, status) + exemptions + frequency);
        const double periods = pay_periods(frequency);
        const double step = 150000.0 / periods / kPoints;
        double last_federal = 0, last_state = 0;
        int faults = 0;
        for (int i = -100; i <= kPoints && faults < 5; ++i) {
          double wages = i * step;
          double federal = federal_withholding(wages, status, text_value(exemptions), frequency);
          double state = state_withholding(wages, status, text_value(exemptions), frequency);
          if (federal < 0 || state < 0 || federal < last_federal || state < last_state) {
            ++faults;
            ADD_FAILURE() << "wages " << wages << ": federal " << federal << " after "
                          << last_federal << ", state " << state << " after " << last_state;
          }
          last_federal = federal;
          last_state = state;
        }
      }
}

// An override as the entry reads its field: none when it is blank.
std::optional<double> entered(const char* text) {
  if (is_blank(text)) return std::nullopt;
  return text_value(text);
}

TEST(SdiContribution, OverrideFlagAndRate) {
  struct Case {
    const char* override_text;
    char flag;
    double wages;
    double rounded;
  };
  const Case cases[] = {
      {"      ", 'Y', 1000.00, 10.00}, {"      ", 'N', 1000.00, 0.00},
      {"      ", 'U', 1000.00, 0.00},  {"      ", ' ', 1000.00, 0.00},
      {" 12.34", 'N', 1000.00, 12.34}, {" 12.34", 'Y', 1000.00, 12.34},
      {"  0.00", 'Y', 1000.00, 0.00},  {"", 'Y', 1000.00, 10.00},
      {"      ", 'Y', -300.00, -3.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.override_text + "\" " + c.flag);
    EXPECT_EQ(round_to_cents(sdi_contribution(entered(c.override_text), c.flag == 'Y', c.wages)), c.rounded);
  }
}

TEST(FicaTax, AgainstTheYearsWages) {
  struct Case {
    const char* override_text;
    char flag;
    double period_wages;
    double ytd_wages;
    double rounded;
  };
  const Case cases[] = {
      {"       ", 'Y', 500.00, 0, 38.25},      // 31.00 + 7.25
      {"       ", 'Y', 10.00, 0, 0.77},        // 0.62 + 0.145
      {"       ", 'Y', 500.00, 53300, 13.45},  // social security on 100
      {"       ", 'Y', 500.00, 53400, 7.25},   // Medicare only
      {"       ", 'Y', 500.00, 80000, 7.25},
      {"       ", 'Y', 500.00, 124900, 1.45},  // Medicare on 100, no social security
      {"       ", 'Y', 500.00, 125000, 0.00},
      {"       ", 'Y', 400.00, 0, 30.60},  // 500 less 100 of meals
      {"       ", 'N', 500.00, 0, 0.00},
      {"       ", ' ', 500.00, 0, 0.00},
      {"   5.00", 'N', 500.00, 0, 5.00},
      {"   0.00", 'Y', 500.00, 0, 0.00},
      {"       ", 'Y', -500.00, 1000, -38.25},  // a reversal refunds
      // A reversal taking the year from 60000 back to 50000 refunds social
      // security on the 3400 that lay within the base, not on all 10000.
      {"       ", 'Y', -10000.00, 60000, -355.80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.period_wages) + " on " + std::to_string(c.ytd_wages));
    EXPECT_EQ(round_to_cents(fica_tax(entered(c.override_text), c.flag == 'Y', c.period_wages, c.ytd_wages)),
              c.rounded);
  }
}

TEST(FicaTax, SimpleFormForGrossFromNet) {
  const std::pair<double, double> cases[] = {
      {500.00, 38.25},     {109.46, 8.37},       {0, 0},
      {53400.00, 4085.10},  // social security at its maximum from the base on
      {60000.00, 4180.80}, {125000.00, 5123.30}, {200000.00, 5123.30},
  };
  for (auto [gross, rounded] : cases) {
    SCOPED_TRACE(gross);
    EXPECT_EQ(round_to_cents(fica_tax_simple(gross)), rounded);
  }
}

}  // namespace
}  // namespace pay91
