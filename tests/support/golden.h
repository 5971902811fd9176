#pragma once
// Golden pages: expected printouts kept as files in the source tree (for
// example lists/tests/golden/check_register.txt), written the way
// printer_listing() shows printed bytes: line ends as new lines, control
// characters as <code>. Trailing blanks are part of the page.
#include <functional>
#include <string>
#include <string_view>

#include "common/report_printer.h"
#include "common/shared_block.h"

namespace pay91::testing {

// The file at this path below the source folder.
std::string golden_page(const std::string& path_in_source);

// Compares a printout whole with the golden page at this path below the
// source folder (a test failure naming the page when they differ). With
// PAY91_UPDATE_GOLDEN set the printout is written there instead: read the
// difference through before committing it.
void expect_golden(const std::string& path_in_source, const std::string& printed);

// Printed bytes as readable text: a CR LF line end is "\n", any other
// control character is shown as its code in angle brackets (a form feed
// is "<12>").
std::string printer_listing(std::string_view bytes);

// What `print` sends to the report printer of a program with this shared
// block (its report printer made a file of a fresh folder), as a listing.
std::string printed_listing(const SharedBlock& block, const std::function<void(ReportPrinter&)>& print,
                            int width = kReportPrinterWidth);

}  // namespace pay91::testing
