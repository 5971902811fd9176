// The payroll entry screens on the virtual screen: "Enter payroll data"
// with its preview, F2 and the automatic checks, "Pre-pay or termination"
// with its check, and waiting entries modified and deleted by reference
// number, with what each leaves in the files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/data/counters.h"
#include "common/text.h"
#include "main/payroll_entry_screens.h"
#include "main/payroll_working_copies.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/virtual_terminal.h"
#include "tax/check_history.h"
#include "common/data/money.h"
#include "common/data/payroll_entry.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;
using Y = YtdAmount;

// An hourly employee: rates 10.00 and 15.00, single with one exemption,
// FICA and SDI withheld, deduction 1 of 20.00, deduction 3 of 50.00
// against a balance of 80.00, deduction 4 of 5.00.
Employee hourly_employee(std::string_view number, std::string_view last, std::string_view first,
                         std::string_view initial = "", std::string_view automatic_check = "N") {
  return testing::hourly_employee(number, last, first, initial)
      .hourly("10.00", "15.00")
      .with(F::department, "01")
      .with(F::social_security_number, "123456789")
      .with(F::workers_comp_code, "8810")
      .with(F::deduction_1, "20.00")
      .with(F::deduction_3, "50.00")
      .with(F::balance_3, "80.00")
      .with(F::deduction_4, "5.00")
      .with(F::automatic_check, automatic_check);
}

// The text of a screen row built from pieces: `left` padded to the column
// before `col`, then `right`.
std::string row_with(std::string_view left, int col, std::string_view right) {
  return left_justify(left, static_cast<std::size_t>(col - 1)) + std::string(right);
}

class PayrollScreensTest : public ::testing::Test {
 protected:
  explicit PayrollScreensTest(std::string date = "03-15-1991") : fx{block, ProgramNumber::main, 41, date} {
    testing::install(home, block);
    testing::write_employee_files(fx.program, {hourly_employee("0001", "ADAMS", "JANE", "M"),
                                               hourly_employee("0002", "BAKER", "BOB", "", "Y"),
                                               hourly_employee("0003", "CARTER", "CAROL", "", "Y")});
    // Seven checks in the history, the last one numbered 00100.
    home.write_file(file(".CHK"), std::string(7 * kCheckHistoryRecordLength, ' '));
    write_counter_texts(file(".KEY"), counters::kChecks, "7", "00100");
    testing::change_books(fx.program, testing::put_year_files);
  }

  std::filesystem::path file(std::string_view extension) const { return testing::company_path(fx.program, extension); }
  std::string bytes(std::string_view extension) const {
    return file_exists(file(extension)) ? testing::TempHome::read_file(file(extension)) : "(none)";
  }
  long count(int record) const { return read_counters(file(".KEY"), record).first; }
  PayrollEntry pay_entry(long n) const { return read_entry(file(".PAY"), n); }
  YearToDate working_ytd(long record) const { return read_year_to_date(file(".BAK"), record); }

  // Runs a screen until the keys are used up and it has returned.
  Outcome run(void (*screen)(Program&), const std::string& keys) {
    fx.type(keys);
    Outcome outcome = fx.run(screen);
    EXPECT_TRUE(fx.terminal.script_done()) << "error " << fx.program.shared.error_number << "\n" << fx.text();
    return outcome;
  }
  // Runs a screen until it waits for a key the script does not have.
  void run_until_waiting(void (*screen)(Program&), const std::string& keys) {
    fx.type(keys);
    EXPECT_TRUE(fx.run_until_keys_run_out(screen));
  }
  std::pair<int, int> cursor() const { return {fx.screen.image().cursor_row, fx.screen.image().cursor_col}; }

  testing::TempHome home;
  testing::ScopedEnv lpt2{"PAY91_LPT2", std::nullopt};
  testing::ScopedEnv lpt2_failures{"PAY91_FAIL_LPT2", std::nullopt};
  SharedBlock block = testing::loaded_company_block();
  testing::ProgramFixture fx;
};

// Employee 0001, 40 regular, 5 overtime and 2 double-time hours at 10.00.
constexpr const char* kAdams = "0001{F7}";
constexpr const char* kHours = "40{Ret}5{Ret}2";
// Leaves the entry screens: F4 at the employee selection and no
// automatic checks.
constexpr const char* kDone = "{F4}N";

// ---------------------------------------------------------------------------
// Enter payroll data

TEST_F(PayrollScreensTest, TheEntryScreenWithItsLabelsAndTheEmployeeBox) {
  run_until_waiting(enter_payroll_data, kAdams);
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│    ENTER PAYROLL DATA    │");
  std::vector<std::string> rows;
  for (int r = 5; r <= 25; ++r) rows.push_back(fx.row(r));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "                 Pay Rate:    #1      #2",
                      "                Reg Hours:                     (Vac=V Termination=T):",
                      "                 OT Hours:                      Gross Pay (OVERRIDE):",
                      "                 DT Hours:                    Federal Tax (OVERRIDE):",
                      "    Temporary Rate Change:                           FICA (OVERRIDE):",
                      "    Permanent Rate Change:                      State Tax (OVERRIDE):",
                      "      Commision/Bonus Pay: 100.00% of                 SDI (OVERRIDE):",
                      "                     Tips:                   DEDUCTION #1 (OVERRIDE):",
                      "                    Meals:                   DEDUCTION #2 (OVERRIDE):",
                      "  Alternate Pay Frequency:                   DEDUCTION #3 (OVERRIDE):",
                      "       Workers' comp code:                   DEDUCTION #4 (OVERRIDE):",
                      "             Check Number:",
                      "┌──────────────────────────┬──────────────────────┬────────────────────────────┐",
                      "│                          └ EMPLOYEE INFORMATION ┘                            │",
                      "│  Employee's NO.: 0001     DEDUCTION #1:   20.00    DEDUCTION #3:   50.00     │",
                      "│      Department: 01       DEDUCTION #2:    0.00    DEDUCTION #4:    5.00     │",
                      "│            Name: JANE M ADAMS                  Exemption Status: S 01        │",
                      "│        W/C Code: 8810                                      1099: NO          │",
                      "│ Pay Rates (1-2):   10.00 (HOURLY)   15.00 (HOURLY)          SSN: 123-45-6789 │",
                      "└──────────────────────────────────────────────────────────────────────────────┘",
                      "         F7: Process Data   F2: Edit Employee Info   F4: Abandon Entry",
                  }));
  EXPECT_EQ(cursor(), std::make_pair(6, 29));
}

TEST_F(PayrollScreensTest, ThePreviewPutsEachAmountWhereItsFieldIsAndTheNetBlinks) {
  // Gross, federal and state tax overridden; FICA, SDI and the deductions
  // computed: 500 - 50 - 38.25 - 10 - 5 - 20 - 50 - 5 = 321.75.
  run_until_waiting(enter_payroll_data, std::string(kAdams) + "/500{Ret}50{Ret}{Ret}10{F7}");
  std::vector<std::string> rows;
  for (int r = 7; r <= 16; ++r) rows.push_back(fx.row(r));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "                 OT Hours:                      Gross Pay (OVERRIDE):   500.00",
                      "                 DT Hours:                    Federal Tax (OVERRIDE):    50.00",
                      row_with("    Temporary Rate Change:", 47, "                  Fica:    38.25"),
                      "    Permanent Rate Change:                      State Tax (OVERRIDE):    10.00",
                      row_with("      Commision/Bonus Pay: 100.00% of", 47, "            Disability:     5.00"),
                      row_with("                     Tips:", 42, "               DEDUCTION #1:    20.00"),
                      row_with("                    Meals:", 42, "               DEDUCTION #2:     0.00"),
                      row_with("  Alternate Pay Frequency:", 42, "               DEDUCTION #3:    50.00"),
                      row_with("       Workers' comp code:", 42, "               DEDUCTION #4:     5.00"),
                      row_with("             Check Number:", 62, "Net Pay:   321.75"),
                  }));
  EXPECT_TRUE(fx.screen.cell(16, 62).blink);
  EXPECT_FALSE(fx.screen.cell(7, 70).blink);
  EXPECT_EQ(fx.row(25), "              Press any key to save/continue or F2 to modify...  █");
  EXPECT_EQ(bytes(".PAY"), "(none)");
}

TEST_F(PayrollScreensTest, ComputedAmountsReplaceTheLabelsOfBlankOverrides) {
  run_until_waiting(enter_payroll_data, std::string(kAdams) + kHours + "{F7}");
  EXPECT_EQ(fx.row(6).substr(28, 6), " 40.00");
  EXPECT_EQ(fx.row(7), row_with("                 OT Hours:    5.00", 47, "             Gross Pay:   515.00"));
  EXPECT_EQ(fx.row(9).substr(46), "                  Fica:    39.40");
}

TEST_F(PayrollScreensTest, SavingWritesTheEntryWithItsAmountsAndPostsItToTheWorkingCopies) {
  run(enter_payroll_data, std::string(kAdams) + kHours + "{F7} " + kDone);
  ASSERT_EQ(count(counters::kPayEntries), 1);
  PayrollEntry entry = pay_entry(1);
  EXPECT_EQ(entry.employee_number, "0001");
  EXPECT_EQ(entry.field(E::regular_hours_1), " 40.00");
  EXPECT_EQ(entry.field(E::overtime_hours_1), "  5.00");
  EXPECT_EQ(entry.field(E::double_time_hours_1), "2     ");  // F7 in the field: as typed
  EXPECT_EQ(entry.field(E::commission_percent), "100.00");
  EXPECT_EQ(bytes(".PAY").substr(174, 7), std::string(7, ' '));
  EXPECT_FLOAT_EQ(entry.amount(EntryAmount::gross), 515.00f);
  EXPECT_FLOAT_EQ(entry.amount(EntryAmount::fica), 39.40f);
  EXPECT_FLOAT_EQ(entry.amount(EntryAmount::sdi), 5.15f);
  EXPECT_FLOAT_EQ(entry.amount(EntryAmount::deduction_1), 20.00f);
  EXPECT_FLOAT_EQ(entry.amount(EntryAmount::deduction_3), 50.00f);

  YearToDate ytd = working_ytd(1);
  for (int period : {1, kYearTotal}) {
    EXPECT_DOUBLE_EQ(ytd.amount(Y::Gross, period), 515.00);
    EXPECT_DOUBLE_EQ(ytd.amount(Y::Fica, period), 39.40);
    EXPECT_DOUBLE_EQ(ytd.amount(Y::Federal, period), round_to_cents(entry.amount(EntryAmount::federal)));
    EXPECT_DOUBLE_EQ(ytd.deduction(3, period), 50.00);
  }
  EXPECT_EQ(ytd.weeks_worked(1), 1);
  // The balance of deduction 3 runs down in the working copy only.
  EXPECT_DOUBLE_EQ(read_employee(file(".WRK"), 1).balance(3), 30);
  EXPECT_DOUBLE_EQ(read_employee(file(".EMP"), 1).balance(3), 80);
}

TEST_F(PayrollScreensTest, OneEntryAfterAnotherGetsTheNextReferenceNumbers) {
  run(enter_payroll_data, std::string(kAdams) + kHours + "{F7} 0003{F7}10{F7}x" + kDone);
  ASSERT_EQ(count(counters::kPayEntries), 2);
  EXPECT_EQ(pay_entry(1).employee_number, "0001");
  EXPECT_EQ(pay_entry(2).employee_number, "0003");
  EXPECT_DOUBLE_EQ(working_ytd(3).amount(Y::Gross, kYearTotal), 100.00);
}

struct RefusedEntry {
  std::string keys;  // from field 1
  std::string message;
  std::pair<int, int> cursor;
};

TEST_F(PayrollScreensTest, AnEntryIsRefusedWithItsMessageUntilItIsCorrected) {
  const std::vector<RefusedEntry> cases = {
      // A net below zero, and one too large for the words of a check.
      {"/{Down}{Down}{Down}{Down}{Down}900",
       "Net is negative, please correct this entry and press F7, or F4 to abandon", {12, 72}},
      {"999.99{Down}{Down}9999.99",
       "Net is too large, please correct this entry and press F7, or F4 to abandon", {10, 28}},
      // Frequencies and check kinds the tax tables and the run do not know.
      {"*{Down}{Down}{Down}X", "INVALID PAY FREQUENCY", {14, 28}},
      {"*{Down}{Down}{Down}Q", "INVALID PAY FREQUENCY", {14, 28}},
      {"/{Up}X", "MUST BE EITHER VACATION OR TERMINATION CHECK", {6, 71}},
  };
  for (void (*screen)(Program&) : {enter_payroll_data, prepay_or_termination}) {
    for (const RefusedEntry& c : cases) {
      SCOPED_TRACE(c.keys);
      testing::ProgramFixture f{block};
      f.type(std::string(kAdams) + c.keys + "{F7}");
      ASSERT_TRUE(f.run_until_keys_run_out(screen));
      EXPECT_NE(f.row(4).find(c.message), std::string::npos) << f.row(4);
      // The cursor goes back to the field in error; for a refused net it
      // stays in the field the operator pressed F7 in.
      EXPECT_EQ(std::make_pair(f.screen.image().cursor_row, f.screen.image().cursor_col), c.cursor);
      EXPECT_EQ(bytes(".PAY"), "(none)");
      EXPECT_EQ(bytes(".PRE"), "(none)");
    }
  }
}

TEST_F(PayrollScreensTest, F2EditsTheEmployeeAndComesBackWithTheFieldsAndTheCursor) {
  std::string keys =
      std::string(kAdams) + "40{F2}" + testing::EmployeeKeys(54).set(F::pay_rate_1, "12").script() + "{F7}";
  run_until_waiting(enter_payroll_data, keys);
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│    ENTER PAYROLL DATA    │");
  EXPECT_EQ(fx.row(6).substr(28, 6), "40    ");
  EXPECT_EQ(cursor(), std::make_pair(6, 31));
  EXPECT_NE(fx.row(23).find("  12.00 (HOURLY)"), std::string::npos) << fx.row(23);
  EXPECT_DOUBLE_EQ(read_employee(file(".EMP"), 1).pay_rate(1), 12);

  // The preview computes with the new rate.
  testing::ProgramFixture f{block};
  f.type(keys + "{F7}");
  ASSERT_TRUE(f.run_until_keys_run_out(enter_payroll_data));
  EXPECT_NE(f.row(7).find("Gross Pay:   480.00"), std::string::npos) << f.row(7);
}

// The entry's fields are checked when it is processed, not before F2:
// the employee screen opens whatever the entry holds, and the entry comes
// back as it was typed.
TEST_F(PayrollScreensTest, F2OpensTheEmployeeScreenBeforeTheEntryIsChecked) {
  std::string keys = std::string(kAdams) + "*{Down}{Down}{Down}X{F2}";
  run_until_waiting(enter_payroll_data, keys);
  EXPECT_NE(fx.row(2).find("MODIFY AN EMPLOYEE"), std::string::npos) << fx.text();

  testing::ProgramFixture f{block};
  f.type(keys + "{F7}{F7}");
  ASSERT_TRUE(f.run_until_keys_run_out(enter_payroll_data));
  EXPECT_EQ(f.row(2), std::string(26, ' ') + "│    ENTER PAYROLL DATA    │");
  EXPECT_EQ(f.row(14).substr(0, 28), "  Alternate Pay Frequency: X");
  EXPECT_NE(f.row(4).find("INVALID PAY FREQUENCY"), std::string::npos) << f.row(4);
}

TEST_F(PayrollScreensTest, F2AtTheSavePromptGoesBackToEditingWithTheLabels) {
  run_until_waiting(enter_payroll_data, std::string(kAdams) + kHours + "{F7}{F2}");
  EXPECT_EQ(fx.row(7), "                 OT Hours:    5.00              Gross Pay (OVERRIDE):");
  EXPECT_EQ(fx.row(16), "             Check Number:");
  EXPECT_EQ(fx.row(25), "         F7: Process Data   F2: Edit Employee Info   F4: Abandon Entry");
  EXPECT_EQ(bytes(".PAY"), "(none)");
  // And the entry can still be saved.
  testing::ProgramFixture f{block};
  f.type(std::string(kAdams) + kHours + "{F7}{F2}{F7} " + kDone);
  f.run(enter_payroll_data);
  EXPECT_EQ(count(counters::kPayEntries), 1);
}

// Ctrl-C never saves: on the form it abandons the entry as F4 does, and
// at the save prompt (where any other key but F2 saves) it abandons it too.
TEST_F(PayrollScreensTest, F4OrCtrlCAbandonsTheEntryAndSelectsTheNextEmployee) {
  const std::vector<std::string> copies = {bytes(".BAK"), bytes(".WRK")};
  for (const char* abandon : {"{F4}", "{Ctrl-C}", "{F7}{Ctrl-C}"}) {
    testing::ProgramFixture f{block};
    f.type(std::string(kAdams) + kHours + abandon + kDone);
    f.run(enter_payroll_data);
    EXPECT_TRUE(f.terminal.script_done()) << abandon << "\n" << f.text();
    EXPECT_EQ(bytes(".PAY"), "(none)") << abandon;
    EXPECT_EQ(count(counters::kPayEntries), 0) << abandon;
    EXPECT_EQ((std::vector<std::string>{bytes(".BAK"), bytes(".WRK")}), copies) << abandon;
  }
}

TEST_F(PayrollScreensTest, AbandoningTheSelectionOffersTheAutomaticCheckEmployees) {
  run_until_waiting(enter_payroll_data, "{F4}");
  EXPECT_EQ(fx.row(16),
            std::string(4, ' ') + "Do you want to add any 'AUTOMATIC-CHECK' employees to this run (Y/N)?...");

  // N adds nothing; Y adds employees 2 and 3, and a second Y adds them again.
  testing::ProgramFixture f{block};
  f.type("{F4}N");
  f.run(enter_payroll_data);
  EXPECT_EQ(count(counters::kPayEntries), 0);
  for (int time = 1; time <= 2; ++time) {
    testing::ProgramFixture again{block};
    again.type("{F4}y");
    again.run(enter_payroll_data);
  }
  ASSERT_EQ(count(counters::kPayEntries), 4);
  std::vector<std::string> numbers;
  for (long n = 1; n <= 4; ++n) numbers.push_back(pay_entry(n).employee_number);
  EXPECT_EQ(numbers, (std::vector<std::string>{"0002", "0003", "0002", "0003"}));
}

TEST_F(PayrollScreensTest, ACountersFileOutOfStepWithTheEntryFileStopsBeforeAnythingIsTyped) {
  write_counter(file(".KEY"), counters::kPayEntries, 3);
  for (void (*screen)(Program&) : {enter_payroll_data, modify_payroll_data, delete_payroll_entry}) {
    testing::ProgramFixture f{block};
    f.type("1{F7}");
    Outcome outcome = f.run(screen);
    EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(f.program.shared.error_number, err::kBadRecordNumber);
  }
}

// ---------------------------------------------------------------------------
// Modify payroll data and delete a payroll entry

TEST_F(PayrollScreensTest, AModifiedEntryKeepsItsNumberAndCountsOnceInTheWorkingCopies) {
  run(enter_payroll_data, std::string(kAdams) + "40{F7} 0003{F7}10{F7} " + kDone);
  ASSERT_EQ(count(counters::kPayEntries), 2);

  run_until_waiting(modify_payroll_data, "1{F7}");
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│   MODIFY PAYROLL DATA    │");
  EXPECT_EQ(fx.row(6).substr(28, 6), "40    ");
  EXPECT_EQ(fx.row(25), "         F7: Process Data   F2: Edit Employee Info   F4: Abandon Entry");
  run(modify_payroll_data, "1{F7}{Esc}30{F7} ");

  EXPECT_EQ(count(counters::kPayEntries), 2);
  EXPECT_EQ(pay_entry(1).field(E::regular_hours_1), "30    ");
  EXPECT_FLOAT_EQ(pay_entry(1).amount(EntryAmount::gross), 300.00f);
  EXPECT_EQ(pay_entry(2).employee_number, "0003");
  YearToDate ytd = working_ytd(1);
  EXPECT_DOUBLE_EQ(ytd.amount(Y::Gross, 1), 300.00);
  EXPECT_DOUBLE_EQ(ytd.amount(Y::Gross, kYearTotal), 300.00);
  EXPECT_DOUBLE_EQ(ytd.amount(Y::Fica, kYearTotal), 22.95);
  EXPECT_DOUBLE_EQ(ytd.amount(Y::Sdi, kYearTotal), 3.00);
  EXPECT_DOUBLE_EQ(ytd.deduction(3, kYearTotal), 50.00);
  EXPECT_EQ(ytd.weeks_worked(1), 1);
  // Deduction 3 is taken once from its balance of 80, not cut to 30.
  EXPECT_FLOAT_EQ(pay_entry(1).amount(EntryAmount::deduction_3), 50.00f);
  Employee working = read_employee(file(".WRK"), 1);
  EXPECT_DOUBLE_EQ(working.balance(3), 30);
  EXPECT_DOUBLE_EQ(working.deduction(3), 50);
}

TEST_F(PayrollScreensTest, AbandoningAModificationLeavesTheEntryAndTheWorkingCopies) {
  run(enter_payroll_data, std::string(kAdams) + "40{F7} " + kDone);
  std::vector<std::string> before = {bytes(".PAY"), bytes(".BAK"), bytes(".WRK"), bytes(".KEY")};
  for (const char* abandon : {"{F4}", "{F7}{Ctrl-C}"}) {
    testing::ProgramFixture f{block};
    f.type(std::string("1{F7}{Esc}30") + abandon);
    f.run(modify_payroll_data);
    EXPECT_TRUE(f.terminal.script_done()) << abandon;
    EXPECT_EQ((std::vector<std::string>{bytes(".PAY"), bytes(".BAK"), bytes(".WRK"), bytes(".KEY")}), before)
        << abandon;
  }
}

TEST_F(PayrollScreensTest, TheReferenceNumberMustBeAWaitingEntryWithAKnownEmployee) {
  PayrollEntry stranger;
  stranger.employee_number = "0099";
  append_entry(file(".KEY"), file(".PAY"), counters::kPayEntries, stranger);
  for (const char* reference : {"0", "2", "-1"}) {
    SCOPED_TRACE(reference);
    testing::ProgramFixture f{block};
    f.type(std::string(reference) + "{F7}");
    ASSERT_TRUE(f.run_until_keys_run_out(modify_payroll_data));
    EXPECT_NE(f.row(4).find("INVALID PAYROLL REFERENCE NUMBER"), std::string::npos) << f.row(4);
  }
  run_until_waiting(modify_payroll_data, "1{F7}");
  EXPECT_NE(fx.row(4).find("EMPLOYEE # 0099 OF THIS ENTRY IS NOT IN THE EMPLOYEE FILE"), std::string::npos)
      << fx.row(4);
  EXPECT_EQ(fx.row(12), "Enter reference number of payroll record you want to modify: 1");
}

TEST_F(PayrollScreensTest, DeletingEntry2Of5MovesTheLaterEntriesDown) {
  for (int n = 1; n <= 5; ++n) {
    PayrollEntry entry;
    entry.employee_number = zero_pad(n, 4);
    entry.set(E::check_number, std::to_string(n));
    append_entry(file(".KEY"), file(".PAY"), counters::kPayEntries, entry);
  }
  run_until_waiting(delete_payroll_entry, "2{F7}");
  EXPECT_EQ(fx.row(2), std::string(27, ' ') + "│  REMOVE A PAYROLL ENTRY │");
  EXPECT_EQ(fx.row(12), "Enter reference number of payroll record you want to delete:");
  EXPECT_NE(fx.row(4).find("PAYROLL ENTRY # 2 FOR EMPLOYEE # 0002 HAS BEEN DELETED."), std::string::npos)
      << fx.row(4);
  ASSERT_EQ(count(counters::kPayEntries), 4);
  std::vector<std::string> checks;
  for (long n = 1; n <= 4; ++n) checks.push_back(rtrim(pay_entry(n).field(E::check_number)));
  EXPECT_EQ(checks, (std::vector<std::string>{"1", "3", "4", "5"}));

  // Reference 5 is gone now.
  run_until_waiting(delete_payroll_entry, "5{F7}");
  EXPECT_NE(fx.row(4).find("INVALID PAYROLL REFERENCE NUMBER"), std::string::npos) << fx.row(4);
  run(delete_payroll_entry, "{F4}");
  EXPECT_EQ(count(counters::kPayEntries), 4);
}

TEST_F(PayrollScreensTest, ADeletedEntryNoLongerCountsInTheWorkingCopies) {
  run(enter_payroll_data, std::string(kAdams) + "40{F7} " + kAdams + "10{F7} " + kDone);
  ASSERT_EQ(working_ytd(1).weeks_worked(1), 2);
  run(delete_payroll_entry, "1{F7}{F4}");
  EXPECT_EQ(count(counters::kPayEntries), 1);
  // The working copies are as the run will leave them with the entry that
  // is left: 10 hours, and deduction 3 taken in full from its balance of 80.
  YearToDate ytd = working_ytd(1);
  EXPECT_DOUBLE_EQ(ytd.amount(Y::Gross, kYearTotal), 100.00);
  EXPECT_DOUBLE_EQ(ytd.deduction(3, kYearTotal), 50.00);
  EXPECT_EQ(ytd.weeks_worked(1), 1);
  EXPECT_DOUBLE_EQ(read_employee(file(".WRK"), 1).balance(3), 30);
  EXPECT_DOUBLE_EQ(read_employee(file(".WRK"), 1).deduction(3), 50);
}

// Every start of the suite copies the masters over the working copies: the
// entries waiting from an earlier session are then no longer in them.
void refresh_from_masters(const testing::ProgramFixture& f) {
  if (file_exists(testing::company_path(f.program, ".YTD")))
    pay91::copy_file(testing::company_path(f.program, ".YTD"), testing::company_path(f.program, ".BAK"));
  else
    delete_file_if_exists(testing::company_path(f.program, ".BAK"));
  pay91::copy_file(testing::company_path(f.program, ".EMP"), testing::company_path(f.program, ".WRK"));
}

TEST_F(PayrollScreensTest, EntriesOfAnEarlierSessionCountOnceAfterTheCopiesWereRefreshed) {
  run(enter_payroll_data, std::string(kAdams) + "40{F7} " + kDone);
  refresh_from_masters(fx);
  ASSERT_DOUBLE_EQ(working_ytd(1).amount(Y::Gross, kYearTotal), 0);

  // Deleting the earlier entry leaves nothing, not a negative 400.
  run(delete_payroll_entry, "1{F7}{F4}");
  EXPECT_DOUBLE_EQ(working_ytd(1).amount(Y::Gross, kYearTotal), 0);
  EXPECT_DOUBLE_EQ(read_employee(file(".WRK"), 1).balance(3), 80);

  // A new entry and a modification of it after another refresh: it counts once.
  run(enter_payroll_data, std::string(kAdams) + "40{F7} " + kDone);
  refresh_from_masters(fx);
  run(modify_payroll_data, "1{F7}{Esc}30{F7} ");
  EXPECT_DOUBLE_EQ(working_ytd(1).amount(Y::Gross, kYearTotal), 300);
  EXPECT_DOUBLE_EQ(read_employee(file(".WRK"), 1).balance(3), 30);
}

// ---------------------------------------------------------------------------
// Pre-pay or termination

TEST(PrepayCheckDate, AroundTheTaxYear) {
  struct Case {
    DateTime today;
    std::string check_date;
  };
  for (const Case& c : std::vector<Case>{{{1992, 3, 5}, "12-31-1991"},
                                         {{2001, 1, 2}, "12-31-1991"},
                                         {{1990, 12, 28}, "01-01-1991"},
                                         {{1991, 7, 4}, "07-04-1991"}}) {
    SCOPED_TRACE(c.check_date);
    EXPECT_EQ(prepay_check_date(c.today), c.check_date);
  }
}

class PrepayTest : public PayrollScreensTest {
 protected:
  PrepayTest() : PayrollScreensTest("03-05-1992") {}
  std::filesystem::path printer_file() const { return home.drive('C') / "PAY91" / "LPT2.PRN"; }
  std::string printed() const {
    return file_exists(printer_file()) ? testing::TempHome::read_file(printer_file()) : "(nothing)";
  }
};

TEST_F(PrepayTest, ThePrepayScreenProposesTheNextCheckNumber) {
  run_until_waiting(prepay_or_termination, kAdams);
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│  PRE-PAY OR TERMINATION  │");
  EXPECT_EQ(fx.row(16), "             Check Number: 00101");
  EXPECT_EQ(fx.row(25), std::string(22, ' ') + "F7: Process Data   F4: Abandon Entry");
  // F2 is no key of this screen.
  testing::ProgramFixture f{block, ProgramNumber::main, 41, "03-05-1992"};
  f.type(std::string(kAdams) + "{F2}");
  ASSERT_TRUE(f.run_until_keys_run_out(prepay_or_termination));
  EXPECT_EQ(f.terminal.beeps(), 1);
  EXPECT_EQ(f.row(2), std::string(26, ' ') + "│  PRE-PAY OR TERMINATION  │");
}

TEST_F(PrepayTest, APrepaidCheckIsPrintedAndRecorded) {
  run(prepay_or_termination, std::string(kAdams) + "40{F7} P{F4}");
  EXPECT_EQ(fx.program.shared.check_date, "12-31-1991");
  EXPECT_EQ(fx.program.shared.period_end_date, "03-05-1992");

  std::string check = printed();
  EXPECT_NE(check.find("CHECK DATE: 12-31-1991"), std::string::npos) << check;
  EXPECT_NE(check.find("PERIOD ENDING: 03-05-1992"), std::string::npos) << check;
  EXPECT_NE(check.find("CHECK NUMBER: 00101"), std::string::npos) << check;
  EXPECT_NE(check.find("* PRE-PAID *"), std::string::npos) << check;
  EXPECT_NE(check.find("JANE M ADAMS"), std::string::npos) << check;

  ASSERT_EQ(count(counters::kPrepaidEntries), 1);
  PayrollEntry entry = read_entry(file(".PRE"), 1);
  EXPECT_EQ(entry.employee_number, "0001");
  EXPECT_EQ(entry.field(E::regular_hours_1), "40    ");
  EXPECT_EQ(entry.field(E::check_number), "00101");
  EXPECT_EQ(bytes(".KEY").substr(36), "     8 00101");

  CheckHistoryRecord history = read_check_history(file(".CHK"), 8);
  EXPECT_EQ(history.date, "03-05-92");
  EXPECT_EQ(history.check_number, "00101");
  EXPECT_EQ(history.employee_number, "0001");
  EXPECT_FLOAT_EQ(history.gross, 400.00f);
  EXPECT_EQ(history.void_mark, 'N');

  EXPECT_DOUBLE_EQ(working_ytd(1).amount(Y::Gross, 1), 400.00);
  // The balance runs down in the master record, and the working copy is
  // the master record again.
  EXPECT_DOUBLE_EQ(read_employee(file(".EMP"), 1).balance(3), 30);
  EXPECT_EQ(read_employee(file(".WRK"), 1), read_employee(file(".EMP"), 1));
  EXPECT_EQ(bytes(".PAY"), "(none)");
}

// The line of the last stub printed that starts with `label`.
std::string stub_line(const std::string& printed, std::string_view label) {
  std::size_t at = printed.rfind("\n" + std::string(label));
  if (at == std::string::npos) return "(no line " + std::string(label) + ")";
  std::size_t end = printed.find_first_of("\r\n", at + 1);
  return printed.substr(at + 1, end - at - 1);
}

// A pre-paid check is paid before the regular entries waiting in ".PAY":
// it is computed and printed on the masters with the pre-paid checks
// already waiting, never on wages not yet paid. Employee 0001 has
// 50000.00 paid this year, 23.30 of FICA and 7.67 of SDI left below their
// limits; 860.00 of regular pay wait in ".PAY" (which alone would use up
// both), and a pre-paid check of 100.00 waits in ".PRE".
TEST_F(PrepayTest, APrepaidCheckIsComputedWithoutTheRegularEntriesWaiting) {
  YearToDate paid = testing::YearToDateBuilder()
                        .in_quarter(4, Y::Gross, 50000.00)
                        .in_quarter(4, Y::Fica, 5100.00)
                        .in_quarter(4, Y::Sdi, 310.00);
  for (const char* ext : {".YTD", ".BAK"}) {
    for (long record = 1; record <= 3; ++record)
      write_year_to_date(file(ext), record, record == 1 ? paid : YearToDate{});
  }
  run(enter_payroll_data, std::string(kAdams) + "/860{F7} " + kDone);
  run(prepay_or_termination, std::string(kAdams) + "/100{F7} P{F4}");
  delete_file_if_exists(printer_file());

  run(prepay_or_termination, std::string(kAdams) + "/815{F7} P{F4}");
  // FICA: 7.65 went to the check of 100.00, 15.65 is left; SDI: 1.00 and 6.67.
  std::string check = printed();
  EXPECT_EQ(stub_line(check, "                      GROSS"),
            "                      GROSS     815.00                    50915.00");
  EXPECT_EQ(stub_line(check, "OT-EARN"), "OT-EARN        0.00   FICA       15.65                     5123.30");
  EXPECT_EQ(stub_line(check, "BONUS/COMM"), "BONUS/COMM     0.00   SDI         6.67                      317.67");
  CheckHistoryRecord history = read_check_history(file(".CHK"), 9);
  EXPECT_EQ(history.check_number, "00102");
  EXPECT_FLOAT_EQ(history.gross, 815.00f);
  EXPECT_FLOAT_EQ(history.fica, 15.65f);
  EXPECT_FLOAT_EQ(history.sdi, 6.67f);

  // The working copies still count the regular entry, after both checks.
  EXPECT_EQ(count(counters::kPayEntries), 1);
  EXPECT_DOUBLE_EQ(working_ytd(1).amount(Y::Gross, kYearTotal), 51775.00);
}

// A second pre-paid check of one employee builds on the first as it was
// printed, whatever changed in the master since: the first paid 400.00 and
// took 50.00 of the loan's balance of 80.00 (the master keeps 30.00), and
// a raise from 10.00 to 11.00 came after it. The second check takes the
// 30.00 left, and its stub's year to date holds the first check's 400.00
// and 30.60 of FICA, not the first check computed again at the new rate.
TEST_F(PrepayTest, ASecondPrepaidCheckBuildsOnTheFirstAsItWasPrinted) {
  run(prepay_or_termination, std::string(kAdams) + "40{F7} P{F4}");
  Employee raised = read_employee(file(".EMP"), 1);
  ASSERT_DOUBLE_EQ(raised.pay_rate(1), 10.00);
  raised.set_right(F::pay_rate_1, "11.00");
  write_employee(file(".EMP"), 1, raised);
  write_employee(file(".WRK"), 1, raised);
  delete_file_if_exists(printer_file());

  run(prepay_or_termination, std::string(kAdams) + "40{F7} P{F4}");
  std::string check = printed();
  EXPECT_EQ(stub_line(check, "                      GROSS"),
            "                      GROSS     440.00                      840.00");
  EXPECT_EQ(stub_line(check, "OT-EARN"), "OT-EARN        0.00   FICA       33.66                       64.26");
  EXPECT_EQ(rtrim(stub_line(check, "               DEDUCTION #3")),
            "               DEDUCTION #3      30.00    * PRE-PAID *      278.68");
  EXPECT_DOUBLE_EQ(read_employee(file(".EMP"), 1).balance(3), 0);
}

TEST_F(PrepayTest, EveryAlignmentPatternTakesACheckNumber) {
  run(prepay_or_termination, std::string(kAdams) + "40{F7} xxP{F4}");
  EXPECT_NE(printed().find("CHECK NUMBER: 00103"), std::string::npos);
  EXPECT_EQ(read_entry(file(".PRE"), 1).field(E::check_number), "00103");
  EXPECT_EQ(read_check_history(file(".CHK"), 8).check_number, "00103");
  EXPECT_EQ(bytes(".KEY").substr(36), "     8 00103");
}

TEST_F(PrepayTest, ATerminationCheckStoresTheTerminationDate) {
  run(prepay_or_termination, std::string(kAdams) + "40/{Up}T{F7} P{F4}");
  Employee e = read_employee(file(".EMP"), 1);
  EXPECT_EQ(
      std::string(e.get(F::termination_month)).append(e.get(F::termination_day)).append(e.get(F::termination_year)),
      "03051992");
}

TEST_F(PrepayTest, ACheckThatCannotBePrintedLeavesEveryFileAsItWas) {
  block.check_printer = "Q:\\CHECKS.PRN";  // a drive that does not exist
  testing::ProgramFixture f{block, ProgramNumber::main, 41, "03-05-1992"};
  std::vector<std::string> before;
  for (const char* ext : {".PRE", ".CHK", ".KEY", ".BAK", ".EMP", ".WRK"}) before.push_back(bytes(ext));
  f.type(std::string(kAdams) + "40{F7} ");
  Outcome outcome = f.run(prepay_or_termination);
  EXPECT_EQ(outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(outcome.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_NE(f.program.shared.error_number, 0);
  std::vector<std::string> after;
  for (const char* ext : {".PRE", ".CHK", ".KEY", ".BAK", ".EMP", ".WRK"}) after.push_back(bytes(ext));
  EXPECT_EQ(after, before);
}

// A check given up at the off-line message (Esc), or one that the printer
// did not take, writes nothing, and the operator chooses the employee
// again. A printer command that has ended or cannot start asks the
// off-line question (Esc answers it); one that takes the check and then
// fails asks it once the check is sent, and whatever the key the check is
// not recorded. A PDF of the check that cannot be written asks it as the
// check is sent, and Esc gives the check up.
TEST_F(PrepayTest, ACheckGivenUpOrNotTakenByThePrinterWritesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> port;
    std::optional<std::string> failures;
    const char* key;
  };
  const Case cases[] = {
      {"an off-line printer", std::nullopt, "1", "{Esc}"},
      {"an off-line printer, Ctrl-C", std::nullopt, "1", "{Ctrl-C}"},
      {"a command that fails at once", "|false", std::nullopt, "{Esc}"},
      {"a command that exits", "|exit 1", std::nullopt, "{Esc}"},
      {"a command that does not exist", "|no-such-printer-command-of-pay91", std::nullopt, "{Esc}"},
      {"a command that takes the check and fails", "|cat >/dev/null; exit 1", std::nullopt, "x"},
      {"a PDF folder that does not exist", "pdf:/no-such-folder-of-pay91", std::nullopt, "{Esc}"},
  };
  const char* files[] = {".PRE", ".CHK", ".KEY", ".BAK", ".EMP", ".WRK"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedEnv port{"PAY91_LPT2", c.port};
    testing::ScopedEnv failures{"PAY91_FAIL_LPT2", c.failures};
    std::vector<std::string> before;
    for (const char* ext : files) before.push_back(bytes(ext));
    testing::ProgramFixture f{block, ProgramNumber::main, 41, "03-05-1992"};
    f.type(std::string(kAdams) + "40{F7} P" + c.key);
    EXPECT_TRUE(f.run_until_keys_run_out(prepay_or_termination));
    EXPECT_EQ(f.terminal.beeps(), 1);  // the off-line question, once
    EXPECT_EQ(f.row(2), std::string(26, ' ') + "│    SELECT AN EMPLOYEE    │");
    EXPECT_EQ(f.row(4), "");
    std::vector<std::string> after;
    for (const char* ext : files) after.push_back(bytes(ext));
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace pay91
