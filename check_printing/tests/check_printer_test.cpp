// Checks on the check printer: the alignment dialog, the check numbering
// of both programs, the stub's restart on a failing printer, and prints
// given up or not taken by the printer.
#include "check_printing/check_printer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/error.h"
#include "tax/tests/sample_check.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using testing::blanks;
using testing::Check;
using testing::check_block;
using testing::expected_stub;
using testing::kDeductionLabel;

// A text as the program centres it on a row, trailing blanks removed.
std::string centre_line(std::string_view text) {
  return rtrim(blanks(static_cast<std::size_t>(centre_column(41, text.size()) - 1)) + std::string(text));
}

// Printing through the check printer LPT2: into a file.
class Printing : public ::testing::Test {
 protected:
  Printing() { testing::install(home, fixture.program.shared); }

  std::vector<std::string> printed() {
    std::string bytes = testing::TempHome::read_file(paper);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "output after the last line end";
    return lines;
  }

  testing::TempHome home;
  std::filesystem::path paper = home.path() / "checks.prn";
  testing::ScopedEnv port{"PAY91_LPT2", paper.string()};
  testing::ScopedEnv no_failures{"PAY91_FAIL_LPT2", std::nullopt};
  testing::ProgramFixture fixture{check_block()};
  Check check;
};

TEST_F(Printing, TheRunUsesUpANumberForEachPatternAndEachStub) {
  fixture.program.shared.next_check_number = "01000";  // the starting number less 1
  fixture.type("xyP");
  std::string printed_number;
  fixture.run([&](Program& program) {
    Printer printer = open_check_printer(program);
    EXPECT_TRUE(align_checks(program, printer, CheckProgram::payroll_run));
    EXPECT_EQ(fixture.row(22), centre_line("Press any key to align checks, when checks are aligned properly, "));
    EXPECT_EQ(fixture.row(23), centre_line("press 'P' to print the checks..."));
    printed_number = print_check(program, printer, CheckProgram::payroll_run, check.data());
    printer.close();
  });
  EXPECT_EQ(printed_number, "01003");
  EXPECT_EQ(fixture.program.shared.next_check_number, "01003");

  std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 2 * 42 + 42u);
  std::vector<std::string> pattern = alignment_pattern_lines(true);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 42), pattern);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 42, lines.begin() + 84), pattern);
  EXPECT_EQ(lines[84 + 6], "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 01003");
  EXPECT_EQ(lines[84 + 21 + 5], blanks(66) + "01003");
  EXPECT_EQ(lines[84 + 21 + 11], "    THREE HUNDRED EIGHTY FOUR DOLLARS AND 96/100 CENTS");
}

TEST_F(Printing, TheMainProgramPrintsTheTypedNumberAfterItsPatterns) {
  fixture.program.shared.next_check_number = "  500";  // typed in field 17
  fixture.program.shared.check_form_type = "S";
  fixture.type("xp");
  fixture.run([&](Program& program) {
    Printer printer = open_check_printer(program);
    EXPECT_TRUE(align_checks(program, printer, CheckProgram::main_program));
    EXPECT_EQ(fixture.row(25), centre_line("Press any key to align checks, then 'P' to print checks..."));
    EXPECT_EQ(print_check(program, printer, CheckProgram::main_program, check.data()), "00501");
    printer.close();
  });
  std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 21u + 21u);  // stubs only: no test check, no check body
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 21), alignment_pattern_lines(false));
  EXPECT_EQ(lines[21 + 6], "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 00501");
  EXPECT_EQ(lines[21 + 18], kDeductionLabel + "3" + "       1.50    * PRE-PAID *      384.96");
}

// A pattern may take check 99999, the last with five digits; a key that
// asks for one more ends the dialog, nothing printed for it and the number
// left at 99999, for the program to refuse the check.
TEST_F(Printing, NoPatternIsPrintedPast99999) {
  struct Case {
    CheckProgram program;
    const char* number;  // the run's starting number less 1, or the main program's typed one
    const char* keys;
    std::size_t patterns;
  };
  const Case cases[] = {
      {CheckProgram::payroll_run, "99998", "xx", 1},
      {CheckProgram::payroll_run, "99999", "x", 0},
      {CheckProgram::main_program, "99999", "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.keys);
    std::filesystem::remove(paper);
    testing::ProgramFixture f{check_block()};
    f.program.shared.next_check_number = c.number;
    f.type(c.keys);
    bool aligned = true;
    f.run([&](Program& program) {
      Printer printer = open_check_printer(program);
      aligned = align_checks(program, printer, c.program);
      printer.close();
    });
    EXPECT_FALSE(aligned);
    EXPECT_EQ(f.program.shared.next_check_number, "99999");
    EXPECT_EQ(printed().size(), c.patterns * 42);
  }
}

TEST_F(Printing, AStubStartsAgainWhenItsFirstLineFails) {
  testing::ScopedEnv fail{"PAY91_FAIL_LPT2", "1"};
  fixture.type("x");  // the operator's key after putting the printer right
  fixture.program.shared.check_form_type = "S";
  fixture.run([&](Program& program) {
    Printer printer = open_check_printer(program);
    print_check(program, printer, CheckProgram::payroll_run, check.data());
    printer.close();
  });
  std::vector<std::string> expected = expected_stub();
  expected[6] = "REG-HOURS   40.00            PAY RATE 2:    0.00      CHECK NUMBER: 01002";
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(fixture.row(4), "");
  EXPECT_TRUE(fixture.terminal.script_done());
  EXPECT_GE(fixture.terminal.beeps(), 1);
}

TEST_F(Printing, ACheckItsWordsCannotSayPrintsNothing) {
  check.computation.net = 1000000;
  fixture.run([&](Program& program) {
    Printer printer = open_check_printer(program);
    try {
      print_check(program, printer, CheckProgram::payroll_run, check.data());
      ADD_FAILURE() << "printed a check of a million";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kIllegalFunctionCall);
    }
    printer.close();
  });
  EXPECT_EQ(fixture.program.shared.next_check_number, "01001");
  EXPECT_TRUE(printed().empty());
}

// A figure the stub cannot print, far down the stub, stops the check before
// any of its lines is printed.
TEST_F(Printing, AStubWithAFigureItCannotPrintPrintsNothing) {
  check.computation.meals = std::numeric_limits<double>::infinity();
  fixture.run([&](Program& program) {
    Printer printer = open_check_printer(program);
    try {
      print_check(program, printer, CheckProgram::payroll_run, check.data());
      ADD_FAILURE() << "printed a stub with infinite meals";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kOverflow);
    }
    printer.close();
  });
  EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace pay91
