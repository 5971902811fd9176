// A pay period in a real terminal: the operator enters the entries of two
// employees from the master menu, pre-pays a third one and takes the check
// from the check printer.
#include <gtest/gtest.h>

#include "common/data/counters.h"
#include "common/data/employee.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "common/data/payroll_entry.h"
#include "tests/support/builders.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::TempHome;
using testing::TmuxSession;

// Adds a social security number and an address to the shared hourly employee, whose rate is 10.00.
// The call inside must keep its testing:: prefix: without it the name would find this very
// function and call itself without end.
Employee hourly_employee(std::string_view number, std::string_view last, std::string_view first) {
  return testing::hourly_employee(number, last, first)
      .with(F::social_security_number, "555443333")
      .address("12 PINE STREET", "SAN DIEGO", "92101");
}

// Three hourly employees are put into a freshly installed company, and the check printer is
// directed to a file in the home folder. The test can thus compare what the screen shows, what the
// data files hold and what came out of the printer.
class PayrollEntryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
    // The fixture object is needed only to write the employee files before the program starts; the
    // program in the terminal then reads them from disk.
    testing::ProgramFixture fx{block};
    testing::write_employee_files(fx.program, {hourly_employee("0001", "ADAMS", "JANE"),
                                               hourly_employee("0002", "BAKER", "BOB"),
                                               hourly_employee("0003", "CARTER", "CAROL")});
    // No checks so far and 00100 as the last number, so the first check printed must be 00101.
    write_counter_texts(data(".KEY"), counters::kChecks, "0", "00100");
  }
  std::filesystem::path data(const std::string& extension) const {
    return host_path(block.data_path + block.company_number + extension);
  }
  // A counter record holds a pair of numbers; the count of entries is the first one.
  long count(int record) const { return read_counters(data(".KEY"), record).first; }
  std::map<std::string, std::string> environment() const {
    auto env = testing::suite_environment(home);
    // Without this setting the test would have no file to read the printed check from.
    env["PAY91_LPT2"] = checks_file().string();
    return env;
  }
  std::filesystem::path checks_file() const { return home.path() / "checks.prn"; }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
};

TEST_F(PayrollEntryEndToEnd, EnterTwoEntriesAndPrepayAThirdEmployee) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment(), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  // Ctrl-E: "Enter payroll data", two employees with their preview.
  t.type("{Ctrl-E}");
  ASSERT_TRUE(t.wait_for("SELECT AN EMPLOYEE")) << t.screen();
  t.type("0001{Ret}");
  ASSERT_TRUE(t.wait_for("JANE ADAMS")) << t.screen();
  ASSERT_TRUE(t.wait_for("ENTER PAYROLL DATA")) << t.screen();
  // Return moves on from the 40 regular hours to the overtime hours.
  t.type("40{Ret}5{F7}");
  ASSERT_TRUE(t.wait_for("Press any key to save/continue or F2 to modify...")) << t.screen();
  // 40 hours at 10.00 are 400.00 and 5 hours at time and a half, 15.00, are 75.00: together
  // 475.00.
  EXPECT_NE(t.screen().find("Gross Pay:   475.00"), std::string::npos) << t.screen();
  EXPECT_NE(t.screen().find("Net Pay:"), std::string::npos) << t.screen();
  t.type(" ");
  ASSERT_TRUE(t.wait_for("SELECT AN EMPLOYEE")) << t.screen();
  t.type("0002{Ret}");
  ASSERT_TRUE(t.wait_for("BOB BAKER")) << t.screen();
  t.type("32{F7}");
  ASSERT_TRUE(t.wait_for("Gross Pay:   320.00")) << t.screen();
  t.type(" ");
  ASSERT_TRUE(t.wait_for("SELECT AN EMPLOYEE")) << t.screen();
  // F4 at the selection ends the entry. The question about automatic checks is answered with "N",
  // so no entries are added beyond the two typed.
  t.type("{F4}");
  ASSERT_TRUE(t.wait_for("'AUTOMATIC-CHECK' employees")) << t.screen();
  t.type("N");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  // This stops the test when the count is wrong, as the lines below read records 1 and 2. The
  // counter in .KEY and the number of records in .PAY are checked separately because they are kept
  // in two files and must agree.
  ASSERT_EQ(count(counters::kPayEntries), 2);
  EXPECT_EQ(entry_records_in_file(data(".PAY")), 2);
  EXPECT_EQ(read_entry(data(".PAY"), 1).employee_number, "0001");
  EXPECT_EQ(read_entry(data(".PAY"), 2).employee_number, "0002");

  // Item 3: "Pre-pay or termination" prints the check at once.
  t.type("{Down}{Down}{Ret}");
  ASSERT_TRUE(t.wait_for("SELECT AN EMPLOYEE")) << t.screen();
  // A number opened the employee at once, but the start of a last name has to be confirmed with
  // "Y".
  t.type("CAR{Ret}");
  ASSERT_TRUE(t.wait_for("IS THIS THE CORRECT EMPLOYEE (Y/N)?")) << t.screen();
  t.type("Y");
  ASSERT_TRUE(t.wait_for("PRE-PAY OR TERMINATION")) << t.screen();
  ASSERT_TRUE(t.wait_for("Check Number: 00101")) << t.screen();
  t.type("20{F7}");
  ASSERT_TRUE(t.wait_for("Press any key to save/continue or F2 to modify...")) << t.screen();
  t.type(" ");
  ASSERT_TRUE(t.wait_for("Press any key to align checks, then 'P' to print checks...")) << t.screen();
  t.type("P");
  // The return to the selection shows that the program is done with this check; the printer's file
  // is read only after that.
  ASSERT_TRUE(t.wait_for("SELECT AN EMPLOYEE")) << t.screen();
  t.type("{F4}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  std::string check = TempHome::read_file(checks_file());
  EXPECT_NE(check.find("EMP # 0003   CAROL"), std::string::npos) << check;
  EXPECT_NE(check.find("CHECK DATE: 03-15-1991"), std::string::npos) << check;
  EXPECT_NE(check.find("CHECK NUMBER: 00101"), std::string::npos) << check;
  EXPECT_NE(check.find("* PRE-PAID *"), std::string::npos) << check;
  EXPECT_NE(check.find("**$"), std::string::npos) << check;
  EXPECT_NE(check.find(" DOLLARS AND "), std::string::npos) << check;
  EXPECT_NE(check.find("12 PINE STREET"), std::string::npos) << check;
  // 20 hours at 10.00, single with one exemption, weekly: 200.00 less
  // federal 20.19, FICA 15.30, state 1.24 and SDI 2.00.
  EXPECT_NE(check.find(std::string(43, ' ') + "03-15-1991        ******$161.27\r\n"), std::string::npos) << check;
  // The amount in words must match the 161.27 in figures, with the cents written as a fraction of
  // 100.
  EXPECT_NE(check.find("\r\n    ONE HUNDRED SIXTY ONE DOLLARS AND 27/100 CENTS\r\n"), std::string::npos) << check;

  // A pre-payment is kept in .PRE with a counter of its own and does not join the two entries in
  // .PAY.
  EXPECT_EQ(count(counters::kPrepaidEntries), 1);
  EXPECT_EQ(read_entry(data(".PRE"), 1).employee_number, "0003");
  // Printing the check has already moved the counters, before any payroll run: from 0 checks and
  // number 100 to 1 check and number 101.
  EXPECT_EQ(read_counters(data(".KEY"), counters::kChecks).first, 1);
  EXPECT_EQ(read_counters(data(".KEY"), counters::kChecks).second, 101);

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
