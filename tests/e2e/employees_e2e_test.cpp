// Employees in a real terminal: the operator adds an employee from the
// master menu, finds it again by the start of its last name and changes
// its address.
#include <gtest/gtest.h>

#include "common/data/employee.h"
#include "platform/drives.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::EmployeeKeys;
using testing::TempHome;
using testing::TmuxSession;

class EmployeesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
  }
  std::filesystem::path data(const std::string& extension) const {
    return host_path(block.data_path + block.company_number + extension);
  }
  std::string bytes(const std::string& extension) const { return TempHome::read_file(data(extension)); }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
};

TEST_F(EmployeesEndToEnd, AddAnEmployeeThenChangeTheAddress) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  // Item 1: the new employee gets number 0001 and the company's city.
  t.type("{Ret}");
  ASSERT_TRUE(t.wait_for("ADD A NEW EMPLOYEE")) << t.screen();
  ASSERT_TRUE(t.wait_for("Employee #: 0001")) << t.screen();
  t.type(EmployeeKeys(55)
             .set(F::last_name, "SMITH")
             .set(F::first_name, "JOHN")
             .set(F::address, "123 ELM STREET")
             .set(F::exemption_status, "S")
             .set(F::pay_rate_1, "12.5")
             .script() +
         "{F7}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  Employee added = read_employee(data(".EMP"), 1);
  EXPECT_EQ(added.get(F::employee_number), "0001");
  EXPECT_EQ(added.trimmed(F::last_name), "SMITH");
  EXPECT_EQ(added.trimmed(F::city), "SAN DIEGO");
  EXPECT_EQ(added.get(F::pay_rate_1), "  12.50");
  EXPECT_EQ(std::string(added.get(F::hire_month)).append(added.get(F::hire_day)).append(added.get(F::hire_year)),
            "03151991");
  EXPECT_EQ(bytes(".WRK"), bytes(".EMP"));
  EXPECT_EQ(bytes(".YTD"), std::string(458, ' '));
  EXPECT_EQ(bytes(".BAK"), std::string(458, ' '));
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     1     1");

  // A payroll entry has since changed the rate in the working copy.
  Employee working = added;
  working.set(F::pay_rate_1, "  13.00");
  write_employee(data(".WRK"), 1, working);

  // Item 2: found by the start of the last name, confirmed, the address changed.
  t.type("{Down}{Ret}");
  ASSERT_TRUE(t.wait_for("SELECT AN EMPLOYEE")) << t.screen();
  t.type("SMI{Ret}");
  ASSERT_TRUE(t.wait_for("0001 - JOHN SMITH  IS THIS THE CORRECT EMPLOYEE (Y/N)?")) << t.screen();
  t.type("Y");
  ASSERT_TRUE(t.wait_for("MODIFY AN EMPLOYEE")) << t.screen();
  ASSERT_TRUE(t.wait_for("Address: 123 ELM STREET")) << t.screen();
  t.type(EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F7}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  Employee master = read_employee(data(".EMP"), 1), copy = read_employee(data(".WRK"), 1);
  EXPECT_EQ(master.trimmed(F::address), "9 OAK ROAD");
  EXPECT_EQ(master.get(F::pay_rate_1), "  12.50");
  EXPECT_EQ(copy.trimmed(F::address), "9 OAK ROAD");
  EXPECT_EQ(copy.get(F::pay_rate_1), "  13.00");
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     1     1");

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
