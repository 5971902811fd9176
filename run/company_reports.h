#pragma once
// The run's company reports: the departmental register, the totals page and
// the general ledger posting summary with the general ledger file's lines.
// The deposit requirements between the totals page and the ledger summary
// are in run/deposit_requirements.h.
#include <string>
#include <string_view>
#include <vector>

#include "common/data/tax_liability.h"
#include "common/shared_block.h"
#include "run/run_figures.h"

namespace pay91 {

// sui_rate + training_tax_rate.
double combined_sui_rate(const SharedBlock& shared);

// A report line centred on the 140 columns of the report printer: the prefix
// and 67 - length / 2 blanks, half a blank going to the even count.
std::string centred_report_line(const SharedBlock& shared, std::string_view text);

// The departmental register: every department of the list in code order, a
// page break after 50 lines of departments, and the totals of the run and
// of the year. Starts with the condensed-print codes on a line of their own.
std::vector<std::string> departmental_register_lines(const std::vector<DepartmentFigures>& departments,
                                                     const SharedBlock& shared);

// The counts the totals page shows.
struct RunCounts {
  long employees = 0;  // on file
  long active = 0;     // with an entry in this run
  long prepaid_entries = 0;
  long pay_entries = 0;
};

// The totals page up to the deposit requirements: the current, quarter and
// year figures, the current liabilities, FUTA by quarter and the company
// information. `run_date` is the system date, MM-DD-YYYY.
std::vector<std::string> totals_page_lines(const CheckTotals& current, const PriorTotals& prior, int quarter,
                                           const RunCounts& counts, const SharedBlock& shared,
                                           std::string_view run_date);

// The general ledger posting summary, ending the page.
std::vector<std::string> ledger_summary_lines(const CheckTotals& current, const SharedBlock& shared);

// The 13 lines of the general ledger file: gross, federal tax, employer's
// FICA, employee's FICA, employer's FUTA, state tax, SDI, state
// unemployment, deductions 1 to 4, net.
std::vector<std::string> ledger_file_lines(const CheckTotals& current, const SharedBlock& shared);

}  // namespace pay91
