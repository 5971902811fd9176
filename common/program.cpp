/*
 * Runs one program of the suite from start to exit: run_program takes the hand-over, opens the
 * terminal, builds the Program and calls the body under run_trapped. The body leaves by returning
 * or by throwing, and run_trapped turns either into an Outcome: an end with a status, or the next
 * program to start. Errors become a number and a file in the shared block, which the error box
 * receives like any other next program. Shared block, error file, notes and books lock have to be
 * passed on before exec replaces the process. The Program methods in between give the bodies their
 * screen, printer and books.
 */
#include "common/program.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/text.h"
#include "platform/drives.h"
#include "platform/error.h"
#include "platform/ncurses_terminal.h"
#include "platform/process.h"
#include "platform/utf8.h"

namespace pay91 {

// Does not return: the throw unwinds the body, so its locals are destroyed before run_trapped
// turns it into an Outcome and the next program is started.
void hand_over(std::string program_file) { throw HandOver{std::move(program_file)}; }
void end_program(int status) { throw EndProgram{status}; }

Program::Program(ProgramNumber n, int centre_column, Screen& s, Clock& c, SharedBlock block,
                 std::vector<std::string> arguments, EditorKeys keys)
    : shared(std::move(block)),
      screen(s),
      clock(c),
      number(n),
      centre(centre_column),
      args(std::move(arguments)),
      colours(colour_set(shared.display_type)),
      editor(s, colours, centre_column, keys) {}

// To be called after shared.display_type changes; the colour set is worked out from it here and in
// the constructor, not at each use.
void Program::set_colours() { colours = colour_set(shared.display_type); }

void Program::clear_screen(ColourPair pair) {
  screen.colour(pair.fg, pair.bg);
  screen.cls();
}

void Program::title_box(std::string_view title, int width, int centre_column) {
  auto inner = static_cast<std::size_t>(width);
  // Limiting the length to the width keeps the unsigned subtractions below from wrapping. An odd
  // blank goes to the right: width 20 and a title of 7 give 6 blanks on the left and 7 on the
  // right.
  std::size_t length = std::min(display_length(title), inner);
  std::size_t left = (inner - length) / 2;
  std::string rule;
  // The rule character takes several bytes in UTF-8, so it is appended one by one; the fill
  // constructor of std::string repeats single bytes only.
  for (std::size_t i = 0; i < inner; ++i) rule += "─";
  heading();
  pay91::centre_text(screen, centre_column, 1, "┌" + rule + "┐");
  pay91::centre_text(screen, centre_column, 2,
                     "│" + std::string(left, ' ') + std::string(title) + std::string(inner - length - left, ' ') + "│");
  pay91::centre_text(screen, centre_column, 3, "└" + rule + "┘");
}

void Program::legend(std::string_view text, int row) {
  heading();
  centre_text(row, text);
}

// Shows the last two notes at most, from `row` down. With five notes, first is 3: notes[3] gets
// "(3 MORE) " in front and notes[4] follows on the next row. The list is emptied afterwards, so
// notes shown here are neither handed to the next program nor printed at the end.
void Program::show_notes(int row) {
  std::size_t first = notes.size() > 2 ? notes.size() - 2 : 0;
  normal();
  for (std::size_t i = first; i < notes.size(); ++i) {
    std::string text = i == first && first > 0 ? "(" + std::to_string(first) + " MORE) " + notes[i] : notes[i];
    centre_text(row + static_cast<int>(i - first), keeping_the_end(text, 78));
  }
  notes.clear();
}

Key Program::answer_at_block(std::optional<Key> refusal) {
  int row = screen.row(), col = screen.col();
  screen.colour(colours.normal.fg + 16, colours.normal.bg);
  screen.print("█");
  normal();
  Key key = read_answer(screen, refusal);
  // Back to the block's own position, so that the echo replaces it. Extended, control and
  // non-ASCII keys echo as a blank, which still removes the block.
  screen.locate(row, col);
  bool printable = !key.is_extended() && key.first >= ' ' && key.first < 127;
  screen.print(std::string(1, printable ? static_cast<char>(key.first) : ' '));
  return key;
}

namespace {

// A reason in lines that fit the screen (at most two, cut at a blank where
// one is near, else between characters).
std::vector<std::string> reason_lines(std::string reason) {
  constexpr std::size_t kWidth = kScreenColumns - 2;
  std::vector<std::string> lines;
  while (!reason.empty() && lines.size() < 2) {
    // Widths are counted in characters but cuts are made in bytes, so the limit is converted
    // first; a cut at this width cannot split a UTF-8 character.
    const std::size_t width = utf8_prefix(reason, kWidth).size();  // the bytes of kWidth characters
    // The search starts at the byte just after a full line, so words that fill the line exactly
    // stay whole when a blank follows them.
    std::size_t cut = width == reason.size() ? width : reason.rfind(' ', width);
    // A blank in the first half would leave a very short line, so the full width is taken instead.
    // This also keeps a leading blank from giving a cut of 0 and an empty line.
    if (cut == std::string::npos || cut < utf8_prefix(reason, kWidth / 2).size()) cut = width;
    lines.push_back(reason.substr(0, cut));
    // Drops the one blank the line was cut at, so the next line does not start with it. What
    // remains after two lines is not shown.
    reason.erase(0, std::min(reason.size(), cut + (cut < reason.size() && reason[cut] == ' ' ? 1 : 0)));
  }
  return lines;
}

}  // namespace

// Called back by the Printer while some other screen is up, so it puts back the cursor and the
// rows under the reason. Esc gives the job up; any other key that read_answer returns goes on.
OfflineAnswer Program::printer_offline(const PrinterFailure& failure) {
  int row = screen.row(), col = screen.col();
  std::vector<std::string> reason = reason_lines(failure.reason);
  std::vector<Screen::Row> under_reason;
  // The cells have to be read before the reason is drawn over them.
  for (std::size_t i = 0; i < reason.size(); ++i) under_reason.push_back(screen.row_cells(kOfflineReasonRow + static_cast<int>(i)));
  screen.colour(colours.heading.fg + 16, colours.heading.bg);
  centre_text(4, "Printer is off-line, please correct and press any key to continue.");
  normal();
  for (std::size_t i = 0; i < reason.size(); ++i) {
    int reason_row = kOfflineReasonRow + static_cast<int>(i);
    screen.locate(reason_row, 1);
    screen.print(std::string(kScreenColumns, ' '));
    centre_text(reason_row, reason[i]);
  }
  screen.beep();
  Key key = read_answer(screen, Key::character(keycode::kEsc));
  // The message row is blanked, not restored; only the reason rows get their former cells back.
  centre_text(4, std::string(78, ' '));
  for (std::size_t i = 0; i < under_reason.size(); ++i)
    screen.restore_row(kOfflineReasonRow + static_cast<int>(i), under_reason[i]);
  screen.locate(row, col);
  return key.is_char(keycode::kEsc) ? OfflineAnswer::abandon : OfflineAnswer::go_on;
}

Printer Program::open_printer(std::string_view device_text, int line_width, std::string_view serial_options) {
  // Both callbacks given to the printer hold `this`, so the Printer must not be used after this
  // Program is gone. The place of printing comes back as a note, to be shown or passed on later.
  PrintJob job{program_name(number), clock.now(), shared.printer_setup_codes, shared.printer_reset_codes,
               [this](const std::string& where) { notes.push_back("PRINTED ON " + where); }};
  return Printer::open(device_text, line_width, serial_options, program_folder(),
                       [this](const PrinterFailure& f) { return printer_offline(f); }, std::move(job));
}

std::filesystem::path Program::host(std::string_view dos_name) const { return host_path(dos_name); }

std::filesystem::path Program::data_folder() const {
  if (shared.data_path.empty()) return std::filesystem::current_path();
  return host_path(shared.data_path);
}

// Opens the books on the first call and returns the same object afterwards. A non-empty
// closed-year variable selects that year's books instead of the current ones. No check is made
// here; books() adds it.
Books& Program::open_books() {
  if (!books_) {
    DateTime now = clock.now();
    std::string since = date_text(now) + " " + time_text(now);
    const char* closed_year = std::getenv(kClosedYearVariable);
    if (closed_year && *closed_year)
      books_.emplace(Books::open_closed_year(data_folder(), closed_year, since));
    else
      books_.emplace(Books::open(data_folder(), since));
  }
  return *books_;
}

Books& Program::books() {
  Books& b = open_books();
  if (!books_checked_) {
    b.check();
    // Set only after check() has returned: if the check throws, the books stay open but the next
    // call checks them again.
    books_checked_ = true;
  }
  return b;
}

// Called just before exec. A program that never opened the books still has to pass on the lock it
// may have inherited, so that the session goes on through it.
void Program::pass_on_books() const {
  if (books_)
    books_->pass_on_lock();
  else
    SessionLock::pass_on_inherited();
}

std::filesystem::path Program::program_folder() const {
  if (shared.program_path.empty()) return std::filesystem::current_path();
  return host_path(shared.program_path);
}

namespace {

// A second session is turned away before it reads anything; its screen
// says why and stays in the terminal.
void refuse_second_session(Program& program, const SessionInUse& busy) {
  program.normal();
  program.screen.cls();
  program.screen.locate(1, 1);
  program.screen.print_line(std::string(SessionInUse::kMessage));
  program.screen.print_line(busy.holder_text());
}

// A print given up that its caller did not catch: back to the main
// program, where every operation of the suite starts. The time sheet and
// the check of the books have no main program to go back to, and the
// error box prints nothing.
Outcome print_abandoned(const Program& program) {
  if (program.number == ProgramNumber::time_sheet || program.number == ProgramNumber::books_check ||
      program.number == ProgramNumber::none)
    return {Outcome::Kind::ended, {}, 1};
  return {Outcome::Kind::handed_over, main_program_file(program.shared), 0};
}

// An error as the error box shows it: its number and its file.
struct TrappedError {
  int number = err::kUnrecognized;
  std::filesystem::path file;
};

// A file named without a folder is one of the company's files in the data
// folder; any other relative name is relative to the current folder.
std::string host_file_of(const Program& program, const std::filesystem::path& file) {
  if (file.empty() || file.is_absolute()) return file.string();
  try {
    if (!file.has_parent_path() && file.string().starts_with(kCompanyNumber))
      return (program.data_folder() / file).string();
    return std::filesystem::absolute(file).string();
  } catch (const std::exception&) {
    // Finding the current folder can itself fail, for instance when it has been deleted. The error
    // being recorded matters more, so the name goes on as it was given.
    return file.string();
  }
}

// An error of the language's library, as the system numbers it.
TrappedError library_error(const std::exception& e) {
  // filesystem_error derives from system_error, so it has to be tested first or its path would be
  // lost.
  if (const auto* fe = dynamic_cast<const std::filesystem::filesystem_error*>(&e))
    return {error_from_errno(fe->code().value()), fe->path1()};
  // Only codes of the generic and system categories are errno values. A stream failure, for
  // example, carries the iostream category, and its code read as an errno would name the wrong
  // error.
  if (const auto* se = dynamic_cast<const std::system_error*>(&e))
    return {se->code().category() == std::generic_category() || se->code().category() == std::system_category()
                ? error_from_errno(se->code().value())
                : err::kInternal,
            {}};
  if (dynamic_cast<const std::bad_alloc*>(&e)) return {err::kOutOfMemory, {}};
  if (dynamic_cast<const std::out_of_range*>(&e)) return {err::kSubscriptOutOfRange, {}};
  if (dynamic_cast<const std::length_error*>(&e)) return {err::kOutOfStringSpace, {}};
  if (dynamic_cast<const std::invalid_argument*>(&e)) return {err::kIllegalFunctionCall, {}};
  if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e) ||
      dynamic_cast<const std::underflow_error*>(&e))
    return {err::kOverflow, {}};
  return {err::kInternal, {}};
}

// The error as the trap of program `number` hands it to the error box.
void record_error(Program& program, ProgramNumber number, const TrappedError& error) {
  program.shared.error_program = static_cast<double>(number);
  program.shared.error_number = error.number;
  program.error_file = host_file_of(program, error.file);
}

}  // namespace

// Handlers are tried in order, so the specific types stand before std::exception. Those that know
// their outcome return at once; the last two only fill in `error`, and the recording below is
// common to both.
Outcome run_trapped(Program& program, const std::function<void(Program&)>& body) {
  TrappedError error;
  try {
    body(program);
    return {};
  } catch (const HandOver& h) {
    return {Outcome::Kind::handed_over, h.program_file, 0};
  } catch (const EndProgram& e) {
    return {Outcome::Kind::ended, {}, e.status};
  } catch (const SessionInUse& busy) {
    refuse_second_session(program, busy);
    return {Outcome::Kind::ended, {}, 1};
  } catch (const PrintAbandoned&) {
    return print_abandoned(program);
  } catch (const RuntimeError& e) {
    error = {e.number(), e.file()};
  } catch (const std::exception& e) {
    error = library_error(e);
  }
  record_error(program, program.number, error);
  // The error box has no trap of its own: it never hands over to itself.
  if (program.number == ProgramNumber::none) return {Outcome::Kind::ended, {}, 1};
  return {Outcome::Kind::handed_over, error_box_file(program.shared), 0};
}

// Runs work that belongs to another program inside this one: an error is recorded under `other`,
// so the error box names that program and not the one running. On an error it does not return.
void run_as(Program& program, ProgramNumber other, const std::function<void()>& work) {
  TrappedError error;
  try {
    work();
    return;
  } catch (const PrintAbandoned&) {
    throw;  // its caller's, as in the program itself
  } catch (const RuntimeError& e) {
    error = {e.number(), e.file()};
  } catch (const std::exception& e) {
    error = library_error(e);
  }
  record_error(program, other, error);
  // Thrown outside the try block, so it passes to run_trapped and not to the handlers above.
  hand_over(error_box_file(program.shared));
}

namespace {

std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
  return out;
}

// The text of the last screen, left in the terminal when a program ends to
// the operating system, as a DOS screen stays after its program.
void leave_last_screen(const Screen& screen) {
  // Finds the last row with text, so blank rows below it are not printed while those between are
  // kept: text in rows 1 and 5 gives five lines, an empty screen none.
  int last = 0;
  for (int r = 1; r <= kScreenRows; ++r)
    if (!is_blank(screen.row_text(r))) last = r;
  for (int r = 1; r <= last; ++r) std::printf("%s\n", rtrim(screen.row_text(r)).c_str());
  std::fflush(stdout);
}

// The programs that only another program of the suite starts: without
// the hand-over they have nothing to do.
bool started_only_by_hand_over(ProgramNumber number) {
  switch (number) {
    case ProgramNumber::payroll_run:
    case ProgramNumber::quarter:
    case ProgramNumber::review:
    case ProgramNumber::lists:
    case ProgramNumber::convert:
    case ProgramNumber::none: return true;
    default: return false;
  }
}

// The notes travel to the next program in PAY91_NOTES, one a line.
constexpr const char* kNotesVariable = "PAY91_NOTES";

std::vector<std::string> take_handed_over_notes() {
  std::vector<std::string> notes;
  if (const char* text = std::getenv(kNotesVariable)) {
    std::string_view rest = text;
    while (!rest.empty()) {
      // A last note without a line end runs to the end of the text. "A\n\nB" gives the notes A and
      // B: the empty line is skipped, and the second min keeps the step past the end of B within
      // the text.
      std::size_t end = std::min(rest.find('\n'), rest.size());
      if (end > 0) notes.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  ::unsetenv(kNotesVariable);
  // The notes are copies, so they outlast the variable removed above; with it gone, processes
  // started later do not inherit notes already taken.
  return notes;
}

// Each note is closed by a line end, so one that contains a line end itself arrives as two.
// Without notes the variable is removed, not left empty.
void hand_over_notes(const std::vector<std::string>& notes) {
  std::string text;
  for (const std::string& note : notes) text += note + "\n";
  if (text.empty())
    ::unsetenv(kNotesVariable);
  else
    ::setenv(kNotesVariable, text.c_str(), 1);
}

// Starts the next program; when it cannot start, the error box shows why;
// when the error box cannot start either, a plain message and status 1.
int carry_out(Program& program, HostClock& clock, const std::string& file) {
  // The next program inherits the environment and the lock as they stand at exec, so clock, notes
  // and lock are prepared first. The terminal must already be shut down.
  clock.export_to_environment();
  hand_over_notes(program.notes);
  program.pass_on_books();
  // A successful exec does not return, so everything below runs only when the start failed.
  int error = exec_program(file, encode_hand_over({program.shared, program.error_file}));
  // The failed start is recorded as an error of this program, with the executable that would not
  // start as its file. The error box then gets the block encoded anew, since the first encoding
  // lacked these values.
  program.shared.error_program = static_cast<double>(program.number);
  program.shared.error_number = error;
  program.error_file = program_executable(file);
  std::string box = error_box_file(program.shared);
  int box_error = exec_program(box, encode_hand_over({program.shared, program.error_file}));
  std::fprintf(stderr, "pay91: cannot start %s (error %d), nor the error box %s (error %d)\n", file.c_str(),
               error, box.c_str(), box_error);
  return 1;
}

}  // namespace

int run_program(ProgramNumber number, int centre, int argc, char** argv,
                const std::function<void(Program&)>& body, EditorKeys keys) {
  HandedOver handed_over;
  try {
    // The hand-over is taken and decoded before the terminal is opened, so a refusal can go to
    // stderr as plain text. Without one, a program that may be started by hand goes on with a
    // default block.
    std::optional<std::string> bytes = take_handed_over_bytes();
    if (!bytes && started_only_by_hand_over(number)) {
      std::fprintf(stderr, "pay91: %s is started by the other programs of the payroll, not by hand: start the payroll with ./pay91.\n",
                   program_name(number).c_str());
      return 1;
    }
    if (bytes) handed_over = decode_hand_over(*bytes);
    SessionLock::keep_inherited_from_children();
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "pay91: %s\n", e.what());
    return 1;
  }
  HostClock clock;
  Outcome outcome;
  {
    // Held in an optional so that a failure to open can be caught here while the terminal itself
    // lives on past the try block.
    std::optional<NcursesTerminal> terminal;
    try {
      terminal.emplace();
    } catch (const RuntimeError& e) {
      std::fprintf(stderr, "pay91: %s\n", e.detail().c_str());
      return 1;
    }
    Screen screen(*terminal);
    Program program(number, centre, screen, clock, std::move(handed_over.block), arguments(argc, argv), keys);
    program.error_file = std::move(handed_over.error_file);
    program.notes = take_handed_over_notes();
    outcome = run_trapped(program, body);
    // Shut down explicitly because a successful exec runs no destructors, and because the text
    // printed below must reach the ordinary terminal.
    terminal->shutdown();
    // Done inside this block, since carry_out still needs the Program for its shared block, notes
    // and books. It returns only when nothing could be started.
    if (outcome.kind == Outcome::Kind::handed_over) return carry_out(program, clock, outcome.program_file);
    leave_last_screen(screen);
    // Notes not yet shown on a screen are printed below it, as no further program will receive
    // them.
    for (const std::string& note : program.notes) std::printf("%s\n", note.c_str());
    std::fflush(stdout);
  }
  return outcome.status;
}

}  // namespace pay91
