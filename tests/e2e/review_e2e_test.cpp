// The payroll review in a real terminal: the operator voids a check from
// the master menu and comes back to it.
#include <gtest/gtest.h>

#include "common/data/check_history.h"
#include "platform/drives.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using testing::TempHome;
using testing::TmuxSession;

// The date, employee, taxes and hours are the same for each check. Gross and net are passed
// separately, and nothing here works one out from the other: 200.00 less taxes of 38.73 is the
// 161.27 of the first check.
CheckHistoryRecord paid_check(std::string_view number, double gross, double net) {
  return testing::CheckBuilder("03-08-91", "0001", number).paid(gross, net).taxes(20.19, 15.30, 1.24, 2.00).hours(20);
}

class ReviewEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
    testing::change_books(host_path(block.data_path), [](Change& c) {
      c.put_employee(1, testing::hourly_employee("0001", "ADAMS", "JANE"));
      c.put_working_employee(1, testing::hourly_employee("0001", "ADAMS", "JANE"));
      // Reads the counters already in the change and sets just the employee counts, so the other
      // counts stay as they were.
      Counters counters = c.counters();
      counters.set_employees(1, 1);
      c.put_counters(counters);
      // The order of the appends decides the voucher numbers used below: 00101 becomes record 1
      // and 00102 record 2.
      c.append_check(paid_check("00101", 200.00f, 161.27f));
      c.append_check(paid_check("00102", 300.00f, 245.10f));
      testing::put_year_files(c);
    });
  }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
};

TEST_F(ReviewEndToEnd, VoidACheckFromTheMasterMenu) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), testing::suite_environment(home), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  // Ctrl-V: "Void a check".
  t.type("{Ctrl-V}");
  ASSERT_TRUE(t.wait_for("Enter the voucher number of the check you want to void:")) << t.screen();
  // The history holds two checks, so 3 is the first voucher number past its end.
  t.type("3{Ret}");
  ASSERT_TRUE(t.wait_for("INVALID CHECK NUMBER")) << t.screen();
  t.type("{Esc}2{Ret}");
  ASSERT_TRUE(t.wait_for("CHECK NUMBER: 00102       CHECK DATE: 03-08-91        EMPLOYEE NUMBER: 0001")) << t.screen();
  // Gross, the four taxes given to paid_check, three zero amounts, then net.
  ASSERT_TRUE(t.wait_for("   300.00    20.19   15.30    1.24   2.00     0.00     0.00      0.00    245.10"))
      << t.screen();
  ASSERT_TRUE(t.wait_for("IS THIS THE CHECK YOU WANT TO VOID (Y/N)?...")) << t.screen();
  t.type("Y");
  ASSERT_TRUE(t.wait_for("Enter the voucher number of the check you want to void:")) << t.screen();
  // Voiding the same voucher again must be refused; the single prepaid entry expected below shows
  // that no second reversal was written.
  t.type("2{Ret}");
  ASSERT_TRUE(t.wait_for("THIS CHECK HAS ALREADY BEEN VOIDED")) << t.screen();
  t.type("{F4}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  CompanyFiles files = testing::company_files(block);
  EXPECT_FALSE(files.check(1).is_voided());
  EXPECT_TRUE(files.check(2).is_voided());
  // Stops the test here if the count is wrong, since entry 1 is read next.
  ASSERT_EQ(files.counters().prepaid_entries(), 1);
  PayrollEntry reversal = files.entry(EntryFile::prepaid, 1);
  EXPECT_TRUE(reversal.is_void());
  EXPECT_EQ(reversal.employee_number, "0001");
  // The check's 20 hours come back negated, while the gross override below keeps its positive
  // sign.
  EXPECT_EQ(reversal.field(EntryField::regular_hours_1), "   -20");
  EXPECT_EQ(reversal.field(EntryField::gross_override), "     300");

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
