// The lists program as the main program starts it: the screen messages,
// the report on the report printer, the sort file, the printer that is
// off-line, the error trap and the return to the main program.
#include <gtest/gtest.h>

#include "lists/lists_program.h"
#include "lists/tests/sample_company.h"
#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "tests/support/golden.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;
namespace fs = std::filesystem;

class ListsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    testing::write_sample_company(block, testing::sample_employees(), testing::sample_checks());
  }
  // A run of the program with the request in function_code.
  Outcome run(ProgramFixture& f, int function_code) {
    f.program.shared.function_code = function_code;
    return f.run(run_lists);
  }
  SharedBlock period(int function_code, const std::string& employee = "0000", const std::string& begin = "01-01-91",
                     const std::string& end = "02-28-91") {
    SharedBlock b = block;
    b.function_code = function_code;
    b.check_date = begin;
    b.period_end_date = end;
    b.report_employee_number = employee;
    return b;
  }
  std::unique_ptr<ProgramFixture> fixture(const SharedBlock& b) {
    return std::make_unique<ProgramFixture>(b, ProgramNumber::lists, 41, testing::kToday);
  }
  std::string printed() const { return testing::printer_listing(read_file(host_path(block.report_printer))); }
  bool sort_file_exists() const { return fs::exists(host_path(block.data_path + "000001.SRT")); }
  static std::string golden(const std::string& name) { return testing::golden_page("lists/tests/golden/" + name); }
  static void expect_page(const std::string& printed, const std::string& name) {
    testing::expect_golden("lists/tests/golden/" + name, printed);
  }

  testing::TempHome home;
  SharedBlock block = testing::lists_block();
};

TEST_F(ListsProgram, CheckRegisterOfAPeriodBackToTheReportsMenu) {
  auto f = fixture(period(4));
  Outcome o = run(*f, 4);
  EXPECT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.function_code, 10);
  EXPECT_EQ(f->row(12), std::string(21, ' ') + "PRINTING CHECK REGISTER, PLEASE WAIT...");
  expect_page(printed(), "check_register.txt");
  EXPECT_FALSE(sort_file_exists());
}

TEST_F(ListsProgram, EachRegisterOfThePeriodThroughTheSortFile) {
  const std::pair<int, const char*> registers[] = {{5, "individual_pay_all.txt"}, {6, "workers_comp.txt"}};
  for (auto [code, page] : registers) {
    auto f = fixture(period(code));
    Outcome o = run(*f, code);
    EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
    EXPECT_EQ(f->program.shared.function_code, 10);
    expect_page(printed(), page);
    EXPECT_FALSE(sort_file_exists());
  }
  auto f = fixture(period(5, "0001"));
  run(*f, 5);
  expect_page(printed(), "individual_pay_0001.txt");
}

TEST_F(ListsProgram, APeriodWithoutChecksShowsTheNoDataScreenAndPrintsNothing) {
  for (auto [employee, begin, end] : {std::tuple{"0000", "03-01-91", "03-31-91"}, {"0004", "01-01-91", "12-31-91"}}) {
    auto f = fixture(period(4, employee, begin, end));
    f->type("x");
    Outcome o = run(*f, 4);
    EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
    EXPECT_EQ(f->program.shared.function_code, 10);
    EXPECT_TRUE(f->terminal.script_done());
    EXPECT_EQ(f->row(12), std::string(24, ' ') + "THERE IS NO DATA FOR THIS PERIOD");
    EXPECT_EQ(f->row(13), std::string(26, ' ') + "PRESS ANY KEY TO CONTINUE...");
    EXPECT_EQ(printed(), "");
    EXPECT_FALSE(sort_file_exists());
  }
}

TEST_F(ListsProgram, TheListsGoBackToTheMasterMenu) {
  struct Case {
    int code;
    double terminated;
    const char* page;
    const char* message;
  };
  const Case cases[] = {
      {1, 1, "employee_list_all.txt", "PRINTING EMPLOYEE LIST BY LAST NAME, PLEASE WAIT..."},
      {1, 0, "employee_list_active.txt", "PRINTING EMPLOYEE LIST BY LAST NAME, PLEASE WAIT..."},
      {2, 0, "anniversary_list.txt", "PRINTING ANNIVERSARY LIST, PLEASE WAIT..."},
      {3, 0, "birthday_list.txt", "PRINTING BIRTHDAY LIST, PLEASE WAIT..."},
  };
  for (const Case& c : cases) {
    SharedBlock b = block;
    b.error_program = c.terminated;
    auto f = fixture(b);
    Outcome o = run(*f, c.code);
    EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
    EXPECT_EQ(f->program.shared.function_code, 0);
    EXPECT_NE(f->row(12).find(c.message), std::string::npos) << f->text();
    expect_page(printed(), c.page);
  }
}

// The list's first output tests the printer: after the off-line message
// and a key the list starts again from its message, and is printed once.
TEST_F(ListsProgram, AListStartsAgainWhenThePrinterWasOffLine) {
  SharedBlock b = block;
  b.report_printer = "LPT1:";
  b.error_program = 1;
  auto port = home.path() / "lpt1.out";
  testing::ScopedEnv device("PAY91_LPT1", port.string());
  testing::ScopedEnv fail("PAY91_FAIL_LPT1", "2");
  auto f = fixture(b);
  f->type("ab");
  run(*f, 1);
  EXPECT_TRUE(f->terminal.script_done());
  EXPECT_EQ(f->terminal.beeps(), 2);
  EXPECT_EQ(f->row(4), "");
  expect_page(testing::printer_listing(read_file(port)), "employee_list_all.txt");
}

// A register has no such retry: the output the printer did not take is
// lost and the register goes on.
TEST_F(ListsProgram, ARegisterGoesOnAfterAnOffLinePrinter) {
  SharedBlock b = period(4);
  b.report_printer = "LPT1:";
  auto port = home.path() / "lpt1.out";
  testing::ScopedEnv device("PAY91_LPT1", port.string());
  testing::ScopedEnv fail("PAY91_FAIL_LPT1", "1");
  auto f = fixture(b);
  f->type("a");
  run(*f, 4);
  EXPECT_TRUE(f->terminal.script_done());
  std::string expected = golden("check_register.txt");
  EXPECT_EQ(testing::printer_listing(read_file(port)), expected.substr(std::string("<15>").size()));
}

// The register on a report printer that is a PDF folder says what the
// register on paper says, page by page; the PDF is named by the program
// and the time it printed.
TEST_F(ListsProgram, TheCheckRegisterAsAPdfCarriesTheTextOfThePrintout) {
  SharedBlock b = period(4);
  b.report_printer = "LPT1:";
  auto paper = home.path() / "lpt1.out";
  auto folder = home.path() / "reports";
  fs::create_directories(folder);
  for (const std::string& target : {paper.string(), "pdf:" + folder.string()}) {
    testing::ScopedEnv device("PAY91_LPT1", target);
    auto f = fixture(b);
    EXPECT_EQ(run(*f, 4).program_file, "C:\\PAY91\\1991MAIN.EXE");
  }
  auto pdfs = testing::pdf_files(folder);
  ASSERT_EQ(pdfs, std::vector<fs::path>{folder / "1991-03-15_10-00-00_WLIST.pdf"});
  std::vector<std::string> printed = testing::printout_page_texts(read_file(paper));
  std::vector<std::string> pdf = testing::pdf_page_texts(pdfs[0]);
  ASSERT_EQ(printed.size(), 2u);  // the register and its grand totals page
  ASSERT_EQ(pdf.size(), printed.size());
  for (std::size_t page = 0; page < pdf.size(); ++page)
    EXPECT_EQ(testing::page_words(pdf[page]), testing::page_words(printed[page])) << "page " << page + 1;
}

// A PDF that cannot be written is a printer that is off-line: Esc gives
// the print up and the program goes back to its menu, with no PDF; the
// register never passes for printed.
TEST_F(ListsProgram, ARegisterWhosePdfCannotBeWrittenIsGivenUpAtTheOffLineQuestion) {
  SharedBlock b = period(4);
  b.report_printer = "LPT1:";
  auto folder = home.path() / "no-such-folder";
  testing::ScopedEnv device("PAY91_LPT1", "pdf:" + folder.string());
  auto f = fixture(b);
  f->type("{Esc}");
  Outcome o = run(*f, 4);
  EXPECT_TRUE(f->terminal.script_done());
  EXPECT_EQ(f->terminal.beeps(), 1);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.function_code, 10);
  EXPECT_EQ(f->program.shared.error_number, 0);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(sort_file_exists());
}

// Esc at the off-line question gives up the print: back to the menu the
// report was asked for from, the sort file gone.
TEST_F(ListsProgram, APrintGivenUpAtTheOffLineQuestionGoesBackToItsMenu) {
  auto port = home.path() / "lpt1.out";
  testing::ScopedEnv device("PAY91_LPT1", port.string());
  testing::ScopedEnv fail("PAY91_FAIL_LPT1", "1");
  for (auto [code, back_to] : {std::pair{4, 10}, {6, 10}, {1, 0}, {3, 0}}) {
    ::setenv("PAY91_FAIL_LPT1", "1", 1);
    SharedBlock b = period(code);
    b.report_printer = "LPT1:";
    auto f = fixture(b);
    f->type("{Esc}");
    Outcome o = run(*f, code);
    EXPECT_TRUE(f->terminal.script_done());
    EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE") << code;
    EXPECT_EQ(f->program.shared.function_code, back_to) << code;
    EXPECT_FALSE(sort_file_exists());
  }
}

// Each disk operation on the sort file fails once in turn: the three of
// its making and the five records of the selection.
TEST_F(ListsProgram, AFailureOnTheSortFileReachesTheErrorBoxAndLeavesNoSortFile) {
  for (long nth = 1; nth <= 8; ++nth) {
    auto f = fixture(period(4));
    file_faults::arm(nth, file_faults::Mode::fail, ".SRT");
    Outcome o = run(*f, 4);
    file_faults::disarm();
    EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL") << nth;
    EXPECT_EQ(f->program.shared.error_program, 2);
    EXPECT_EQ(f->program.shared.error_number, 61);
    EXPECT_FALSE(sort_file_exists()) << nth;
    // The sort had begun: its message is the last the operator saw.
    EXPECT_EQ(f->row(12), std::string(29, ' ') + "SORTING, PLEASE WAIT...") << nth;
  }
}

TEST_F(ListsProgram, ASortFileLeftByAKilledRunIsMadeAnew) {
  home.write_file(host_path(block.data_path + "000001.SRT"), std::string(100, 'X'));
  auto f = fixture(period(4));
  run(*f, 4);
  expect_page(printed(), "check_register.txt");
  EXPECT_FALSE(sort_file_exists());
}

TEST_F(ListsProgram, DamagedBooksReachTheErrorBoxAsProgramTwo) {
  home.write_file(host_path(block.data_path + "000001.CHK"), std::string(94 * 3, ' '));
  auto f = fixture(period(4));
  Outcome o = run(*f, 4);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_program, 2);
  EXPECT_EQ(f->program.shared.error_number, 63);
}

}  // namespace
}  // namespace pay91
