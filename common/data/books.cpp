#include "common/data/books.h"

#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

std::string SessionInUse::holder_text() const {
  std::string who = holder.process > 0 ? "Process " + std::to_string(holder.process) : "Another process";
  return who + " has held it" + (holder.since.empty() ? "" : " since " + holder.since) + ".";
}

Books Books::open(const std::filesystem::path& data_folder, const std::string& since) {
  if (!folder_exists(data_folder))
    throw RuntimeError(err::kPathNotFound, data_folder.string() + " is not a folder", data_folder);
  auto taken = SessionLock::take(data_folder, data_folder / std::string(kLockFileName), since);
  if (auto* holder = std::get_if<LockHolder>(&taken)) throw SessionInUse{*holder};
  Books books(std::move(std::get<SessionLock>(taken)), CompanyFiles(data_folder));
  books.recover();
  return books;
}

Books Books::open_closed_year(const std::filesystem::path& data_folder, std::string_view year,
                              const std::string& since) {
  if (!plain_file_name(year)) throw RuntimeError(err::kBadFileName, "not a closed year: " + std::string(year));
  Books books = open(data_folder, since);
  std::filesystem::path year_folder = data_folder / std::string(year);
  if (!folder_exists(year_folder))
    throw RuntimeError(err::kPathNotFound, year_folder.string() + " is not a folder", year_folder);
  books.files_ = CompanyFiles(year_folder);
  books.read_only_ = true;
  return books;
}

// A committed journal is applied again (applying is repeatable); drafts
// that were never committed are removed.
void Books::recover() const {
  // Only drafts are dropped here; a prepared change under its final name is kept for the operator
  // to decide.
  for (std::string_view draft : {kJournalDraftName, kPendingDraftName})
    if (delete_file_if_exists(files_.path(draft))) sync_folder(files_.folder());
  std::filesystem::path committed = files_.path(kJournalFileName);
  if (file_exists(committed)) commit_journal(committed);
}

namespace {

// A journal of the data folder; a damaged one is error 63 naming it.
Journal read_journal(const std::filesystem::path& file) {
  std::string bytes = read_file(file);
  try {
    return parse_journal(bytes);
  } catch (const RuntimeError& e) {
    throw RuntimeError(e.number(), e.detail(), file);
  }
}

}  // namespace

// The files held open for reading are forgotten before the journal is
// applied too: after a failure it is applied again, and the files it
// removes must not be read as they were.
void Books::commit_journal(const std::filesystem::path& committed, const Journal* journal) const {
  files_.forget_open_files();
  apply_journal(journal ? *journal : read_journal(committed), files_.folder());
  files_.forget_open_files();
  // Applied. A journal that cannot be removed now is applied once more by
  // the next start, to the same effect (a later change replaces it).
  try {
    delete_file(committed);
    sync_folder(files_.folder());
  } catch (const RuntimeError&) {
  }
}

void Books::finish_committed(const Journal* journal) const {
  unfinished_ = true;
  try {
    commit_journal(files_.path(kJournalFileName), journal);
    unfinished_ = false;
  } catch (const RuntimeError&) {
    // The change is made: its journal is committed.
  }
}

const CompanyFiles& Books::files() const {
  if (unfinished_) {
    recover();
    unfinished_ = false;
  }
  return files_;
}

void Books::check() const { check_company_files(files()); }

void Books::refuse_if_read_only() const {
  if (read_only_)
    throw RuntimeError(err::kPermissionDenied, "the closed year in " + files_.folder().string() + " is read-only");
}

void Books::refuse_while_pending() const {
  if (file_exists(files_.path(kPendingFileName)))
    throw RuntimeError(err::kPathFileAccess, "a check waits to be confirmed: " + pending_note().value_or(""));
}

// Writes a journal under its draft name, flushed, and renames it to its
// final name; whatever fails, no draft is left and nothing was committed.
void Books::write_journal(const std::string& journal, std::string_view draft_name, std::string_view name) const {
  std::filesystem::path draft = files_.path(draft_name);
  try {
    write_new_file(draft, journal);
    rename_file(draft, files_.path(name));
  } catch (...) {
    try {
      delete_file_if_exists(draft);
    } catch (...) {
    }
    throw;
  }
  // Renamed, the journal is there: a folder that cannot be flushed now is
  // flushed by the next change or the next start.
  try {
    sync_folder(files_.folder());
  } catch (const RuntimeError&) {
  }
}

void Books::commit(const Change& change) {
  refuse_if_read_only();
  refuse_while_pending();
  if (change.empty()) return;
  check();
  check_company_files(change);
  // Applied from the operations it holds: they are the bytes just written.
  const Journal journal = change.operations();
  write_journal(journal_bytes(journal), kJournalDraftName, kJournalFileName);
  finish_committed(&journal);
}

void Books::change(const std::function<void(Change&)>& body) {
  Change change(files());
  body(change);
  commit(change);
}

void Books::prepare(const Change& change, const std::string& note) {
  refuse_if_read_only();
  refuse_while_pending();
  check();
  check_company_files(change);
  write_journal(change.journal(note), kPendingDraftName, kPendingFileName);
}

void Books::commit_pending() {
  refuse_if_read_only();
  rename_file(files_.path(kPendingFileName), files_.path(kJournalFileName));
  unfinished_ = true;
  try {
    sync_folder(files_.folder());
  } catch (const RuntimeError&) {
    return;  // committed: files() or the next start applies it
  }
  finish_committed();
}

void Books::discard_pending() {
  refuse_if_read_only();
  delete_file(files_.path(kPendingFileName));
  // Removed: a folder that cannot be flushed now at worst asks about the
  // check once more at the next start.
  try {
    sync_folder(files_.folder());
  } catch (const RuntimeError&) {
  }
}

std::optional<std::string> Books::pending_note() const {
  std::filesystem::path pending = files_.path(kPendingFileName);
  if (!file_exists(pending)) return std::nullopt;
  return read_journal(pending).note;
}

}  // namespace pay91
