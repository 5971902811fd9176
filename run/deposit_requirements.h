#pragma once
// The deposit requirements a payroll run prints after its update of the tax
// liability record (common/data/tax_liability.h): the state box, the
// week-by-week federal deposit table that close the totals page, and the
// "IMPORTANT" page telling which federal, state and FUTA deposits are now
// due and by when.
#include <string>
#include <string_view>
#include <vector>

#include "common/data/tax_liability.h"
#include "common/shared_block.h"

namespace pay91 {

// An amount rounded to cents as the deposit messages write it: 1234.5 gives
// "1234.50", 7 "7.00", 0.25 ".25", a negative amount keeps its minus sign.
std::string deposit_amount_text(double amount);

// The printout after the totals page's company information: the state box,
// the federal table, the company lines, then the "IMPORTANT" page up to the
// general ledger summary, which follows on the same page.
std::vector<std::string> print_deposit_requirements(const TaxLiability& record, const DepositOutcome& outcome,
                                                    const SharedBlock& shared);

}  // namespace pay91
