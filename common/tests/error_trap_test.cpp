// The error trap of a program: what reaches the error box, and the
// printer's off-line message that does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>

#include "common/text.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

TEST(ErrorTrap, AnUnhandledErrorReachesTheErrorBoxWithTheProgramNumber) {
  // The second number is what the shared block must hold as error_program; it is how the error
  // box, started as a separate program, learns where the error arose.
  const std::pair<ProgramNumber, int> programs[] = {
      {ProgramNumber::main, 1}, {ProgramNumber::lists, 2}, {ProgramNumber::review, 3},
      {ProgramNumber::payroll_run, 5}, {ProgramNumber::quarter, 6}};
  for (auto [number, expected] : programs) {
    ProgramFixture f(testing::loaded_company_block(), number);
    // run() turns the exception into an Outcome, so the test sees both where control goes next and
    // what was left in the shared block.
    Outcome o = f.run([](Program&) { throw RuntimeError(err::kDivisionByZero); });
    EXPECT_EQ(o.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(f.program.shared.error_program, expected);
    EXPECT_EQ(f.program.shared.error_number, 11);
  }
}

// Work of another program done inside the main program fails as that
// program's error; its hand-overs and ends are the program's own.
TEST(ErrorTrap, WorkOfAnotherProgramDoneInsideThisOneFailsAsThatProgramsError) {
  struct Case {
    const char* what;
    std::function<void()> work;
    Outcome::Kind kind;
    std::string program_file;
    // Both are 0 where nothing may be recorded: a hand-over, an end and a print given up are ways
    // out, not errors.
    int error_program, error_number;
  };
  const Case cases[] = {
      {"an error of the system", [] { throw RuntimeError(err::kBadRecordNumber, "damaged", "000001.SET"); },
       Outcome::Kind::handed_over, "C:\\PAY91\\WUTIL", 4, 63},
      {"an error of the library", [] { throw std::out_of_range("subscript"); }, Outcome::Kind::handed_over,
       "C:\\PAY91\\WUTIL", 4, 9},
      {"a hand-over", [] { hand_over("C:\\PAY91\\SETUP"); }, Outcome::Kind::handed_over, "C:\\PAY91\\SETUP", 0, 0},
      {"the end", [] { end_program(3); }, Outcome::Kind::ended, "", 0, 0},
      {"a print given up", [] { throw PrintAbandoned(err::kOutOfPaper); }, Outcome::Kind::handed_over,
       "C:\\PAY91\\1991MAIN.EXE", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f(testing::loaded_company_block());
    // The work runs under the number of SETUP inside another program. Errors must carry 4, the
    // number of SETUP, while the outcomes that are not errors pass through run_as() unchanged.
    Outcome o = f.run([&](Program& p) { run_as(p, ProgramNumber::setup, c.work); });
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.program_file, c.program_file);
    EXPECT_EQ(f.program.shared.error_program, c.error_program);
    EXPECT_EQ(f.program.shared.error_number, c.error_number);
  }
}

TEST(ErrorTrap, WithoutAProgramPathTheErrorBoxIsLookedForBesideIt) {
  ProgramFixture f;
  Outcome o = f.run([](Program&) { throw RuntimeError(err::kDiskFull); });
  // No loaded company block is given to this fixture, so there is no path to put in front and the
  // bare name is used.
  EXPECT_EQ(o.program_file, "wutil");
}

TEST(ErrorTrap, AFailedWriteIsNeverPassedOver) {
  testing::TempHome home;
  auto file = home.path() / "000001.EMP";
  // One full record of blanks, so that a refused write can be told from a partial one by reading
  // the file back.
  home.write_file(file, std::string(281, ' '));
  // The file is opened inside the work, not before it, so an error on opening goes through the
  // trap as well as one on writing.
  auto write_a_record = [&](Program&) {
    RandomFile emp(file, 281);
    emp.write(1, std::string(281, 'X'));
  };
  // A write the disk refuses, as the fault switch makes it fail.
  ProgramFixture f(testing::loaded_company_block());
  file_faults::arm(1, file_faults::Mode::fail, ".EMP");
  Outcome o = f.run(write_a_record);
  // The switch is not part of the fixture. It must be off before the second half, where the file's
  // mode alone has to cause the error, and before later tests.
  file_faults::disarm();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f.program.shared.error_number, 61);
  EXPECT_EQ(testing::TempHome::read_file(file), std::string(281, ' '));
  // A file that may not be written (root may write any file).
  if (::geteuid() != 0) {
    ::chmod(file.c_str(), 0444);
    // A new program is needed: the shared block of the first one still holds error 61.
    ProgramFixture g(testing::loaded_company_block());
    EXPECT_EQ(g.run(write_a_record).program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(g.program.shared.error_number, 70);
  }
}

TEST(ErrorTrap, AFailedWriteOfAFullDiskReachesTheErrorBox) {
  ProgramFixture f(testing::loaded_company_block());
  Outcome o = f.run([](Program&) {
    // /dev/full is a Linux device that opens normally and refuses each write for lack of space, so
    // this failure comes from the system itself. The record is exactly 12 characters long, as the
    // file was opened.
    RandomFile full("/dev/full", 12);
    full.write(1, "     3     7");
  });
  EXPECT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(f.program.shared.error_number, 61);
}

TEST(ErrorTrap, AnOfflinePrinterShowsTheMessageAndGoesOn) {
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block);
  testing::ScopedEnv fail("PAY91_FAIL_LPT1", "1");
  testing::ScopedEnv port("PAY91_LPT1", (home.path() / "report.out").string());
  ProgramFixture f(block);
  f.type("x");
  std::string shown;
  int first = -1, second = -1;
  // The first line fails and returns the error number 24; the second returns 0. The printer does
  // not print the failed line again after the key, so a caller that needs it must print it once
  // more.
  Outcome o = f.run([&](Program& program) {
    Printer printer = program.open_printer("LPT1:", 140, "CS,LF");
    first = printer.print_line("LOST LINE");
    // The picture on the screen while the program waited for the key.
    for (int c = 1; c <= kScreenColumns; ++c) shown += static_cast<char>(f.terminal.shown().at(4, c).ch);
    shown = rtrim(shown);
    second = printer.print_line("PRINTED LINE");
  });
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(first, 24);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(shown, "       Printer is off-line, please correct and press any key to continue.");
  EXPECT_EQ(f.row(4), "");
  EXPECT_EQ(f.terminal.beeps(), 1);
  std::string out = testing::TempHome::read_file(home.path() / "report.out");
  // The refused line is missing and the other ends in carriage return and line feed.
  EXPECT_EQ(out, "PRINTED LINE\r\n");
}

// Esc at the off-line message gives up the print. A print given up that no
// caller caught never reaches the error box: the program goes back to the
// main program (the time sheet, started from the command line, ends).
TEST(ErrorTrap, APrintGivenUpAtTheOfflineMessageGoesBackToTheMainProgram) {
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block);
  testing::ScopedEnv port("PAY91_LPT1", (home.path() / "report.out").string());
  // The main program also hands over to itself, a fresh start. The time sheet has no menu to go
  // back to and ends with status 1.
  const std::pair<ProgramNumber, Outcome> cases[] = {
      {ProgramNumber::payroll_run, {Outcome::Kind::handed_over, "C:\\PAY91\\1991MAIN.EXE", 0}},
      {ProgramNumber::main, {Outcome::Kind::handed_over, "C:\\PAY91\\1991MAIN.EXE", 0}},
      {ProgramNumber::time_sheet, {Outcome::Kind::ended, "", 1}},
  };
  for (const auto& [number, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(number));
    // Set anew for each case, because one setting makes a single line fail, as the test above
    // shows.
    testing::ScopedEnv fail("PAY91_FAIL_LPT1", "1");
    ProgramFixture f(block, number);
    f.type("{Esc}");
    // Stays false because Esc leaves print_line() by an exception: the statements behind it are
    // not reached.
    bool went_on = false;
    Outcome o = f.run([&](Program& program) {
      Printer printer = program.open_printer("LPT1:", 140, "CS,LF");
      printer.print_line("LOST LINE");
      went_on = true;
    });
    EXPECT_FALSE(went_on);
    EXPECT_EQ(o.kind, expected.kind);
    EXPECT_EQ(o.program_file, expected.program_file);
    EXPECT_EQ(o.status, expected.status);
    EXPECT_EQ(f.program.shared.error_number, 0);
    EXPECT_EQ(f.row(4), "");
  }
  // Checked after all three cases, which share one port: none of them may have put a line on
  // paper.
  EXPECT_EQ(testing::TempHome::read_file(home.path() / "report.out"), "");
}

// An error of the language's library reaches the error box like any other,
// with the system's number for it and the file it concerned.
TEST(ErrorTrap, ALibraryErrorReachesTheErrorBoxWithItsNumberAndFile) {
  namespace fs = std::filesystem;
  const fs::path emp = "/data/000001.EMP";
  struct Case {
    const char* what;
    std::function<void()> fails;
    int error;
    std::string file;
  };
  // The order of the checks in the trap matters. A file system error is also a system_error, and
  // must be recognised first or its path is lost. In the same way out_of_range and length_error
  // are logic_errors, which by themselves give only the internal error.
  const Case cases[] = {
      {"a file system error", [&] { throw fs::filesystem_error("status", emp, std::error_code(EIO, std::generic_category())); },
       err::kDeviceIo, emp.string()},
      {"a file system error of a missing file",
       [&] { throw fs::filesystem_error("open", emp, std::error_code(ENOENT, std::generic_category())); },
       err::kFileNotFound, emp.string()},
      {"a host error", [] { throw std::system_error(ENOSPC, std::generic_category()); }, err::kDiskFull, ""},
      {"a subscript out of range", [] { (void)std::string("1991").at(9); }, err::kSubscriptOutOfRange, ""},
      {"a string too long", [] { throw std::length_error("text"); }, err::kOutOfStringSpace, ""},
      {"no more memory", [] { throw std::bad_alloc(); }, err::kOutOfMemory, ""},
      {"any other", [] { throw std::logic_error("?"); }, err::kInternal, ""},
      {"a company file named without its folder",
       [] { throw RuntimeError(err::kBadRecordNumber, "cut short", "000001.EMP"); }, err::kBadRecordNumber,
       "DATA"},
  };
  testing::TempHome home;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f(testing::loaded_company_block());
    Outcome o = f.run([&](Program&) { c.fails(); });
    EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(f.program.shared.error_number, c.error);
    // "DATA" marks the case whose folder is known only once its program exists. A bare company
    // file name is reported inside the data folder, while a full path is kept as it came.
    EXPECT_EQ(f.program.error_file, c.file == "DATA" ? (f.program.data_folder() / "000001.EMP").string() : c.file);
  }
}

// The off-line question says, on the row under it, why the printer failed;
// once answered, that row is as it was.
TEST(ErrorTrap, TheOfflineQuestionSaysWhyThePrinterFailed) {
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block);
  // This folder is not created, which is what makes the PDF port fail.
  const std::string pdfs = (home.path() / "pdfs").string();
  struct Case {
    std::string port;
    std::string reason;
  };
  // The reason names the port's target and the cause. Status 127 is the shell's own answer for a
  // command it cannot find, so it gets the extra words.
  const Case cases[] = {
      {"pdf:" + pdfs, "The PDF folder " + pdfs + " of LPT1 does not exist."},
      {"|cat >/dev/null; exit 3", "The command of LPT1 (cat >/dev/null; exit 3) ended with status 3."},
      {"|no-such-command-here", "The command of LPT1 (no-such-command-here) ended with status 127: command not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    testing::ScopedEnv port("PAY91_LPT1", c.port);
    ProgramFixture f(block);
    f.type("{Esc}");
    Outcome o = f.run([&](Program& program) {
      program.normal();
      program.screen.locate(5, 1);
      // Row 5 is where the reason will appear, so text put there beforehand shows whether the row
      // is restored.
      program.screen.print("A FORM ROW");
      Printer printer = program.open_printer("LPT1:", 140, "CS,LF");
      printer.print_line("A REPORT");
      // A command's status is known only when it has ended, so the print has to be closed within
      // the run for such a failure to come up.
      printer.close();
    });
    EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");  // given up
    // Two pictures are compared below: terminal.shown() still holds what was on display when the
    // program last waited for a key, while f.row() reads the screen as the program left it.
    auto shown_row = [&](int row) {
      std::u32string text;
      for (int col = 1; col <= kScreenColumns; ++col) text += f.terminal.shown().at(row, col).ch;
      return rtrim(encode_utf8(text));
    };
    EXPECT_EQ(shown_row(4), "       Printer is off-line, please correct and press any key to continue.");
    // Drops the indent. An empty row is returned as it is, since find_first_not_of() would find
    // nothing and substr() would throw.
    auto words = [](const std::string& row) { return row.empty() ? row : row.substr(row.find_first_not_of(' ')); };
    std::string reason = words(shown_row(5));
    if (!shown_row(6).empty()) reason += " " + words(shown_row(6));  // a long one goes on below
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(f.row(4), "");
    EXPECT_EQ(f.row(5), "A FORM ROW");
    EXPECT_EQ(f.row(6), "");
  }
}

// A path of accented letters (two bytes each) is cut for the screen between
// its characters: the off-line reason's two rows, and the note of where a
// print went, which keeps the path's end.
TEST(ErrorTrap, APathOfAccentedLettersIsCutBetweenItsCharacters) {
  namespace fs = std::filesystem;
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::install(home, block);
  const std::string reason_start = "The PDF folder " + (home.path() / "").string();
  // The 78th byte of the reason inside a letter.
  std::string name = reason_start.size() % 2 == 0 ? "a" : "";
  for (int i = 0; i < 60; ++i) name += "é";
  const fs::path folder = home.path() / name;
  const std::string reason = reason_start + name + " of LPT1 does not exist.";
  // Decoding half a letter yields this character, so finding it in the rows would mean that a cut
  // went through one.
  const std::string replacement = "\uFFFD";
  auto words = [](const std::string& row) { return row.empty() ? row : row.substr(row.find_first_not_of(' ')); };
  {
    testing::ScopedEnv port("PAY91_LPT1", "pdf:" + folder.string());
    ProgramFixture f(block);
    f.type("{Esc}");
    f.run([&](Program& program) {
      Printer printer = program.open_printer("LPT1:", 140, "CS,LF");
      printer.print_line("A REPORT");
      printer.close();
    });
    auto shown_row = [&](int row) {
      std::u32string text;
      for (int col = 1; col <= kScreenColumns; ++col) text += f.terminal.shown().at(row, col).ch;
      return rtrim(encode_utf8(text));
    };
    const std::string first = words(shown_row(5)), second = words(shown_row(6));
    // 78 characters, not bytes: the accented letters count once each.
    EXPECT_EQ(display_length(first), 78u);
    // Joined without a blank, unlike in the test above: the cut falls inside the path, where there
    // is no space to break at.
    EXPECT_EQ(first + second, reason);
    EXPECT_EQ((first + second).find(replacement), std::string::npos) << first << "\n" << second;
  }
  // The folder is made only now, because the block above needed it to be missing. From here the
  // port is an ordinary file in it, and the print succeeds.
  fs::create_directories(folder);
  const fs::path paper = folder / "LPT1.PRN";
  testing::ScopedEnv port("PAY91_LPT1", paper.string());
  ProgramFixture f(block);
  f.run([&](Program& program) {
    Printer printer = program.open_printer("LPT1:", 140, "CS,LF");
    printer.print_line("A REPORT");
    printer.close();
    program.show_notes(23);
  });
  const std::string note = "PRINTED ON LPT1: FILE " + paper.string();
  const std::u32string characters = decode_utf8(note);
  // A shorter note would not be cut at all, and the subtraction below relies on at least 75
  // characters.
  ASSERT_GT(characters.size(), 78u);
  // Three dots and the last 75 characters fill the same 78 positions. The end is kept because it
  // holds the file's name.
  EXPECT_EQ(words(f.row(23)), "..." + encode_utf8(characters.substr(characters.size() - 75)));
}

TEST(FieldEditor, NoKeySequenceBreaksTheEditor) {
  // A fixed seed gives the same scripts at each run, so a failure can be repeated.
  std::mt19937 random(1991);
  const char* keys[] = {"{F2}", "{Home}", "{End}", "{Up}", "{Down}", "{Left}", "{Right}", "{Ins}", "{Del}",
                        "{Bs}", "{Tab}", "{Esc}", "{Ret}", "{PgUp}", "*", "/", ".", "-", "5", "A", "y",
                        " ", "%", "{Ctrl-A}"};
  for (int round = 0; round < 200; ++round) {
    ProgramFixture f;
    std::string script;
    for (int i = 0; i < 60; ++i) script += keys[random() % std::size(keys)];
    // The closing {F7} ends the edit if no earlier key did; without it the editor would run out of
    // keys.
    f.type(script + "{F7}");
    Form form;
    // Every other round has 27 fields, so that "*" and "/" also act as jumps; the rest have one to
    // six.
    int n = round % 2 ? 27 : 1 + static_cast<int>(random() % 6);
    for (int i = 1; i <= n; ++i) {
      int width = 1 + static_cast<int>(random() % 9);
      auto kind = static_cast<FieldKind>(random() % 8);
      // Columns are ten apart and widths at most nine, so no two fields overlap: field 23 is on
      // row 24, column 1, and field 24 on row 1, column 11.
      form.fields.push_back(make_field(1 + i % 24, 1 + 10 * (i / 24), width, kind));
    }
    form.f2_allowed = round % 3 == 0;
    (void)f.program.editor.edit(form);  // random keys: any way out
    // Whatever the keys, a value keeps exactly the width of its field and the cursor stays on a
    // field of the form. Code that reads fields by position depends on both.
    for (const auto& field : form.fields) EXPECT_EQ(field.value.size(), static_cast<std::size_t>(field.width));
    EXPECT_GE(form.current, 1);
    EXPECT_LE(form.current, form.count());
  }
}

}  // namespace
}  // namespace pay91
