#include "main/backup.h"

#include "common/backup_batch.h"

#include <iostream>
#include <string>
#include <vector>

#include "common/data/books.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace pay91 {

namespace {

// Hands the real terminal to the batch file for as long as it runs, and
// takes it back however the batch ends.
class TerminalHandedOver {
 public:
  // What the screen still holds must be flushed before the terminal is suspended, or it could not
  // appear ahead of the batch output.
  explicit TerminalHandedOver(Screen& screen) : screen_(screen) {
    screen_.flush();
    screen_.terminal().suspend();
  }
  ~TerminalHandedOver() { screen_.terminal().resume(); }
  // A copy would resume the terminal a second time when destroyed.
  TerminalHandedOver(const TerminalHandedOver&) = delete;
  TerminalHandedOver& operator=(const TerminalHandedOver&) = delete;

 private:
  Screen& screen_;
};

void show_batch_file(Program& program, const std::vector<std::string>& lines) {
  Screen& s = program.screen;
  program.clear_screen(program.colours.heading);
  program.title_box("BACKUP DATA FILES", 25);
  program.normal();
  s.locate(5, 1);
  s.print_line("     About to run backup batch procudure.  Prepare your disk/tape drives.");
  s.newline();
  s.print_line("     The file 'back.bat' contains the following commands:");
  s.newline();
  program.heading();
  for (const auto& line : lines) s.print_line("     " + line);
  program.normal();
  s.newline();
  s.print("     Press any key when ready to proceed or F4 to abort...");
  s.colour(program.colours.normal.bg + 16, program.colours.normal.fg);
  s.print("█");
  program.normal();
}

// The session's lock and the drafts of a change not committed are no part
// of the books: a copy restored with them would bring back a lock or a
// half-written journal.
const std::vector<std::string> kNeverBackedUp = {std::string(kLockFileName), std::string(kJournalDraftName),
                                                 std::string(kPendingDraftName)};

void run_batch(Program& program, const std::filesystem::path& file, std::ostream& out, std::istream& in) {
  TerminalHandedOver handed_over(program.screen);
  run_batch_file(file, out, kNeverBackedUp);
  out << "\r\n     Press Return to go back to the master menu..." << std::flush;
  std::string answer;
  std::getline(in, answer);
}

}  // namespace

void backup_files(Program& program) { backup_files(program, std::cout, std::cin); }

void backup_files(Program& program, std::ostream& out, std::istream& in) {
  auto file = program.host(kBackupBatchName);
  show_batch_file(program, read_backup_batch_file(file));
  if (read_answer(program.screen, Key::extended(scan::kF4)).is_scan(scan::kF4)) return;
  program.clear_screen(program.colours.normal);
  run_batch(program, file, out, in);
}

}  // namespace pay91
