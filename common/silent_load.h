#pragma once
// The silent load of the company at every fresh start of the main program,
// SETUP's work: the company settings go into the shared block and the
// working copies ".BAK" and ".WRK" are refreshed from their masters. SETUP
// does it when the main program hands over to it, and the main program
// does it itself where that hand-over would only come straight back.
#include "common/data/change.h"
#include "common/program.h"

namespace pay91 {

// The year-to-date file over ".BAK" and the employee file over ".WRK"; a
// missing master leaves its copy as it is (a new company has no
// year-to-date file yet).
void refresh_working_copies_from_masters(Change& change);

// Reads the settings (a short or unreadable record is error 63), checks
// the files against each other (a damaged master is never copied over its
// working copy), refreshes ".BAK" and ".WRK" in one change unless both
// already hold their masters' bytes (and not in a closed year, which is
// read-only), and sets function_code 0, for the master menu.
void load_company_silently(Program& program);

}  // namespace pay91
