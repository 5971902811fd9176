// A fresh start of the main program loads the company itself where the
// hand-over to SETUP would only load it silently and come straight back:
// the same shared block, the same files and, on a failure of that load,
// the same error (SETUP's) as the start through SETUP.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/data/change.h"
#include "main/startup.h"
#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/virtual_terminal.h"
#include "setup/setup.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/kill_points.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;
namespace fs = std::filesystem;

struct Start {
  Outcome outcome;
  SharedBlock block;
  std::map<std::string, std::string> files;
};

class FreshStart : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::install(home, testing::loaded_company_block());
    fs::current_path(folder);
  }

  // Two employees with a year of figures; working copies that are not
  // their masters' (a session ended in the middle of the run).
  void make_company() {
    for (const auto& [name, bytes] : testing::books_snapshot(folder)) fs::remove(folder / name);
    testing::change_books(folder, [](Change& c) {
      for (long r = 1; r <= 2; ++r) {
        Employee e = testing::hourly_employee("000" + std::to_string(r), "WORKER" + std::to_string(r));
        c.put_employee(r, e);
        c.put_year_to_date(r, testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 500.0 * static_cast<double>(r)));
        c.put_working_employee(r, testing::hourly_employee("0009", "LEFT OVER"));
        c.put_working_year_to_date(r, YearToDate{});
      }
      CompanySettings s = CompanySettings::new_company();
      s.set_field(settings_field::kName, "ACME FARMS");
      s.set_field(settings_field::kPayFrequency, "B");
      c.put_settings(s);
      c.put_tax_liability(TaxLiability::new_record("000001"));
      Counters k = c.counters();
      k.set_employees(2, 2);
      c.put_counters(k);
    });
  }

  // The start as it was made of programs: the main program up to its
  // hand-over to SETUP, then SETUP, which hands back to the main program.
  Start through_setup(bool fail_the_journal = false) {
    make_company();
    ProgramFixture main;
    main.run([](Program& p) {
      std::string password;
      read_configuration(p, password);
      p.open_books();
      run_one_time_checks(p);
      p.shared.function_code = request::setup::kCompanyInformation;
    });
    ProgramFixture setup(main.program.shared, ProgramNumber::setup, kSetupCentre, "03-15-1991", "10:00:00", {},
                         kSetupEditorKeys);
    Outcome o = failing_the_journal_if(fail_the_journal, [&] { return setup.run(run_setup); });
    return {o, setup.program.shared, testing::books_snapshot(folder)};
  }

  // The fresh start of the main program as it is now, up to the master
  // menu (or the hand-over that ends it).
  Start in_one_program(bool fail_the_journal = false) {
    make_company();
    ProgramFixture main;
    Outcome o = failing_the_journal_if(fail_the_journal, [&] {
      try {
        return main.run(start_main_program);
      } catch (const ScriptExhausted&) {
        return Outcome{};  // waiting for a key at the master menu
      }
    });
    last_screen = main.text();
    return {o, main.program.shared, testing::books_snapshot(folder)};
  }

  // The journal of the working copies cannot be written (a full disk).
  template <typename Run>
  static Outcome failing_the_journal_if(bool fail, Run run) {
    if (fail) file_faults::arm(1, file_faults::Mode::fail, "000001.CH$");
    Outcome o = run();
    file_faults::disarm();
    return o;
  }

  testing::TempHome home;
  fs::path folder = host_path("C:\\PAY91");
  std::string last_screen;
};

TEST_F(FreshStart, LoadsTheCompanyInOneProgramAsTheStartThroughSetupDoes) {
  Start before = through_setup();
  ASSERT_EQ(before.outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
  ASSERT_EQ(before.files.at("000001.WRK"), before.files.at("000001.EMP"));
  Start now = in_one_program();
  EXPECT_NE(last_screen.find("MASTER MENU"), std::string::npos) << last_screen;
  EXPECT_EQ(encode_shared_block(now.block), encode_shared_block(before.block));
  EXPECT_EQ(now.block.company_name.substr(0, 10), "ACME FARMS");
  EXPECT_EQ(now.block.function_code, 0);
  EXPECT_EQ(now.files, before.files);
}

// A failure of the load reaches the error box as SETUP's, with the books as
// they were: the journal of the working copies cannot be written.
TEST_F(FreshStart, AFailureOfTheLoadIsSetupsErrorAsBefore) {
  Start before = through_setup(true);
  Start now = in_one_program(true);
  EXPECT_EQ(now.outcome.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(now.block.error_program, static_cast<double>(ProgramNumber::setup));
  EXPECT_EQ(now.block.error_number, 61);
  EXPECT_EQ(now.outcome.program_file, before.outcome.program_file);
  EXPECT_EQ(encode_shared_block(now.block), encode_shared_block(before.block));
  EXPECT_EQ(now.files, before.files);
  EXPECT_NE(now.files.at("000001.WRK"), now.files.at("000001.EMP"));
}

}  // namespace
}  // namespace pay91
