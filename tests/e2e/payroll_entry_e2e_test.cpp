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
#include "tests/support/operator_steps.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::TempHome;
using testing::TmuxSession;

// Adds a social security number and an address to the shared hourly employee; the street is looked
// for on the printed check. The call must name testing::, as the plain name would call this
// function again.
Employee hourly_employee(std::string_view number, std::string_view last, std::string_view first) {
  return testing::hourly_employee(number, last, first)
      .with(F::social_security_number, "555443333")
      .address("12 PINE STREET", "SAN DIEGO", "92101");
}

class PayrollEntryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
    // This program object writes the employee files from the test's own process. It is gone when
    // SetUp ends, before a session opens the same files.
    testing::ProgramFixture fx{block};
    testing::write_employee_files(fx.program, {hourly_employee("0001", "ADAMS", "JANE"),
                                               hourly_employee("0002", "BAKER", "BOB"),
                                               hourly_employee("0003", "CARTER", "CAROL")});
    // No checks so far and 00100 as the last number used, so the first check printed is 00101.
    write_counter_texts(data(".KEY"), counters::kChecks, "0", "00100");
  }
  // The extension carries its own dot: ".KEY" for company 000001 gives 000001.KEY in the data
  // folder.
  std::filesystem::path data(const std::string& extension) const {
    return host_path(block.data_path + block.company_number + extension);
  }
  long count(int record) const { return read_counters(data(".KEY"), record).first; }
  // Sends the check printer to a file in the test's home, where the test can read the check back.
  std::map<std::string, std::string> environment() const {
    auto env = testing::suite_environment(home);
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
  ASSERT_NO_FATAL_FAILURE(testing::start_payroll_entry(t));
  // 40 regular hours at 10.00 are 400.00, and 5 overtime hours at 15.00 are 75.00, together the
  // 475.00 expected below.
  ASSERT_NO_FATAL_FAILURE(testing::preview_payroll_entry(t, "0001", "40{Ret}5"));
  EXPECT_NE(t.screen().find("JANE ADAMS"), std::string::npos) << t.screen();
  EXPECT_NE(t.screen().find("Gross Pay:   475.00"), std::string::npos) << t.screen();
  EXPECT_NE(t.screen().find("Net Pay:"), std::string::npos) << t.screen();
  // A fatal failure inside a helper returns only from that helper. The macro around the call ends
  // the test as well, so that no keys are typed into the wrong screen.
  ASSERT_NO_FATAL_FAILURE(testing::save_payroll_entry(t));
  ASSERT_NO_FATAL_FAILURE(testing::preview_payroll_entry(t, "0002", "32"));
  EXPECT_NE(t.screen().find("BOB BAKER"), std::string::npos) << t.screen();
  EXPECT_NE(t.screen().find("Gross Pay:   320.00"), std::string::npos) << t.screen();
  ASSERT_NO_FATAL_FAILURE(testing::save_payroll_entry(t));
  ASSERT_NO_FATAL_FAILURE(testing::leave_payroll_entry(t));

  // The count in the key file and the records in the entry file must agree. The count is an ASSERT
  // because records 1 and 2 are read next.
  ASSERT_EQ(count(counters::kPayEntries), 2);
  EXPECT_EQ(entry_records_in_file(data(".PAY")), 2);
  EXPECT_EQ(read_entry(data(".PAY"), 1).employee_number, "0001");
  EXPECT_EQ(read_entry(data(".PAY"), 2).employee_number, "0002");

  // Item 3: "Pre-pay or termination" prints the check at once.
  ASSERT_NO_FATAL_FAILURE(testing::prepay(t, "CAR", "20"));

  // The session is still open here, so the check must have reached the file by the time the
  // pre-payment is done, and not just when the program ends.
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
  // The same net again in words: 161 dollars written out, and the 27 cents as a part of 100.
  EXPECT_NE(check.find("\r\n    ONE HUNDRED SIXTY ONE DOLLARS AND 27/100 CENTS\r\n"), std::string::npos) << check;

  // The pre-paid entry has a count and a file of its own, apart from the two ordinary entries.
  EXPECT_EQ(count(counters::kPrepaidEntries), 1);
  EXPECT_EQ(read_entry(data(".PRE"), 1).employee_number, "0003");
  // One check has now been written. The second figure is read as a number, so the text 00101 comes
  // back as 101.
  EXPECT_EQ(read_counters(data(".KEY"), counters::kChecks).first, 1);
  EXPECT_EQ(read_counters(data(".KEY"), counters::kChecks).second, 101);

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
