/*
 * Makes the text of the backup batch file from the data path, writes it once into the program
 * folder, and reads it back for showing.
 */
#include "common/backup_batch.h"

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

std::vector<std::string> backup_batch_lines(std::string_view data_path) {
  char letter = data_path.empty() ? '\0' : data_path.front();
  bool diskette = letter == 'A' || letter == 'a' || letter == 'B' || letter == 'b';
  std::string copy_line = diskette ? "Diskcopy " + std::string(1, letter) + ": " + std::string(1, letter) + ":"
                                   : "Backup " + std::string(data_path) + "?????1.* A:/S";
  return {"Echo Off",
          "CLS",
          copy_line,
          "",
          "REM The above lines can be changed for different drives/software",
          "REM by modifying the file 'back.bat'."};
}

void make_backup_batch_file(const SharedBlock& shared) {
  auto file = host_path(shared.program_path + kBackupBatchName);
  if (file_exists(file)) return;
  replace_lines(file, backup_batch_lines(shared.data_path));
}

std::vector<std::string> read_backup_batch_file(const std::filesystem::path& file) {
  if (!file_exists(file)) throw RuntimeError(err::kBadFileNumber, file.string() + " could not be opened");
  return read_lines(file);
}

}  // namespace pay91
