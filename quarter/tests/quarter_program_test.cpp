// WQTR91 on the virtual screen: the start-up that creates a missing tax
// liability file, the quarter-end menu's one key, the year-end light bar,
// the forms-alignment prompt, the off-line printer, the earnings report
// and the hand-back to the main program; what each run prints is the
// printout of its report, as the report printer received it.
#include "quarter/quarter_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/text.h"
#include "platform/files.h"
#include "quarter/annual_returns.h"
#include "quarter/de3.h"
#include "quarter/earnings_report.h"
#include "quarter/form_941.h"
#include "quarter/tests/sample_company.h"
#include "quarter/w2_1099.h"
#include "tests/support/books.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

// What the printer receives for a print job: the probe's two NULs, then
// the outputs with CR LF line ends.
std::string job(const Printout& printout) {
  std::string bytes(2, '\0');
  for (const PrintOutput& o : printout.outputs()) bytes += o.text + (o.ends_line() ? "\r\n" : "");
  return bytes;
}

// A row as the program centres a text on it, trailing blanks removed.
std::string centred(std::string_view text) {
  return std::string(static_cast<std::size_t>(centre_column(kQuarterReportsCentre, display_length(text)) - 1), ' ') +
         rtrim(text);
}

// The company's files without the session lock the program leaves.
std::map<std::string, std::string> books_of(const std::filesystem::path& folder) {
  auto files = testing::snapshot(folder);
  files.erase("000001.LCK");
  return files;
}

class QuarterProgramTest : public ::testing::Test {
 protected:
  explicit QuarterProgramTest(int function_code = 1) {
    block = testing::sample_block();
    block.function_code = function_code;
    testing::install(home, block);
    employees = testing::sample_employees();
    testing::change_books(data_folder(), [&](Change& c) {
      Counters counters;
      counters.set_employees(static_cast<long>(employees.size()), static_cast<long>(employees.size()));
      c.put_counters(counters);
      for (const auto& r : employees) {
        c.put_employee(r.record, r.employee);
        c.put_year_to_date(r.record, r.year_to_date);
      }
      testing::put_year_files(c);
    });
  }

  std::filesystem::path data_folder() const { return home.drive('C') / "PAY91"; }
  std::string printed() const {
    auto path = home.drive('C') / "PAY91" / "LPT1.PRN";
    return file_exists(path) ? testing::TempHome::read_file(path) : "(nothing)";
  }

  // Runs the program with the keys; every key must be used.
  Outcome run(const std::string& keys) {
    fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre,
                                                   "10-02-1991");
    fx->type(keys);
    Outcome outcome = fx->run(run_quarter_reports);
    EXPECT_TRUE(fx->terminal.script_done()) << fx->text();
    return outcome;
  }
  void expect_back_to_main(const Outcome& outcome) {
    EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over) << fx->text();
    EXPECT_EQ(outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
    EXPECT_EQ(fx->program.shared.function_code, block.function_code);
  }

  testing::TempHome home;
  testing::ScopedEnv lpt1{"PAY91_LPT1", std::nullopt};
  testing::ScopedEnv lpt1_failures{"PAY91_FAIL_LPT1", std::nullopt};
  SharedBlock block;
  EmployeeRecords employees;
  std::unique_ptr<testing::ProgramFixture> fx;
};

// In a new year, before its first run, a missing tax liability file is
// made all zero; beside the year-to-date figures of a year it is damage,
// and nothing is made.
TEST_F(QuarterProgramTest, AMissingTaxLiabilityFileIsCreatedAllZeroInANewYearOnly) {
  std::filesystem::remove(data_folder() / "000001.TAX");
  auto damaged = books_of(data_folder());
  Outcome outcome = run("");
  EXPECT_EQ(outcome.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(fx->program.shared.error_number, 63);
  EXPECT_EQ(fx->program.error_file, (data_folder() / "000001.TAX").string());
  EXPECT_EQ(books_of(data_folder()), damaged);

  testing::change_books(data_folder(), [&](Change& c) {
    for (const auto& r : employees) c.put_year_to_date(r.record, YearToDate());
  });
  expect_back_to_main(run("{Esc}"));
  EXPECT_EQ(testing::company_files(block).tax_liability(), TaxLiability::new_record("000001"));
}

TEST_F(QuarterProgramTest, AnExistingTaxLiabilityFileIsLeftAsItIs) {
  TaxLiability liability = testing::liability_with(1, {{2, "01-10", 123.45f}});
  testing::change_books(data_folder(), [&](Change& c) { c.put_tax_liability(liability); });
  auto before = books_of(data_folder());
  expect_back_to_main(run("{Esc}"));
  EXPECT_EQ(books_of(data_folder()), before);
}

TEST_F(QuarterProgramTest, TheQuarterEndMenu) {
  Outcome outcome = run("x");
  expect_back_to_main(outcome);
  EXPECT_EQ(fx->row(1), centred("┌───────────────────────────┐"));
  EXPECT_EQ(fx->row(2), centred("│ PRINT QUARTER END REPORTS │"));
  EXPECT_EQ(fx->row(3), centred("└───────────────────────────┘"));
  EXPECT_EQ(fx->row(12), centred("1)   PRINT QUARTERLY REPORTS FOR QUARTER 1  (JAN 1 - MAR 31)"));
  EXPECT_EQ(fx->row(13), centred("2)   PRINT QUARTERLY REPORTS FOR QUARTER 2  (APR 1 - JUN 30)"));
  EXPECT_EQ(fx->row(14), centred("3)   PRINT QUARTERLY REPORTS FOR QUARTER 3  (JUL 1 - SEP 30)"));
  EXPECT_EQ(fx->row(15), centred("4)   PRINT QUARTERLY REPORTS FOR QUARTER 4  (OCT 1 - DEC 31)"));
  EXPECT_EQ(fx->row(25), centred("Enter a Number 1-4 or Press Any Other Key to Return To The Main Menu"));
  EXPECT_EQ(fx->screen.cell(2, 30).fg, 14);
  EXPECT_EQ(fx->screen.cell(25, 30).fg, 14);
  EXPECT_EQ(fx->screen.cell(12, 30).fg, 11);
}

TEST_F(QuarterProgramTest, AnyKeyButOneToFourReturnsWithoutPrinting) {
  for (const char* key : {"0", "5", "A", "{Esc}", "{Ret}", "{Up}", "{F7}", " "}) {
    SCOPED_TRACE(key);
    expect_back_to_main(run(key));
    EXPECT_EQ(printed(), "(nothing)");
  }
}

TEST_F(QuarterProgramTest, AQuarterPrintsThe941AndTheDe3WithItsDe3bPages) {
  // One key prints one alignment page, "p" the DE-3B pages.
  expect_back_to_main(run("3xp"));
  const TaxLiability none = TaxLiability::new_record("000001");
  De3Totals de3 = de3_totals(employees, block, 3);
  std::string expected = job(form_941(block, employees, none, 3)) + job(de3_return(block, 3, de3));
  Printout de3b = de3b_alignment_page();
  de3b.append(de3b_pages(block, 3, de3));
  expected += job(de3b);
  EXPECT_EQ(printed(), expected);
  // The prompt was cleared.
  EXPECT_EQ(fx->row(19), "");
  EXPECT_EQ(fx->row(20), "");
}

// On a report printer that is a PDF folder each report of the quarter is
// a PDF of its own, in the order printed, and says page by page what the
// report says on paper: the 941, the DE-3, the DE-3B pages.
TEST_F(QuarterProgramTest, EachReportOfTheQuarterAsAPdfCarriesTheTextOfItsPrintout) {
  const std::filesystem::path folder = home.path() / "returns";
  std::filesystem::create_directories(folder);
  testing::ScopedEnv port{"PAY91_LPT1", "pdf:" + folder.string()};
  block.report_printer = "LPT1:";
  expect_back_to_main(run("3xp"));
  const TaxLiability none = TaxLiability::new_record("000001");
  De3Totals de3 = de3_totals(employees, block, 3);
  Printout de3b = de3b_alignment_page();
  de3b.append(de3b_pages(block, 3, de3));
  const std::string printouts[] = {job(form_941(block, employees, none, 3)), job(de3_return(block, 3, de3)), job(de3b)};
  auto pdfs = testing::pdf_files(folder);
  ASSERT_EQ(pdfs.size(), 3u);
  EXPECT_EQ(pdfs[0].filename().string(), "1991-10-02_10-00-00_WQTR91.pdf");
  for (std::size_t report = 0; report < pdfs.size(); ++report) {
    SCOPED_TRACE(pdfs[report].filename().string());
    std::vector<std::string> on_paper = testing::printout_page_texts(printouts[report]);
    std::vector<std::string> in_pdf = testing::pdf_page_texts(pdfs[report]);
    ASSERT_FALSE(on_paper.empty());
    ASSERT_EQ(in_pdf.size(), on_paper.size());
    for (std::size_t page = 0; page < in_pdf.size(); ++page)
      EXPECT_EQ(testing::page_words(in_pdf[page]), testing::page_words(on_paper[page])) << "page " << page + 1;
  }
}

TEST_F(QuarterProgramTest, SevenSdiEmployeesNeedNoDe3bPagesNorPrompt) {
  testing::change_books(data_folder(), [&](Change& c) {
    Counters counters = c.counters();
    counters.set_employees(11, 12);
    c.put_counters(counters);
    c.set_record_count(CompanyFile::employees, 11);
    c.set_record_count(CompanyFile::year_to_date, 11);
  });
  expect_back_to_main(run("3"));
  EmployeeRecords seven = testing::seven_sdi_employees();
  EXPECT_EQ(printed(), job(form_941(block, seven, TaxLiability::new_record("000001"), 3)) +
                           job(de3_return(block, 3, de3_totals(seven, block, 3))));
}

class YearEndMenuTest : public QuarterProgramTest {
 protected:
  YearEndMenuTest() : QuarterProgramTest(2) {}
  // Keys that leave the menu from item 1.
  static constexpr const char* kLeave = "{Up}{Ret}";
};

TEST_F(YearEndMenuTest, TheMenuWithItsItemsAndTheBarOnTheFirst) {
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  EXPECT_TRUE(fx->run_until_keys_run_out(run_quarter_reports));
  EXPECT_EQ(fx->row(2), centred("│  PRINT YEAR END REPORTS   │"));
  EXPECT_EQ(fx->row(11), std::string(25, ' ') + " Print W-2's  (On W-2 forms)");
  EXPECT_EQ(fx->row(12), std::string(25, ' ') + " Print 1099's (On 1099 forms)");
  EXPECT_EQ(fx->row(13), std::string(25, ' ') + " Print W-3    (On plain paper)");
  EXPECT_EQ(fx->row(14), std::string(25, ' ') + " Print DE-43  (On plain paper)");
  EXPECT_EQ(fx->row(15), std::string(25, ' ') + " Print 940    (On plain paper)");
  EXPECT_EQ(fx->row(23), std::string(28, ' ') + " RETURN TO THE MAIN MENU");
  // The bar on item 1, the cursor at its first column.
  EXPECT_EQ(fx->screen.cell(11, 26).bg, 11);
  EXPECT_EQ(fx->screen.cell(12, 26).bg, 0);
  EXPECT_EQ(fx->screen.image().cursor_row, 11);
  EXPECT_EQ(fx->screen.image().cursor_col, 26);
}

TEST_F(YearEndMenuTest, TheBarGoesAroundTheEndsAndOtherKeysOnlyBeep) {
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  fx->type("{Up}");
  EXPECT_TRUE(fx->run_until_keys_run_out(run_quarter_reports));
  EXPECT_EQ(fx->screen.cell(23, 29).bg, 11);
  EXPECT_EQ(fx->screen.cell(11, 26).bg, 0);
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  fx->type("{Left}{Down}xy{F7}");
  EXPECT_TRUE(fx->run_until_keys_run_out(run_quarter_reports));
  EXPECT_EQ(fx->screen.cell(11, 26).bg, 11);
  EXPECT_EQ(fx->terminal.beeps(), 3);
  EXPECT_EQ(printed(), "(nothing)");
}

TEST_F(YearEndMenuTest, ReturnToTheMainMenu) {
  expect_back_to_main(run(kLeave));
  EXPECT_EQ(printed(), "(nothing)");
}

TEST_F(YearEndMenuTest, W2sAfterTheAlignmentPromptThenTheMenuAgain) {
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  fx->type("{Ret}");
  EXPECT_TRUE(fx->run_until_keys_run_out(run_quarter_reports));
  EXPECT_EQ(fx->row(19), centred("Please load W-2 forms into printer, and press any key"));
  const std::string second = "to align forms or 'P' to print...";
  EXPECT_EQ(fx->row(20), centred(second) + "█");
  const auto block_cell = fx->screen.cell(20, static_cast<int>(fx->row(20).size() - std::string("█").size() + 1));
  EXPECT_TRUE(block_cell.blink);
  EXPECT_EQ(block_cell.fg, 14);
  std::filesystem::remove(home.drive('C') / "PAY91" / "LPT1.PRN");
  expect_back_to_main(run("{Ret}aP" + std::string(kLeave)));
  Printout expected = w2_alignment_page();
  expected.append(w2_forms(block, employees));
  EXPECT_EQ(printed(), job(expected));
}

TEST_F(YearEndMenuTest, Each1099AfterItsPrompt) {
  expect_back_to_main(run(" {Ret}p{Up}{Ret}"));
  EXPECT_EQ(printed(), job(form_1099s(block, employees)));
}

TEST_F(YearEndMenuTest, TheReturnsOnPlainPaper) {
  expect_back_to_main(run("{Down}{Down}{Ret}{Down}{Down}{Down}{Ret}{Down}{Down}{Down}{Down}{Ret}" + std::string(kLeave)));
  EXPECT_EQ(printed(), job(w3_page(block, employees)) + job(de43_page(block, employees)) +
                           job(form_940_page(block, employees)));
}

TEST_F(YearEndMenuTest, WithoutAW2TheW3AndDe43OpenNoPrinter) {
  // Only the 1099 payees.
  testing::change_books(data_folder(), [&](Change& c) {
    for (int n = 1; n <= 2; ++n) {
      c.put_employee(n, employees[static_cast<std::size_t>(n + 4)].employee);
      c.put_year_to_date(n, employees[static_cast<std::size_t>(n + 4)].year_to_date);
    }
    Counters counters;
    counters.set_employees(2, 7);
    c.put_counters(counters);
    c.set_record_count(CompanyFile::employees, 2);
    c.set_record_count(CompanyFile::year_to_date, 2);
  });
  expect_back_to_main(run("{Down}{Down}{Ret}{Down}{Down}{Down}{Ret}" + std::string(kLeave)));
  EXPECT_EQ(printed(), "(nothing)");
}

TEST_F(YearEndMenuTest, AnOfflinePrinterIsAskedForUntilItAnswers) {
  testing::ScopedEnv failures{"PAY91_FAIL_LPT1", "2"};
  // Two keys answer the off-line message, then the 940 prints whole.
  expect_back_to_main(run("{Left}{Left}{Ret}ab" + std::string(kLeave)));
  EXPECT_EQ(printed(), job(form_940_page(block, employees)));
}

TEST_F(YearEndMenuTest, TheOfflineMessage) {
  testing::ScopedEnv failures{"PAY91_FAIL_LPT1", "1"};
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  fx->type("{Left}{Left}{Ret}");
  EXPECT_TRUE(fx->run_until_keys_run_out(run_quarter_reports));
  EXPECT_EQ(fx->row(4), centred("Printer is off-line, please correct and press any key to continue."));
  EXPECT_TRUE(fx->screen.cell(4, 10).blink);
  EXPECT_EQ(fx->screen.cell(4, 10).fg, 14);
}

TEST_F(YearEndMenuTest, EscAtTheOfflineMessageGivesUpThePrintAndComesBackToTheMenu) {
  testing::ScopedEnv failures{"PAY91_FAIL_LPT1", "1"};
  expect_back_to_main(run("{Left}{Left}{Ret}{Esc}" + std::string(kLeave)));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(fx->row(15), std::string(25, ' ') + " Print 940    (On plain paper)");
}

TEST_F(QuarterProgramTest, EscAtTheOfflineMessageGoesBackToTheMainProgram) {
  testing::ScopedEnv failures{"PAY91_FAIL_LPT1", "1"};
  expect_back_to_main(run("1{Esc}"));
  EXPECT_EQ(printed(), "");
}

class EarningsReportProgramTest : public QuarterProgramTest {
 protected:
  EarningsReportProgramTest() : QuarterProgramTest(3) {}
};

TEST_F(EarningsReportProgramTest, PrintsEveryRecordWithoutAQuestionAndHandsBack) {
  expect_back_to_main(run(""));
  EXPECT_EQ(fx->row(12), std::string(18, ' ') + "PRINTING YTD EARNINGS REPORT, PLEASE WAIT...");
  EXPECT_EQ(printed(), job(earnings_report(block, employees)));
}

TEST_F(QuarterProgramTest, ADamagedCompanyGoesToTheErrorBox) {
  testing::change_books(data_folder(), [&](Change& c) { c.set_record_count(CompanyFile::year_to_date, 3); });
  Outcome outcome = run("");
  EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(outcome.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(fx->program.shared.error_program, 6);
  EXPECT_EQ(fx->program.shared.error_number, 63);
}

}  // namespace
}  // namespace pay91
