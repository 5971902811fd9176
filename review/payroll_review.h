#pragma once
// "REVIEW PAYROLL INPUT": the regular entries waiting for the next payroll
// run, three a page in employee order, read only. After them, on pages of
// their own, the pre-paid checks and the reversals of voided checks that
// wait in ".PRE": everything the next run posts. The bar under each page
// goes on to the next page, back to the main menu, or to the main
// program's "Modify payroll data" (request 9, for the regular entries).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/program.h"

namespace pay91 {

// The reference numbers (from 1) of the entries in ascending order of the
// numeric employee number; entries of one employee keep their file order.
std::vector<long> review_order(const std::vector<PayrollEntry>& entries);

// What stands in the name columns of an entry whose employee number is not
// in the employee file.
inline constexpr std::string_view kMissingEmployeeText = "NOT IN EMPLOYEE FILE";

// The four lines of one entry on the page, each 80 columns (wider only
// when a figure is too wide for its picture). `employee` is null when the
// entry's employee is not in the file.
std::array<std::string, 4> review_entry_lines(long reference, const PayrollEntry& entry, const Employee* employee);

// The same for an entry waiting in ".PRE", marked in the reference column:
// "PRE" for a pre-paid check, "VOID" for the reversal of a voided check
// (whose fields 4, 5 and 9 hold the check's earnings for the run, no
// rates, and show as blanks).
std::array<std::string, 4> waiting_entry_lines(const PayrollEntry& entry, const Employee* employee);

// The heading of the pages of ".PRE", rows 4 and 5.
inline constexpr std::array<std::string_view, 2> kWaitingHeading = {
    "PRE-PAID CHECKS AND VOIDS WAITING FOR THE NEXT PAYROLL RUN",
    "PRE = A PRE-PAID CHECK, VOID = THE REVERSAL OF A VOIDED CHECK",
};

// Whether the first line of an entry blinks: either pay type of the
// employee is "S".
bool review_line_blinks(const Employee* employee);

[[noreturn]] void review_payroll_input(Program& program);

}  // namespace pay91
