#pragma once
// The sort work file ".SRT" of the period registers: made anew for one run
// of a register, written once with the selected checks in their sorted
// order (the sort itself is done in memory), and deleted at its end, also
// when the run fails (the file goes with the SortFile). It is scratch, not
// part of the books.
//
// Random access, 25-byte records: the sort key (19 characters,
// right-justified with leading blanks), the check history record number
// as a single, CR LF.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/company_files.h"
#include "common/record.h"
#include "platform/files.h"

namespace pay91 {

inline constexpr std::size_t kSortRecordLength = 25;
inline constexpr std::size_t kSortKeyLength = 19;

// The key as stored: right-justified in 19 characters. A key longer than
// 19 characters is error 5 (illegal function call), never cut.
std::string sort_key(std::string_view key);

struct SortRecord {
  static constexpr std::size_t kLength = kSortRecordLength;
  static constexpr FieldSpec kKey{0, kSortKeyLength};
  static constexpr FieldSpec kCheckRecord{kKey.end(), 4};
  static constexpr FieldSpec kLineEnd{kCheckRecord.end(), 2};

  // The key right-justified as sort_key() stores it.
  explicit SortRecord(std::string_view key_text = {}, long check_record = 0);

  std::array<char, kSortKeyLength> key{};  // the 19 characters as stored
  long check_record = 0;

  std::string_view key_text() const { return {key.data(), key.size()}; }
  // Its key sorts after the other's, compared byte by byte.
  bool sorts_after(const SortRecord& other) const;
  Record to_record() const;
  bool operator==(const SortRecord&) const = default;
};

class SortFile {
 public:
  // Creates the empty sort file in the folder of the session's scratch
  // files (Books::scratch_folder), replacing one a run that was killed left
  // behind.
  explicit SortFile(const std::filesystem::path& folder);
  ~SortFile();
  SortFile(const SortFile&) = delete;
  SortFile& operator=(const SortFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes the records as the file's records 1, 2, ..., in one write: the
  // file as the sort leaves it. Written once per run.
  void write(const std::vector<SortRecord>& records);

 private:
  std::filesystem::path path_;
  std::optional<DataFile> file_;
};

}  // namespace pay91
