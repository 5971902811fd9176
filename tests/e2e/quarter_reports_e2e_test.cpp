// The quarter and year reports in a real terminal: the operator runs two
// payrolls of March from the master menu, prints the first quarter's 941
// and DE-3, then the W-2s after aligning the forms, and each time the
// master menu comes back. The returns print what the runs posted.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/text.h"
#include "platform/drives.h"
#include "quarter/company_figures.h"
#include "quarter/de3.h"
#include "quarter/form_941.h"
#include "quarter/w2_1099.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/operator_steps.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/temp_home.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::TempHome;
using testing::TmuxSession;

// What the report printer receives for one print: the two NULs of its
// probe, then the lines with CR LF.
std::string job(const Printout& printout) {
  std::string bytes(2, '\0');
  for (const PrintOutput& o : printout.outputs()) bytes += o.text + (o.ends_line() ? "\r\n" : "");
  return bytes;
}

std::string repeated(std::string_view keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

class QuarterReportsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    block.deduction_name_3 = right_justify("403 PLAN", 15);
    testing::install(home, block);
    folder = host_path(block.program_path);
    testing::link_programs(folder);
    // Wages whose FICA is whole cents on every check: 400.00, 500.00, and
    // 320.00 less a 403 plan of 20.00.
    std::vector<Employee> employees = {
        testing::hourly_employee("0001", "ADAMS", "JANE")
            .with(F::department, "01")
            .with(F::social_security_number, "111223333")
            .address("12 PINE STREET", "SAN DIEGO", "92101"),
        testing::hourly_employee("0002", "BAKER", "BOB")
            .hourly("12.50")
            .with(F::department, "01")
            .with(F::social_security_number, "222334444")
            .address("3 ELM STREET", "LA MESA", "91941"),
        testing::hourly_employee("0003", "CARTER", "CAROL")
            .with(F::department, "02")
            .with(F::social_security_number, "333445555")
            .with(F::withhold_sdi, "U")
            .with(F::deduction_3, "20.00")
            .address("9 BAY ROAD", "SAN DIEGO", "92109"),
    };
    testing::change_books(host_path(block.data_path), [&](Change& c) {
      Counters counters;
      counters.set_employees(3, 3);
      counters.set_checks(0, "00100");
      c.put_counters(counters);
      for (long n = 1; n <= 3; ++n) {
        c.put_employee(n, employees[static_cast<std::size_t>(n - 1)]);
        c.put_working_employee(n, employees[static_cast<std::size_t>(n - 1)]);
      }
    });
  }
  std::map<std::string, std::string> environment() const {
    auto env = testing::suite_environment(home, "03-08-1991");
    env["PAY91_LPT1"] = reports_file().string();
    env["PAY91_LPT2"] = (home.path() / "checks.prn").string();
    return env;
  }
  std::filesystem::path reports_file() const { return home.path() / "reports.prn"; }
  std::string printed() const {
    return std::filesystem::exists(reports_file()) ? TempHome::read_file(reports_file()) : std::string();
  }
  // Waits until the printer has received exactly this.
  bool wait_for_printout(const std::string& expected) const {
    for (int i = 0; i < 100; ++i) {
      if (printed() == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The entries of a week: JANE and BOB 40 hours, CAROL 32.
  static void enter_the_pay_period(TmuxSession& t) {
    ASSERT_NO_FATAL_FAILURE(testing::start_payroll_entry(t));
    ASSERT_NO_FATAL_FAILURE(testing::enter_payroll_entry(t, "0001", "40"));
    ASSERT_NO_FATAL_FAILURE(testing::enter_payroll_entry(t, "0002", "40"));
    ASSERT_NO_FATAL_FAILURE(testing::enter_payroll_entry(t, "0003", "32"));
    testing::leave_payroll_entry(t);
  }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
};

TEST_F(QuarterReportsEndToEnd, TwoPayrollsThenThe941AndDe3OfTheQuarterThenTheW2s) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment(), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  ASSERT_NO_FATAL_FAILURE(enter_the_pay_period(t));
  // Checks of March 1 for the week to February 23; then of today, March 8.
  ASSERT_NO_FATAL_FAILURE(testing::run_the_payroll(t, "{Esc}03{Esc}01{Esc}1991{Esc}02{Esc}23{Esc}1991"));
  ASSERT_NO_FATAL_FAILURE(enter_the_pay_period(t));
  ASSERT_NO_FATAL_FAILURE(testing::run_the_payroll(t));

  CompanyFiles books = testing::company_files(block);
  ASSERT_EQ(books.checks().size(), 6u);
  const TaxLiability liability = books.tax_liability();
  const float week_9 = liability.week_liability(9, 1), week_10 = liability.week_liability(10, 1);
  ASSERT_GT(week_9, 0);
  ASSERT_GT(week_10, 0);
  EmployeeRecords records = counted_employees(books);
  const std::string before = printed();

  // "Print quarter end reports", then quarter 1.
  t.type(repeated("{Down}", 9) + "{Ret}");
  ASSERT_TRUE(t.wait_for("PRINT QUARTER END REPORTS")) << t.screen();
  ASSERT_TRUE(t.wait_for("4)   PRINT QUARTERLY REPORTS FOR QUARTER 4  (OCT 1 - DEC 31)")) << t.screen();
  t.type("1");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  const std::string quarter_reports = job(form_941(block, records, liability, 1)) +
                                      job(de3_return(block, 1, de3_totals(records, block, 1)));
  ASSERT_EQ(printed(), before + quarter_reports);

  // Line 3 is the federal tax of the six checks, line 16 the liabilities
  // the two runs recorded, each in the deposit period of its pay date.
  double federal = 0;
  for (const CheckHistoryRecord& check : books.checks()) federal += check.federal;
  EXPECT_NE(quarter_reports.find("  3  Total income tax withheld from wages, tips, pensions, etc.   " +
                                 format_picture("#######,.##", {federal}) + "\r\n"),
            std::string::npos)
      << quarter_reports;
  EXPECT_NE(quarter_reports.find(" 16  Net taxes" + std::string(52, ' ') +
                                 format_picture("#######,.##", {static_cast<double>(week_9) + week_10}) + "\r\n"),
            std::string::npos)
      << quarter_reports;
  EXPECT_NE(quarter_reports.find("    1st  thru  3rd       A        0.00      I        0.00       Q " +
                                 format_picture("#######,.##", {week_9})),
            std::string::npos)
      << quarter_reports;
  EXPECT_NE(quarter_reports.find("    8th   -   11th       C        0.00      K        0.00       S " +
                                 format_picture("#######,.##", {week_10})),
            std::string::npos)
      << quarter_reports;

  // "Print year end reports": the W-2s, one alignment page first.
  t.type(repeated("{Down}", 10) + "{Ret}");
  ASSERT_TRUE(t.wait_for("PRINT YEAR END REPORTS")) << t.screen();
  t.type("{Ret}");
  ASSERT_TRUE(t.wait_for("Please load W-2 forms into printer, and press any key")) << t.screen();
  ASSERT_TRUE(t.wait_for("to align forms or 'P' to print...")) << t.screen();
  Printout w2s = w2_alignment_page();
  w2s.append(w2_forms(block, records));
  t.type("aP");
  ASSERT_TRUE(wait_for_printout(before + quarter_reports + job(w2s))) << t.screen();
  ASSERT_TRUE(t.wait_for("RETURN TO THE MAIN MENU")) << t.screen();
  t.type("{Up}{Ret}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  EXPECT_EQ(printed(), before + quarter_reports + job(w2s));
  // CAROL's W-2 leaves her 403 plan out of box 10: 640.00 less 40.00.
  EXPECT_NE(printed().find(format_picture("  \\                                \\ ##########.##  ###########.##",
                                          {block.company_city_state_zip,
                                           records[2].year_to_date.amount(YtdAmount::Federal, kYearTotal), 600.0}) +
                           "\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(printed().find("  SAN DIEGO, CA  92109"), std::string::npos);

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
