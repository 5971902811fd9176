#pragma once
// The 1991 payroll-tax constants, in dollars.
//
// Every rate and every money constant with a fraction is held as the
// nearest single-precision value of its decimal figure, widened to double
// (0.062 is 0.06199999898672104); whole numbers are exact. The programs
// that compute pay and the returns that report it all read these, so a
// figure differs nowhere by the way it is held.
#include <array>
#include <limits>

namespace pay91 {

// Unemployment insurance wage bases (state SUI and federal FUTA).
inline constexpr double sui_wage_base = 7000;
inline constexpr double futa_wage_base = 7000;

// California State Disability Insurance.
inline constexpr double sdi_rate = 0.01f;
inline constexpr double sdi_wage_base = 31767;
inline constexpr double sdi_max = 317.67f;  // 0.01 x 31767

// FICA: social security (old-age) and Medicare (hospital insurance).
inline constexpr double fica_rate = 0.0765f;  // 0.062 + 0.0145, for the returns
inline constexpr double fica_wage_base = 53400;
inline constexpr double oasdi_rate = 0.062f;
inline constexpr double oasdi_wage_base = 53400;
inline constexpr double oasdi_max = 3310.8f;  // 0.062 x 53400
inline constexpr double medicare_rate = 0.0145f;
inline constexpr double medicare_wage_base = 125000;
inline constexpr double medicare_max = 1812.5f;  // 0.0145 x 125000
inline constexpr double fica_max = 5123.3f;      // 3310.80 + 1812.50

// One bracket of an annual rate schedule: for taxable amounts up to and
// including `upper` (the upper bound belongs to the lower bracket) the tax
// is rate x amount - subtract.
struct TaxBracket {
  double upper;
  double rate;
  double subtract;
};

inline constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();

// Federal income tax, annualised percentage method.
inline constexpr double federal_allowance = 2150;  // per exemption and year

// Each amount subtracted is the single-precision rate times the bracket's
// lower bound less the tax at that bound, so that the schedule is
// continuous (187.50 is held as 187.5000074505806).
inline constexpr std::array<TaxBracket, 4> federal_single_brackets = {{
    {1250, 0, 0},
    {21600, 0.15f, 0.15f * 1250.0},
    {50550, 0.28f, 0.28f * 21600.0 - 3052.50},
    {kNoUpperBound, 0.31f, 0.31f * 50550.0 - 11158.50},
}};

// Married; also used for heads of household.
inline constexpr std::array<TaxBracket, 4> federal_married_brackets = {{
    {3550, 0, 0},
    {37550, 0.15f, 0.15f * 3550.0},
    {85700, 0.28f, 0.28f * 37550.0 - 5100.00},
    {kNoUpperBound, 0.31f, 0.31f * 85700.0 - 18582.00},
}};

// California personal income tax, exact-calculation method.
inline constexpr double state_exemption_credit = 58;  // per exemption and year
inline constexpr double state_standard_deduction = 2169;
// Married with two or more exemptions, and heads of household.
inline constexpr double state_standard_deduction_high = 4339;

inline constexpr double state_rate_1 = 0.01f;
inline constexpr double state_rate_2 = 0.02f;
inline constexpr double state_rate_4 = 0.04f;
inline constexpr double state_rate_6 = 0.06f;
inline constexpr double state_rate_8 = 0.08f;
inline constexpr double state_rate_9_3 = 0.093f;

// The schedules work on the annual wages less the standard deduction. The
// lowest bracket is figured per period: (amount / periods) x 1 %.
inline constexpr std::array<TaxBracket, 6> state_single_brackets = {{
    {4213, state_rate_1, 0},
    {9985, state_rate_2, 42.13},
    {15757, state_rate_4, 241.83},
    {21875, state_rate_6, 556.97},
    {27646, state_rate_8, 994.47},
    {kNoUpperBound, state_rate_9_3, 1353.8681},
}};

inline constexpr std::array<TaxBracket, 6> state_married_brackets = {{
    {8426, state_rate_1, 0},
    {19970, state_rate_2, 84.26},
    {31514, state_rate_4, 483.66},
    {43750, state_rate_6, 1113.94},
    {55292, state_rate_8, 1988.94},
    {kNoUpperBound, state_rate_9_3, 2707.7362},
}};

inline constexpr std::array<TaxBracket, 6> state_head_of_household_brackets = {{
    {8427, state_rate_1, 0},
    {19970, state_rate_2, 84.27},
    {25741, state_rate_4, 483.67},
    {31859, state_rate_6, 998.49},
    {37631, state_rate_8, 1635.67},
    {kNoUpperBound, state_rate_9_3, 2124.873},
}};

}  // namespace pay91
