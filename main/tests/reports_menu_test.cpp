// The miscellaneous reports menu and its period selection.
#include <gtest/gtest.h>

#include "main/master_menu.h"
#include "main/reports_menu.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

// Holds copies of what a test looks at, because the fixture and its temporary home are gone once
// run_reports returns.
struct ReportsRun {
  Outcome outcome;
  SharedBlock shared;
  std::string screen;
};

// Suits only keys that make the menu end, by a hand-over or a return; tests that stop at an open
// screen use run_until_keys_run_out instead.
ReportsRun run_reports(const std::string& keys) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  f.type(keys);
  ReportsRun r;
  r.outcome = f.run(misc_reports_menu);
  r.shared = f.program.shared;
  r.screen = f.text();
  return r;
}

// The period travels in the check date and period end fields of the shared block, here with
// two-digit years. An employee number left alone goes out as 0000.
TEST(ReportsMenu, AcceptingThePeriodAsShownAsksForTheWholeYear) {
  ReportsRun r = run_reports("{Ret}{F7}");
  EXPECT_EQ(r.outcome.program_file, "C:\\PAY91\\WLIST");
  EXPECT_EQ(r.shared.function_code, 4);
  EXPECT_EQ(r.shared.check_date, "01-01-91");
  EXPECT_EQ(r.shared.period_end_date, "12-31-91");
  EXPECT_EQ(r.shared.report_employee_number, "0000");
}

// The first three items give codes 4, 5 and 6. {Up} from the first item wraps to the end of the
// menu, so two of them reach the last item but one, which hands over at once without asking for a
// period.
TEST(ReportsMenu, EachPeriodReportHasItsRequestCode) {
  EXPECT_EQ(run_reports("{Down}{Ret}{F7}").shared.function_code, 5);
  EXPECT_EQ(run_reports("{Down}{Down}{Ret}{F7}").shared.function_code, 6);
  ReportsRun ytd = run_reports("{Up}{Up}{Ret}");
  EXPECT_EQ(ytd.outcome.program_file, "C:\\PAY91\\WQTR91");
  EXPECT_EQ(ytd.shared.function_code, 3);
}

// The second {Up} leaves the employee number with two of its four digits typed, and 12 must still
// become 0012.
TEST(ReportsMenu, AnEmployeeNumberIsZeroFilled) {
  // Up from the beginning month reaches the employee number.
  ReportsRun r = run_reports("{Ret}{Up}{Esc}12{Up}{F7}");
  EXPECT_EQ(r.shared.report_employee_number, "0012");
}

TEST(ReportsMenu, AnImpossibleEndingDateIsRefused) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  // Three {Down} lead from the beginning month to the ending month; 02 fills it and 30 lands in
  // the day.
  f.type("{Ret}{Down}{Down}{Down}0230{F7}");
  EXPECT_TRUE(f.run_until_keys_run_out(misc_reports_menu));
  EXPECT_TRUE(f.shows("INVALID DAY - ENTER AGAIN"));
  EXPECT_EQ(f.screen.row(), 12);
  EXPECT_EQ(f.screen.col(), 38);
}

TEST(ReportsMenu, ReturnToTheMainMenuAndAbandoning) {
  ReportsRun back = run_reports("{Up}{Ret}");
  EXPECT_EQ(back.outcome.kind, Outcome::Kind::ended);
  EXPECT_EQ(back.shared.function_code, 0);
  // F4 in the period selection shows the menu again.
  ReportsRun abandoned = run_reports("{Ret}{F4}{Up}{Ret}");
  EXPECT_EQ(abandoned.outcome.kind, Outcome::Kind::ended);
  // The last screen still shows the menu, so {F4} did not leave the reports altogether.
  EXPECT_NE(abandoned.screen.find("MISCELLANEOUS REPORTS MENU"), std::string::npos);
}

TEST(ReportsMenu, OtherKeysBeep) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  f.type("x{F7}");
  EXPECT_TRUE(f.run_until_keys_run_out(misc_reports_menu));
  // One beep for x and one for {F7}, which has no use before a report is chosen.
  EXPECT_EQ(f.terminal.beeps(), 2);
}

TEST(ReportsMenu, OpenedAtOnceAfterTheMasterMenuBarMovedItIsBlackButForItsBar) {
  testing::TempHome home;
  ProgramFixture f(testing::loaded_company_block());
  // Three times right: item 17, and Return before the clock ticks.
  f.type("{Right}{Right}{Right}{Ret}");
  EXPECT_TRUE(f.run_until_keys_run_out([](Program& program) { run_master_menu(program); }));
  ASSERT_TRUE(f.shows("MISCELLANEOUS REPORTS MENU"));
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      // The bar covers the 22 characters of the item with its blanks, columns 26 to 47 of row 11.
      // It has background 11; the rest of the screen must have 0.
      bool on_bar = r == 11 && c >= 26 && c < 26 + 22;  // " Print check register "
      EXPECT_EQ(f.screen.cell(r, c).bg, on_bar ? 11 : 0) << r << "," << c;
    }
}

}  // namespace
}  // namespace pay91
