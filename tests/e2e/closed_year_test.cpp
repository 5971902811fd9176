// The year's close and the closed year opened again: a company whose books
// were made by payroll runs closes its year with SETUP DELETE YTD; with
// PAY91_CLOSED_YEAR=1991 the programs read the closed year's folder, print
// its W-2s and its check register and check its books just as before the
// close, and write nothing into that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "check/check_program.h"
#include "check/tests/support/checked_company.h"
#include "lists/lists_program.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "quarter/quarter_reports.h"
#include "setup/setup.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_env.h"

namespace pay91 {
namespace {

namespace fs = std::filesystem;
using testing::ProgramFixture;

class ClosedYear : public ::testing::Test {
 protected:
  void SetUp() override {
    c.run_week("12-20-1991");
    c.prepay(1, "40", "12-23-91");
    c.run_week("12-27-1991");
    fs::current_path(host_path(c.company.shared.program_path));
  }

  // What one program prints on the report printer, run with these keys to
  // its end.
  std::string printed_by(SharedBlock block, ProgramNumber number, const std::function<void(Program&)>& body,
                         const std::string& keys) {
    fs::remove(c.company.file("REPORT.PRN"));
    ProgramFixture f(std::move(block), number, 41, "01-06-1992");
    f.type(keys);
    Outcome out = f.run(body);
    EXPECT_EQ(out.kind, Outcome::Kind::handed_over) << f.text();
    EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE") << "error " << f.program.shared.error_number;
    return file_exists(c.company.file("REPORT.PRN")) ? c.company.read("REPORT.PRN") : "";
  }
  // The W-2s from "Print year end reports": item 1, the forms printed at
  // once, back to the main program.
  std::string w2s() {
    SharedBlock b = c.company.shared;
    b.function_code = request::quarter::kYearEnd;
    return printed_by(b, ProgramNumber::quarter, run_quarter_reports, "{Ret}P{Up}{Ret}");
  }
  // The check register of the year.
  std::string check_register() {
    SharedBlock b = c.company.shared;
    b.function_code = request::lists::kCheckRegister;
    b.check_date = "01-01-91";
    b.period_end_date = "12-31-91";
    b.report_employee_number = "0000";
    return printed_by(b, ProgramNumber::lists, run_lists, "");
  }
  // CHECK's screens to the last and its status.
  std::pair<std::string, int> books_check() {
    ProgramFixture f(SharedBlock{}, ProgramNumber::books_check, 41, "01-06-1992");
    f.type("          ");
    Outcome out = f.run(run_books_check);
    return {f.text(), out.status};
  }
  void close_the_year() {
    ProgramFixture f(SharedBlock{}, ProgramNumber::setup, kSetupCentre, "01-06-1992", "10:00:00", {"DELETE", "YTD"},
                     kSetupEditorKeys);
    f.type("Y");
    Outcome out = f.run(run_setup);
    ASSERT_EQ(out.status, 0) << f.text();
  }
  fs::path closed_folder() const { return c.company.data / "1991"; }
  // When the closed year's folder and each of its files were last written:
  // a file made and removed again there changes the folder's time.
  std::map<std::string, fs::file_time_type> write_times() const {
    std::map<std::string, fs::file_time_type> times{{".", fs::last_write_time(closed_folder())}};
    for (const auto& item : fs::directory_iterator(closed_folder()))
      times[item.path().filename().string()] = item.last_write_time();
    return times;
  }

  testing::CheckedCompany c;
};

TEST_F(ClosedYear, TheClosedYearOpensReadOnlyForItsW2sRegistersAndTheCheckOfItsBooks) {
  const std::string w2s_before = w2s();
  const std::string register_before = check_register();
  const auto [check_before, status_before] = books_check();
  ASSERT_NE(w2s_before, "");
  ASSERT_NE(register_before, "");
  ASSERT_EQ(status_before, 0) << check_before;
  const testing::FileSet year = testing::files_in(c.company.data);

  ASSERT_NO_FATAL_FAILURE(close_the_year());
  const testing::FileSet kept = testing::files_in(closed_folder());
  for (const auto& [name, bytes] : kept) EXPECT_EQ(bytes, year.at(name)) << name;
  EXPECT_FALSE(fs::exists(c.company.file("000001.CHK")));

  const auto times = write_times();
  testing::ScopedEnv closed{kClosedYearVariable, "1991"};
  EXPECT_EQ(w2s(), w2s_before);
  EXPECT_EQ(check_register(), register_before);
  EXPECT_FALSE(fs::exists(c.company.file("000001.SRT")));
  const auto [check_after, status_after] = books_check();
  EXPECT_EQ(check_after, check_before);
  EXPECT_EQ(status_after, 0);
  // The fresh start's load of the settings makes no working copies there.
  SharedBlock fresh;
  fresh.program_path = fresh.data_path = "C:\\PAY91\\";
  fresh.display_type = "COL";
  fresh.function_code = request::setup::kCompanyInformation;
  ProgramFixture load(fresh, ProgramNumber::setup, kSetupCentre, "01-06-1992");
  EXPECT_EQ(load.run(run_setup).program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(load.program.shared.company_name.substr(0, 15), "SAMPLE HARDWARE");
  // Any change of the closed year is refused as a write-protected disk.
  ProgramFixture writer(c.company.shared, ProgramNumber::main, 41, "01-06-1992");
  Outcome refused =
      writer.run([](Program& p) { p.books().change([](Change& ch) { ch.put_counters(Counters{}); }); });
  EXPECT_EQ(refused.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(writer.program.shared.error_number, 70);

  EXPECT_EQ(testing::files_in(closed_folder()), kept);
  EXPECT_EQ(write_times(), times);
}

}  // namespace
}  // namespace pay91
