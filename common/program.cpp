#include "common/program.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "common/text.h"
#include "platform/drives.h"
#include "platform/error.h"
#include "platform/ncurses_terminal.h"
#include "platform/process.h"
#include "platform/utf8.h"

namespace pay91 {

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

void Program::set_colours() { colours = colour_set(shared.display_type); }

void Program::clear_screen(ColourPair pair) {
  screen.colour(pair.fg, pair.bg);
  screen.cls();
}

void Program::title_box(std::string_view title, int width, int centre_column) {
  auto inner = static_cast<std::size_t>(width);
  std::size_t length = std::min(display_length(title), inner);
  std::size_t left = (inner - length) / 2;
  std::string rule;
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

void Program::show_notes(int row) {
  std::size_t first = notes.size() > 2 ? notes.size() - 2 : 0;
  normal();
  for (std::size_t i = first; i < notes.size(); ++i) {
    std::string text = i == first && first > 0 ? "(" + std::to_string(first) + " MORE) " + notes[i] : notes[i];
    std::u32string chars = decode_utf8(text);
    if (chars.size() > 78) text = "..." + encode_utf8(chars.substr(chars.size() - 75));
    centre_text(row + static_cast<int>(i - first), text);
  }
  notes.clear();
}

Key Program::answer_at_block(std::optional<Key> refusal) {
  int row = screen.row(), col = screen.col();
  screen.colour(colours.normal.fg + 16, colours.normal.bg);
  screen.print("█");
  normal();
  Key key = read_answer(screen, refusal);
  screen.locate(row, col);
  bool printable = !key.is_extended() && key.first >= ' ' && key.first < 127;
  screen.print(std::string(1, printable ? static_cast<char>(key.first) : ' '));
  return key;
}

OfflineAnswer Program::printer_offline(int) {
  screen.colour(colours.heading.fg + 16, colours.heading.bg);
  centre_text(4, "Printer is off-line, please correct and press any key to continue.");
  screen.beep();
  normal();
  Key key = read_answer(screen, Key::character(keycode::kEsc));
  centre_text(4, std::string(78, ' '));
  return key.is_char(keycode::kEsc) ? OfflineAnswer::abandon : OfflineAnswer::go_on;
}

Printer Program::open_printer(std::string_view device_text, int line_width, std::string_view serial_options) {
  PrintJob job{program_name(number), clock.now(), shared.printer_setup_codes, shared.printer_reset_codes,
               [this](const std::string& where) { notes.push_back("PRINTED ON " + where); }};
  return Printer::open(device_text, line_width, serial_options, program_folder(),
                       [this](int n) { return printer_offline(n); }, std::move(job));
}

std::filesystem::path Program::host(std::string_view dos_name) const { return host_path(dos_name); }

std::filesystem::path Program::data_folder() const {
  if (shared.data_path.empty()) return std::filesystem::current_path();
  return host_path(shared.data_path);
}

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
    books_checked_ = true;
  }
  return b;
}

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

}  // namespace

Outcome run_trapped(Program& program, const std::function<void(Program&)>& body) {
  int error = 0;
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
    error = e.number();
  } catch (const std::bad_alloc&) {
    error = err::kOutOfMemory;
  }
  program.shared.error_program = static_cast<double>(program.number);
  program.shared.error_number = error;
  // The error box has no trap of its own: it never hands over to itself.
  if (program.number == ProgramNumber::none) return {Outcome::Kind::ended, {}, 1};
  return {Outcome::Kind::handed_over, error_box_file(program.shared), 0};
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
  int last = 0;
  for (int r = 1; r <= kScreenRows; ++r)
    if (!is_blank(screen.row_text(r))) last = r;
  for (int r = 1; r <= last; ++r) std::printf("%s\n", rtrim(screen.row_text(r)).c_str());
  std::fflush(stdout);
}

SharedBlock handed_over_block() {
  auto bytes = take_handed_over_bytes();
  return bytes ? decode_shared_block(*bytes) : SharedBlock{};
}

// The notes travel to the next program in PAY91_NOTES, one a line.
constexpr const char* kNotesVariable = "PAY91_NOTES";

std::vector<std::string> take_handed_over_notes() {
  std::vector<std::string> notes;
  if (const char* text = std::getenv(kNotesVariable)) {
    std::string_view rest = text;
    while (!rest.empty()) {
      std::size_t end = std::min(rest.find('\n'), rest.size());
      if (end > 0) notes.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  ::unsetenv(kNotesVariable);
  return notes;
}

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
  clock.export_to_environment();
  hand_over_notes(program.notes);
  program.pass_on_books();
  int error = exec_program(file, encode_shared_block(program.shared));
  program.shared.error_program = static_cast<double>(program.number);
  program.shared.error_number = error;
  std::string box = error_box_file(program.shared);
  int box_error = exec_program(box, encode_shared_block(program.shared));
  std::fprintf(stderr, "pay91: cannot start %s (error %d), nor the error box %s (error %d)\n", file.c_str(),
               error, box.c_str(), box_error);
  return 1;
}

}  // namespace

int run_program(ProgramNumber number, int centre, int argc, char** argv,
                const std::function<void(Program&)>& body, EditorKeys keys) {
  SharedBlock block;
  try {
    block = handed_over_block();
    SessionLock::keep_inherited_from_children();
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "pay91: %s\n", e.what());
    return 1;
  }
  HostClock clock;
  Outcome outcome;
  {
    NcursesTerminal terminal;
    Screen screen(terminal);
    Program program(number, centre, screen, clock, std::move(block), arguments(argc, argv), keys);
    program.notes = take_handed_over_notes();
    outcome = run_trapped(program, body);
    terminal.shutdown();
    if (outcome.kind == Outcome::Kind::handed_over) return carry_out(program, clock, outcome.program_file);
    leave_last_screen(screen);
    for (const std::string& note : program.notes) std::printf("%s\n", note.c_str());
    std::fflush(stdout);
  }
  return outcome.status;
}

}  // namespace pay91
