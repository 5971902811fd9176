#pragma once
#include <string_view>

namespace pay91 {

// The tax year the suite is built for, and its last two digits.
inline constexpr std::string_view tax_year = "1991";
inline constexpr std::string_view tax_year_2 = "91";

}  // namespace pay91
