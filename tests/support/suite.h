#pragma once
// The built programs of the suite in a test's own installation, for
// end-to-end runs in tmux.
#include <filesystem>
#include <map>
#include <string>

#include "common/shared_block.h"
#include "tests/support/temp_home.h"

namespace pay91::testing {

// The folder the build put the programs in (the installation disk).
std::filesystem::path program_disk();

// Links every program of the build into the folder.
void link_programs(const std::filesystem::path& folder);

// The environment of a test run: PAY91_HOME, a fixed date and time, and
// printers that write into files of the home folder.
std::map<std::string, std::string> suite_environment(const TempHome& home, const std::string& date = "03-15-1991",
                                                     const std::string& time = "10:00:00");

// A shell command that starts `program` (in the current folder) as if the
// previous program of the suite had handed it this shared block.
std::string start_with_block(const TempHome& home, const SharedBlock& block, const std::string& program);

}  // namespace pay91::testing
