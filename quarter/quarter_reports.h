#pragma once
// WQTR91, the quarter-end and year-end reports. The main program starts it
// with function_code 1 (the quarter-end menu: the Form 941 and the DE-3 of
// a quarter), 2 (the year-end menu: W-2s, 1099s, W-3, DE-43, Form 940) or
// 3 (the quarter and year-to-date earnings report); every way out hands
// back to the main program with function_code as it was.
#include <string>
#include <vector>

#include "common/program.h"
#include "quarter/company_figures.h"

namespace pay91 {

inline constexpr int kQuarterReportsCentre = 41;
// The columns inside the frame of the two menus' titles.
inline constexpr int kMenuTitleWidth = 27;

// The program's body.
void run_quarter_reports(Program& program);

// Start-up: a company without a tax liability file gets a new one (a
// closed year, read-only, stays as it is).
void ensure_tax_liability_file(Program& program);

// The quarter-end menu: the quarter chosen with one key 1 to 4, or 0 for
// any other key.
int choose_quarter(Program& program);
// The pre-paid checks and reversals of voided checks waiting in ".PRE"
// that may belong in the returns of the quarter: a pre-paid check dated in
// it or before it, the reversal of a check dated in it or before it (the
// void was made then or later), and one whose check the history does not
// hold. Named with their checks' numbers and dates. A check's quarter is
// the one the run posts it in (a date before the tax year is January 1st,
// one after it December 31st).
struct QuarterWaitingEntry {
  std::string text;
  bool reversal = false;  // a reversal posts into the quarter of its run
};
std::vector<QuarterWaitingEntry> entries_waiting_for_quarter(const CompanyReader& files, int quarter);
// When entries wait for the quarter, says how many and for whom (and,
// when a reversal waits, that it goes into the quarter of the run that
// posts it) and asks whether to print the returns anyway: true for Y, or
// when none waits.
[[nodiscard]] bool print_despite_waiting_entries(Program& program, int quarter);
// The 941, the DE-3 and, for more than seven SDI employees, the DE-3B
// pages of the quarter.
void print_quarter_end_reports(Program& program, int quarter);

// The year-end menu until "RETURN TO THE MAIN MENU" is chosen; a print
// given up at the off-line message comes back to the menu. (One given up
// in the quarter-end reports or the earnings report goes back to the main
// program, through the error trap.)
void year_end_menu(Program& program);
// One of the year-end reports, 1 W-2s to 5 Form 940, of the employees
// (counted_employees, read once for the menu: the reports change nothing).
void print_year_end_report(Program& program, int item, const EmployeeRecords& employees);

void print_earnings_report(Program& program);

}  // namespace pay91
