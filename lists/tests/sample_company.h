#pragma once
// The small company of the lists tests: four employees in record order
// BAKER, ADAMS (terminated), ADAMS (a 1099 contractor), ZIMMER, and the
// check history of January and February 1991 with one voided check and one
// check of December 1990. Today is 03-15-1991.
#include <vector>

#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/program.h"
#include "common/shared_block.h"

namespace pay91::testing {

inline constexpr const char* kToday = "03-15-1991";

std::vector<Employee> sample_employees();
std::vector<CheckHistoryRecord> sample_checks();

// The block of the loaded company, with the report printer a file of the
// data folder ("C:\PAY91\REPORT.PRN").
SharedBlock lists_block();

// Writes the employees, the checks and the counters into the books of the
// block's data folder.
void write_sample_company(const SharedBlock& block, const std::vector<Employee>& employees,
                          const std::vector<CheckHistoryRecord>& checks);

}  // namespace pay91::testing
