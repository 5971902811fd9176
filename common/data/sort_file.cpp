#include "common/data/sort_file.h"

#include <cstring>

#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

static_assert(SortRecord::kLineEnd.end() == kSortRecordLength);

std::string sort_key(std::string_view key) {
  if (key.size() > kSortKeyLength) throw RuntimeError(err::kIllegalFunctionCall, "sort key too long");
  return right_justify(key, kSortKeyLength);
}

SortRecord::SortRecord(std::string_view key_text, long record) : check_record(record) {
  if (key_text.size() == kSortKeyLength)
    key_text.copy(key.data(), key.size());
  else
    sort_key(key_text).copy(key.data(), key.size());
}

bool SortRecord::sorts_after(const SortRecord& other) const {
  return std::memcmp(key.data(), other.key.data(), key.size()) > 0;
}

Record SortRecord::to_record() const {
  Record r(kLength);
  r.set_text(kKey, key_text());
  r.set_single(kCheckRecord, static_cast<float>(check_record));
  r.set_text(kLineEnd, "\r\n");
  return r;
}

namespace {

// A sort file that cannot be deleted is made anew by the next run.
void delete_quietly(const std::filesystem::path& path) noexcept {
  try {
    delete_file_if_exists(path);
  } catch (...) {
  }
}

}  // namespace

SortFile::SortFile(const std::filesystem::path& folder) : path_(folder / company_file_name(CompanyFile::sort)) {
  try {
    file_.emplace(path_);
    file_->resize(0);
  } catch (...) {
    file_.reset();
    delete_quietly(path_);
    throw;
  }
}

SortFile::~SortFile() {
  file_.reset();
  delete_quietly(path_);
}

void SortFile::write(const std::vector<SortRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kSortRecordLength);
  for (const SortRecord& record : records) bytes += record.to_record().bytes();
  file_->write_at(0, bytes);
}

}  // namespace pay91
