/*
 * Turns the error and program numbers of the shared block into a full-screen message and waits for
 * a key. show_error_box prints from top to bottom: title, error line, the file and damage lines
 * when they apply, advice, then the support lines. The wording comes from constant tables, and a
 * number missing from them gives an empty text or no advice, not a failure. An error number
 * without a text is turned into 0 first, so the damage and advice steps work on the number that is
 * shown.
 */
#include "errorbox/error_box.h"

#include <array>
#include <map>
#include <utility>

#include "common/numbers.h"
#include "common/text.h"

namespace pay91 {

namespace {

// Built on the first call and kept for the rest of the run, so the reference handed out stays
// valid. 0 and numbers above 10 have no entry.
const std::map<int, std::string>& program_names() {
  static const std::map<int, std::string> names = {
      {1, "1991main.exe"}, {2, "wlist.exe"},   {3, "wedit.exe"},  {4, "setup.exe"}, {5, "wrun91.exe"},
      {6, "wqtr91.exe"},   {7, "convert.exe"}, {8, "wexport.exe"}, {9, "wtime.exe"},
      {10, "check.exe"}};
  return names;
}

// Entry 0 must stay, because show_error_box falls back to it. An error added to error_advice needs
// a text here as well, or the box shows error 0 and does not reach that advice.
const std::map<int, std::string>& error_texts() {
  static const std::map<int, std::string> texts = {
      {0, "Unrecognized error"},     {3, "Return without gosub"},  {5, "Illegal function call"},
      {6, "Overflow"},               {7, "Out of memory"},         {9, "Subscript out of range"},
      {11, "Division by zero"},      {14, "Out of string space"},  {21, "Unprintable error"},
      {24, "Device timeout"},        {25, "Device fault"},         {27, "Out of paper"},
      {50, "Field Overflow"},        {51, "Internal error"},       {52, "Bad file number"},
      {53, "File not found"},        {54, "Bad file mode"},        {55, "File already open"},
      {57, "Device I/O error"},
      {61, "Disk full"},             {62, "Input past end"},       {63, "Bad record number"},
      {64, "Bad file name"},         {67, "Too many files"},       {68, "Device unavailable"},
      {70, "Disk write protected"},  {71, "Disk not ready"},       {72, "Disk media error"},
      {75, "Path/file access error"}, {76, "Path not found"}};
  return texts;
}

using Advice = std::vector<std::string>;

const Advice kDirectory = {"     Check to see that you have a \\pay91 directory on drive A:", "",
                           "     To create this directory type: md a:\\pay91"};
const Advice kBuffers = {"     Your buffers/files may need to be increased.",
                         "",
                         "     Type: cd\\",
                         "           type config.sys",
                         "           If the file displays, press shift-Print Screen or shift-PrtSc.",
                         "           copy con config.sys",
                         "           buffers=20",
                         "           files=20",
                         "           (add the lines that were printed earlier, if any.)",
                         "           F6      (Press function key #6.)",
                         "           ENTER   (Press the enter or return key)",
                         "           Re-boot the computer by pressing Ctrl-Alt-Del."};
const Advice kMemory = {"     This program needs 384K memory to operate.", "",
                        "     Check to see if you have any memory resident programs (TSR's)", "",
                        "     If so, try de-installing them before running QUILLWAGE."};
const Advice kInstallation = {"     The program may not have been installed properly.", "",
                              "     Try re-installing program:", "", "     Insert disk #1 in drive A:",
                              "     A:", "     SETUP"};
const Advice kDiskFull = {"     There is no more empty space left on your disk for data storage.", "",
                          "     Delete any unnecessary files."};
const Advice kWriteProtect = {"     Your data disk is write protected.", "",
                              "     Uncover the write protect notch and re-start the program."};
const Advice kDrive = {"     Your disk drive is not responding.", "",
                       "     Check to make sure the drive door is closed."};
const Advice kMedia = {"     Your disk drive is not responding.", "", "     Check your floppy/hard disk media."};
const Advice kPrinter = {"     Your printer is not responding.", "",
                         "     Check you configuration information by choosing 'update configuration'",
                         "     from the Master menu.", "",
                         "     Make sure your printer is on-line, and the cable is connected."};

// A payroll run stops before it prints or writes anything when the company
// is larger than the tables it holds.
const Advice kRunTables = {"     The payroll run holds no more than 500 employees, 500 entries in",
                           "     each of the payroll and pre-paid files, and 100 departments."};

// What to do when the company's files may be damaged: see what disagrees,
// or go back to the last backup.
const Advice kDamage = {"     Run ./pay91 CHECK to see what disagrees, or restore the last backup",
                        "     (the README says how, under \"When something goes wrong\")."};

// 63 has no case in error_advice, so the damage lines are all the guidance it gets; 57 and 72 show
// kMedia as well.
bool may_leave_damage(int number) { return number == 63 || number == 57 || number == 72; }

// A path too long for its line keeps its end, where the file's name is.
std::string file_line(const std::string& file) {
  // The label takes 11 columns. On a screen of 80 that leaves 69 for the path, so one of 97
  // characters becomes "..." and its last 66.
  const std::string label = "     File: ";
  return label + keeping_the_end(file, static_cast<std::size_t>(kScreenColumns) - label.size());
}

// The support lines: whom to ask when the advice does not help.
const std::array<std::string, 2> kSupport = {
    "     If you need further help, please call your technical support",
    "     representative and tell them the error number shown above."};

}  // namespace

std::string error_program_name(int number) {
  auto it = program_names().find(number);
  return it == program_names().end() ? std::string() : it->second;
}

// show_error_box takes an empty result as the sign of an unknown error, so no entry may hold an
// empty text.
std::string error_text(int number) {
  auto it = error_texts().find(number);
  return it == error_texts().end() ? std::string() : it->second;
}

// Two errors depend on more than their number: 9 has advice only for the payroll run, and 76 only
// when the data path starts with drive A.
std::vector<std::string> error_advice(int number, ProgramNumber program, const std::string& data_path) {
  // An empty path has no first character to take as a drive; the blank used instead matches
  // neither A nor a.
  char drive = data_path.empty() ? ' ' : data_path[0];
  switch (number) {
    case 9: return program == ProgramNumber::payroll_run ? kRunTables : Advice{};
    case 76: return (drive == 'A' || drive == 'a') ? kDirectory : Advice{};
    case 75:
    case 52:
    case 67: return kBuffers;
    case 7:
    case 14: return kMemory;
    case 62: return kInstallation;
    case 61: return kDiskFull;
    case 70: return kWriteProtect;
    case 71: return kDrive;
    // An input/output error of the disk: the disk failed as bad media does.
    case 57:
    case 72: return kMedia;
    case 68: return kPrinter;
    default: return {};
  }
}

// The lines follow each other from row 5, so the order of the steps fixes the layout. With no file
// and no damage lines, row 6 is blank and the advice starts at row 7. Error 63 with a file has the
// file at row 6, the damage lines at 7 and 8 and the support lines from 11.
void show_error_box(Program& program) {
  Screen& s = program.screen;
  program.set_colours();
  program.clear_screen(program.colours.normal);
  s.show_cursor(false);
  program.title_box("Error Encountered", 30);
  program.normal();
  s.locate(5, 1);
  int number = static_cast<int>(program.shared.error_number);
  // A number without a text, such as 20, and one that is not whole, such as 62.5, both become 0.
  // This must come before the damage and advice steps, which then find nothing for it.
  if (error_text(number).empty() || program.shared.error_number != number) number = 0;
  s.print("     Error #");
  program.heading();
  s.print(number_text(number) + " - " + error_text(number));
  program.normal();
  s.print(", occurred in " + error_program_name(static_cast<int>(program.shared.error_program)));
  s.newline();
  // Beside the box's own lines: which file, and what to do about damage.
  if (!program.error_file.empty()) s.print_line(file_line(program.error_file));
  if (may_leave_damage(number))
    for (const auto& line : kDamage) s.print_line(line);
  s.newline();
  for (const auto& line : error_advice(number, static_cast<ProgramNumber>(program.shared.error_program), program.shared.data_path)) s.print_line(line);
  s.newline();
  for (const auto& line : kSupport) s.print_line(line);
  s.newline();
  s.print("     Press any key to return to dos....");
  s.wait_key();
}

}  // namespace pay91
