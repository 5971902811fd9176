#pragma once
// The company information screen: entering a new company and modifying
// the existing one, on the fields of the settings record.
#include <optional>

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
std::optional<FieldError> company_error(const CompanySettings& settings);

// Enter (new) or modify the company information. F7 with valid fields
// saves the settings, loads them into the shared block, writes the backup
// batch file if it is missing and hands over to the main program. F4 ends
// for a new company (the system cannot run without one) and hands back to
// the main program with function_code 0 for a modification.
[[noreturn]] void company_information(Program& program, bool new_company);

}  // namespace pay91
