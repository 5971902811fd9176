#pragma once
// The journal of a change (change.h): every operation of the change in one
// file, written whole and flushed before one rename commits it, then
// applied to the files. Its lines end with LF:
//   "PAY91 CHANGE 2"
//   "N <size>", then the note's bytes and LF      what the change is for
//   "D <name>"                                     a file removed
//   "T <name> <size>"                              a file cut to the size,
//                                                  or made with it
//   "W <name> <offset> <size>", the bytes and LF   bytes written there
//   "E <count> <checksum>"                         the end: the number of
//       operations and the checksum, in 16 hex digits, of the bytes before
//       the checksum
// The checksum of a journal "PAY91 CHANGE 2" is FNV-1a over the bytes taken
// eight at a time as little-endian words (the last few one by one); one
// "PAY91 CHANGE 1", as an earlier release left it (a check kept back,
// a change cut short), is read too: its checksum is FNV-1a over each byte.
#include <cstdint>
#include <filesystem>
#include <memory>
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
  // Written: the bytes, where the journal keeps them (the change that made
  // it, or the text it was read from).
  std::string_view bytes;
};

// A journal made by a change views the change's bytes and lives no longer
// than the change stays as it is; one read from its text keeps the text.
struct Journal {
  std::string note;
  std::vector<JournalOperation> operations;
  std::shared_ptr<const std::string> text;  // read from it, when it was
};

// The journal's bytes in the pieces they are written in, in order: its
// lines, and between them the written bytes as the journal keeps them.
// The pieces view the journal and this object.
class JournalPieces {
 public:
  explicit JournalPieces(const Journal& journal);
  JournalPieces(const JournalPieces&) = delete;
  JournalPieces& operator=(const JournalPieces&) = delete;

  const std::vector<std::string_view>& pieces() const { return pieces_; }
  // The bytes whole.
  std::string bytes() const;

 private:
  std::string lines_;  // the lines before the end's checksum, one after the other
  std::string checksum_;  // the end's checksum and its LF
  std::vector<std::string_view> pieces_;
};

// The journal's bytes.
[[nodiscard]] std::string journal_bytes(const Journal& journal);
// Reads a journal; one that is cut short or damaged is error 63.
[[nodiscard]] Journal parse_journal(std::string bytes);
// Applies a journal to the files of the folder and flushes them. Applying
// it again gives the same files, so a journal interrupted while it was
// applied is simply applied again.
void apply_journal(const Journal& journal, const std::filesystem::path& folder);

}  // namespace pay91
