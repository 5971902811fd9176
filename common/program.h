#pragma once
// The running program: its shared block, screen, clock and editor, the
// hand-over to the next program and the error trap.
//
// A program's body runs inside run_program(). It leaves by hand_over()
// (the next program starts with the shared block as it is), by
// end_program() (back to the operating system) or by returning. Every
// RuntimeError that reaches the trap puts the program's number and the
// error number into the shared block and hands over to the error box;
// printer errors never get there: the printer channel asks the off-line
// question and goes on. A print the operator gave up there (PrintAbandoned)
// never reaches the error box either: its caller goes back to where the
// operation started, and one that nobody caught brings back the main
// program.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colours.h"
#include "common/data/books.h"
#include "common/editor.h"
#include "common/hand_over.h"
#include "common/legends.h"
#include "common/shared_block.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace pay91 {

// Thrown by hand_over() and end_program(); caught by the program's runner
// after every file of the program has been closed by unwinding.
struct HandOver {
  std::string program_file;
};
struct EndProgram {
  int status = 0;
};

[[noreturn]] void hand_over(std::string program_file);
[[noreturn]] void end_program(int status = 0);

// The first row under the off-line message that says why the printer
// failed.
inline constexpr int kOfflineReasonRow = 5;

// The environment variable that opens a closed year instead of the
// current one, for every program of the session.
inline constexpr const char* kClosedYearVariable = "PAY91_CLOSED_YEAR";

class Program {
 public:
  Program(ProgramNumber number, int centre, Screen& screen, Clock& clock, SharedBlock shared,
          std::vector<std::string> args = {}, EditorKeys keys = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  SharedBlock shared;
  Screen& screen;
  Clock& clock;
  const ProgramNumber number;
  const int centre;  // the column texts are centred on
  const std::vector<std::string> args;
  ColourSet colours;
  Editor editor;  // keeps the insert mode from form to form
  // The host path of the file of the error handed to the error box, or
  // shown by it ("" when the error concerns no file).
  std::string error_file;

  // What the operator is told on the next screen that shows it (the master
  // menu, the reports menu): where each print went ("PRINTED ON LPT1: PDF /home/..."), a
  // line of the journal's account names that was not used. A hand-over
  // passes them on to the next program; a program that ends to the
  // operating system leaves them under its last screen.
  std::vector<std::string> notes;
  // Shows the notes on two rows from `row` in the normal colours (the last
  // two, the number of earlier ones in front of them, a long one cut at
  // its front) and forgets them.
  void show_notes(int row);

  // Sets the colour set from display_type.
  void set_colours();
  void heading() { screen.colour(colours.heading.fg, colours.heading.bg); }
  void normal() { screen.colour(colours.normal.fg, colours.normal.bg); }
  void highlight() { screen.colour(colours.highlight.fg, colours.highlight.bg); }
  // Clears the whole screen in the pair's colours, which stay set: a
  // screen never comes up in whatever colours the one before left.
  void clear_screen(ColourPair pair);
  void centre_text(int row, std::string_view text) { pay91::centre_text(screen, centre, row, text); }
  // The title in a frame centred on rows 1 to 3, in the heading colours:
  // the frame holds `width` columns between its sides, the title centred
  // in them (an odd blank goes to the right of it).
  void title_box(std::string_view title, int width) { title_box(title, width, centre); }
  // The same centred on another column (the payroll review centres its
  // titles on column 40 and its other texts on 41).
  void title_box(std::string_view title, int width, int centre_column);
  // A legend ("F7: Process Data  F4: Abandon Entry", ...) centred on its
  // row in the heading colours.
  void legend(std::string_view text, int row = kLegendRow);

  // A question's answer: a blinking block at the cursor, one key, and the
  // key written over the block (a blank for a key without a character).
  // Ctrl-C answers as the refusal, "N" unless the question names another.
  [[nodiscard]] Key answer_at_block(std::optional<Key> refusal = Key::character('N'));

  // The off-line question of every printer: "Printer is off-line, ..." on
  // row 4 with the reason below it (row 5, and 6 for a long one), a beep,
  // a key, row 4 cleared and the reason's rows put back as they were. Esc
  // gives up the print; any other key goes on.
  OfflineAnswer printer_offline(const PrinterFailure& failure);
  // Opens a printer whose errors go to printer_offline().

  // row 4, a beep, a key, the row cleared. Esc gives up the print; any
  // other key goes on.
  OfflineAnswer printer_offline(int error_number);
  // Opens a printer whose errors go to printer_offline(); where the job
  // went becomes a note once it is closed.
  Printer open_printer(std::string_view device_text, int line_width, std::string_view serial_options);

  // The host path of a DOS name.
  std::filesystem::path host(std::string_view dos_name) const;
  // The host folder of program_path ("" = the current folder).
  std::filesystem::path program_folder() const;
  // The host folder of data_path ("" = the current folder).
  std::filesystem::path data_folder() const;

  // The company's books of the session, opened on first use: the session
  // lock taken (or kept from the previous program), a change the last
  // session left unfinished finished, and the files checked against each
  // other (error 63 when they do not agree). Another session holding the
  // books is SessionInUse. With PAY91_CLOSED_YEAR set ("1991") they are
  // the books of that closed year, read-only (Books::open_closed_year).
  Books& books();
  // The same without the check of the files, for the start-up's look at
  // older record sizes; books() checks them on its first call after it.
  Books& open_books();
  // Lets the next program inherit the session lock (before a hand-over).
  void pass_on_books() const;
  // Closes the books and gives up the session lock; the next books()
  // opens them again.
  void close_books() { books_.reset(); books_checked_ = false; }

 private:
  std::optional<Books> books_;
  bool books_checked_ = false;
};

// How a program body ended, for the runner and for tests.
struct Outcome {
  enum class Kind { ended, handed_over } kind = Kind::ended;
  std::string program_file;  // for handed_over
  int status = 0;            // for ended
};

// Runs the body under the error trap: a RuntimeError, or any error of the
// language's library (mapped to the system's numbers: a file system error
// as the host's error, a subscript out of range as 9, ...), sets
// error_program, error_number and error_file and becomes a hand-over to
// the error box; a print given up that no caller caught becomes a
// hand-over to the main program (the time sheet, started from the command
// line, ends).
Outcome run_trapped(Program& program, const std::function<void(Program&)>& body);

// Work of another program of the suite done inside this one, where the
// hand-over to that program would only come straight back: an error in it
// reaches the error box as that program's (its number in error_program),
// as it would have from the program itself. Hand-overs, the end of the
// program and a print given up pass through.
void run_as(Program& program, ProgramNumber other, const std::function<void()>& work);

// A program's main(): takes the handed-over shared block, sets up the
// terminal and clock, runs the body under the trap and carries out the
// hand-over. Returns the process status. A program that only another
// program starts (the payroll run, the reports, the review, the lists,
// the conversion, the error box) refuses a start without the hand-over,
// and a terminal that cannot show the screens is refused, each with a
// message on standard error, before anything is read.
int run_program(ProgramNumber number, int centre, int argc, char** argv,
                const std::function<void(Program&)>& body, EditorKeys keys = {});

}  // namespace pay91
