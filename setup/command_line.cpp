/*
 * Closes the payroll year and changes the operator's password, both as question-and-answer
 * dialogues that end the program themselves. Each job reads the drive file first, since the data
 * path and the stored password come from it, and goes no further until an existing password has
 * been given. The close of the year then gathers the reasons against it, asks for a Y and puts its
 * file work into one change of the books. The password job opens the books as well, but what it
 * writes is the drive file.
 */
#include "setup/command_line.h"

#include <iterator>
#include <optional>
#include <utility>

#include "common/data/waiting_entries.h"
#include "common/drive_file.h"
#include "common/password.h"
#include "common/tax_year.h"
#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

constexpr int kPasswordTries = 3;
// The most waiting entries a refusal names one by one.
constexpr std::size_t kNamedEntries = 12;

// What the year's files hold, as DELETE YTD names them.
constexpr std::pair<CompanyFile, std::string_view> kYearFileNames[] = {
    {CompanyFile::year_to_date, "YEAR-TO-DATE EARNINGS"},
    {CompanyFile::checks, "CHECK HISTORY"},
    {CompanyFile::tax_liability, "TAX LIABILITY RECORD"},
    {CompanyFile::departments, "DEPARTMENT TOTALS"},
    {CompanyFile::working_year_to_date, "WORKING COPY OF THE YEAR-TO-DATE EARNINGS"},
    {CompanyFile::working_employees, "WORKING COPY OF THE EMPLOYEE FILE"},
    {CompanyFile::pay_entries, "PAYROLL ENTRIES (NONE WAITING)"},
    {CompanyFile::prepaid_entries, "PRE-PAID ENTRIES (NONE WAITING)"},
};
// Compares the lengths alone: a file added to kYearFiles without a name here stops the build, but
// a doubled or mistaken entry does not. Keep both lists on the same files.
static_assert(std::size(kYearFileNames) == std::size(kYearFiles));

std::filesystem::path drive_file_path(const Program& program) { return program.host(program.shared.program_path + kDriveFileName); }

// "DRIVE.FL" of the program directory. SETUP needs all of its eight
// lines; a missing or short file is error 62, for which the error box
// advises a new installation.
DriveFile configuration(const Program& program) {
  auto path = drive_file_path(program);
  if (!file_exists(path)) throw RuntimeError(err::kInputPastEnd, path.string() + " is missing");
  return read_drive_file(path);
}

// True when the typed entry matches within three tries (Esc or Ctrl-C
// gives up at once).
bool existing_password_given(Program& program, const std::string& stored) {
  Screen& s = program.screen;
  for (int attempt = 1; attempt <= kPasswordTries; ++attempt) {
    s.print("Please enter existing password: ");
    std::optional<std::string> typed = read_hidden_line(s);
    s.newline();
    if (!typed) return false;
    if (password_matches(*typed, stored)) return true;
    // Misses 1 and 2 offer a retry; the third falls out of the loop without that message.
    if (attempt < kPasswordTries) {
      s.newline();
      s.print_line("Incorrect password, please retry.");
    }
  }
  return false;
}

// The new password, typed twice alike (empty for none); nothing when the
// two differ or the operator gives up.
std::optional<std::string> new_password(Screen& s) {
  s.print("PLEASE ENTER NEW PASSWORD: ");
  std::optional<std::string> first = read_hidden_line(s);
  s.newline();
  if (!first) return std::nullopt;
  s.print("PLEASE ENTER NEW PASSWORD AGAIN: ");
  std::optional<std::string> second = read_hidden_line(s);
  s.newline();
  // Compared before the second entry is overwritten. Giving up at the second question counts as a
  // difference.
  bool same = second && *second == *first;
  if (second) second->assign(second->size(), '\0');
  if (same) return first;
  // The rejected entry is overwritten too. On a match the caller gets the text as typed and must
  // overwrite it after use.
  first->assign(first->size(), '\0');
  if (second) s.print_line("THE TWO ENTRIES DIFFER.");
  return std::nullopt;
}

// No closed year's folder yet, or an empty one; a file of its name, a
// folder with files or one that cannot be looked into are in the way.
bool free_for_the_year(const std::filesystem::path& year_folder) {
  namespace fs = std::filesystem;
  // The error_code overloads keep a folder that cannot be read from throwing. symlink_status does
  // not follow a link, so a link of that name is in the way even when it leads nowhere.
  std::error_code error;
  fs::file_status status = fs::symlink_status(year_folder, error);
  if (status.type() == fs::file_type::not_found) return true;
  // is_empty sets the error anew, and the && order reads it only after that call; a folder that
  // cannot be listed is therefore not free.
  return status.type() == fs::file_type::directory && fs::is_empty(year_folder, error) && !error;
}

}  // namespace

// The order matters: the folder must receive the year's files and the old counts before the files
// are removed and the counts go to 0. The sort file alone is left out of the copy.
void close_year(Change& change, std::string_view folder) {
  for (CompanyFile file : company_files())
    if (file != CompanyFile::sort) change.copy_into_folder(file, folder);
  for (CompanyFile year_file : kYearFiles) change.remove(year_file);
  // Works on a local set of the counters and puts it back whole, so the records not named in the
  // loop keep their values.
  Counters counts = change.counters();
  for (int record : {counters::kPayEntries, counters::kPrepaidEntries, counters::kChecks})
    counts.record(record).set("0", "0");
  change.put_counters(counts);
}

std::vector<std::string> reasons_not_to_close(const Books& books, const std::filesystem::path& year_folder,
                                              const std::string& year_folder_text) {
  std::vector<std::string> reasons;
  // A closed year gives this single reason and returns. The reasons further down add up, so the
  // operator sees them together.
  if (books.read_only()) {
    reasons.push_back("A CLOSED YEAR IS OPEN (" + std::string(kClosedYearVariable) + "): IT STAYS AS IT WAS CLOSED.");
    return reasons;
  }
  if (std::optional<std::string> note = books.pending_note()) {
    reasons.push_back("THE LAST SESSION LEFT " + *note + " AT THE PRINTER:");
    reasons.push_back("  START THE PAYROLL, WHICH ASKS WHETHER IT PRINTED PROPERLY.");
  }
  std::vector<WaitingEntry> waiting = waiting_entries(books.files());
  if (!waiting.empty()) {
    reasons.push_back(std::to_string(waiting.size()) + (waiting.size() == 1 ? " ENTRY WAITS" : " ENTRIES WAIT") +
                      " FOR A PAYROLL RUN, WHICH POSTS THEM INTO THE YEAR:");
    // Keeps the list to 12 lines: 12 entries are all named, while 13 give 11 names and "AND 2
    // MORE". The last line thus never stands for a single entry.
    const std::size_t shown = waiting.size() > kNamedEntries ? kNamedEntries - 1 : waiting.size();
    for (std::size_t i = 0; i < shown; ++i) reasons.push_back("  " + waiting_entry_text(waiting[i]));
    if (shown < waiting.size()) reasons.push_back("  AND " + std::to_string(waiting.size() - shown) + " MORE");
  }
  if (!free_for_the_year(year_folder))
    reasons.push_back(year_folder_text + " IS THERE ALREADY: A CLOSED YEAR IS NEVER REPLACED.");
  return reasons;
}

void delete_year_to_date(Program& program) {
  DriveFile file = configuration(program);
  program.shared.data_path = file.data_path;
  Books& books = program.books();
  program.normal();
  // An empty stored password means that none is set, and the question is skipped.
  if (!file.password.empty() && !existing_password_given(program, file.password)) end_program(1);
  const std::string year(tax_year);
  // The same folder that close_year is later given by its bare name. The test for a free place and
  // the copy must mean one folder, so change both together.
  const std::filesystem::path year_folder = books.files().folder() / year;
  const std::string year_folder_text = file.data_path + year + "\\";
  Screen& s = program.screen;
  program.clear_screen(program.colours.normal);
  std::vector<std::string> reasons = reasons_not_to_close(books, year_folder, year_folder_text);
  // end_program does not return, so the question is put only when no reason stands against the
  // close.
  if (!reasons.empty()) {
    s.print_line("THE YEAR " + year + " CANNOT BE CLOSED NOW:");
    for (const std::string& reason : reasons) s.print_line(reason);
    s.print_line("NOTHING WAS CHANGED.");
    end_program(1);
  }
  s.print_line("DELETE YTD CLOSES THE YEAR " + year + ". IT REMOVES FROM " + file.data_path + ":");
  // Lists the files that exist now; close_year still asks for the removal of the whole of
  // kYearFiles.
  for (const auto& [year_file, what] : kYearFileNames)
    if (books.files().exists(year_file)) s.print_line("  " + company_file_name(year_file) + "  " + std::string(what));
  s.print_line("AND SETS THE COUNTS OF ENTRIES AND CHECKS TO 0. EVERY FILE OF THE COMPANY, AS");
  s.print_line("IT IS NOW, IS KEPT IN " + year_folder_text + " TO BE OPENED AGAIN READ-ONLY.");
  s.newline();
  s.print_line("BACK UP THE COMPANY'S FILES FIRST ('BACKUP FILES' ON THE MASTER MENU).");
  s.newline();
  s.print("DELETE THE YEAR-TO-DATE FILES NOW (Y/N)? ");
  Key answer = program.answer_at_block();
  s.newline();
  if (!answer.is_char('Y') && !answer.is_char('y')) {
    s.print_line("NOTHING WAS CHANGED.");
    end_program(1);
  }
  // An exception from the change skips the message that the files were deleted, so it shows only
  // after the change has gone through.
  books.change([&](Change& change) { close_year(change, year); });
  program.clear_screen(program.colours.normal);
  s.print_line("YEAR-TO-DATE FILE DELETED...");
  s.print("THE YEAR " + year + " IS KEPT IN " + year_folder_text);
  end_program();
}

void change_password(Program& program) {
  DriveFile file = configuration(program);
  // One session at a time, for the command line too.
  program.shared.data_path = file.data_path;
  program.open_books();
  program.normal();
  if (!file.password.empty() && !existing_password_given(program, file.password)) end_program(1);
  program.clear_screen(program.colours.normal);
  std::optional<std::string> typed = new_password(program.screen);
  program.screen.newline();
  if (!typed) {
    program.screen.print("PASSWORD NOT CHANGED");
    end_program(1);
  }
  // Only this field of the drive file read above is replaced; the rest is written back as it was
  // read.
  file.password = password_line(*typed);
  bool removed = typed->empty();
  // The typed text has served its purpose once the stored line is made, so it is overwritten
  // before the file is written.
  typed->assign(typed->size(), '\0');
  write_drive_file(drive_file_path(program), file);
  program.screen.print(removed ? "PASSWORD REMOVED" : "PASSWORD SET");
  end_program();
}

}  // namespace pay91
