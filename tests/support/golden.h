#pragma once
// Golden pages: expected printouts kept as files in the source tree (for
// example lists/tests/golden/check_register.txt), written the way
// printer_listing() shows printed bytes: line ends as new lines, control
// characters as <code>. Trailing blanks are part of the page.
#include <string>

namespace pay91::testing {

// The file at this path below the source folder.
std::string golden_page(const std::string& path_in_source);

}  // namespace pay91::testing
