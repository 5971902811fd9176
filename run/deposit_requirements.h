#pragma once
// The tax liability record's update by one payroll run and the deposit
// requirements it prints: the state box, the week-by-week federal deposit
// table that close the totals page, and the "IMPORTANT" page telling which
// federal, state and FUTA deposits are now due and by when.
#include <string>
#include <string_view>
#include <vector>

#include "common/data/tax_liability.h"
#include "common/quarter.h"
#include "common/shared_block.h"

namespace pay91 {

// The run's company totals the liability takes (employees who are no 1099
// contractors).
struct DepositFigures {
  double federal = 0;
  double employee_fica = 0;
  double employer_fica = 0;  // equal to the employees' FICA
  double state = 0;
  double sdi = 0;
  double sui_wages = 0;
  double futa_wages = 0;
  // The company's FUTA wages of the year, this run included.
  double year_futa_wages = 0;
};

// An amount rounded to cents as the deposit messages write it: 1234.5 gives
// "1234.50", 7 "7.00", 0.25 ".25", a negative amount keeps its minus sign.
std::string deposit_amount_text(double amount);

// What the update found, for the printout.
struct DepositOutcome {
  DepositCalendar calendar;
  bool over_3000 = false;  // a month of the quarter above 3000
  double federal = 0;      // A: federal liability not yet deposited, in cents
  double state = 0;        // T
  double sdi = 0;          // I
  double futa_tax = 0;     // FU: tax of the FUTA wages not yet deposited
};

// Adds one run to the record (in memory; it is written at posting).
DepositOutcome update_tax_liability(TaxLiability& record, const DepositFigures& figures,
                                    std::string_view check_date);

// The printout after the totals page's company information: the state box,
// the federal table, the company lines, then the "IMPORTANT" page up to the
// general ledger summary, which follows on the same page.
std::vector<std::string> print_deposit_requirements(const TaxLiability& record, const DepositOutcome& outcome,
                                                    const SharedBlock& shared);

}  // namespace pay91
