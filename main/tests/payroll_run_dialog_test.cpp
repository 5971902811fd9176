// "Run the payroll": the dialog's defaults, its checks with their messages
// and the texts it hands over to the payroll run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/counters.h"
#include "main/payroll_entry_screens.h"
#include "platform/virtual_terminal.h"
#include "tests/support/program_fixture.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

// Types key scripts into the payroll run dialog on a virtual terminal, then checks what the screen
// shows, where the cursor stands and what was left in the shared block for the payroll run. The
// company files must be in place before the dialog starts, because its proposals and checks draw
// on them. A script that leaves the dialog is judged by its outcome and the shared values, one
// that stays in it by the screen. Tests that need several dialogs build a new program fixture for
// each.
class RunDialogTest : public ::testing::Test {
 protected:
  RunDialogTest() {
    testing::install(home, block);
    // Seven blank history records agree with the "7" written to the check counter below; its
    // second text, 00100, makes 00101 the proposed first check.
    home.write_file(testing::company_path(fx.program, ".CHK"), std::string(7 * kCheckHistoryRecordLength, ' '));
    write_counter_texts(testing::company_path(fx.program, ".KEY"), counters::kChecks, "7", "00100");
    testing::change_books(fx.program, testing::put_year_files);
  }

  // For scripts that leave the dialog. Keys still unread at the end fail the test, so a dialog
  // that closes too early is noticed even when its outcome is the expected one.
  Outcome run(const std::string& keys) {
    fx.type(keys);
    Outcome outcome = fx.run(run_the_payroll);
    EXPECT_TRUE(fx.terminal.script_done());
    return outcome;
  }
  // For scripts that end inside the dialog: true means it was still waiting for input when the
  // keys ran out, so the screen can be examined.
  bool run_until_waiting(const std::string& keys) {
    fx.type(keys);
    return fx.run_until_keys_run_out(run_the_payroll);
  }
  // Row and column count from 1, as row() does: the label of row 10 and its blanks take 27
  // columns, so the check month starts at 28, the day at 31 and the year at 34.
  std::pair<int, int> cursor() const { return {fx.screen.image().cursor_row, fx.screen.image().cursor_col}; }

  // The order of these members matters: fx is built from block, and home, declared first, is
  // destroyed last.
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::ProgramFixture fx{block, ProgramNumber::main, 41, "04-22-1991"};
};

TEST_F(RunDialogTest, TheDialogProposesTodayInTheTaxYearAndTheNextCheck) {
  ASSERT_TRUE(run_until_waiting(""));
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│   PROCESS PAYROLL DATA   │");
  EXPECT_EQ(fx.row(10), "        Enter check date:  04-22-1991");
  EXPECT_EQ(fx.row(11), "      Period ending date:  04-22-1991");
  EXPECT_EQ(fx.row(12), "        Starting check #:  00101");
  EXPECT_EQ(fx.row(25), std::string(23, ' ') + "F7: Process Data  F4: Abandon Entry");
  EXPECT_EQ(cursor(), std::make_pair(10, 28));
}

// No check number of five digits follows 99999: the field starts blank and
// the operator types the run's first check.
TEST_F(RunDialogTest, AfterCheck99999TheOperatorTypesTheFirstCheck) {
  // Replaces the fixture's 00100 before the dialog opens.
  write_counter_texts(testing::company_path(fx.program, ".KEY"), counters::kChecks, "7", "99999");
  ASSERT_TRUE(run_until_waiting("{F7}"));
  // A blank field adds nothing to the row's text, so the expected text ends at the colon.
  EXPECT_EQ(fx.row(12), "        Starting check #:");
  EXPECT_NE(fx.row(4).find("CHECK NUMBER MUST BE POSITIVE"), std::string::npos) << fx.row(4);
  EXPECT_EQ(cursor(), std::make_pair(12, 28));

  // The first dialog is still waiting, so the typing is tried in a new one. Six {Down} pass the
  // month, day and year of both dates and reach the check number, where a typed 1 is handed over
  // as 00001.
  testing::ProgramFixture typed{block, ProgramNumber::main, 41, "04-22-1991"};
  typed.type("{Down}{Down}{Down}{Down}{Down}{Down}1{F7}");
  Outcome outcome = typed.run(run_the_payroll);
  ASSERT_EQ(outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(typed.program.shared.next_check_number, "00001");
}

// {Esc} empties a field before typing. After the 4, three {Down} lead from the check month to the
// period month; 12, 31 and 1990 fill their fields, which brings the cursor to the check number for
// 250.
TEST_F(RunDialogTest, F7HandsTheDatesAndTheFirstCheckNumberToThePayrollRun) {
  // A period ending in another year is taken; a month typed as one digit
  // still travels as two. A field typed full moves on to the next one.
  Outcome outcome = run("{Esc}4{Down}{Down}{Down}{Esc}12{Esc}31{Esc}1990{Esc}250{F7}");
  ASSERT_EQ(outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(outcome.program_file, "C:\\PAY91\\WRUN91");
  EXPECT_EQ(fx.program.shared.check_date, "04-22-1991");
  EXPECT_EQ(fx.program.shared.period_end_date, "12-31-1990");
  EXPECT_EQ(fx.program.shared.next_check_number, "00250");
}

TEST_F(RunDialogTest, F4GoesBackWithoutHandingOver) {
  Outcome outcome = run("{F4}");
  EXPECT_EQ(outcome.kind, Outcome::Kind::ended);
  // Abandoning the entry leaves the shared check date empty, although the dialog was showing a
  // proposed one.
  EXPECT_EQ(fx.program.shared.check_date, "");
}

struct RefusedInput {
  std::string keys;  // from the check month
  std::string message;
  std::pair<int, int> cursor;
};

// Each script is typed over valid proposals, so one field alone is wrong. With "{Esc}13" the full
// month field has already passed the cursor on to the day, and the refusal must bring it back to
// column 28. February 29 fails because 1991 is no leap year, and 1990 and 1992 test the tax year
// from both sides.
TEST_F(RunDialogTest, EveryCheckRefusesWithItsMessageAndPutsTheCursorOnTheField) {
  const std::vector<RefusedInput> cases = {
      {"{Esc}13", "INVALID MONTH - ENTER AGAIN", {10, 28}},
      {"{Esc}", "INVALID MONTH - ENTER AGAIN", {10, 28}},
      {"{Esc}2{Ret}{Esc}29", "INVALID DAY - ENTER AGAIN", {10, 31}},
      {"{Esc}4{Ret}{Esc}31", "INVALID DAY - ENTER AGAIN", {10, 31}},
      {"{Ret}{Esc}-3", "INVALID DAY - ENTER AGAIN", {10, 31}},
      {"{Down}{Down}{Down}{Down}{Down}{Esc}1850", "INVALID YEAR - ENTER AGAIN", {11, 34}},
      {"{Down}{Down}{Esc}1990", "CHECK YEAR MUST BE 1991", {10, 34}},
      {"{Down}{Down}{Esc}1992", "CHECK YEAR MUST BE 1991", {10, 34}},
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Esc}0", "CHECK NUMBER MUST BE POSITIVE", {12, 28}},
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Esc}-5", "CHECK NUMBER MUST BE POSITIVE", {12, 28}},
  };
  for (const RefusedInput& c : cases) {
    SCOPED_TRACE(c.keys);
    testing::ProgramFixture f{block, ProgramNumber::main, 41, "04-22-1991"};
    f.type(c.keys + "{F7}");
    // A dialog that ends here stops the whole test, leaving the remaining cases untried; the
    // checks below let the loop go on.
    ASSERT_TRUE(f.run_until_keys_run_out(run_the_payroll));
    EXPECT_NE(f.row(4).find(c.message), std::string::npos) << f.row(4);
    EXPECT_EQ(std::make_pair(f.screen.image().cursor_row, f.screen.image().cursor_col), c.cursor);
    EXPECT_EQ(f.program.shared.check_date, "");
  }
}

// The run numbers a check for every regular entry on from the first: no
// number of them may be in the history already (the lowest used is
// shown), nor pass 99999, the last with five digits (the last the run
// would print is shown).
TEST(RunDialogCheckNumbers, EveryNumberTheRunWillPrintIsFreeInTheHistoryAndHasFiveDigits) {
  // The numbers tested run from first to first + entries - 1, and first itself is tested even when
  // there are no entries.
  struct Case {
    long entries;
    std::string first;
    std::string refused;  // "" = taken
  };
  // With checks 00101 and 00103 used, four entries from 100 need 100 to 103 and meet 00101 first;
  // from 97 they end at 100 and are taken. Three entries from 99998 would end at 100000, from
  // 99997 at exactly 99999.
  const Case cases[] = {
      {4, "100", "CHECK NUMBER 00101 HAS ALREADY BEEN USED"},
      {4, "102", "CHECK NUMBER 00103 HAS ALREADY BEEN USED"},
      {4, "98", "CHECK NUMBER 00101 HAS ALREADY BEEN USED"},
      {4, "97", ""},
      {4, "104", ""},
      {0, "103", "CHECK NUMBER 00103 HAS ALREADY BEEN USED"},
      {3, "99999", "THE LAST CHECK WOULD BE 100001, PAST 99999"},
      {3, "99998", "THE LAST CHECK WOULD BE 100000, PAST 99999"},
      {3, "99997", ""},
      {0, "99999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " with " + std::to_string(c.entries) + " entries");
    testing::TempHome home;
    SharedBlock block = testing::loaded_company_block();
    testing::install(home, block);
    testing::ProgramFixture fx{block, ProgramNumber::main, 41, "04-22-1991"};
    auto chk = testing::company_path(fx.program, ".CHK");
    home.write_file(chk, std::string(7 * kCheckHistoryRecordLength, ' '));
    // The used numbers leave 00102 free between them and lie above the counter's 00100, so a
    // refusal has to come from the history and not from the counter.
    for (auto [voucher, number] : {std::pair{2L, "00101"}, {3L, "00103"}}) {
      CheckHistoryRecord check;
      check.check_number = number;
      write_check_history(chk, voucher, check);
    }
    write_counter_texts(testing::company_path(fx.program, ".KEY"), counters::kChecks, "7", "00100");
    testing::change_books(fx.program, testing::put_year_files);
    // Every entry is for the same "0001", so it is entries that are counted, not different
    // employees.
    for (long n = 0; n < c.entries; ++n)
      append_entry(testing::company_path(fx.program, ".KEY"), testing::company_path(fx.program, ".PAY"),
                   counters::kPayEntries, testing::EntryBuilder("0001").hours("40.00"));
    fx.type("{Down}{Down}{Down}{Down}{Down}{Down}{Esc}" + c.first + "{F7}");
    if (c.refused.empty()) {
      Outcome outcome = fx.run(run_the_payroll);
      EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over);
      continue;
    }
    ASSERT_TRUE(fx.run_until_keys_run_out(run_the_payroll));
    EXPECT_NE(fx.row(4).find(c.refused), std::string::npos) << fx.row(4);
    EXPECT_EQ(std::make_pair(fx.screen.image().cursor_row, fx.screen.image().cursor_col), std::make_pair(12, 28));
    EXPECT_EQ(fx.program.shared.check_date, "");
  }
}

// A check date before the last posted payroll's would post into a month
// or quarter that may be filed already: the dialog asks first. The last
// payroll is the latest pay date of the liability record.
TEST_F(RunDialogTest, ACheckDateBeforeTheLastPayrollsIsRunOnlyWhenTheOperatorSaysSo) {
  // An empty question skips the look at the prompt, and an empty handed_date expects the dialog to
  // be still open. Keys and answer are kept apart so that a script can stop at the question.
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> pay_dates;  // quarter, MM-DD
    std::string keys;                                   // from the check month to F7
    const char* question;                               // "" = none
    std::string after;                                  // the answer and what follows it
    const char* handed_date;                            // "" = still in the dialog
  };
  // A date equal to the last payroll's raises no question, which is why 12-27 passes after the
  // "N". Where two pay dates are given, the later one must appear in the question. {Ret} without a
  // letter counts as a no.
  const Case cases[] = {
      {"after the last payroll", {{2, "04-19"}}, "{F7}", "", "", "04-22-1991"},
      {"on the day of the last payroll", {{2, "04-22"}}, "{F7}", "", "", "04-22-1991"},
      {"no payroll yet", {}, "{Esc}01{Esc}11{F7}", "", "", "01-11-1991"},
      {"before it, and meant", {{2, "04-19"}, {2, "04-26"}}, "{F7}",
       "CHECK DATE 04-22-1991 IS BEFORE THE LAST PAYROLL'S (04-26-1991)", "y", "04-22-1991"},
      {"a mistyped month, put right", {{1, "03-29"}, {4, "12-27"}}, "{Esc}01{Esc}11{F7}",
       "CHECK DATE 01-11-1991 IS BEFORE THE LAST PAYROLL'S (12-27-1991)", "N{Esc}12{Esc}27{F7}", "12-27-1991"},
      {"before it, and not meant", {{4, "12-27"}}, "{F7}",
       "CHECK DATE 04-22-1991 IS BEFORE THE LAST PAYROLL'S (12-27-1991)", "{Ret}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new home for each case keeps the pay dates of one case out of the next.
    testing::TempHome case_home;
    testing::install(case_home, block);
    if (!c.pay_dates.empty())
      testing::change_books(testing::company_files(block).folder(), [&](Change& change) {
        TaxLiability liability = TaxLiability::new_record("000001");
        int week = 0;
        for (auto [quarter, date] : c.pay_dates) {
          // The week goes on counting across quarters: 03-29 is stored in week 1 of quarter 1 and
          // 12-27 in week 2 of quarter 4. The dates carry no year, yet the question shows them
          // with 1991.
          liability.week_pay_date(++week, quarter) = date;
          liability.week_liability(week, quarter) = 100.f;
        }
        change.put_tax_liability(liability);
        testing::put_year_files(change);
      });
    if (*c.question) {
      // This dialog gets no answer, so the question is still on the screen to be read; the one
      // below starts over and types the answer too.
      testing::ProgramFixture asked{block, ProgramNumber::main, 41, "04-22-1991"};
      asked.type(c.keys);
      ASSERT_TRUE(asked.run_until_keys_run_out(run_the_payroll));
      EXPECT_EQ(asked.row(14), std::string(9, ' ') + c.question) << asked.text();
      EXPECT_EQ(asked.row(15), std::string(18, ' ') + "RUN THE PAYROLL WITH THIS CHECK DATE (Y/N)? █") << asked.text();
    }
    testing::ProgramFixture f{block, ProgramNumber::main, 41, "04-22-1991"};
    f.type(c.keys + c.after);
    bool waiting = f.run_until_keys_run_out(run_the_payroll);
    if (*c.handed_date) {
      EXPECT_FALSE(waiting) << f.text();
      EXPECT_EQ(f.program.shared.check_date, c.handed_date);
    } else {
      ASSERT_TRUE(waiting);
      EXPECT_EQ(f.program.shared.check_date, "");
      // Back at the check date, the question gone.
      EXPECT_EQ(std::make_pair(f.screen.image().cursor_row, f.screen.image().cursor_col), std::make_pair(10, 28));
      EXPECT_EQ(f.row(14), "");
      EXPECT_EQ(f.row(15), "");
    }
  }
}

// The single digit 2 does not fill the month, so {Ret} moves on, while 29 fills the day and moves
// on by itself. The refusal of February 29, 1991 is among the cases of the refused input test.
TEST_F(RunDialogTest, AFebruary29IsADayOfALeapYearOnly) {
  // The period may end on February 29, 1992; the check cannot be dated
  // February 29, 1991.
  Outcome outcome = run("{Down}{Down}{Down}{Esc}2{Ret}{Esc}29{Esc}1992{F7}");
  ASSERT_EQ(outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(fx.program.shared.period_end_date, "02-29-1992");
}

}  // namespace
}  // namespace pay91
