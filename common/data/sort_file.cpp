/*
 * Keeps fixed-length records of a sort key and a record number in a scratch file that lasts as
 * long as its SortFile object. SortRecord turns each entry into bytes and back, append extends the
 * count that read checks against, and exchange swaps entries through read and write.
 */
#include "common/data/sort_file.h"

#include <cmath>

#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

static_assert(SortRecord::kLineEnd.end() == kSortRecordLength);

std::string sort_key(std::string_view key) {
  if (key.size() > kSortKeyLength) throw RuntimeError(err::kIllegalFunctionCall, "sort key too long");
  return right_justify(key, kSortKeyLength);
}

Record SortRecord::to_record() const {
  Record r(kLength);
  r.set_text(kKey, sort_key(key));
  r.set_single(kCheckRecord, static_cast<float>(check_record));
  r.set_text(kLineEnd, "\r\n");
  return r;
}

SortRecord SortRecord::from_record(const Record& record) {
  return {record.text(kKey), std::lround(record.single(kCheckRecord))};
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
    write_new_file(path_, "");
    file_.emplace(path_, kSortRecordLength);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so a half-made file has
    // to be deleted here.
    delete_quietly(path_);
    throw;
  }
}

SortFile::~SortFile() {
  file_.reset();
  delete_quietly(path_);
}

void SortFile::append(const SortRecord& record) {
  // The count rises only after the write has succeeded, so a failed append leaves size() as it
  // was.
  write(count_ + 1, record);
  ++count_;
}

SortRecord SortFile::read(long n) const {
  if (n < 1 || n > count_) throw RuntimeError(err::kBadRecordNumber, "sort record " + std::to_string(n));
  return SortRecord::from_record(Record(file_->read(n), kSortRecordLength));
}

void SortFile::exchange(long i, long k) {
  // Both records are read before either is written, so a bad number throws with the file
  // unchanged.
  SortRecord a = read(i);
  SortRecord b = read(k);
  write(i, b);
  write(k, a);
}

void SortFile::write(long n, const SortRecord& record) { file_->write(n, record.to_record().bytes()); }

}  // namespace pay91
