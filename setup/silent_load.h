#pragma once
// The silent load at every fresh start of the main program: the company
// settings go into the shared block, the year-to-date file is copied to
// its backup ".BAK" and the employee file to its working copy ".WRK", and
// the main program takes over again.
#include "common/data/change.h"
#include "common/program.h"

namespace pay91 {

// The year-to-date file over ".BAK" and the employee file over ".WRK"; a
// missing master leaves its copy as it is (a new company has no
// year-to-date file yet).
void refresh_working_copies_from_masters(Change& change);

// Reads the settings (a short or unreadable record is error 63), checks
// the files against each other (a damaged master is never copied over its
// working copy), refreshes ".BAK" and ".WRK" in one change (not in a
// closed year, which is read-only), sets function_code 0 and hands over to
// the main program.
[[noreturn]] void load_settings_silently(Program& program);

}  // namespace pay91
