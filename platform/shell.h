#pragma once
// The few commands of the operating system the suite runs: the backup
// batch file and single command lines. The batch file keeps its DOS text;
// this interpreter runs ECHO (ON, OFF, text, "."), CLS, REM and empty
// lines, BACKUP and DISKCOPY (copying between the drives' folders) and
// COPY; any other line is the user's own command and is run by /bin/sh.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pay91 {

// Runs a batch file line by line, writing what the commands show to `out`
// (the real terminal, handed over to the batch). Errors of a command are
// shown on `out` and the batch goes on, as a batch file does. The files
// named in `left_out` (names without a folder, case-blind) are passed over
// by BACKUP, DISKCOPY and COPY of a wildcard or a folder; a COPY that names
// one of them by itself copies it.
void run_batch_file(const std::filesystem::path& batch_file, std::ostream& out,
                    const std::vector<std::string>& left_out = {});

// Runs one command line as the batch interpreter would.
void run_command_line(std::string_view line, std::ostream& out);

}  // namespace pay91
