// WQTR91 on the virtual screen: the start-up that creates a missing tax
// liability file, the quarter-end menu's one key, the year-end light bar,
// the forms-alignment prompt, the off-line printer, the earnings report
// and the hand-back to the main program; what each run prints is the
// printout of its report, as the report printer received it.
#include "quarter/quarter_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "common/text.h"
#include "platform/files.h"
#include "quarter/annual_returns.h"
#include "quarter/de3.h"
#include "quarter/drawn_forms.h"
#include "quarter/earnings_report.h"
#include "quarter/form_941.h"
#include "quarter/tests/sample_company.h"
#include "quarter/w2_1099.h"
#include "tests/support/books.h"
#include "tests/support/kill_points.h"
#include "tests/support/pdf_text.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"
#include "tests/support/review_voids.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

// What the printer receives for a print job: the probe's two NULs, then
// the outputs with CR LF line ends.
std::string job(const Printout& printout) {
  // Parentheses, not braces: a braced list would make a string of the characters 2 and 0 instead
  // of two NULs.
  std::string bytes(2, '\0');
  // An output that does not end its line gets no CR LF, so the next one continues on the same
  // line.
  for (const PrintOutput& o : printout.outputs()) bytes += o.text + (o.ends_line() ? "\r\n" : "");
  return bytes;
}

// A row as the program centres a text on it, trailing blanks removed.
std::string centred(std::string_view text) {
  // The start column is worked out from the untrimmed text, so only the end of the row loses its
  // blanks. Columns count from 1, hence one blank fewer than the column number.
  return std::string(static_cast<std::size_t>(centre_column(kQuarterReportsCentre, display_length(text)) - 1), ' ') +
         rtrim(text);
}

// The company's files without the session lock the program leaves.
std::map<std::string, std::string> books_of(const std::filesystem::path& folder) {
  auto files = testing::snapshot(folder);
  // Running the program leaves this lock, so a before-and-after comparison would differ by it even
  // when the books are untouched.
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
    // A missing file and an empty one are told apart: "(nothing)" means the printer was never
    // opened, an empty string that it was opened but received no text.
    return file_exists(path) ? testing::TempHome::read_file(path) : "(nothing)";
  }

  // Runs the program with the keys; every key must be used.
  Outcome run(const std::string& keys) {
    // The fixture is kept in a member so that a test can look at the screen and the shared block
    // after the run has ended. The date given here also appears in the names of PDF printouts.
    fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre,
                                                   "10-02-1991");
    fx->type(keys);
    Outcome outcome = fx->run(run_quarter_reports);
    // A key left over means the program ended or handed over earlier than the test expects.
    EXPECT_TRUE(fx->terminal.script_done()) << fx->text();
    return outcome;
  }
  void expect_back_to_main(const Outcome& outcome) {
    EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over) << fx->text();
    EXPECT_EQ(outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
    // The main program gets the shared block back with the function code it was called with.
    EXPECT_EQ(fx->program.shared.function_code, block.function_code);
  }

  testing::TempHome home;
  // Both variables are cleared so that settings in the environment of the test run cannot redirect
  // the printout or make the printer fail. A test that needs one sets it again in its own scope.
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

// Making the new year's tax liability file with every host call failing in
// turn: the error box with nothing made, or the file made and the program
// back at the main program.
TEST_F(QuarterProgramTest, AFailedCallAtAnyPointOfMakingTheNewYearsTaxLiabilityFileIsReportedOrItIsMade) {
  std::filesystem::remove(data_folder() / "000001.TAX");
  testing::change_books(data_folder(), [&](Change& c) {
    for (const auto& r : employees) c.put_year_to_date(r.record, YearToDate());
  });
  const auto before = books_of(data_folder());
  auto restore = [&] {
    for (const auto& [name, bytes] : books_of(data_folder())) std::filesystem::remove(data_folder() / name);
    for (const auto& [name, bytes] : before) home.write_file(data_folder() / name, bytes);
  };
  auto make = [&] {
    testing::ProgramFixture f(block, ProgramNumber::quarter, kQuarterReportsCentre, "10-02-1991");
    f.type("{Esc}");
    return f.run(run_quarter_reports).program_file == "C:\\PAY91\\1991MAIN.EXE";
  };
  ASSERT_TRUE(make());
  const auto after = books_of(data_folder());
  ASSERT_NE(after, before);
  testing::ChangeAtEveryPoint change{"the new year's tax liability file", restore, make, [&] {
                                       { Books reopened = Books::open(data_folder(), "later"); }
                                       return books_of(data_folder());
                                     }};
  testing::FailurePoints points = testing::fail_at_every_point(change, before, after);
  EXPECT_GT(points.as_before, 0);
  EXPECT_GT(points.as_after, 0);
}

TEST_F(QuarterProgramTest, AnExistingTaxLiabilityFileIsLeftAsItIs) {
  TaxLiability liability = testing::liability_with(1, {{2, "01-10", 123.45f}});
  testing::change_books(data_folder(), [&](Change& c) { c.put_tax_liability(liability); });
  // Taken after the liability record is stored, so the comparison covers the 123.45 of week 2
  // along with the rest of the books.
  auto before = books_of(data_folder());
  expect_back_to_main(run("{Esc}"));
  EXPECT_EQ(books_of(data_folder()), before);
}

TEST_F(QuarterProgramTest, TheQuarterEndMenu) {
  // Any key outside 1 to 4 leaves the menu, and its rows are still on the screen after the
  // hand-over.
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
  // All keys run against the same books and the same LPT1.PRN, so once one of them prints, the
  // later ones fail too. The trace names the key at fault.
  for (const char* key : {"0", "5", "A", "{Esc}", "{Ret}", "{Up}", "{F7}", " "}) {
    SCOPED_TRACE(key);
    expect_back_to_main(run(key));
    EXPECT_EQ(printed(), "(nothing)");
  }
}

TEST_F(QuarterProgramTest, AQuarterPrintsThe941AndTheDe3WithItsDe3bPages) {
  // One key prints one alignment page, "p" the DE-3B pages.
  expect_back_to_main(run("3xp"));
  // The fixture stores no liabilities, so the 941 is printed from the all-zero record that the
  // start-up creates.
  const TaxLiability none = TaxLiability::new_record("000001");
  De3Totals de3 = de3_totals(employees, block, 3);
  std::string expected = job(form_941(block, employees, none, 3)) + job(de3_return(block, 3, de3));
  // The alignment page and the DE-3B pages are joined before job is applied: they go out as one
  // print job with a single pair of NULs, while the 941 and the DE-3 are jobs of their own.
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
  // Declared after the fixture's own setting of the same variable, this one holds for the rest of
  // the test.
  testing::ScopedEnv port{"PAY91_LPT1", "pdf:" + folder.string()};
  block.report_printer = "LPT1:";
  expect_back_to_main(run("3xp"));
  const TaxLiability none = TaxLiability::new_record("000001");
  De3Totals de3 = de3_totals(employees, block, 3);
  Printout de3b = de3b_alignment_page();
  de3b.append(de3b_pages(block, 3, de3));
  // Listed in the order printed, because the loop below pairs each PDF with its printout by index
  // alone.
  const std::string printouts[] = {job(form_941(block, employees, none, 3)), job(de3_return(block, 3, de3)), job(de3b)};
  auto pdfs = testing::pdf_files(folder);
  // The count must stop the test when it is wrong, since the lines below index both lists up to
  // it.
  ASSERT_EQ(pdfs.size(), 3u);
  EXPECT_EQ(pdfs[0].filename().string(), "1991-10-02_10-00-00_WQTR91.pdf");
  for (std::size_t report = 0; report < pdfs.size(); ++report) {
    SCOPED_TRACE(pdfs[report].filename().string());
    std::vector<std::string> on_paper = testing::printout_page_texts(printouts[report]);
    std::vector<std::string> in_pdf = testing::pdf_page_texts(pdfs[report]);
    ASSERT_FALSE(on_paper.empty());
    // Also an assertion, so that the page loop cannot read past the end of the shorter list.
    ASSERT_EQ(in_pdf.size(), on_paper.size());
    for (std::size_t page = 0; page < in_pdf.size(); ++page)
      EXPECT_EQ(testing::page_words(in_pdf[page]), testing::page_words(on_paper[page])) << "page " << page + 1;
  }
}

TEST_F(QuarterProgramTest, SevenSdiEmployeesNeedNoDe3bPagesNorPrompt) {
  // Without LOPEZ in record 12 the subject employees drop from eight to seven, which fit on the
  // DE-3 itself. The counters and both files are shortened together, because files of unequal
  // length lead to the error box.
  testing::change_books(data_folder(), [&](Change& c) {
    Counters counters = c.counters();
    counters.set_employees(11, 12);
    c.put_counters(counters);
    c.set_record_count(CompanyFile::employees, 11);
    c.set_record_count(CompanyFile::year_to_date, 11);
  });
  // The single key shows that no prompt appears: a prompt would have needed another key before the
  // program could hand back.
  expect_back_to_main(run("3"));
  EmployeeRecords seven = testing::seven_sdi_employees();
  EXPECT_EQ(printed(), job(form_941(block, seven, TaxLiability::new_record("000001"), 3)) +
                           job(de3_return(block, 3, de3_totals(seven, block, 3))));
}

// Entries waiting in .PRE for a payroll run: a pre-paid check of March 28
// for CRUZ, one of April 5 for BAKER, and the reversal of ADAMS's check of
// January 11, voided.
class WaitingEntriesTest : public QuarterProgramTest {
 protected:
  WaitingEntriesTest() {
    testing::change_books(data_folder(), [&](Change& c) {
      auto check = [&](const char* employee, const char* number, const char* date) {
        return c.append_check(testing::CheckBuilder(date, employee, number)
                                  .with(CheckFigure::gross, 400)
                                  .with(CheckFigure::federal, 40)
                                  .with(CheckFigure::fica, 30.6));
      };
      long voided = check("0001", "01001", "01-11-91");
      for (auto [employee, number, date] : {std::tuple{"0003", "01044", "03-28-91"}, {"0002", "01050", "04-05-91"}}) {
        check(employee, number, date);
        c.append_entry(EntryFile::prepaid, testing::EntryBuilder(employee).with(EntryField::check_number, number));
      }
      ASSERT_TRUE(testing::void_as_the_review_does(c, voided));
      c.put_tax_liability(TaxLiability::new_record("000001"));
    });
  }
};

TEST_F(WaitingEntriesTest, TheReturnsOfAQuarterSayWhatStillWaitsForItAndAskFirst) {
  struct Case {
    std::string keys;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"1", {"2 ENTRIES OF QUARTER 1 OR EARLIER STILL WAIT IN .PRE:", "PRE-PAID CHECK 01044 OF 03-28-91 FOR 0003 CRUZ",
             "REVERSAL OF CHECK 01001 OF 01-11-91 FOR 0001 ADAMS"}},
      {"2", {"3 ENTRIES OF QUARTER 2 OR EARLIER STILL WAIT IN .PRE:", "PRE-PAID CHECK 01044 OF 03-28-91 FOR 0003 CRUZ",
             "PRE-PAID CHECK 01050 OF 04-05-91 FOR 0002 BAKER", "REVERSAL OF CHECK 01001 OF 01-11-91 FOR 0001 ADAMS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("quarter " + c.keys);
    const auto before = books_of(data_folder());
    // Any key but Y prints nothing.
    expect_back_to_main(run(c.keys + "N"));
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(fx->row(6 + (i == 0 ? 0 : static_cast<int>(i) + 1)), centred(c.shown[i])) << fx->text();
    EXPECT_EQ(fx->row(19), centred("THE RETURNS LEAVE THEM OUT UNTIL A PAYROLL RUN POSTS THEM:"));
    EXPECT_EQ(fx->row(20), centred("RUN THE PAYROLL FIRST TO HAVE THEM IN THE QUARTER."));
    EXPECT_EQ(fx->row(21), centred("A REVERSAL GOES INTO THE QUARTER OF THE RUN THAT POSTS IT, NOT OF ITS CHECK."));
    EXPECT_EQ(fx->row(22), centred("PRINT THE RETURNS ANYWAY (Y/N)? ") + " N");
    EXPECT_EQ(printed(), "(nothing)");
    EXPECT_EQ(books_of(data_folder()), before);
  }
  // Y prints them as they stand.
  expect_back_to_main(run("1y"));
  TaxLiability none = TaxLiability::new_record("000001");
  EXPECT_EQ(printed(), job(form_941(block, employees, none, 1)) + job(de3_return(block, 1, de3_totals(employees, block, 1))));
}

// With pre-paid checks alone waiting, nothing is said of reversals: a
// pre-paid check posts into the quarter of its own date.
TEST_F(WaitingEntriesTest, PrepaidChecksAloneSayNothingOfReversals) {
  testing::change_books(data_folder(), [&](Change& c) { c.remove_entry(EntryFile::prepaid, 3); });
  expect_back_to_main(run("1N"));
  EXPECT_EQ(fx->row(8), centred("PRE-PAID CHECK 01044 OF 03-28-91 FOR 0003 CRUZ")) << fx->text();
  EXPECT_EQ(fx->row(20), centred("RUN THE PAYROLL FIRST TO HAVE THEM IN THE QUARTER."));
  EXPECT_EQ(fx->row(21), "");
}

// A pre-paid check made while the computer's date was outside the tax year
// is dated by that day, and posted on the tax year's first or last day:
// one of 12-28-90 belongs to the first quarter, one of 01-03-92 to the
// fourth.
TEST_F(WaitingEntriesTest, APrepaidCheckDatedOutsideTheYearWaitsForTheQuarterItIsPostedIn) {
  testing::change_books(data_folder(), [&](Change& c) {
    for (auto [employee, number, date] : {std::tuple{"0004", "01060", "12-28-90"}, {"0005", "01061", "01-03-92"}}) {
      c.append_check(testing::CheckBuilder(date, employee, number).with(CheckFigure::gross, 100));
      c.append_entry(EntryFile::prepaid, testing::EntryBuilder(employee).with(EntryField::check_number, number));
    }
  });
  auto waiting = [&](int quarter) {
    std::vector<std::string> texts;
    for (const QuarterWaitingEntry& w : entries_waiting_for_quarter(CompanyFiles(data_folder()), quarter))
      if (w.text.find("0106") != std::string::npos) texts.push_back(w.text.substr(0, w.text.find(" FOR ")));
    return texts;
  };
  EXPECT_EQ(waiting(1), std::vector<std::string>{"PRE-PAID CHECK 01060 OF 12-28-90"});
  EXPECT_EQ(waiting(3), std::vector<std::string>{"PRE-PAID CHECK 01060 OF 12-28-90"});
  EXPECT_EQ(waiting(4), (std::vector<std::string>{"PRE-PAID CHECK 01060 OF 12-28-90", "PRE-PAID CHECK 01061 OF 01-03-92"}));
}

// Once the runs posted the pre-paid check and the reversal of the quarter,
// only what belongs to a later quarter waits: the returns print at once.
TEST_F(WaitingEntriesTest, WhatWaitsForALaterQuarterOnlyIsNotAsked) {
  testing::change_books(data_folder(), [&](Change& c) {
    c.remove_entry(EntryFile::prepaid, 3);  // the reversal
    c.remove_entry(EntryFile::prepaid, 1);  // CRUZ's pre-paid check
  });
  expect_back_to_main(run("1"));
  EXPECT_FALSE(fx->shows("STILL WAIT")) << fx->text();
  EXPECT_NE(printed(), "(nothing)");
}

// Starts the program on the year-end light bar. Leaving relies on the bar going around: Up from
// item 1 lands on the return line, and Ret takes it.
class YearEndMenuTest : public QuarterProgramTest {
 protected:
  YearEndMenuTest() : QuarterProgramTest(2) {}
  // Keys that leave the menu from item 1.
  static constexpr const char* kLeave = "{Up}{Ret}";
};

TEST_F(YearEndMenuTest, TheMenuWithItsItemsAndTheBarOnTheFirst) {
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  // No keys are typed, so the program stops at its first wait for a key with the menu freshly
  // drawn.
  EXPECT_TRUE(fx->run_until_keys_run_out(run_quarter_reports));
  EXPECT_EQ(fx->row(2), centred("│  PRINT YEAR END REPORTS   │"));
  // Each item begins with a blank in column 26, which belongs to the bar; this is why the colour
  // checks look at that column.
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
  // Up from the first item goes to the return line, whose bar begins in column 29 rather than 26.
  EXPECT_EQ(fx->screen.cell(23, 29).bg, 11);
  EXPECT_EQ(fx->screen.cell(11, 26).bg, 0);
  fx = std::make_unique<testing::ProgramFixture>(block, ProgramNumber::quarter, kQuarterReportsCentre);
  // Left moves back like Up and lands on the return line, and Down goes around to item 1. The
  // other three keys each beep and leave the bar there.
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
  // The row's size is in bytes and the block takes three of them in UTF-8. With 50 characters
  // before it, 53 - 3 + 1 gives column 51, where the block stands.
  const auto block_cell = fx->screen.cell(20, static_cast<int>(fx->row(20).size() - std::string("█").size() + 1));
  EXPECT_TRUE(block_cell.blink);
  EXPECT_EQ(block_cell.fg, 14);
  // Clears anything the stopped run may have left, so that printed shows the second run alone.
  // Removing a file that does not exist is no error.
  std::filesystem::remove(home.drive('C') / "PAY91" / "LPT1.PRN");
  // Ret picks the W-2s, "a" prints one alignment page and "P" the forms.
  expect_back_to_main(run("{Ret}aP" + std::string(kLeave)));
  Printout expected = w2_alignment_page();
  expected.append(w2_forms(block, employees));
  EXPECT_EQ(printed(), job(expected));
}

TEST_F(YearEndMenuTest, Each1099AfterItsPrompt) {
  // The blank moves the bar down to item 2, and "p" at once prints no alignment page. Up and Ret
  // then leave only because the menu comes back with its bar on item 1, not on the item just
  // printed.
  expect_back_to_main(run(" {Ret}p{Up}{Ret}"));
  EXPECT_EQ(printed(), job(form_1099s(block, employees)));
}

TEST_F(YearEndMenuTest, TheReturnsOnPlainPaper) {
  // The bar starts at item 1 again after each report, so the W-3 takes two Downs, the DE-43 three
  // and the 940 four. None of them asks for forms to be loaded.
  expect_back_to_main(run("{Down}{Down}{Ret}{Down}{Down}{Down}{Ret}{Down}{Down}{Down}{Down}{Ret}" + std::string(kLeave)));
  EXPECT_EQ(printed(), job(w3_page(block, employees)) + job(de43_page(block, employees)) +
                           job(form_940_page(block, employees)));
}

TEST_F(YearEndMenuTest, WithoutAW2TheW3AndDe43OpenNoPrinter) {
  // Only the 1099 payees.
  testing::change_books(data_folder(), [&](Change& c) {
    for (int n = 1; n <= 2; ++n) {
      // Indexes 5 and 6 are FOX and GRAY, the 1099 payees. They overwrite records 1 and 2, and the
      // files are then cut to those two.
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
  // Not even an empty LPT1.PRN may exist; an opened printer would have left one.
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
  // The printer was opened but got no text. It would have answered a second try, so an empty file
  // also shows that Esc made none.
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(fx->row(15), std::string(25, ' ') + " Print 940    (On plain paper)");
}

TEST_F(QuarterProgramTest, EscAtTheOfflineMessageGoesBackToTheMainProgram) {
  testing::ScopedEnv failures{"PAY91_FAIL_LPT1", "1"};
  expect_back_to_main(run("1{Esc}"));
  // Only the first try fails, so a DE-3 sent after the abandoned 941 would have been printed. The
  // empty file shows that Esc gives up the quarter's remaining reports too, and here it leads to
  // the main program instead of the menu.
  EXPECT_EQ(printed(), "");
}

// The words of a PDF page inside a box of a form drawn from the top of
// line `line`, line by line from the top, each line from the left.
std::string words_in(const std::vector<testing::PdfWord>& words, int page, int line, const BoxPlace& box) {
  const double top = line * 12.0 + box.y, bottom = top + box.height, slack = 0.5;
  std::vector<testing::PdfWord> inside;
  for (const testing::PdfWord& w : words)
    if (w.page == page && w.x_min >= box.x - slack && w.x_max <= box.x + box.width + slack &&
        w.y_min >= top - slack && w.y_max <= bottom + slack)
      inside.push_back(w);
  // Words of one line end within a few points of each other, whatever
  // their size.
  std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.y_max < b.y_max; });
  for (auto first = inside.begin(); first != inside.end();) {
    auto end = std::find_if(first, inside.end(), [&](const auto& w) { return w.y_max > first->y_max + 3; });
    std::sort(first, end, [](const auto& a, const auto& b) { return a.x_min < b.x_min; });
    first = end;
  }
  std::string text;
  for (const testing::PdfWord& w : inside) text += (text.empty() ? "" : " ") + w.text;
  return text;
}

// What lies under the boxes of a form: its title and the copy's name.
BoxPlace below_the_boxes(std::span<const FormBox> boxes, int lines) {
  double bottom = 0;
  for (const FormBox& b : boxes) bottom = std::max(bottom, b.place.y + b.place.height);
  return {0, bottom, 612, lines * 12.0 - bottom};
}

int pages_of(const std::vector<testing::PdfWord>& words) {
  int pages = 0;
  for (const testing::PdfWord& w : words) pages = std::max(pages, w.page);
  return pages;
}

// A report printer that draws forms: the W-2s and 1099s drawn whole.
class DrawnFormsTest : public YearEndMenuTest {
 protected:
  DrawnFormsTest() { std::filesystem::create_directories(folder); }
  // The words of the one PDF printed.
  std::vector<testing::PdfWord> printed_words() const {
    auto pdfs = testing::pdf_files(folder);
    if (pdfs.size() != 1) throw std::runtime_error(std::to_string(pdfs.size()) + " PDFs printed");
    return testing::pdf_words(pdfs[0]);
  }

  const std::filesystem::path folder = home.path() / "forms";
  testing::ScopedEnv forms_port{"PAY91_LPT1", "pdf+forms:" + folder.string()};
};

// ADAMS's W-2, box by box: each caption with the figure the paper form
// prints for it (quarter/tests/golden/w2_forms.txt); the boxes the paper
// form leaves empty are empty.
const std::pair<std::string_view, std::string_view> kAdamsBoxes[] = {
    {"1", "1 Control number"},
    {"2", "2 Employer's name, address, and ZIP code JOHN AND MARY SAMPLE SAMPLE HARDWARE 100 MAIN STREET SAN DIEGO, "
          "CA 92101"},
    {"3", "3 Employer's identification number 95-1234567"},
    {"4", "4 Employer's state I.D. number 123-4567-8"},
    {"6", "6 Allocated tips"},
    {"7", "7 Advance EIC payment"},
    {"8", "8 Employee's social security number 111-22-3333"},
    {"9", "9 Federal income tax withheld 8100.00"},
    {"10", "10 Wages, tips, other compensation 53700.00"},
    {"11", "11 Social security tax withheld 3310.80"},
    {"12", "12 Social security wages 52200.00"},
    {"13", "13 Social security tips 1200.00"},
    {"14", "14 Medicare wages and tips 53700.00"},
    {"15", "15 Medicare tax withheld 778.65"},
    {"16", "16 Nonqualified plans 0.00"},
    {"17", "17 See Instrs. for Box 17"},
    {"18", "18 Other"},
    {"19", "19 Employee's name, address, and ZIP code ANN M ADAMS 12 OAK STREET SAN DIEGO, CA 92101"},
    {"22", "22 Dependent care benefits"},
    {"23", "23 Benefits included in Box 10"},
    {"24", "24 State income tax 2700.00"},
    {"25", "25 State wages, tips, etc. 54000.00"},
    {"26", "26 Name of state CA"},
    {"27", "27 Local income tax 317.67"},
    {"28", "28 Local wages, tips, etc. 31767.00"},
    {"29", "29 Name of locality CA-SDI"},
};

// Without the alignment prompt (no key but the menu's), each employee's
// copies B, C and 2 in turn, two to a page: ten W-2s on fifteen pages.
TEST_F(DrawnFormsTest, EachW2IsDrawnWholeInItsThreeCopiesWithEveryFigureInItsBox) {
  expect_back_to_main(run("{Ret}" + std::string(kLeave)));
  const std::vector<testing::PdfWord> words = printed_words();
  ASSERT_EQ(pages_of(words), 15);
  const BoxPlace titles = below_the_boxes(w2_boxes(), kW2FormLines);
  for (int form = 0; form < 30; ++form) {
    const int page = form / 2 + 1, line = form % 2 * kW2FormLines;
    SCOPED_TRACE("page " + std::to_string(page) + " line " + std::to_string(line));
    std::string title = words_in(words, page, line, titles);
    EXPECT_NE(title.find("Form W-2 Wage and Tax Statement"), std::string::npos) << title;
    EXPECT_NE(title.find("1991"), std::string::npos) << title;
    EXPECT_NE(title.find(copy_name(kW2Copies[form % 3])), std::string::npos) << title;
    if (form < 3) {
      for (const auto& [number, expected] : kAdamsBoxes)
        EXPECT_EQ(words_in(words, page, line, form_box(w2_boxes(), number).place), expected);
    }
  }
  // DIAZ's 401 plan in deduction 4: code D in box 17 and the pension mark,
  // where the paper form prints it, in the seventh checkbox; ADAMS has
  // neither. DIAZ's copy B is the tenth form.
  const BoxPlace& deferred = w2_checkboxes()[6].place;
  EXPECT_EQ(words_in(words, 5, 33, form_box(w2_boxes(), "17").place), "17 See Instrs. for Box 17 D 1200.00");
  EXPECT_EQ(words_in(words, 5, 33, form_box(w2_boxes(), "10").place), "10 Wages, tips, other compensation 22800.00");
  EXPECT_EQ(words_in(words, 5, 33, {deferred.x - 15, deferred.y - 16, deferred.width + 30, deferred.height + 17}),
            "Deferred compensation X");
  for (const FormBox& checkbox : w2_checkboxes()) {
    EXPECT_EQ(words_in(words, 1, 0, checkbox.place), "") << checkbox.caption;
    if (&checkbox != &w2_checkboxes()[6]) {
      EXPECT_EQ(words_in(words, 5, 33, checkbox.place), "") << checkbox.caption;
    }
  }
}

// Four payees of 600.00 or more: three 1099s on the first page, one on the
// second, each a Copy B with the payer's and the recipient's names,
// numbers and addresses, and the year's figures in boxes 7, 4 and 11.
TEST_F(DrawnFormsTest, Each1099IsDrawnWholeThreeToAPage) {
  const EmployeeWithYearToDate& gray = employees[6];
  testing::change_books(data_folder(), [&](Change& c) {
    const std::pair<std::string_view, double> payees[] = {{"HUNT", 700}, {"IVES", 800}, {"JAMES", 900}};
    long record = static_cast<long>(employees.size());
    for (const auto& [name, paid] : payees) {
      EmployeeWithYearToDate payee = gray;
      payee.employee.set(EmployeeField::last_name, name);
      payee.year_to_date.set_amount(YtdAmount::Gross, kYearTotal, paid);
      if (name == "IVES") {
        payee.year_to_date.set_amount(YtdAmount::Federal, kYearTotal, 70);
        payee.year_to_date.set_amount(YtdAmount::State, kYearTotal, 7.5);
      }
      c.put_employee(++record, payee.employee);
      c.put_year_to_date(record, payee.year_to_date);
    }
    Counters counters = c.counters();
    counters.set_employees(record, record);
    c.put_counters(counters);
  });
  expect_back_to_main(run(" {Ret}" + std::string(kLeave)));
  const std::vector<testing::PdfWord> words = printed_words();
  ASSERT_EQ(pages_of(words), 2);
  auto box = [](std::string_view key) { return form_box(form_1099_boxes(), key).place; };
  const std::string_view names[] = {"GUS G GRAY", "GUS G HUNT", "GUS G IVES", "GUS G JAMES"};
  const std::string_view paid[] = {"600.00", "700.00", "800.00", "900.00"};
  const BoxPlace titles = below_the_boxes(form_1099_boxes(), k1099FormLines);
  const BoxPlace rents = box("1");
  const BoxPlace title_column = {rents.x + rents.width, 0, 612 - rents.x - rents.width, titles.y};
  for (int form = 0; form < 4; ++form) {
    const int page = form / 3 + 1, line = form % 3 * k1099FormLines;
    SCOPED_TRACE("page " + std::to_string(page) + " line " + std::to_string(line));
    EXPECT_EQ(words_in(words, page, line, box("RECIPIENT'S name")),
              "RECIPIENT'S name " + std::string(names[form]));
    EXPECT_EQ(words_in(words, page, line, box("7")), "7 Nonemployee compensation " + std::string(paid[form]));
    EXPECT_NE(words_in(words, page, line, titles).find("Form 1099-MISC"), std::string::npos);
    std::string title = words_in(words, page, line, title_column);
    EXPECT_NE(title.find("1991"), std::string::npos) << title;
    EXPECT_NE(title.find(k1099CopyName), std::string::npos) << title;
  }
  const std::pair<std::string_view, std::string_view> gray_boxes[] = {
      {"PAYER'S name, street address, city, state, and ZIP code",
       "PAYER'S name, street address, city, state, and ZIP code JOHN AND MARY SAMPLE SAMPLE HARDWARE 100 MAIN "
       "STREET SAN DIEGO, CA 92101"},
      {"PAYER'S Federal identification number", "PAYER'S Federal identification number 95-1234567"},
      {"RECIPIENT'S identification number", "RECIPIENT'S identification number 777-88-9999"},
      {"Street address (including apt. no.)", "Street address (including apt. no.) 12 OAK STREET"},
      {"City, state, and ZIP code", "City, state, and ZIP code SAN DIEGO, CA 92101"},
      {"1", "1 Rents"},
      {"4", "4 Federal income tax withheld 0.00"},
      {"11", "11 State income tax withheld 0.00"},
      {"12", "12 State/Payer's state number"},
  };
  for (const auto& [key, expected] : gray_boxes) EXPECT_EQ(words_in(words, 1, 0, box(key)), expected);
  EXPECT_EQ(words_in(words, 1, 2 * k1099FormLines, box("4")), "4 Federal income tax withheld 70.00");
  EXPECT_EQ(words_in(words, 1, 2 * k1099FormLines, box("11")), "11 State income tax withheld 7.50");
}

// Function code 3 goes straight to the earnings report, with no menu in between.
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
  // Three year-to-date records against twelve employees: the program finds the mismatch before it
  // waits for any key and hands over to WUTIL instead of the main program.
  testing::change_books(data_folder(), [&](Change& c) { c.set_record_count(CompanyFile::year_to_date, 3); });
  Outcome outcome = run("");
  EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(outcome.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(fx->program.shared.error_program, 6);
  EXPECT_EQ(fx->program.shared.error_number, 63);
}

}  // namespace
}  // namespace pay91
