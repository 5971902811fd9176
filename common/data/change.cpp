/*
 * Holds the edits of the company's files in memory as an overlay: for a touched file, how much of
 * the disk file still stands, plus the byte runs written over or after it. The put, append and
 * remove calls turn records into bytes and end in write_bytes(), cut() or remove(), which alone
 * alter the staged state. Reads go to that state for a touched file and to the base reader for an
 * untouched one, so later steps build on earlier ones. operations() finally turns the state into
 * resize, write and remove steps; nothing here writes to the disk.
 */
#include "common/data/change.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

using CF = CompanyFile;

// Record numbers start at 1: with records of 12 bytes, record 3 begins at byte 24. The widening
// cast comes before the multiplication, so the product is not limited to the range of a long.
std::uintmax_t offset_of(CompanyFile file, long n) {
  if (n < 1) throw RuntimeError(err::kBadRecordNumber, company_file_name(file) + ": record " + std::to_string(n));
  return static_cast<std::uintmax_t>(n - 1) * file_spec(file).record_length;
}

// Returns a reference into the record, so it is good only while the record lives. A record of
// another length would overlap or misalign its neighbours in a file addressed by position.
const std::string& record_text(CompanyFile file, const Record& record) {
  if (record.length() != file_spec(file).record_length)
    throw RuntimeError(err::kInternal, company_file_name(file) + ": a record of the wrong length");
  return record.bytes();
}

}  // namespace

// ---- reading through the change -------------------------------------------

const Change::StagedFile* Change::find(CompanyFile file) const {
  auto it = files_.find(file);
  return it == files_.end() ? nullptr : &it->second;
}

// The first touch of a file takes its state from the base; later calls return the same entry.
// existed and base_size stay as taken here, because operations() compares the final state with
// them. References into the map stay valid when other files are staged.
Change::StagedFile& Change::staged(CompanyFile file) {
  auto it = files_.find(file);
  if (it != files_.end()) return it->second;
  StagedFile s;
  s.existed = s.exists = base_.exists(file);
  s.base_size = s.kept = s.size = base_.size(file);
  return files_.emplace(file, std::move(s)).first->second;
}

// The file must already be staged, since find() is not tested for null. Bytes past the staged end
// come back as blanks, so the result always has the asked length.
std::string Change::bytes_at(CompanyFile file, std::uintmax_t offset, std::size_t length) const {
  const StagedFile& s = *find(file);
  std::string out(length, ' ');
  if (offset >= s.size) return out;
  std::size_t inside = static_cast<std::size_t>(std::min<std::uintmax_t>(length, s.size - offset));
  // What is left of the file on the disk and not written over, read record
  // by record.
  if (offset < s.kept && !covered(s, offset, std::min<std::uintmax_t>(offset + inside, s.kept))) {
    std::size_t record_length = file_spec(file).record_length;
    std::uintmax_t end = std::min<std::uintmax_t>(offset + inside, s.kept);
    // The range may start and end inside a record. With records of 12 bytes, offset 20 and length
    // 10 take the last 4 bytes of record 2, then the first 6 of record 3.
    for (std::uintmax_t at = offset; at < end;) {
      long n = static_cast<long>(at / record_length) + 1;
      std::uintmax_t record_start = static_cast<std::uintmax_t>(n - 1) * record_length;
      std::string rec = base_.record_bytes(file, n);
      std::size_t from = static_cast<std::size_t>(at - record_start);
      std::size_t take = static_cast<std::size_t>(std::min<std::uintmax_t>(record_length - from, end - at));
      out.replace(static_cast<std::size_t>(at - offset), take, rec, from, take);
      at += take;
    }
  }
  // The pieces written over and after it.
  auto it = s.pieces.upper_bound(offset);
  // The piece beginning at or before the offset may reach into the range, so the walk starts one
  // back; when it ends too early, the start >= stop test passes over it.
  if (it != s.pieces.begin()) --it;
  for (; it != s.pieces.end() && it->first < offset + inside; ++it) {
    std::uintmax_t start = std::max(it->first, offset);
    std::uintmax_t stop = std::min<std::uintmax_t>(it->first + it->second.size(), offset + inside);
    if (start >= stop) continue;
    out.replace(static_cast<std::size_t>(start - offset), static_cast<std::size_t>(stop - start), it->second,
                static_cast<std::size_t>(start - it->first), static_cast<std::size_t>(stop - start));
  }
  return out;
}

// Walks from the piece at or before start and fails at the first byte no piece holds.
bool Change::covered(const StagedFile& s, std::uintmax_t start, std::uintmax_t end) {
  auto it = s.pieces.upper_bound(start);
  if (it == s.pieces.begin()) return false;
  --it;
  for (std::uintmax_t at = start; at < end; ++it) {
    if (it == s.pieces.end() || it->first > at) return false;
    at = std::max(at, it->first + it->second.size());
  }
  return true;
}

std::string Change::record_bytes(CompanyFile file, long n) const {
  if (!find(file)) return base_.record_bytes(file, n);
  return bytes_at(file, offset_of(file, n), file_spec(file).record_length);
}

std::uintmax_t Change::size(CompanyFile file) const {
  const StagedFile* s = find(file);
  return s ? s->size : base_.size(file);
}

bool Change::exists(CompanyFile file) const {
  const StagedFile* s = find(file);
  return s ? s->exists : base_.exists(file);
}

// A file removed by this change reads as empty, without asking the base, which still has it.
std::string Change::contents(CompanyFile file) const {
  const StagedFile* s = find(file);
  if (!s) return base_.contents(file);
  if (!s->exists) return {};
  return bytes_at(file, 0, static_cast<std::size_t>(s->size));
}

// ---- staging --------------------------------------------------------------

// The pieces stay apart from one another: bytes written next to a piece
// or over part of one join it, so that every run of written bytes is one
// piece, written as one.
void Change::write_bytes(CompanyFile file, std::uintmax_t offset, std::string_view bytes) {
  StagedFile& s = staged(file);
  s.exists = true;
  // Bytes skipped over by a write past the end are blanks, never a gap.
  if (offset > s.size) {
    // A file of 24 bytes written at 48 first gets blanks from 24 to 47. The call goes one level
    // deep, as the gap begins inside the size just set, and the bytes that follow join the blanks
    // as one piece.
    std::uintmax_t gap_start = s.size;
    s.size = offset;
    write_bytes(file, gap_start, std::string(static_cast<std::size_t>(offset - gap_start), ' '));
  }
  const std::uintmax_t end = offset + bytes.size();
  s.size = std::max(s.size, end);
  auto it = s.pieces.upper_bound(offset);
  // A piece that starts at or before the bytes and reaches them takes them.
  if (it != s.pieces.begin() && std::prev(it)->first + std::prev(it)->second.size() >= offset) {
    --it;
  } else {
    it = s.pieces.emplace_hint(it, offset, std::string());
  }
  std::string& piece = it->second;
  const auto at = static_cast<std::size_t>(offset - it->first);
  // The piece only ever grows here, so its older bytes behind the new ones are kept.
  if (at + bytes.size() > piece.size()) piece.resize(at + bytes.size());
  piece.replace(at, bytes.size(), bytes);
  // The pieces it now reaches are joined to it, their bytes past its end
  // kept.
  const std::uintmax_t piece_end = it->first + piece.size();
  for (auto next = std::next(it); next != s.pieces.end() && next->first <= piece_end;) {
    const std::uintmax_t next_end = next->first + next->second.size();
    // If the piece now ends at 24 and the next one covers 12 to 36, only the next one's last 12
    // bytes are appended: the newer bytes win where both overlap. piece_end can stay fixed,
    // because the joined piece did not touch the one behind it.
    if (next_end > piece_end) piece.append(next->second, static_cast<std::size_t>(piece_end - next->first));
    next = s.pieces.erase(next);
  }
}

// Cutting to the present size still stages the file and marks it as existing, which is how an
// empty file gets made.
void Change::cut(CompanyFile file, std::uintmax_t size) {
  StagedFile& s = staged(file);
  s.exists = true;
  if (size >= s.size) {
    if (size > s.size) write_bytes(file, s.size, std::string(static_cast<std::size_t>(size - s.size), ' '));
    return;
  }
  s.size = size;
  // kept goes down and is never raised again, so a file cut and then lengthened shows blanks
  // there, not the old bytes of the disk.
  s.kept = std::min(s.kept, size);
  for (auto it = s.pieces.begin(); it != s.pieces.end();) {
    if (it->first >= size) {
      it = s.pieces.erase(it);
    } else {
      if (it->first + it->second.size() > size) it->second.resize(static_cast<std::size_t>(size - it->first));
      ++it;
    }
  }
}

void Change::put_record(CompanyFile file, long n, const Record& record) {
  write_bytes(file, offset_of(file, n), record_text(file, record));
}

void Change::put_records(CompanyFile file, long first, const std::vector<Record>& records) {
  if (records.empty()) return;
  std::string bytes;
  bytes.reserve(records.size() * file_spec(file).record_length);
  for (const Record& record : records) bytes += record_text(file, record);
  write_bytes(file, offset_of(file, first), bytes);
}

void Change::put_record_bytes(CompanyFile file, long first, std::string_view bytes) {
  if (bytes.size() % file_spec(file).record_length != 0)
    throw RuntimeError(err::kInternal, company_file_name(file) + ": records of the wrong length");
  if (!bytes.empty()) write_bytes(file, offset_of(file, first), bytes);
}

// A negative count is taken as 0.
void Change::set_record_count(CompanyFile file, long count) {
  cut(file, static_cast<std::uintmax_t>(std::max(count, 0L)) * file_spec(file).record_length);
}

// Cutting to 0 first gives up all the old bytes, so a shorter text leaves no tail of the former
// one.
void Change::put_contents(CompanyFile file, std::string_view bytes) {
  cut(file, 0);
  if (!bytes.empty()) write_bytes(file, 0, bytes);
}

// existed and base_size are left alone: a write after the removal brings the file back with kept
// at 0, and the journal then empties the old file before writing.
void Change::remove(CompanyFile file) {
  StagedFile& s = staged(file);
  s.exists = false;
  s.kept = s.size = 0;
  s.pieces.clear();
}

void Change::copy_into_folder(CompanyFile file, std::string_view folder) {
  if (!plain_file_name(folder)) throw RuntimeError(err::kBadFileName, "not a folder of the data folder: " + std::string(folder));
  if (!exists(file)) return;
  // The contents are taken now, with the edits staged so far; later edits or a remove() of the
  // file do not alter the copy.
  folder_copies_[std::string(folder) + "/" + company_file_name(file)] = contents(file);
}

void Change::put_counters(const Counters& c) {
  for (int n = 1; n <= kCountersRecords; ++n) put_record(CF::counters, n, c.record(n).to_record());
}

void Change::put_employee(long n, const Employee& e) { put_record(CF::employees, n, e.to_record()); }
void Change::put_working_employee(long n, const Employee& e) { put_record(CF::working_employees, n, e.to_record()); }
void Change::put_year_to_date(long n, const YearToDate& y) { put_record(CF::year_to_date, n, y.to_record()); }
void Change::put_working_year_to_date(long n, const YearToDate& y) {
  put_record(CF::working_year_to_date, n, y.to_record());
}

void Change::put_entry(EntryFile which, long reference, const PayrollEntry& entry) {
  put_record(entry_company_file(which), reference, entry.to_record());
}

// The count is read through the change, so two appends in one change get successive numbers: with
// a count of 7, they get 8 and 9.
long Change::append_entry(EntryFile which, const PayrollEntry& entry) {
  Counters c = counters();
  long reference = c.count(entry_counters_record(which)) + 1;
  put_entry(which, reference, entry);
  c.set_count(entry_counters_record(which), reference);
  put_counters(c);
  return reference;
}

// Entries behind the removed one get a new reference number, so references held by a caller must
// be adjusted.
void Change::remove_entry(EntryFile which, long reference) {
  Counters c = counters();
  long count = c.count(entry_counters_record(which));
  if (reference < 1 || reference > count)
    throw RuntimeError(err::kBadRecordNumber, "no payroll entry " + std::to_string(reference));
  // Going upwards reads each entry before it is overwritten. With 5 entries and reference 3, entry
  // 4 goes to 3 and 5 to 4, then the file is cut to 4. For the last entry only the cut is left to
  // do.
  for (long n = reference; n < count; ++n) put_entry(which, n, entry(which, n + 1));
  set_record_count(entry_company_file(which), count - 1);
  c.set_count(entry_counters_record(which), count - 1);
  put_counters(c);
}

// Leaves the counters alone; a new check that is to be counted goes through append_checks().
void Change::put_check(long voucher, const CheckHistoryRecord& check) {
  put_record(CF::checks, voucher, check.to_record());
}

long Change::append_check(const CheckHistoryRecord& check) { return append_checks({check}); }

long Change::append_checks(const std::vector<CheckHistoryRecord>& checks) {
  Counters c = counters();
  const long first = c.checks() + 1;
  // With no checks nothing is staged, and the present count is returned.
  if (checks.empty()) return first - 1;
  std::vector<Record> records;
  records.reserve(checks.size());
  for (const CheckHistoryRecord& check : checks) records.push_back(check.to_record());
  put_records(CF::checks, first, records);
  // With 40 checks on file, three more take 41 to 43, and 43 is returned. The last check number
  // comes from the final element of the list, not from the highest number in it.
  const long last = first + static_cast<long>(checks.size()) - 1;
  c.set_checks(last, rtrim(checks.back().check_number));
  put_counters(c);
  return last;
}

void Change::put_tax_liability(const TaxLiability& record) { put_record(CF::tax_liability, 1, record.to_record()); }

// The count goes to 0 first, so a shorter list leaves no departments of the old one behind.
void Change::put_departments(const std::vector<DepartmentTotals>& departments) {
  set_record_count(CF::departments, 0);
  long n = 0;
  for (const Record& r : department_file_records(departments)) put_record(CF::departments, ++n, r);
}

void Change::put_last_nets(const LastNets& nets) {
  set_record_count(CF::last_nets, 0);
  long n = 0;
  for (const Record& r : nets.to_records()) put_record(CF::last_nets, ++n, r);
}

void Change::put_ledger_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  put_contents(CF::ledger, text);
}

void Change::put_settings(const CompanySettings& settings) { put_contents(CF::settings, settings.record()); }

void Change::append_to_payroll_journal(std::string_view text) {
  std::uintmax_t end = size(CF::payroll_journal);
  std::string bytes;
  // The size serves as a record number here, which relies on this file having records of one byte:
  // at 120 bytes, record 120 is the last byte.
  if (end > 0 && record_bytes(CF::payroll_journal, static_cast<long>(end)) != "\n") bytes = "\n";
  bytes += text;
  write_bytes(CF::payroll_journal, end, bytes);
}

// ---- the journal ----------------------------------------------------------

std::string Change::journal(std::string_view note) const { return journal_bytes(operations(note)); }

// The steps name fixed sizes and offsets and carry their own bytes, so running them again gives
// the same files. For each file the resize must come before the writes, or it would cut off what
// they added.
Journal Change::operations(std::string_view note) const {
  Journal journal{std::string(note), {}, {}};
  std::vector<JournalOperation>& ops = journal.operations;
  // Copies into subfolders first, each written whole.
  for (const auto& [name, bytes] : folder_copies_) {
    // Emptying the copy first keeps a longer file of that name from leaving its tail, and also
    // makes the file when there is nothing to write.
    ops.push_back({JournalOperation::Kind::resize, name, 0, {}});
    if (!bytes.empty()) ops.push_back({JournalOperation::Kind::write, name, 0, bytes});
  }
  for (const auto& [file, s] : files_) {
    std::string name = company_file_name(file);
    if (!s.exists) {
      // A file both made and removed within the change leaves no step at all.
      if (s.existed) ops.push_back({JournalOperation::Kind::remove, name, 0, {}});
      continue;
    }
    // A new file gets a resize to 0, so it is made even without pieces. An old file of 60 bytes
    // cut to 24 and then extended is resized to 24, and its pieces supply the rest.
    if (!s.existed || s.kept < s.base_size) ops.push_back({JournalOperation::Kind::resize, name, s.kept, {}});
    for (const auto& [offset, bytes] : s.pieces) ops.push_back({JournalOperation::Kind::write, name, offset, bytes});
  }
  return journal;
}

}  // namespace pay91
