// The time sheet: the page from a small company, its pages, the dates of
// the last run, and the program started from the command line.
#include <gtest/gtest.h>

#include "common/data/change.h"
#include "common/drive_file.h"
#include "common/text.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/golden.h"
#include "tests/support/program_fixture.h"
#include "timesheet/time_sheet.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::EmployeeBuilder;
namespace fs = std::filesystem;

// In record order: BAKER (one rate), ADAMS (terminated), CARTER (a second
// rate of a union member, exemptions " 3"), DIAZ (no status, exemptions
// blank).
std::vector<Employee> sheet_employees() {
  // Each employee takes another path through the sheet: ADAMS is left out for the termination
  // month, CARTER alone fills the second rate column, and pay type "U" there is printed as HRLY.
  // DIAZ shows how blank fields print.
  return {
      EmployeeBuilder("0001", "BAKER", "BOB")
          .hourly("10.00")
          .status("S", 1)
          .with(F::department, "01")
          .with(F::social_security_number, "555443333"),
      EmployeeBuilder("0002", "ADAMS", "JANE", "A")
          .hourly("12.00")
          .status("S", 0)
          .with(F::termination_month, "02")
          .with(F::termination_day, "28")
          .with(F::termination_year, "1991"),
      EmployeeBuilder("0003", "CARTER", "CAROL", "Q")
          .with(F::pay_rate_1, "1500.00")
          .with(F::pay_type_1, "S")
          .with(F::pay_rate_2, "18.75")
          .with(F::pay_type_2, "U")
          .status("M", 3)
          .with(F::department, "02")
          .with(F::social_security_number, "111223333"),
      EmployeeBuilder("0004", "DIAZ", "DAN").hourly("8.50").with(F::social_security_number, "999887777"),
  };
}

CompanySettings sheet_settings() {
  CompanySettings s = CompanySettings::new_company();
  s.set_field(settings_field::kOwners, "JOHN AND MARY SAMPLE");
  s.set_field(settings_field::kName, "SAMPLE HARDWARE");
  return s;
}

// These dates must equal the ones put_last_nets writes, in the order run, check, period end;
// otherwise the page made directly and the page made by the program could not share one golden
// file.
TimeSheetDates run_dates() { return {"03-08-1991", "03-08-1991", "03-02-1991"}; }

// The sheet as printed with the settings' control strings.
std::string printed(const std::vector<Employee>& employees) {
  SharedBlock block;
  // The control strings are taken from the settings the same way run_time_sheet takes them, so
  // both routes send the same codes.
  block.printer_setup_codes = control_codes(sheet_settings(), settings_field::kSetupCodes);
  block.printer_reset_codes = control_codes(sheet_settings(), settings_field::kResetCodes);
  return testing::printed_listing(
      block,
      [&](ReportPrinter& printer) {
        print_time_sheet(printer, employees, TimeSheetCompany::from(sheet_settings(), "03-15-1991"), run_dates());
      },
      kTimeSheetWidth);
}

void expect_page(const std::string& printed, const std::string& name) {
  testing::expect_golden("timesheet/tests/golden/" + name, printed);
}

TEST(TimeSheet, ActiveEmployeesInRecordOrder) {
  expect_page(printed(sheet_employees()), "time_sheet.txt");
}

TEST(TimeSheet, NoActiveEmployeeSendsOnlyTheCondensedString) {
  // Only ADAMS is passed, who is terminated. The setup string goes out before the employees are
  // looked at, and with no page started neither the reset string nor a form feed follows.
  std::vector<Employee> employees = {sheet_employees()[1]};
  EXPECT_EQ(printed(employees), "<15>");
}

// A page holds 17 employees; the eighteenth opens page 2 with a form feed
// and a heading showing its number.
TEST(TimeSheet, TheEighteenthEmployeeStartsPageTwo) {
  std::vector<Employee> employees;
  for (int i = 1; i <= 18; ++i) employees.push_back(testing::hourly_employee(zero_pad(i, 4), "WORKER", "PAT"));
  std::string listing = printed(employees);
  std::size_t page_2 = listing.find("PAGE # 2 ");
  ASSERT_NE(page_2, std::string::npos) << listing;
  EXPECT_NE(listing.find("PAGE # 1 "), std::string::npos);
  EXPECT_EQ(listing.find("PAGE # 3 "), std::string::npos);
  std::string before = listing.substr(0, page_2);
  EXPECT_NE(before.find("    0017  PAT WORKER"), std::string::npos);
  EXPECT_EQ(before.find("    0018  PAT WORKER"), std::string::npos);
  // The form feed stands directly before the owners' line: the page is ended without a line end,
  // so the heading of page 2 is not pushed down by one line.
  EXPECT_NE(before.find("\n<12>    JOHN AND MARY SAMPLE"), std::string::npos) << before;
  EXPECT_NE(listing.find("    0018  PAT WORKER", page_2), std::string::npos);
  // The last ten characters are the end of the employee's second line, the blank line, the reset
  // string and the closing form feed, which has no line end behind it.
  EXPECT_EQ(listing.substr(listing.size() - 10), "\n\n<18><12>");
}

// The order of the members matters: home comes first, so the temporary home is in place when data
// is worked out from the block's path.
class TimeSheetFiles : public ::testing::Test {
 protected:
  void SetUp() override { testing::install(home, block); }
  // The count may be zero: the file then holds the dates but no net, which is the case just short
  // of what TimeSheetDates::of asks for.
  void put_last_nets(int nets) {
    testing::change_books(data, [&](Change& c) {
      LastNets file{std::vector<LastNet>(static_cast<std::size_t>(nets)), "03-08-1991", "03-08-1991", "03-02-1991"};
      c.put_last_nets(file);
    });
  }
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  fs::path data = host_path(block.data_path);
};

TEST_F(TimeSheetFiles, TheDatesOfTheLastRunNeedMoreThanThreeLastNetRecords) {
  CompanyFiles files(data);
  TimeSheetDates first_day{"01-01-1991", "01-01-1991", "01-01-1991"};
  auto same = [](const TimeSheetDates& a, const TimeSheetDates& b) {
    return a.last_run == b.last_run && a.last_check == b.last_check && a.last_period_end == b.last_period_end;
  };
  // Three states are tried in turn: no file yet, a file with dates but no nets, and a file with
  // one net. Only the last yields the stored dates; the others fall back to the first day of the
  // year.
  EXPECT_TRUE(same(TimeSheetDates::of(files), first_day));
  put_last_nets(0);
  // The same reader is used throughout, so it has to let go of the file it may hold before it can
  // see the rewritten one.
  files.forget_open_files();
  EXPECT_TRUE(same(TimeSheetDates::of(files), first_day));
  put_last_nets(1);
  files.forget_open_files();
  EXPECT_TRUE(same(TimeSheetDates::of(files), run_dates()));
}

// WTIME from the command line: an empty shared block, "DRIVE.FL" in the
// current folder, the books read from its data path.
class TimeSheetProgram : public TimeSheetFiles {
 protected:
  void SetUp() override {
    TimeSheetFiles::SetUp();
    // The program looks for "DRIVE.FL" in the current folder, so the test moves there, after the
    // base SetUp has written the file.
    fs::current_path(host_path(block.program_path));
    testing::change_books(data, [&](Change& c) {
      std::vector<Employee> employees = sheet_employees();
      // Records count from 1 while the vector counts from 0. All four employees are stored, the
      // terminated one too, because leaving her out is the printer's work.
      for (std::size_t i = 0; i < employees.size(); ++i) c.put_employee(static_cast<long>(i) + 1, employees[i]);
      Counters counters;
      counters.set_employees(static_cast<long>(employees.size()), 4);
      c.put_counters(counters);
      c.put_settings(sheet_settings());
    });
    put_last_nets(2);
  }
  Outcome run(testing::ProgramFixture& f) { return f.run(run_time_sheet); }
  fs::path port = host_path(block.program_path) / "LPT1.PRN";
};

TEST_F(TimeSheetProgram, PrintsTheSheetOnTheReportPrinterAndEnds) {
  testing::ProgramFixture f(SharedBlock{}, ProgramNumber::time_sheet, 41, "03-15-1991");
  Outcome o = run(f);
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_EQ(o.status, 0);
  // This is the same golden file as for the page printed directly, so the paths, settings, dates
  // and employees read from disk must come to exactly the values passed there by hand.
  expect_page(testing::printer_listing(read_file(port)), "time_sheet.txt");
  // Where it went, for the last screen.
  EXPECT_EQ(f.program.notes, std::vector<std::string>{"PRINTED ON LPT1: FILE " + port.string()});
}

TEST_F(TimeSheetProgram, WithoutTheSettingsTheSheetHasBlankNameLinesAndNoControlCodes) {
  fs::remove(data / "000001.SET");
  testing::ProgramFixture f(SharedBlock{}, ProgramNumber::time_sheet, 41, "03-15-1991");
  Outcome o = run(f);
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  std::string listing = testing::printer_listing(read_file(port));
  // The first line has 4 blanks of margin, 35 of the owners' field and 74 of filling before the
  // date. Checking 45 goes past the field, which ends at 39, and also shows that no control code
  // comes first.
  EXPECT_EQ(listing.substr(0, 45), std::string(4 + 35 + 74, ' ').substr(0, 45));
  EXPECT_NE(listing.find("\n                      P A Y R O L L  T I M E  S H E E T\n"), std::string::npos);
  EXPECT_EQ(listing.find("<15>"), std::string::npos);
}

TEST_F(TimeSheetProgram, AMissingConfigurationFileIsErrorSixtyTwoInTheErrorBox) {
  // The home folder has no "DRIVE.FL", so the failed read is turned into error 62 before the books
  // are opened.
  fs::current_path(home.path());
  testing::ProgramFixture f(SharedBlock{}, ProgramNumber::time_sheet, 41, "03-15-1991");
  Outcome o = run(f);
  EXPECT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "wutil");
  EXPECT_EQ(f.program.shared.error_program, 9);
  EXPECT_EQ(f.program.shared.error_number, 62);
}

TEST_F(TimeSheetProgram, DamagedBooksReachTheErrorBox) {
  // The employee file is overwritten after SetUp stored good records. The configuration still
  // reads well, so the error comes later and has another number, and it is not among those that
  // are replaced by blank values.
  home.write_file(data / "000001.EMP", std::string(281 * 3, ' '));
  testing::ProgramFixture f(SharedBlock{}, ProgramNumber::time_sheet, 41, "03-15-1991");
  Outcome o = run(f);
  EXPECT_EQ(o.program_file, "wutil");
  EXPECT_EQ(f.program.shared.error_program, 9);
  EXPECT_EQ(f.program.shared.error_number, 63);
}

}  // namespace
}  // namespace pay91
