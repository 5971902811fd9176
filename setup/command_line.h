#pragma once
// The two jobs SETUP does from the command line without a screen form:
// deleting the year-to-date files at the start of a new year, and changing
// the user password. Both read "DRIVE.FL" of the program directory (the
// current folder when SETUP is started from the command line).
#include "common/data/company_files.h"
#include "common/program.h"

namespace pay91 {

// The files of the year that "DELETE YTD" removes from the data path:
// year-to-date, departments, tax liability, check history, the working
// copies, and the waiting entries, whose counts go to 0 with them.
inline constexpr CompanyFile kYearFiles[] = {
    CompanyFile::year_to_date,      CompanyFile::departments, CompanyFile::tax_liability,
    CompanyFile::checks,            CompanyFile::working_year_to_date, CompanyFile::working_employees,
    CompanyFile::pay_entries,       CompanyFile::prepaid_entries};

// With a password set, asks for it first (three tries; three wrong entries
// end the program and change nothing). Then deletes the year's files and
// sets the entry and check counters (records 2 to 4 of the counters file)
// to 0, all in one change of the books, shows "YEAR-TO-DATE FILE
// DELETED..." and ends. A file that cannot be deleted reaches the error
// box with every file as it was.
[[noreturn]] void delete_year_to_date(Program& program);

// Asks for the existing password (three tries, nothing shown as it is
// typed) when one is set, then for the new one, and rewrites "DRIVE.FL"
// with the new password's hash as line 7. Three wrong entries end the
// program and change nothing.
[[noreturn]] void change_password(Program& program);

}  // namespace pay91
