// One session at a time and changes that survive a kill, in real terminals:
// a second start while the payroll is in use is turned away, and a main
// program killed in the middle of adding an employee leaves the books whole.
#include <gtest/gtest.h>

#include "common/data/company_files.h"
#include "platform/drives.h"
#include "tests/support/employees.h"
#include "tests/support/kill_points.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::TempHome;
using testing::TmuxSession;

class Sessions : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
  }
  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
};

TEST_F(Sessions, ASecondStartWhileThePayrollIsInUseIsTurnedAway) {
  TmuxSession first(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(first.wait_for("MASTER MENU")) << first.screen();

  TmuxSession second("./1991MAIN", testing::suite_environment(home), folder);
  EXPECT_EQ(second.wait_for_exit(), 1) << second.screen();
  EXPECT_NE(second.screen().find("The payroll is in use in another session."), std::string::npos) << second.screen();
  EXPECT_NE(second.screen().find("has held it since 03-15-1991 10:00:00."), std::string::npos) << second.screen();

  // Once the first session has ended, the payroll starts again.
  first.type("{Ctrl-S}");
  ASSERT_EQ(first.wait_for_exit(), 0) << first.screen();
  TmuxSession third(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  EXPECT_TRUE(third.wait_for("MASTER MENU")) << third.screen();
}

// The lock is the data folder's: with the lock file removed under the
// first session, a second start is still turned away.
TEST_F(Sessions, ASecondStartIsTurnedAwayAfterTheLockFileWasRemoved) {
  TmuxSession first(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(first.wait_for("MASTER MENU")) << first.screen();
  ASSERT_TRUE(std::filesystem::remove(host_path(block.data_path) / "000001.LCK"));

  TmuxSession second("./1991MAIN", testing::suite_environment(home), folder);
  EXPECT_EQ(second.wait_for_exit(), 1) << second.screen();
  EXPECT_NE(second.screen().find("The payroll is in use in another session."), std::string::npos) << second.screen();
  first.type("{Ctrl-S}");
  EXPECT_EQ(first.wait_for_exit(), 0) << first.screen();
}

TEST_F(Sessions, AMainProgramKilledWhileAddingAnEmployeeLeavesTheBooksWhole) {
  std::filesystem::path data = host_path(block.data_path);
  auto before = testing::books_snapshot(data);
  auto environment = testing::suite_environment(home);
  // Killed at the fourth disk operation of the change: after its journal
  // was written, before it was committed.
  environment["PAY91_FAIL_IO"] = "4:kill";
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment, folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ret}");
  ASSERT_TRUE(t.wait_for("ADD A NEW EMPLOYEE")) << t.screen();
  t.type(testing::EmployeeKeys(55).set(F::last_name, "SMITH").set(F::exemption_status, "S").script() + "{F7}");
  EXPECT_NE(t.wait_for_exit(), 0) << t.screen();

  TmuxSession again(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(again.wait_for("MASTER MENU")) << again.screen();
  EXPECT_EQ(testing::books_snapshot(data), before);
  EXPECT_FALSE(std::filesystem::exists(data / "000001.CH$"));
}

}  // namespace
}  // namespace pay91
