#pragma once
// The company's books for one session of the suite: the session lock of
// the data folder, the files, and the one way they change.
//
// Opening the books takes the session lock (or keeps the one handed over by
// the previous program of the session), then finishes a change that was
// committed but not yet wholly applied, or removes one that was never
// committed, before anything reads the files. Every change of the books
// goes through commit(): the books are checked before and after it, and it
// lands whole or not at all (common/data/change.h). Once its journal is
// committed the change is made, whatever fails after: what is left to do
// is done before the books are read again, or by the next start.
//
// A change may also wait: a pre-paid check's change is prepared before the
// check goes to the printer and committed once it printed, or discarded.
// A session that ends in between leaves the prepared change behind; the
// next start asks the operator what became of the check (pending_note()).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/data/change.h"
#include "common/data/company_files.h"
#include "platform/session_lock.h"

namespace pay91 {

// Another session holds the books.
struct SessionInUse {
  static constexpr std::string_view kMessage = "The payroll is in use in another session.";
  LockHolder holder;
  // Who holds the books and since when.
  std::string holder_text() const;
};

class Books {
 public:
  // Throws SessionInUse when another session holds the lock; a data folder
  // that does not exist is error 76 (path not found).
  [[nodiscard]] static Books open(const std::filesystem::path& data_folder, const std::string& since);
  // The books of a year closed into the subfolder `year` of the data folder
  // ("1991", SETUP's DELETE YTD), read-only. The session lock and the
  // finishing of an interrupted change are the data folder's (a close cut
  // short is finished before its year is read); the files are the closed
  // year's, and nothing is ever written into its folder: every change is
  // error 70 (disk write protected). A year without its folder is error 76.
  [[nodiscard]] static Books open_closed_year(const std::filesystem::path& data_folder, std::string_view year,
                                const std::string& since);

  Books(Books&&) noexcept = default;
  Books& operator=(Books&&) noexcept = default;

  // The files, with a committed change that could not be wholly applied
  // applied first (a failure to do so is an error of this reading).
  const CompanyFiles& files() const;
  // A closed year's books (open_closed_year).
  bool read_only() const { return read_only_; }
  // The folder of the session's scratch files (the sort file of the
  // registers): the data folder, also while a closed year is open.
  std::filesystem::path scratch_folder() const { return lock_.folder(); }
  // The files checked against each other (check_company_files).
  void check() const;

  // Checks the books, then the change's books, and commits the change. An
  // empty change writes nothing. A failure before the commit throws and
  // leaves the books as they were; a failure after it does not throw: the
  // change is made.
  void commit(const Change& change);
  // Makes a change with the body and commits it; when the body throws,
  // nothing is written.
  void change(const std::function<void(Change&)>& body);

  // A change kept back: written to the disk with its note, committed by
  // commit_pending(), or dropped by discard_pending(). While a change is
  // pending no other change is taken (error 75).
  void prepare(const Change& change, const std::string& note);
  void commit_pending();
  void discard_pending();
  // The note of the pending change, if there is one.
  [[nodiscard]] std::optional<std::string> pending_note() const;

  // Lets the next program of the session inherit the lock.
  void pass_on_lock() const { lock_.pass_on(); }

 private:
  Books(SessionLock lock, CompanyFiles files) : lock_(std::move(lock)), files_(std::move(files)) {}
  void recover() const;
  void refuse_while_pending() const;
  void refuse_if_read_only() const;
  // Applies the journal (read from the file when none is given) and
  // removes the file.
  void commit_journal(const std::filesystem::path& committed, const Journal* journal = nullptr) const;
  // Applies the committed journal, the one the change made when it is
  // given; a failure is left for files() or the next start to finish, which
  // read it again from its file.
  void finish_committed(const Journal* journal = nullptr) const;
  void write_journal(const std::string& journal, std::string_view draft_name, std::string_view name) const;

  SessionLock lock_;
  CompanyFiles files_;
  bool read_only_ = false;
  mutable bool unfinished_ = false;  // a committed journal is not yet wholly applied
};

// The names of the session's files in the data folder: the note of who
// holds the session lock (the lock is on the folder), the journals.
inline constexpr std::string_view kLockFileName = "000001.LCK";
inline constexpr std::string_view kJournalFileName = "000001.CHG";
inline constexpr std::string_view kJournalDraftName = "000001.CH$";
inline constexpr std::string_view kPendingFileName = "000001.PEN";
inline constexpr std::string_view kPendingDraftName = "000001.PE$";

}  // namespace pay91
