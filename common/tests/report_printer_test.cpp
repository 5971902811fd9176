// The report printer: whole printed pages of a small report (codes, the
// prefix, centring, pictures, page ends), the centring rules, the devices
// and their widths, the probe and the reprint after the off-line question,
// Esc there, and the forms-alignment prompt on the screen.
#include "common/report_printer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/utf8.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

// Runs small report programs against a ReportPrinter and compares the bytes that reach the paper.
// The fixture points LPT1: at a file in a temporary home; each test builds a ProgramFixture from
// the company block, prints inside its run() and reads the file afterwards. Keys typed in advance
// answer the questions, and PAY91_FAIL_LPT1 sets how many attempts fail. Changes to the block or
// to the environment have to be made before the step that uses them.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Lines as the printer sends them: each ended by CR LF.
std::string page_text(const std::vector<std::string>& lines) {
  std::string out;
  // A form feed passed as a line gets CR LF too, which is what end_page() prints by default. A
  // page ended with LineEnd::none has to be added outside this function.
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// A text as the program centres it on a row, trailing blanks removed.
std::string centre_line(std::string_view text) {
  // centre_column counts columns from 1, so one less is the number of blanks. For the 53
  // characters of the forms request it gives 41 - 26.5 = 14.5, rounded to 14, hence 13 blanks.
  return rtrim(blanks(static_cast<std::size_t>(centre_column(41, display_length(text)) - 1)) + std::string(text));
}

// A report program whose report printer LPT1: prints into a file.
class ReportPrinterTest : public ::testing::Test {
 protected:
  ReportPrinterTest() { testing::install(home, block); }

  // The substitute text keeps a printer file that was not created apart from one that was created
  // and left empty; the Esc test depends on the difference.
  std::string printed() const {
    return std::filesystem::exists(paper) ? testing::TempHome::read_file(paper) : std::string("(nothing)");
  }

  // Members are initialised in the order of declaration, and the order matters: paper is built
  // from home, and port from paper. The constructor body, which needs home and block, runs after
  // them all.
  testing::TempHome home;
  std::filesystem::path paper = home.path() / "report.prn";
  testing::ScopedEnv port{"PAY91_LPT1", paper.string()};
  // Starts each test without a failure count; a test that wants failures sets its own value on
  // top.
  testing::ScopedEnv no_failures{"PAY91_FAIL_LPT1", std::nullopt};
  SharedBlock block = testing::loaded_company_block();
};

TEST_F(ReportPrinterTest, PrintsWholePagesWithCodesPrefixCentringPicturesAndFormFeeds) {
  // Set before the fixture is built, because the fixture is handed the block.
  block.report_line_prefix = "  ";
  block.printer_setup_codes = "\x1b\x0f\xb0";  // bytes, not characters
  testing::ProgramFixture f(block, ProgramNumber::payroll_run);
  f.run([](Program& program) {
    ReportPrinter printer(program);
    printer.setup_codes();
    printer.line();
    printer.centred("DEPARTMENTAL REGISTER");
    printer.centred("FOR");
    printer.centred("03-15-1991");
    printer.prefixed("    TOTAL  #######.##  #####.##", {1234.5, -12.345});
    printer.line("NO PREFIX ##,###.##", {12345.678});
    // The six are the empty line, three centred lines, the prefixed one and the plain one. The
    // setup codes end no line themselves: the empty line() after them supplies their CR LF, so
    // codes and line share one row.
    EXPECT_EQ(printer.lines_on_page(), 6);
    EXPECT_EQ(printer.page(), 1);
    printer.end_page();
    EXPECT_EQ(printer.lines_on_page(), 0);
    EXPECT_EQ(printer.page(), 2);
    printer.prefixed("SECOND PAGE");
    printer.reset_codes(LineEnd::line);
    printer.text("LAST LINE ");
    printer.text("WITHOUT LINE END");
    // The second page has the prefixed line and the reset codes, which were sent with a line end.
    // The two text() calls leave their line open, and an open line is not counted.
    EXPECT_EQ(printer.lines_on_page(), 2);
    printer.end_page(LineEnd::none);
    EXPECT_EQ(printer.page(), 3);
    printer.close();
  });
  // The prefix comes on top of the centring: "DEPARTMENTAL REGISTER" has 67 - 10.5 = 56.5, rounded
  // to 56 blanks, plus the two of the prefix. The last form feed follows the open line directly,
  // without CR LF, since that page was ended with LineEnd::none.
  EXPECT_EQ(printed(), page_text({
                           "\x1b\x0f\xb0",
                           "  " + blanks(56) + "DEPARTMENTAL REGISTER",
                           "  " + blanks(66) + "FOR",
                           "  " + blanks(62) + "03-15-1991",
                           "      TOTAL     1234.50    -12.35",
                           "NO PREFIX 12,345.68",
                           "\f",
                           "  SECOND PAGE",
                           "\x12",
                       }) + "LAST LINE WITHOUT LINE END\f");
}

TEST_F(ReportPrinterTest, CentresWithHalvesToTheEvenNumber) {
  struct Case {
    int width;  // 0: the payroll run's centring, 67 - length / 2
    std::string text;
    std::size_t blanks;
  };
  // With a width, the blanks are half the width less half the length: 132 and 29 characters give
  // 66 - 14.5 = 51.5, rounded to 52. Trailing blanks count as length, which is why MARCH and
  // JANUARY, padded to the same length, start in the same column. A negative result, such as 67 -
  // 70, becomes no blanks.
  const std::vector<Case> cases = {
      {0, "DEPARTMENTAL REGISTER", 56},  // 56.5
      {0, "FOR", 66},                    // 65.5
      {0, "12345", 64},                  // 64.5
      {0, "1234567", 64},                // 63.5
      {0, "AB", 66},
      {0, "┌─┐", 66},  // characters, not bytes
      {0, std::string(140, 'X'), 0},
      {132, "EMPLOYEE LISTING BY LAST NAME", 52},  // 51.5
      {75, "ANNIVERSARY LISTING FOR THE MONTH OF MARCH    ", 14},  // 14.5
      {74, "BIRTHDAY LISTING FOR THE MONTH OF MARCH    ", 16},      // 15.5
      {74, "BIRTHDAY LISTING FOR THE MONTH OF JANUARY  ", 16},
      {10, "TOO LONG FOR THE PAGE", 0},
  };
  testing::ProgramFixture f(block);
  f.run([&](Program& program) {
    ReportPrinter printer(program);
    for (const Case& c : cases) c.width == 0 ? printer.centred(c.text) : printer.centred_in(c.width, c.text);
    printer.close();
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(blanks(c.blanks) + c.text);
  // The printer receives code page 437, where each box character is one byte instead of its three
  // in UTF-8.
  EXPECT_EQ(printed(), cp437_bytes(page_text(expected)));
}

TEST_F(ReportPrinterTest, PortsWrapAtTheirWidthAndADiskFileHasNone) {
  struct Case {
    std::string device;
    int width;
    std::filesystem::path file;
    bool wraps;
  };
  // The DOS path of the last row is looked for under the folder that stands for drive C in the
  // temporary home.
  std::filesystem::path folder = home.drive('C') / "PAY91";
  testing::ScopedEnv com{"PAY91_COM1", (home.path() / "com1.prn").string()};
  const std::vector<Case> cases = {
      {"LPT1:", kReportPrinterWidth, paper, true},
      {"COM1:9600,N,8,1,", kReportPrinterWidth, home.path() / "com1.prn", true},
      {"LPT1:", 145, paper, true},
      {"C:\\PAY91\\REPORT.PRN", kReportPrinterWidth, folder / "REPORT.PRN", false},
  };
  // Must stay longer than the widths in the table: a shorter line would not wrap, and substr()
  // would throw for a start past its end.
  const std::string long_line(150, 'X');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device + " " + std::to_string(c.width));
    // Two rows print to the same LPT1: file, so what an earlier row left is removed first.
    std::filesystem::remove(c.file);
    block.report_printer = c.device;
    testing::ProgramFixture f(block);
    f.run([&](Program& program) {
      ReportPrinter printer(program, c.width);
      printer.line(long_line);
      printer.close();
    });
    auto width = static_cast<std::size_t>(c.width);
    // At width 145 the 150 characters become a line of 145 and one of 5, each with its own CR LF.
    std::string expected = c.wraps ? long_line.substr(0, width) + "\r\n" + long_line.substr(width) + "\r\n"
                                   : long_line + "\r\n";
    EXPECT_EQ(testing::TempHome::read_file(c.file), expected);
  }
}

TEST_F(ReportPrinterTest, TheProbeAndAReprintedLineGoOutOnceThePrinterAnswers) {
  testing::ScopedEnv fail("PAY91_FAIL_LPT1", "2");
  testing::ProgramFixture f(block);
  f.type("xyz");
  f.run([](Program& program) {
    ReportPrinter printer(program);
    printer.wait_until_ready();  // two off-line questions
    // Set after the first wait has used up its two failures, so that the next failure hits the
    // heading and not the probe.
    testing::ScopedEnv once_more("PAY91_FAIL_LPT1", "1");
    // The heading is passed as a callable because it is run again after a failure; it should do
    // nothing that must not happen twice.
    printer.until_taken([&] { printer.prefixed("REGISTER HEADING"); });  // the third
    printer.line("BODY");
    EXPECT_EQ(printer.lines_on_page(), 2);  // the lost heading is no line on the paper
    printer.close();
  });
  EXPECT_TRUE(f.terminal.script_done());
  EXPECT_EQ(f.terminal.beeps(), 3);
  EXPECT_EQ(f.row(4), "");
  // NUL bytes are what the probe leaves on the paper. The heading stands there once, although it
  // was sent twice.
  EXPECT_EQ(printed(), std::string(2, '\0') + page_text({"REGISTER HEADING", "BODY"}));
}

TEST_F(ReportPrinterTest, EscAtTheOfflineQuestionGivesUpTheReport) {
  testing::ScopedEnv fail("PAY91_FAIL_LPT1", "1");
  testing::ProgramFixture f(block);
  f.type("{Esc}");
  bool went_on = false;
  f.run([&](Program& program) {
    ReportPrinter printer(program);
    // The exception is caught right here, so the program body goes on; went_on proves that the
    // body got past this point and was not ended in some other way.
    EXPECT_THROW(printer.wait_until_ready(), PrintAbandoned);
    went_on = true;
  });
  EXPECT_TRUE(went_on);
  EXPECT_EQ(printed(), "");
}

TEST_F(ReportPrinterTest, AFailingPrinterCommandIsNeverAFinishedReport) {
  // The command reads all its input before it exits with 1, so writing succeeds and the failure
  // shows in the exit status.
  testing::ScopedEnv command("PAY91_LPT1", "|cat >/dev/null; exit 1");
  testing::ProgramFixture f(block, ProgramNumber::lists);
  f.type("x");
  Outcome o = f.run([](Program& program) {
    ReportPrinter printer(program);
    printer.line("EMPLOYEE LIST");
    printer.close();
    // Reached if close() returns normally, which would mean the failure was missed. Control has to
    // leave the body at close() and end in the main program.
    ADD_FAILURE() << "the report passed for printed";
  });
  EXPECT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f.terminal.beeps(), 1);
}

// The forms-alignment prompt: the request and the prompt in the heading
// colours, the blinking block right after the prompt; an alignment page
// for every key but P, and both rows blanked before the real printing.
TEST_F(ReportPrinterTest, TheFormsAlignmentPromptPrintsAPageForEveryKeyButP) {
  const std::string request = "Please load W-2 forms into printer, and press any key";
  const std::string prompt = "to align forms or 'P' to print...";
  // Shared by both runs below, which differ in the keys typed: the first stops at the prompt, the
  // second goes through to the real printing.
  auto print_forms = [&](Program& program) {
    ReportPrinter printer(program);
    printer.align_forms(request, [&] {
      printer.line("  XXXXXXXXXXXX");
      printer.end_page();
    });
    printer.line("W-2 OF EMPLOYEE 0001");
    printer.close();
  };
  {
    testing::ProgramFixture waiting(block, ProgramNumber::quarter);
    waiting.type("x");
    // The one key prints an alignment page and brings the prompt back; with no key left the
    // program is held there, so the screen can be examined while it waits.
    ASSERT_TRUE(waiting.run_until_keys_run_out(print_forms));
    EXPECT_EQ(waiting.row(19), centre_line(request));
    EXPECT_EQ(waiting.row(20), centre_line(prompt) + "█");
    // The first column of the prompt plus its length is the cell right after it: 24 + 33 = 57.
    // Counting bytes is enough because the prompt is plain ASCII.
    int block_column = centre_column(41, prompt.size()) + static_cast<int>(prompt.size());
    const ScreenImage& shown = waiting.screen.image();
    EXPECT_TRUE(shown.at(20, block_column).blink);
    EXPECT_EQ(shown.at(20, block_column).fg, waiting.program.colours.heading.fg);
    EXPECT_FALSE(shown.at(20, block_column - 1).blink);
    EXPECT_EQ(shown.at(19, centre_column(41, request.size())).fg, waiting.program.colours.heading.fg);
    EXPECT_EQ(printed(), page_text({"  XXXXXXXXXXXX", "\f"}));
  }
  // The first run left an alignment page in the file, which would otherwise mix with the output of
  // the second.
  std::filesystem::remove(paper);
  testing::ProgramFixture f(block, ProgramNumber::quarter);
  // Enter and a function key each print a page, and a lower-case p is taken as P.
  f.type("{Ret}{F7}p");
  f.run(print_forms);
  EXPECT_TRUE(f.terminal.script_done());
  EXPECT_EQ(f.row(19), "");
  EXPECT_EQ(f.row(20), "");
  EXPECT_EQ(printed(), page_text({"  XXXXXXXXXXXX", "\f", "  XXXXXXXXXXXX", "\f", "W-2 OF EMPLOYEE 0001"}));
}

}  // namespace
}  // namespace pay91
