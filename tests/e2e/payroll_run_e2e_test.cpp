// The payroll run in a real terminal: the operator enters the entries of
// two employees, pre-pays a third, runs the payroll from the master menu,
// answers "y" to both questions and is back at the master menu with the
// run posted; and a run killed while it posts, whose posting the next start
// finishes.
#include <gtest/gtest.h>

#include "common/data/company_files.h"
#include "common/data/counters.h"
#include "common/data/employee.h"
#include "platform/drives.h"
#include "tests/support/employees.h"
#include "tests/support/operator_steps.h"
#include "tests/support/program_fixture.h"
#include "tests/support/record_files.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::TempHome;
using testing::TmuxSession;

// The transactions of the payroll journal dated with the check date.
long transactions_in(const std::string& journal) {
  // The text searched for begins with a line break, so only a date at the start of a line counts.
  // Each search goes on one place after the last match; from the same place it would find that
  // match for ever.
  long n = 0;
  for (std::size_t at = journal.find("\n1991-03-15 Payroll"); at != std::string::npos;
       at = journal.find("\n1991-03-15 Payroll", at + 1))
    ++n;
  return n;
}

// An hourly employee at 10.00, single with one exemption, from whom FICA and SDI are withheld. The
// exemptions and the rate go in with set_right because they are numbers kept at the right of their
// fields; the texts start at the left.
Employee payroll_employee(std::string_view number, std::string_view last, std::string_view first) {
  Employee e = testing::named_employee(number, last, first);
  e.set(F::department, "01");
  e.set(F::social_security_number, "555443333");
  e.set(F::exemption_status, "S");
  e.set_right(F::exemptions, "1");
  e.set_right(F::pay_rate_1, "10.00");
  e.set(F::pay_type_1, "H");
  e.set(F::pay_type_2, "H");
  e.set(F::withhold_fica, "Y");
  e.set(F::withhold_sdi, "Y");
  e.set(F::automatic_check, "N");
  e.set(F::address, "12 PINE STREET");
  e.set(F::city, "SAN DIEGO");
  e.set(F::state, "CA");
  e.set(F::zip, "92101");
  return e;
}

class PayrollRunEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
    testing::ProgramFixture fx{block};
    testing::write_employee_files(fx.program, {payroll_employee("0001", "ADAMS", "JANE"),
                                               payroll_employee("0002", "BAKER", "BOB"),
                                               payroll_employee("0003", "CARTER", "CAROL")});
    // The last number used is 00100, so the checks of these tests are numbered from 00101.
    testing::write_counter_texts(data(".KEY"), counters::kChecks, "0", "00100");
  }
  std::filesystem::path data(const std::string& extension) const {
    return host_path(block.data_path + block.company_number + extension);
  }
  // The reports and the checks go to two separate files, so that each can be searched without
  // finding text of the other.
  std::map<std::string, std::string> environment() const {
    auto env = testing::suite_environment(home);
    env["PAY91_LPT1"] = report_file().string();
    env["PAY91_LPT2"] = checks_file().string();
    return env;
  }
  std::filesystem::path report_file() const { return home.path() / "report.prn"; }
  std::filesystem::path checks_file() const { return home.path() / "checks.prn"; }
  CompanyFiles files() const { return CompanyFiles(host_path(block.data_path)); }

  // The master menu's entries: JANE 40 hours, BOB 32, CAROL pre-paid 20.
  static void enter_the_pay_period(TmuxSession& t) {
    // The entries come first and their screen is left before the pre-payment, which starts from
    // the master menu.
    ASSERT_NO_FATAL_FAILURE(testing::start_payroll_entry(t));
    ASSERT_NO_FATAL_FAILURE(testing::enter_payroll_entry(t, "0001", "40"));
    ASSERT_NO_FATAL_FAILURE(testing::enter_payroll_entry(t, "0002", "32"));
    ASSERT_NO_FATAL_FAILURE(testing::leave_payroll_entry(t));
    // Nothing follows this step, so it needs no guard of its own; the guard around the call of
    // this function catches a failure in it.
    testing::prepay(t, "CAR", "20");
  }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
};

TEST_F(PayrollRunEndToEnd, EnterPrepayRunAndPostFromTheMasterMenu) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment(), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  ASSERT_NO_FATAL_FAILURE(enter_the_pay_period(t));

  // Ctrl-R: the dates default to today, the first check follows 00101.
  ASSERT_NO_FATAL_FAILURE(testing::start_payroll_run(t));
  EXPECT_NE(t.screen().find("PROCESSING PAYROLL"), std::string::npos) << t.screen();
  // JANE's 400.00, BOB's 320.00 and CAROL's 200.00: the run takes the pre-paid check into the
  // company's gross.
  EXPECT_NE(t.screen().find("Company gross:        920.00"), std::string::npos) << t.screen();
  ASSERT_NO_FATAL_FAILURE(testing::finish_payroll_run(t));

  // The books are read with the program back at the master menu, so the posting must be complete
  // by then and not only after the shutdown.
  CompanyFiles books = files();
  // Posting uses up the entries: both files are gone and both counts are back at 0, so the same
  // entries cannot be paid by a second run.
  EXPECT_FALSE(books.exists(CompanyFile::pay_entries));
  EXPECT_FALSE(books.exists(CompanyFile::prepaid_entries));
  Counters counters = books.counters();
  EXPECT_EQ(counters.pay_entries(), 0);
  EXPECT_EQ(counters.prepaid_entries(), 0);
  EXPECT_EQ(counters.checks(), 3);
  // Three numbers after 00100: CAROL's pre-paid check took 00101, and the run took 00102 and
  // 00103.
  EXPECT_EQ(counters.last_check_text(), "00103");
  std::vector<CheckHistoryRecord> checks = books.checks();
  // An ASSERT, because the three records are used by index below.
  ASSERT_EQ(checks.size(), 3u);
  // The pre-paid check comes first in the history although CAROL has the highest employee number;
  // the checks of the run follow in the order of the employees.
  EXPECT_EQ(checks[0].employee_number, "0003");
  EXPECT_EQ(checks[1].employee_number, "0001");
  EXPECT_EQ(checks[1].check_number, "00102");
  EXPECT_FLOAT_EQ(checks[1].gross, 400);
  EXPECT_EQ(checks[2].check_number, "00103");
  // The first argument is the employee's record and the last the quarter: a check of March belongs
  // to the first.
  EXPECT_DOUBLE_EQ(books.year_to_date(1).amount(YtdAmount::Gross, 1), 400);
  EXPECT_DOUBLE_EQ(books.year_to_date(2).amount(YtdAmount::Gross, 1), 320);
  // The pre-paid check is in the year as it was printed.
  EXPECT_DOUBLE_EQ(books.year_to_date(3).amount(YtdAmount::Gross, kYearTotal), 200);
  // The check holds the tax as a float and the year's figure comes as a double. Most amounts in
  // cents differ slightly between the two, so the year's figure is brought to float before they
  // are compared.
  EXPECT_FLOAT_EQ(static_cast<float>(books.year_to_date(3).amount(YtdAmount::Federal, 1)), checks[0].federal);

  std::string report = TempHome::read_file(report_file());
  EXPECT_NE(report.find("PRE PAID EARNINGS REGISTER"), std::string::npos);
  EXPECT_NE(report.find("CURRENT EARNINGS REGISTER"), std::string::npos);
  EXPECT_NE(report.find("DEPARTMENTAL REGISTER"), std::string::npos);
  EXPECT_NE(report.find(" GROSS-EARN        920.00"), std::string::npos) << report;
  EXPECT_NE(report.find("* * * GENERAL LEDGER POSTING SUMMARY * * *"), std::string::npos);
  std::string printed_checks = TempHome::read_file(checks_file());
  EXPECT_NE(printed_checks.find("CHECK NUMBER: 00103"), std::string::npos);
  EXPECT_EQ(books.ledger_lines().size(), 13u);
  // The run is one transaction of the payroll journal.
  std::string journal = books.contents(CompanyFile::payroll_journal);
  // One transaction for the three checks together, with the full 920.00 as wages; a transaction
  // for each check would give 3 here.
  EXPECT_EQ(transactions_in(journal), 1) << journal;
  EXPECT_NE(journal.find("    Expenses:Payroll:Wages "), std::string::npos) << journal;
  EXPECT_NE(journal.find(" $920.00\n"), std::string::npos) << journal;

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

// The first session dies in the middle of posting and leaves its journal of changes behind. The
// second, an ordinary start, has to carry them out once, neither losing nor doubling them.
TEST_F(PayrollRunEndToEnd, ARunKilledWhileItPostsIsFinishedByTheNextStart) {
  // Writes the entry and its count straight into the files, without the entry screens. The lambda
  // is called on the spot to build the record: 40 hours for JANE, a gross of 400.
  testing::append_entry(data(".KEY"), data(".PAY"), counters::kPayEntries, [] {
    PayrollEntry e;
    e.employee_number = "0001";
    e.set_right(EntryField::regular_hours_1, "40");
    return e;
  }());
  // The run is started directly, so the dates and the first check number have to be in the block
  // it is handed. They go into a copy, and the second start gets the block without them.
  SharedBlock handed = block;
  handed.check_date = "03-15-1991";
  handed.period_end_date = "03-09-1991";
  handed.next_check_number = "00101";
  // The fault below goes into this copy of the environment only. The second session calls
  // environment() again and so runs without it.
  auto env = environment();
  // Killed at the first write into the employee file: the posting is
  // committed and partly applied.
  env["PAY91_FAIL_IO"] = "1:kill@000001.EMP";
  {
    // The inner block ends this session before the next start opens the same books.
    TmuxSession t(testing::start_with_block(home, handed, "WRUN91"), env, folder);
    ASSERT_TRUE(t.wait_for("Press 'y' to continue or any other key to abort...")) << t.screen();
    t.type("y");
    ASSERT_TRUE(t.wait_for("press 'P' to print the checks...")) << t.screen();
    t.type("P");
    ASSERT_TRUE(t.wait_for("If the checks or stubs have printed properly")) << t.screen();
    t.type("y");
    // The shell reports a program ended by a signal as 128 plus the signal's number, here 9 for
    // SIGKILL: 137.
    EXPECT_EQ(t.wait_for_exit(), 128 + 9) << t.screen();
  }
  // The file of changes is still there, which shows that the kill came after the posting was
  // committed and before it was finished.
  EXPECT_TRUE(std::filesystem::exists(data(".CHG")));
  // The next start of the main program finishes the posting first.
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment(), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  EXPECT_FALSE(std::filesystem::exists(data(".CHG")));
  CompanyFiles books = files();
  EXPECT_FALSE(books.exists(CompanyFile::pay_entries));
  // One check and a gross of 400: a lost posting would leave 0 in both places, and one applied
  // twice would show 800 as the gross.
  EXPECT_EQ(books.counters().checks(), 1);
  EXPECT_DOUBLE_EQ(books.year_to_date(1).amount(YtdAmount::Gross, 1), 400);
  // The kill hit the employee file itself, so the master and its working copy are compared byte
  // for byte after the recovery.
  EXPECT_EQ(TempHome::read_file(data(".EMP")), TempHome::read_file(data(".WRK")));
  // The journal of the payroll must not get the run a second time when the posting is taken up
  // again.
  EXPECT_EQ(transactions_in(books.contents(CompanyFile::payroll_journal)), 1);
  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
