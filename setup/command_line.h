#pragma once
// The two jobs SETUP does from the command line without a screen form:
// deleting the year-to-date files at the start of a new year, and changing
// the user password. Both read "DRIVE.FL" of the program directory (the
// current folder when SETUP is started from the command line).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/books.h"
#include "common/data/change.h"
#include "common/data/company_files.h"
#include "common/program.h"

namespace pay91 {

// The files of the year that "DELETE YTD" removes from the data path:
// year-to-date, departments, tax liability, check history, the working
// copies, and the entry files (which no entry may wait in), whose counts go
// to 0 with them.
inline constexpr CompanyFile kYearFiles[] = {
    CompanyFile::year_to_date,      CompanyFile::departments, CompanyFile::tax_liability,
    CompanyFile::checks,            CompanyFile::working_year_to_date, CompanyFile::working_employees,
    CompanyFile::pay_entries,       CompanyFile::prepaid_entries};

// The close of the year in one change: every file of the company as it
// stands copied into the subfolder `folder` of the data folder (the closed
// year, "1991"), the year's files removed, the entry and check counters
// (records 2 to 4 of the counters file) set to 0.
void close_year(Change& change, std::string_view folder);

// Why the year cannot be closed now, one line each (none when it can): a
// closed year open instead of the current one, a pre-paid check waiting to
// be confirmed, entries waiting for a payroll run (named), or a closed
// year's folder in the way.
std::vector<std::string> reasons_not_to_close(const Books& books, const std::filesystem::path& year_folder,
                                              const std::string& year_folder_text);

// With a password set, asks for it first (three tries; three wrong entries
// end the program and change nothing). Refuses, naming why, while the year
// cannot be closed. Otherwise names the files it removes, reminds of the
// backup and asks for a Y; then closes the year in one change of the books
// (close_year, into the folder of the tax year, "1991\" beside the files),
// shows "YEAR-TO-DATE FILE DELETED..." and where the year is kept, and
// ends. Any key but Y, a refusal and a wrong password end with status 1
// and every file as it was. A file that cannot be read or deleted reaches
// the error box with every file as it was.
[[noreturn]] void delete_year_to_date(Program& program);

// Asks for the existing password (three tries, nothing shown as it is
// typed) when one is set, then for the new one, and rewrites "DRIVE.FL"
// with the new password's hash as line 7. Three wrong entries end the
// program and change nothing.
[[noreturn]] void change_password(Program& program);

}  // namespace pay91
