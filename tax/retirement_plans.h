#pragma once
// Pre-tax retirement plans. A deduction counts as a plan by the name the
// company gave it: a name containing "401" marks a 401 plan, one
// containing "403" a 403 plan (a name may contain both).
#include <string_view>

namespace pay91 {

inline bool is_401_plan(std::string_view deduction_name) {
  return deduction_name.find("401") != std::string_view::npos;
}

inline bool is_403_plan(std::string_view deduction_name) {
  return deduction_name.find("403") != std::string_view::npos;
}

}  // namespace pay91
