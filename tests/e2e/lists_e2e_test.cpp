// The lists program and the time sheet in a real terminal: the check
// register of a period printed from the miscellaneous reports menu,
// "./pay91 WTIME" from the command line, and the time sheet as a PDF.
#include <gtest/gtest.h>

#include "common/data/change.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/golden.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::TempHome;
using testing::TmuxSession;
namespace fs = std::filesystem;

CheckHistoryRecord check(const char* date, const char* employee, const char* number, double gross, double net) {
  return testing::CheckBuilder(date, employee, number)
      .with(CheckFigure::gross, gross)
      .with(CheckFigure::federal, gross - net)
      .with(CheckFigure::net, net)
      .workers_comp("8810");
}

// Two employees and three checks of 1991, one of them voided, and one of
// December 1990.
void write_company(const SharedBlock& block) {
  testing::change_books(host_path(block.data_path), [](Change& c) {
    c.put_employee(1, testing::hourly_employee("0001", "BAKER", "BOB"));
    c.put_employee(2, testing::hourly_employee("0002", "ADAMS", "JANE", "A").with(F::pay_rate_2, "15.00"));
    Counters counters;
    counters.set_employees(2, 2);
    c.put_counters(counters);
    c.append_check(check("12-28-90", "0001", "00100", 400.00f, 350.00f));
    c.append_check(check("01-04-91", "0001", "00101", 400.00f, 350.00f));
    CheckHistoryRecord voided = check("01-04-91", "0002", "00102", 300.00f, 270.00f);
    voided.void_mark = 'Y';
    c.append_check(voided);
    c.append_check(check("02-01-91", "0002", "00103", 300.00f, 270.00f));
    CompanySettings settings = CompanySettings::new_company();
    settings.set_field(settings_field::kOwners, "JOHN AND MARY SAMPLE");
    settings.set_field(settings_field::kName, "SAMPLE HARDWARE");
    c.put_settings(settings);
    LastNets nets{{LastNet{"0001", 350.00f, '1'}}, "02-01-1991", "02-01-1991", "01-26-1991"};
    c.put_last_nets(nets);
    testing::put_year_files(c);
  });
}

class ListsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, block);
    write_company(block);
    environment = testing::suite_environment(home);
    environment["PAY91_LPT1"] = report().string();
  }
  fs::path report() const { return home.path() / "report.prn"; }
  std::string printed() const { return testing::printer_listing(read_file(report())); }

  TempHome home;
  SharedBlock block = testing::loaded_company_block();
  std::map<std::string, std::string> environment;
};

TEST_F(ListsEndToEnd, CheckRegisterOfThePeriodFromTheReportsMenu) {
  fs::path folder = host_path(block.program_path);
  testing::link_programs(folder);
  TmuxSession t(testing::start_with_block(home, block, "1991MAIN"), environment, folder);
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  // Item 17, the first of the optional reports, three groups to the right.
  t.type("{Right}{Right}{Right}{Ret}");
  ASSERT_TRUE(t.wait_for("MISCELLANEOUS REPORTS MENU")) << t.screen();
  t.type("{Ret}");
  ASSERT_TRUE(t.wait_for("PERIOD SELECTION")) << t.screen();
  // The whole year, for all employees.
  t.type("{F7}");
  // The lists program hands back to the reports menu, which says where the
  // register went.
  ASSERT_TRUE(t.wait_for("MISCELLANEOUS REPORTS MENU")) << t.screen();
  EXPECT_TRUE(t.wait_for("PRINTED ON LPT1: FILE ")) << t.screen();
  EXPECT_FALSE(fs::exists(host_path(block.data_path + "000001.SRT")));

  std::string page = printed();
  EXPECT_EQ(page.substr(0, 10), "<15><12>\n\n") << page;
  EXPECT_NE(page.find("CHECK REGISTER FROM 01-01-91 TO 12-31-91"), std::string::npos) << page;
  EXPECT_NE(page.find("\n BAKER, B            01-04-91 00101      400.00"), std::string::npos) << page;
  EXPECT_NE(page.find("\n ADAMS, J A          01-04-91 00102      300.00") , std::string::npos) << page;
  EXPECT_NE(page.find("VOID\n"), std::string::npos) << page;
  EXPECT_EQ(page.find("00100"), std::string::npos) << page;
  EXPECT_NE(page.find("NUMBER OF CHECKS:            2"), std::string::npos) << page;
  EXPECT_NE(page.find("GROSS WAGES:       700.00"), std::string::npos) << page;
  EXPECT_NE(page.find("TOTAL NET PAY:       620.00\n<12>"), std::string::npos) << page;

  t.type("{Up}{Ret}");
  ASSERT_TRUE(t.wait_for("MASTER MENU")) << t.screen();
  t.type("{Ctrl-S}");
  EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
}

TEST_F(ListsEndToEnd, TimeSheetFromTheCommandLine) {
  // The launcher may have to bring the build up to date first.
  environment["PAY91_BUILD_DIR"] = testing::program_disk().parent_path().string();
  std::string launcher = testing::shell_quote((fs::path(PAY91_SOURCE_DIR) / "pay91").string());
  TmuxSession t(launcher + " WTIME", environment, home.path());
  ASSERT_EQ(t.wait_for_exit(120), 0) << t.screen();

  std::string sheet = printed();
  EXPECT_EQ(sheet.substr(0, 28), "<15>    JOHN AND MARY SAMPLE") << sheet;
  EXPECT_NE(sheet.find("PAGE # 1 \n"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("LAST RUN DATE: 02-01-1991        LAST CHECK DATE: 02-01-1991        LAST PERIOD ENDED: "
                       "01-26-1991"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("\n    0001  BOB BAKER                          10.00 HRLY"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("\n    0002  JANE A ADAMS                       10.00 HRLY"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("15.00 HRLY \n"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.substr(sheet.size() - 8), "<18><12>") << sheet;
}

// The time sheet on a report printer that is a PDF folder: one PDF named
// by the suite's clock and the program, with the text of the sheet on
// paper (its title in normal print amid condensed print). The terminal is
// left saying where the sheet went.
TEST_F(ListsEndToEnd, TimeSheetAsAPdfNamedByTheSuitesClock) {
  fs::path folder = host_path(block.program_path);
  testing::link_programs(folder);
  fs::path pdfs = home.path() / "time sheets";
  fs::create_directories(pdfs);
  environment["PAY91_TIME"] = "16:45:30";
  std::string last_screen;
  for (const std::string& target : {report().string(), "pdf:" + pdfs.string()}) {
    environment["PAY91_LPT1"] = target;
    TmuxSession t("./WTIME", environment, folder);
    ASSERT_EQ(t.wait_for_exit(), 0) << t.screen();
    last_screen = t.screen();
  }
  auto files = testing::pdf_files(pdfs);
  ASSERT_EQ(files.size(), 1u);
  std::string joined;
  for (char c : last_screen)
    if (c != '\n') joined += c;
  EXPECT_NE(joined.find("PRINTED ON LPT1: PDF " + files[0].string()), std::string::npos) << last_screen;
  EXPECT_EQ(files[0].filename().string().substr(0, 18), "1991-03-15_16-45-3");
  EXPECT_EQ(files[0].filename().string().substr(files[0].filename().string().size() - 10), "_WTIME.pdf");
  std::vector<std::string> on_paper = testing::printout_page_texts(read_file(report()));
  std::vector<std::string> in_pdf = testing::pdf_page_texts(files[0]);
  ASSERT_EQ(on_paper.size(), 1u);
  ASSERT_EQ(in_pdf.size(), on_paper.size());
  EXPECT_EQ(testing::page_words(in_pdf[0]), testing::page_words(on_paper[0]));
}

}  // namespace
}  // namespace pay91
