#pragma once
// The company information screen: entering a new company and modifying
// the existing one, on the fields of the settings record.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/program.h"
#include "setup/settings.h"
#include "setup/setup.h"

namespace pay91 {

// The form of the company screen: the 40 settings fields at their places,
// messages on row 24.
Form company_form(const CompanySettings& settings);
CompanySettings settings_from_form(const Form& form);

// The first failing test of the company fields, in the order the screen
// checks them (company name, address, city line, pay frequency, SUI rate,
// training rate, check form), or nothing when all pass.
[[nodiscard]] std::optional<FieldError> company_error(const CompanySettings& settings);

// Only deductions 3 and 4 are taken before tax as 401 or 403 plans. A
// deduction 1 or 2 named like a plan ("401", "403") gets a warning on F7,
// once for each name: F7 again with the same name keeps it.
inline constexpr std::string_view kPlanNameWarning =
    "ONLY DEDUCTIONS 3 AND 4 CAN BE TAX-DEFERRED PLANS - F7 AGAIN KEEPS THIS NAME";
class PlanNameWarning {
 public:
  // The warning for the first deduction 1 or 2 named like a plan and not
  // warned of under this name yet; nothing otherwise.
  std::optional<FieldError> operator()(const CompanySettings& settings);

 private:
  std::array<std::string, 2> warned_;  // the names of deductions 1 and 2 warned of
};

// Enter (new) or modify the company information. F7 with valid fields
// saves the settings, loads them into the shared block, writes the backup
// batch file if it is missing and hands over to the main program. F4 ends
// for a new company (the system cannot run without one) and hands back to
// the main program with function_code 0 for a modification.
[[noreturn]] void company_information(Program& program, bool new_company);

}  // namespace pay91
