#pragma once
// The backup batch file "BACK.BAT" of the program directory: made by the
// company setup (MAKEBACK), shown and run by the main program's "Backup
// files". It is written only when it does not exist, so the user's own
// edits of it survive.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/shared_block.h"

namespace pay91 {

inline constexpr const char* kBackupBatchName = "BACK.BAT";

// The lines of a new batch file for the data path: a BACKUP of every file
// of the company onto drive A, or a DISKCOPY when the data lie on a
// diskette drive (A or B).
std::vector<std::string> backup_batch_lines(std::string_view data_path);

// Writes program_path + "BACK.BAT" when it does not exist; an existing
// file is never changed.
void make_backup_batch_file(const SharedBlock& shared);

// The lines of the batch file; a missing file is error 52 (bad file
// number), as the failed opening of the file was.
std::vector<std::string> read_backup_batch_file(const std::filesystem::path& file);

}  // namespace pay91
