#include "setup/command_line.h"

#include "common/drive_file.h"
#include "common/password.h"
#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

constexpr int kPasswordTries = 3;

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
  bool same = second && *second == *first;
  if (second) second->assign(second->size(), '\0');
  if (same) return first;
  first->assign(first->size(), '\0');
  if (second) s.print_line("THE TWO ENTRIES DIFFER.");
  return std::nullopt;
}

}  // namespace

void delete_year_to_date(Program& program) {
  DriveFile file = configuration(program);
  program.shared.data_path = file.data_path;
  Books& books = program.books();
  program.normal();
  if (!file.password.empty() && !existing_password_given(program, file.password)) end_program(1);
  books.change([](Change& change) {
    for (CompanyFile year_file : kYearFiles) change.remove(year_file);
    Counters counts = change.counters();
    for (int record : {counters::kPayEntries, counters::kPrepaidEntries, counters::kChecks})
      counts.record(record).set("0", "0");
    change.put_counters(counts);
  });
  program.clear_screen(program.colours.normal);
  program.screen.print("YEAR-TO-DATE FILE DELETED...");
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
  file.password = password_line(*typed);
  bool removed = typed->empty();
  typed->assign(typed->size(), '\0');
  write_drive_file(drive_file_path(program), file);
  program.screen.print(removed ? "PASSWORD REMOVED" : "PASSWORD SET");
  end_program();
}

}  // namespace pay91
