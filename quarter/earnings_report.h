#pragma once
// The quarter and year-to-date earnings report: every record of the
// year-to-date file, whatever the counters say, with the four quarters and
// the year of gross, federal tax, FICA, state tax, SDI, tips, meals, FUTA
// wages and SUI wages, six employees to a page.
#include <vector>

#include "common/data/company_files.h"
#include "common/shared_block.h"
#include "quarter/printout.h"

namespace pay91 {

// Record r of ".YTD" with record r of ".EMP" (a blank employee where the
// employee file is shorter), for every record of the year-to-date file.
std::vector<EmployeeWithYearToDate> every_year_to_date_record(const CompanyReader& files);

// The report, between the printer's set-up and reset codes.
Printout earnings_report(const SharedBlock& shared, const std::vector<EmployeeWithYearToDate>& records);

}  // namespace pay91
