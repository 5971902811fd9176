#include "common/data/books.h"

#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

std::string SessionInUse::holder_text() const {
  std::string who = holder.process > 0 ? "Process " + std::to_string(holder.process) : "Another process";
  return who + " has held it" + (holder.since.empty() ? "" : " since " + holder.since) + ".";
}

Books Books::open(const std::filesystem::path& data_folder, const std::string& since) {
  if (!std::filesystem::is_directory(data_folder))
    throw RuntimeError(err::kPathNotFound, data_folder.string() + " is not a folder");
  auto taken = SessionLock::take(data_folder / std::string(kLockFileName), since);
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
  if (!std::filesystem::is_directory(year_folder))
    throw RuntimeError(err::kPathNotFound, year_folder.string() + " is not a folder");
  books.files_ = CompanyFiles(year_folder);
  books.read_only_ = true;
  return books;
}

// A committed journal is applied again (applying is repeatable); drafts
// that were never committed are removed.
void Books::recover() const {
  for (std::string_view draft : {kJournalDraftName, kPendingDraftName})
    if (delete_file_if_exists(files_.path(draft))) sync_folder(files_.folder());
  std::filesystem::path committed = files_.path(kJournalFileName);
  if (file_exists(committed)) commit_journal(committed);
}

void Books::commit_journal(const std::filesystem::path& committed) const {
  apply_journal(parse_journal(read_file(committed)), files_.folder());
  files_.forget_open_files();
  delete_file(committed);
  sync_folder(files_.folder());
}

void Books::check() const { check_company_files(files_); }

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
  sync_folder(files_.folder());
}

void Books::commit(const Change& change) {
  refuse_if_read_only();
  refuse_while_pending();
  if (change.empty()) return;
  check();
  check_company_files(change);
  write_journal(change.journal(), kJournalDraftName, kJournalFileName);
  commit_journal(files_.path(kJournalFileName));
}

void Books::change(const std::function<void(Change&)>& body) {
  Change change(files_);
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
  std::filesystem::path committed = files_.path(kJournalFileName);
  rename_file(files_.path(kPendingFileName), committed);
  sync_folder(files_.folder());
  commit_journal(committed);
}

void Books::discard_pending() {
  refuse_if_read_only();
  delete_file(files_.path(kPendingFileName));
  sync_folder(files_.folder());
}

std::optional<std::string> Books::pending_note() const {
  std::filesystem::path pending = files_.path(kPendingFileName);
  if (!file_exists(pending)) return std::nullopt;
  return parse_journal(read_file(pending)).note;
}

}  // namespace pay91
