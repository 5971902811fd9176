#pragma once
// The earnings register of the payroll run: a heading on every page and one
// block for every entry, five blocks a page, the pre-paid entries on pages
// of their own ("PRE PAID EARNINGS REGISTER") before the regular ones
// ("CURRENT EARNINGS REGISTER").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"
#include "common/shared_block.h"
#include "tax/pay_computation.h"

namespace pay91 {

inline constexpr int kRegisterBlocksPerPage = 5;
// What ends a page of every report of the run.
inline constexpr std::string_view kFormFeed = "\f";

enum class RegisterKind { prepaid, current };

// The heading of a register page. Line 2 (index 1) is printed again when the
// printer fails on it.
std::vector<std::string> register_heading_lines(RegisterKind kind, const SharedBlock& shared);
inline constexpr std::size_t kRegisterHeadingRetriedLine = 1;

// One entry as the register shows it.
struct RegisterEntry {
  const Employee& employee;           // as the computation left it in memory
  const PayrollEntry& entry;          // the hours
  const PayComputation& computation;  // this check's amounts
  const YearToDate& year_to_date;     // with this check added
  int quarter = 1;
  // The voucher number, or nothing for a void entry ("VOID").
  std::optional<long> voucher;
};

std::vector<std::string> register_block_lines(const RegisterEntry& block, const SharedBlock& shared);

// The name of a pay frequency as the register prints it ("WEEKLY      "),
// nothing for daily pay or a letter it does not know.
std::string register_frequency_name(char frequency);

}  // namespace pay91
