#pragma once
// The sort work file ".SRT" of the period registers: made anew for one run
// of a register and deleted at its end, also when the run fails (the file
// goes with the SortFile). It is scratch, not part of the books.
//
// Random access, 25-byte records: the sort key (19 characters,
// right-justified with leading blanks), the check history record number
// as a single, CR LF.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/data/company_files.h"
#include "common/record.h"
#include "platform/files.h"

namespace pay91 {

inline constexpr std::size_t kSortRecordLength = 25;
inline constexpr std::size_t kSortKeyLength = 19;

struct SortRecord {
  static constexpr std::size_t kLength = kSortRecordLength;
  static constexpr FieldSpec kKey{0, kSortKeyLength};
  static constexpr FieldSpec kCheckRecord{kKey.end(), 4};
  static constexpr FieldSpec kLineEnd{kCheckRecord.end(), 2};

  std::string key;  // 19 characters, right-justified
  long check_record = 0;

  // A key longer than 19 characters is error 5 (illegal function call),
  // never cut.
  Record to_record() const;
  static SortRecord from_record(const Record& record);
  bool operator==(const SortRecord&) const = default;
};

// The key as stored: right-justified in 19 characters.
std::string sort_key(std::string_view key);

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
  long size() const { return count_; }

  // Appends a record after the last one.
  void append(const SortRecord& record);
  // Record n, from 1 to size().
  SortRecord read(long n) const;
  std::string key(long n) const { return read(n).key; }
  // Exchanges two whole records.
  void exchange(long i, long k);

 private:
  void write(long n, const SortRecord& record);

  std::filesystem::path path_;
  std::optional<RandomFile> file_;
  long count_ = 0;
};

}  // namespace pay91
