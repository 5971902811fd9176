#pragma once
// The journal of a change (change.h): every operation of the change in one
// file, written whole and flushed before one rename commits it, then
// applied to the files. Its lines end with LF:
//   "PAY91 CHANGE 1"
//   "N <size>", then the note's bytes and LF      what the change is for
//   "D <name>"                                     a file removed
//   "T <name> <size>"                              a file cut to the size,
//                                                  or made with it
//   "W <name> <offset> <size>", the bytes and LF   bytes written there
//   "E <count> <checksum>"                         the end: the number of
//       operations and the FNV-1a checksum, in 16 hex digits, of the bytes
//       before the checksum
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pay91 {

// A plain name of a file or folder in the data folder: no folder in it, no
// way out of it.
[[nodiscard]] bool plain_file_name(std::string_view name);

// One operation of a journal.
struct JournalOperation {
  enum class Kind { remove, resize, write } kind = Kind::write;
  // The file's name in the data folder, or in one of its subfolders
  // ("1991/000001.YTD"), which applying the journal makes when missing.
  std::string name;
  std::uintmax_t offset = 0;  // resize: the new size
  std::string bytes;
};

struct Journal {
  std::string note;
  std::vector<JournalOperation> operations;
};

// The journal's bytes.
[[nodiscard]] std::string journal_bytes(const Journal& journal);
// Reads a journal; one that is cut short or damaged is error 63.
[[nodiscard]] Journal parse_journal(std::string_view bytes);
// Applies a journal to the files of the folder and flushes them. Applying
// it again gives the same files, so a journal interrupted while it was
// applied is simply applied again.
void apply_journal(const Journal& journal, const std::filesystem::path& folder);

}  // namespace pay91
