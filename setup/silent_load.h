#pragma once
// The silent load at every fresh start of the main program: the company
// settings go into the shared block, the year-to-date file is copied to
// its backup ".BAK" and the employee file to its working copy ".WRK", and
// the main program takes over again.
#include "common/program.h"

namespace pay91 {

// Copies a company file over its copy. A missing file leaves the copy as
// it is (a new company has no year-to-date file yet); any other failure
// is an error like any other, for a stale copy must not pass for a fresh
// one.
void refresh_copy(const std::filesystem::path& from, const std::filesystem::path& to);

// The year-to-date file over ".BAK" and the employee file over ".WRK".
void refresh_working_copies_from_masters(const Program& program);

// Reads the settings, loads them, refreshes ".BAK" and ".WRK", sets
// function_code 0 and hands over to the main program.
[[noreturn]] void load_settings_silently(Program& program);

}  // namespace pay91
