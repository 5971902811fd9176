#pragma once
// The largest company the payroll run takes, through a whole year: 500
// employees in 20 departments paid weekly, 52 runs posted through the real
// run (WRUN91 on the virtual terminal), some 26,000 checks. Its department
// totals pass 131,072 in the first quarter and its months' federal
// liability in every month, where a single no longer holds every cent.
// Besides the hourly staff (overtime for every fifth, a loan run down
// against its balance for every seventh) it has a salaried employee with
// overtime and a union member whose dues come to half cents in every
// fiftieth, a dozen pre-paid checks (one after the first quarter's last
// run), and voids reversed by the next run or, once, by a later one.
// For the benchmarks and for the tests of what the runs of a large
// company leave.
#include <functional>

#include "tests/support/run_company.h"

namespace pay91::testing {

inline constexpr int kLargestEmployees = 500;
inline constexpr int kLargestDepartments = 20;
inline constexpr int kLargestRuns = 52;

// The check date of week w (1 to 52) of 1991: the Fridays from January 4.
std::string friday_of_week(int week);

// Builds the company in `company` (a fresh one): the employees, then the
// 52 weeks one after the other, each run posted; `before_run` is called
// with the week once its entries wait in ".PAY" and the shared block holds
// its dates and first check number, `after_run` after its run.
void build_largest_company(RunCompany& company, const std::function<void(int week)>& after_run = {},
                           const std::function<void(int week)>& before_run = {});

// Writes the company's settings file as its shared block holds the
// company's name, address, owners and deduction names, for an
// installation started as an operator starts it.
void put_settings_of_block(RunCompany& company);

}  // namespace pay91::testing
