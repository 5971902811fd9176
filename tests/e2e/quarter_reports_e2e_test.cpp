// The quarter and year reports in a real terminal: after two payrolls of
// March the operator prints the first quarter's 941 and DE-3 from the
// master menu, then the W-2s after aligning the forms, and each time the
// master menu comes back.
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
#include "tests/support/posted_payrolls.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/temp_home.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using testing::EntryBuilder;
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
    std::vector<Employee> employees = {
        testing::hourly_employee("0001", "ADAMS", "JANE")
            .with(EmployeeField::social_security_number, "111223333")
            .address("12 PINE STREET", "SAN DIEGO", "92101"),
        testing::hourly_employee("0002", "BAKER", "BOB")
            .hourly("12.50")
            .with(EmployeeField::social_security_number, "222334444")
            .address("3 ELM STREET", "LA MESA", "91941"),
        testing::hourly_employee("0003", "CARTER", "CAROL")
            .with(EmployeeField::social_security_number, "333445555")
            .with(EmployeeField::withhold_sdi, "U")
            .with(EmployeeField::deduction_3, "20.00")
            .address("9 BAY ROAD", "SAN DIEGO", "92109"),
    };
    // Wages whose FICA is whole cents on every check.
    auto entries = [] {
      return std::vector<PayrollEntry>{EntryBuilder("0001").hours("40"), EntryBuilder("0002").hours("40"),
                                       EntryBuilder("0003").hours("32")};
    };
    posted = testing::post_payrolls(block, employees, {{"03-01-1991", entries()}, {"03-08-1991", entries()}});
    testing::change_books(host_path(block.data_path),
                          [&](Change& c) { testing::put_posted_books(c, posted); });
  }
  std::map<std::string, std::string> environment() const {
    auto env = testing::suite_environment(home, "04-02-1991");
    env["PAY91_LPT1"] = reports_file().string();
    return env;
  }
  std::filesystem::path reports_file() const { return home.path() / "reports.prn"; }
  std::string printed() const { return TempHome::read_file(reports_file()); }
  // Waits until the printer has received exactly this.
  bool wait_for_printout(const std::string& expected) const {
    for (int i = 0; i < 100; ++i) {
      if (std::filesystem::exists(reports_file()) && printed() == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  EmployeeRecords employee_records() const {
    return counted_employees(testing::company_files(block));
  }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::filesystem::path folder;
  testing::PostedBooks posted;
};

TEST_F(QuarterReportsEndToEnd, The941AndDe3OfAQuarterThenTheW2s) {
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment(), folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  // "Print quarter end reports", then quarter 1.
  t.type(repeated("{Down}", 9) + "{Ret}");
  ASSERT_TRUE(t.wait_for("PRINT QUARTER END REPORTS")) << t.screen();
  ASSERT_TRUE(t.wait_for("4)   PRINT QUARTERLY REPORTS FOR QUARTER 4  (OCT 1 - DEC 31)")) << t.screen();
  t.type("1");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();

  // The tax liability file the runs wrote was used, not replaced.
  EXPECT_EQ(testing::company_files(block).tax_liability(), posted.liability);
  EmployeeRecords records = employee_records();
  std::string quarter_reports = job(form_941(block, records, posted.liability, 1)) +
                                job(de3_return(block, 1, de3_totals(records, block, 1)));
  ASSERT_EQ(printed(), quarter_reports);
  // Line 3 is the federal tax of the six checks; line 16 the liabilities
  // of the two payrolls, which fill two periods of March.
  double federal = 0;
  for (const CheckHistoryRecord& check : posted.checks) federal += check.federal;
  float liability_1 = posted.liability.week_liability(9, 1), liability_2 = posted.liability.week_liability(10, 1);
  EXPECT_NE(quarter_reports.find("  3  Total income tax withheld from wages, tips, pensions, etc.   " +
                                 format_picture("#######,.##", {federal})),
            std::string::npos);
  EXPECT_NE(quarter_reports.find(" 16  Net taxes" + std::string(52, ' ') +
                                 format_picture("#######,.##", {static_cast<double>(liability_1) + liability_2})),
            std::string::npos)
      << quarter_reports;
  EXPECT_NE(quarter_reports.find("    1st  thru  3rd       A        0.00      I        0.00       Q " +
                                 format_picture("#######,.##", {liability_1})),
            std::string::npos);
  EXPECT_NE(quarter_reports.find("    4th   -    7th       B        0.00      J        0.00       R        0.00"),
            std::string::npos);
  EXPECT_NE(quarter_reports.find("    8th   -   11th       C        0.00      K        0.00       S " +
                                 format_picture("#######,.##", {liability_2})),
            std::string::npos);

  // "Print year end reports": the W-2s, one alignment page first.
  t.type(repeated("{Down}", 10) + "{Ret}");
  ASSERT_TRUE(t.wait_for("PRINT YEAR END REPORTS")) << t.screen();
  t.type("{Ret}");
  ASSERT_TRUE(t.wait_for("Please load W-2 forms into printer, and press any key")) << t.screen();
  ASSERT_TRUE(t.wait_for("to align forms or 'P' to print...")) << t.screen();
  Printout w2s = w2_alignment_page();
  w2s.append(w2_forms(block, records));
  t.type("aP");
  ASSERT_TRUE(wait_for_printout(quarter_reports + job(w2s))) << t.screen();
  ASSERT_TRUE(t.wait_for("RETURN TO THE MAIN MENU")) << t.screen();
  t.type("{Up}{Ret}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  EXPECT_EQ(printed(), quarter_reports + job(w2s));
  EXPECT_NE(printed().find("  JANE         ADAMS"), std::string::npos);

  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

}  // namespace
}  // namespace pay91
