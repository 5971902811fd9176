#pragma once
// CHECK, started from the command line in the program folder: reads
// "DRIVE.FL" for the data folder, opens the books (the session lock; it
// changes nothing), checks whether the company's files agree and shows the
// check screen by screen, or with the argument PRINT prints it on the report
// printer. It ends with status 0 when the books agree and 1 when they do
// not.
#include <string>
#include <string_view>
#include <vector>

#include "check/books_check.h"
#include "common/program.h"
#include "common/report_printer.h"

namespace pay91 {

// The lines of one screen: rows 5 to 22 under the title box.
inline constexpr std::size_t kLinesPerScreen = 18;
// The lines of one printed page under its heading.
inline constexpr int kLinesPerPage = 56;

// Shows the lines screen by screen, a key for the next screen.
void show_books_check(Program& program, const std::vector<CheckLine>& lines);

// Prints the lines on the report printer, in pages headed by the company's
// name, "CHECK OF THE BOOKS", the date (MM-DD-YYYY) and the page number.
void print_books_check(ReportPrinter& printer, const std::vector<CheckLine>& lines, std::string_view company,
                       std::string_view today);

void run_books_check(Program& program);

}  // namespace pay91
