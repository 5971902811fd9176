#pragma once
// The two jobs SETUP does from the command line without a screen form:
// deleting the year-to-date files at the start of a new year, and changing
// the user password. Both read "DRIVE.FL" of the program directory (the
// current folder when SETUP is started from the command line).
#include "common/program.h"

namespace pay91 {

// The files of the year that "DELETE YTD" removes from the data path.
inline constexpr const char* kYearFiles[] = {"000001.YTD", "000001.DPT", "000001.TAX",
                                             "000001.CHK", "000001.BAK", "000001.WRK"};

// Deletes the year's files (a missing one is passed over), sets the entry
// and check counters (records 2 to 4 of the counters file) to 0, shows
// "YEAR-TO-DATE FILE DELETED..." and ends. A file that exists but cannot
// be deleted stops the job before the counters are touched and reaches
// the error box.
[[noreturn]] void delete_year_to_date(Program& program);

// Asks for the existing password (three tries, nothing shown as it is
// typed) when one is set, then for the new one, and rewrites "DRIVE.FL"
// with the new password's hash as line 7. Three wrong entries end the
// program and change nothing.
[[noreturn]] void change_password(Program& program);

}  // namespace pay91
