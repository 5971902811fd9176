#pragma once
// A change of the company's books, made all or nothing. A change collects
// the new contents of every record and file it touches beside the files
// themselves (reading through it shows the books as the change will leave
// them); Books::commit then writes them to the disk so that a failure, a
// kill or a power cut at any moment leaves the books exactly as before or
// exactly as after:
//   1. the change is written as a journal beside the files and flushed
//      (change_journal.h: the journal's format);
//   2. one rename commits it;
//   3. it is applied to the files, which are flushed;
//   4. the journal is removed.
// The next start of any program finishes a committed journal or removes an
// uncommitted one before anything reads the files (Books::open).
//
// Widths are checked while the change is made: a figure that does not fit
// its field throws before anything is written.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/change_journal.h"
#include "common/data/company_files.h"

namespace pay91 {

class Change : public CompanyReader {
 public:
  // A change of the books as `base` holds them (the files on the disk).
  explicit Change(const CompanyReader& base) : base_(base) {}

  std::string record_bytes(CompanyFile file, long n) const override;
  std::uintmax_t size(CompanyFile file) const override;
  bool exists(CompanyFile file) const override;
  std::string contents(CompanyFile file) const override;

  // Record n of a file; records skipped over by a record past the end are
  // blank records.
  void put_record(CompanyFile file, long n, const Record& record);
  // Records first, first + 1, ... of a file, written as one piece.
  void put_records(CompanyFile file, long first, const std::vector<Record>& records);
  // The same from the records' bytes one after the other.
  void put_record_bytes(CompanyFile file, long first, std::string_view bytes);
  // The file cut to `count` records, or lengthened with blank records.
  void set_record_count(CompanyFile file, long count);
  // The file replaced whole; an empty text leaves an empty file.
  void put_contents(CompanyFile file, std::string_view bytes);
  void remove(CompanyFile file);
  // A copy of the file as the change finds it now, into the subfolder
  // `folder` of the data folder (made when it is missing), replacing a file
  // of that name there; a file the change finds missing is not copied. The
  // name of the folder is a plain name ("1991"), else error 64. Moving a
  // file there is a copy followed by remove().
  void copy_into_folder(CompanyFile file, std::string_view folder);

  void put_counters(const Counters& counters);
  void put_employee(long n, const Employee& employee);
  void put_working_employee(long n, const Employee& employee);
  void put_year_to_date(long n, const YearToDate& ytd);
  void put_working_year_to_date(long n, const YearToDate& ytd);
  void put_entry(EntryFile which, long reference, const PayrollEntry& entry);
  // Appends an entry at its file's count + 1 and counts it; returns its
  // reference number.
  long append_entry(EntryFile which, const PayrollEntry& entry);
  // Removes an entry: the entries behind it move down by one, the count
  // goes down and the file is cut to the count.
  void remove_entry(EntryFile which, long reference);
  void put_check(long voucher, const CheckHistoryRecord& check);
  // Appends a check record at the check count + 1; the counters take the
  // new count and the check's number as the last check number. Returns the
  // voucher number.
  long append_check(const CheckHistoryRecord& check);
  // Appends the check records in their order, as append_check() does each,
  // the counters read and written once. Returns the voucher number of the
  // last (the check count when there are none).
  long append_checks(const std::vector<CheckHistoryRecord>& checks);
  void put_tax_liability(const TaxLiability& record);
  // The department file rewritten with these departments, in this order.
  void put_departments(const std::vector<DepartmentTotals>& departments);
  void put_last_nets(const LastNets& nets);
  // The general ledger file rewritten with these lines, each ended by CR LF.
  void put_ledger_lines(const std::vector<std::string>& lines);
  void put_settings(const CompanySettings& settings);
  // Adds text at the end of the payroll journal ".JNL" as the change finds
  // it (after a line end when the file's last line has none). The journal
  // of the change carries the bytes with their offset, so a change
  // finished again after a crash writes them once, at the same place.
  void append_to_payroll_journal(std::string_view text);

  // Nothing changed.
  bool empty() const { return files_.empty() && folder_copies_.empty(); }
  // The journal of the change; `note` says what it is for (the check of a
  // pending change). It views the bytes the change holds: it is good while
  // the change lives and is not changed again.
  [[nodiscard]] Journal operations(std::string_view note = {}) const;
  // Its bytes (journal_bytes of operations()).
  [[nodiscard]] std::string journal(std::string_view note = {}) const;

 private:
  // One file as the change leaves it: the first `kept` bytes of the file
  // on the disk, with the written pieces over and after them.
  struct StagedFile {
    bool exists = false;
    bool existed = false;
    std::uintmax_t base_size = 0;
    std::uintmax_t kept = 0;
    std::uintmax_t size = 0;
    // By offset; none overlaps or touches another, so that each is
    // written as one.
    std::map<std::uintmax_t, std::string> pieces;
  };

  StagedFile& staged(CompanyFile file);
  const StagedFile* find(CompanyFile file) const;
  void write_bytes(CompanyFile file, std::uintmax_t offset, std::string_view bytes);
  void cut(CompanyFile file, std::uintmax_t size);
  // True when the written pieces cover the bytes from `start` to `end`.
  static bool covered(const StagedFile& s, std::uintmax_t start, std::uintmax_t end);
  std::string bytes_at(CompanyFile file, std::uintmax_t offset, std::size_t length) const;

  const CompanyReader& base_;
  std::map<CompanyFile, StagedFile> files_;
  // Whole files written into subfolders, by their name there
  // ("1991/000001.YTD").
  std::map<std::string, std::string> folder_copies_;
};

}  // namespace pay91
