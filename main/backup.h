#pragma once
// "Backup files" of the master menu: shows the commands of the backup
// batch file "BACK.BAT" of the program directory and, unless the operator
// abandons with F4, runs it with the terminal handed to it. The file is
// shown and run as it stands, so the user's own edits of it apply.
#include <istream>
#include <ostream>

#include "common/program.h"

namespace pay91 {

// Returns to the master menu when the batch file has ended (or on F4). A
// missing "BACK.BAT" is error 52 (bad file number), for the error box.
void backup_files(Program& program);

// The same, with the streams the batch file writes to and the operator's
// answer is read from while the terminal is handed over. After the batch
// file the operator reads its output and presses Return to go back to the
// master menu.
void backup_files(Program& program, std::ostream& out, std::istream& in);

}  // namespace pay91
