// The company information screen: a new company, a modification, the
// tests on F7 and the keys SETUP's editor leaves out.
#include <gtest/gtest.h>

#include "common/text.h"
#include "platform/files.h"
#include "common/backup_batch.h"
#include "setup/company_screen.h"
#include "common/data/settings.h"
#include "setup/settings.h"
#include "setup/tests/setup_fixture.h"
#include "common/data/counters.h"
#include "tests/support/books.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using namespace testing;
namespace sf = settings_field;

// The keys that fill the required fields of a new company from field 1.
const char* const kRequiredFields =
    "{Down}ACME FARMS{Down}12 ORCHARD LANE{Down}FRESNO, CA 93701{Down}{Down}{Down}{Down}W";

class CompanyScreen : public ::testing::Test {
 protected:
  // No settings file is written here, so a test that starts from this block alone gets the screen
  // for a new company.
  void SetUp() override { install(home, fresh_start_block()); }
  // A company saved before, for a modification.
  CompanySettings saved_company() {
    // The starting values plus the four required fields make a company that passes every test on
    // F7, so a case that spoils one field fails for that field only.
    CompanySettings s = CompanySettings::new_company();
    s.set_field(sf::kName, "ACME FARMS");
    s.set_field(sf::kAddress, "12 ORCHARD LANE");
    s.set_field(sf::kCityStateZip, "FRESNO, CA 93701");
    s.set_field(sf::kPayFrequency, "W");
    write_settings(data_file("000001.SET"), s);
    return s;
  }
  SharedBlock loaded_block() {
    SharedBlock b = fresh_start_block();
    // The settings go both to the disk and into the block, so SETUP finds a company already loaded
    // and shows the modification. Calling this again also restores the saved file, which the loops
    // below rely on.
    load_settings(b, saved_company());
    return b;
  }
  TempHome home;
};

TEST_F(CompanyScreen, NewCompanySavedWithOnlyTheRequiredFieldsKeepsTheStartingValues) {
  auto f = setup_program(fresh_start_block());
  // From field 1, the owners, the keys go to the name, address and city in fields 2 to 4, then
  // four fields down to the pay frequency in field 8.
  f->type(std::string(kRequiredFields) + "{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over) << f->text();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.function_code, 3);

  std::string record = TempHome::read_file(data_file("000001.SET"));
  // The record has a fixed length, so the positions below are part of the file format. The owners
  // fill the first 35 bytes and the name the next 35.
  ASSERT_EQ(record.size(), 333u);
  EXPECT_EQ(record.substr(35, 35), left_justify("ACME FARMS", 35));
  EXPECT_EQ(record.substr(150, 1), "W");
  // Two rates of three digits each: 034 is 03.4 percent and 001 is 00.1 percent. The shared block
  // holds them as the fractions 0.034 and 0.001.
  EXPECT_EQ(record.substr(181, 6), "034001");
  EXPECT_EQ(record.substr(247, 4), "C015");
  EXPECT_EQ(record.substr(278, 3), "018");

  const SharedBlock& b = f->program.shared;
  EXPECT_EQ(b.company_number, "000001");
  EXPECT_EQ(b.company_name, left_justify("ACME FARMS", 35));
  // A phone number left blank is stored as its empty pattern, with the dash in place.
  EXPECT_EQ(b.company_phone, "       -    ");
  EXPECT_DOUBLE_EQ(b.sui_rate, 0.034);
  EXPECT_DOUBLE_EQ(b.training_tax_rate, 0.001);
  // The codes are typed as decimal numbers and kept as characters: 015 becomes the character 15,
  // hexadecimal 0f, and 018 becomes 18, hexadecimal 12.
  EXPECT_EQ(b.printer_setup_codes, "\x0f");
  EXPECT_EQ(b.printer_reset_codes, "\x12");
  // In the block the name is set to the right of its 15 characters: three blanks and twelve
  // letters.
  EXPECT_EQ(b.deduction_name_2, "   DEDUCTION #2");

  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\BACK.BAT")),
            "Echo Off\r\nCLS\r\nBackup C:\\PAY91\\?????1.* A:/S\r\n\r\n"
            "REM The above lines can be changed for different drives/software\r\n"
            "REM by modifying the file 'back.bat'.\r\n");
}

TEST_F(CompanyScreen, NewCompanyScreenShowsItsTitleLabelsAndStartingValues) {
  auto f = setup_program(fresh_start_block());
  // No keys are typed, so this is the screen as first drawn, with the cursor waiting in the owners
  // field.
  run_until_keys_run_out(*f);
  EXPECT_EQ(f->row(2), std::string(25, ' ') + "│   ENTER COMPANY INFO      │");
  EXPECT_EQ(f->row(5), "     Owners / Partners:");
  EXPECT_EQ(f->row(9), "                 Phone: (   )    -");
  EXPECT_EQ(f->row(13), "              SUI Rate: 03.4%");
  EXPECT_EQ(f->row(14), "         Training Rate: 00.1%");
  EXPECT_EQ(f->row(16), "            Description for deduction #1: DEDUCTION #1");
  EXPECT_EQ(f->row(20), "  Print (C)hecks & stubs or (S)tubs only: C");
  EXPECT_EQ(f->row(21), "   Printer - condensed mode (17 cpi): 015");
  EXPECT_EQ(f->row(22), "      Printer - normal mode (10 cpi): 018");
  EXPECT_EQ(row_words(*f, 25), "F7: Process Data  F4: Abandon Entry");
  EXPECT_EQ(f->screen.image().cursor_row, 5);
  EXPECT_EQ(f->screen.image().cursor_col, 25);
}

TEST_F(CompanyScreen, AbandoningANewCompanyEndsWithoutWritingAnything) {
  auto f = setup_program(fresh_start_block());
  // Every required field is filled in, so F7 would have saved here; only F4 accounts for the
  // absent files.
  f->type(std::string(kRequiredFields) + "{F4}");
  Outcome o = f->run(run_setup);
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_FALSE(file_exists(data_file("000001.SET")));
  EXPECT_FALSE(file_exists(host_path("C:\\PAY91\\BACK.BAT")));
}

TEST_F(CompanyScreen, ModifyShowsTheSavedCompanyAndSavesTheChange) {
  home.write_file(host_path("C:\\PAY91\\BACK.BAT"), "COPY C:\\PAY91\\*.* D:\\\r\n");
  auto f = setup_program(loaded_block());
  // Typing replaces the characters under the cursor. The new name has 13 characters and the old
  // one 10, so nothing of the old one is left behind.
  f->type("{Down}ACME ORCHARDS{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over) << f->text();
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.function_code, 4);
  EXPECT_EQ(f->program.shared.company_name, left_justify("ACME ORCHARDS", 35));
  EXPECT_EQ(read_settings(data_file("000001.SET")).field(sf::kName), left_justify("ACME ORCHARDS", 35));
  EXPECT_TRUE(f->shows("│   MODIFY COMPANY INFO     │"));
  // The user's own backup batch file stays as it was.
  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\BACK.BAT")), "COPY C:\\PAY91\\*.* D:\\\r\n");
}

TEST_F(CompanyScreen, SavingTheCompanyRefreshesTheWorkingCopiesLikeTheSilentLoad) {
  // The masters and their copies hold different letters, so the result shows the direction of the
  // copy.
  home.write_file(data_file("000001.YTD"), std::string(458, '1'));
  home.write_file(data_file("000001.EMP"), std::string(281, 'E'));
  home.write_file(data_file("000001.BAK"), std::string(458, 'b'));
  home.write_file(data_file("000001.WRK"), std::string(281, 'w'));
  write_counters(data_file("000001.KEY"), counters::kEmployees, 1, 1);
  testing::change_books(data_file(""), testing::put_year_files);
  auto f = setup_program(loaded_block());
  // Saving without any change is enough to refresh the copies.
  f->type("{F7}");
  ASSERT_EQ(f->run(run_setup).kind, Outcome::Kind::handed_over) << f->text();
  EXPECT_EQ(TempHome::read_file(data_file("000001.BAK")), std::string(458, '1'));
  EXPECT_EQ(TempHome::read_file(data_file("000001.WRK")), std::string(281, 'E'));
}

TEST_F(CompanyScreen, AbandoningAModificationHandsBackWithCodeZeroAndChangesNothing) {
  auto f = setup_program(loaded_block());
  // Read only after loaded_block has written the file; one line earlier there would be nothing to
  // compare with.
  std::string before = TempHome::read_file(data_file("000001.SET"));
  f->type("{Down}SOMETHING ELSE{F4}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(f->program.shared.function_code, 0);
  EXPECT_EQ(TempHome::read_file(data_file("000001.SET")), before);
}

TEST_F(CompanyScreen, EachTestOnF7ShowsItsMessageWithTheCursorOnItsField) {
  struct Case {
    std::string keys;  // typed on the saved company from field 1
    const char* message;
    int row, col;
  };
  // As wide as the name, address and city fields, so it blanks the whole of a saved value.
  const std::string blank35(35, ' ');
  const std::string down = "{Down}";
  // One key less than the field number, since the cursor starts in field 1: field 8 takes seven.
  auto to_field = [&](int i) {
    std::string k;
    for (int n = 1; n < i; ++n) k += down;
    return k;
  };
  // Fields 11 and 13 hold the whole percent of the two rates, so two blanks empty them. The last
  // case spoils the name and then goes on typing further down, yet the cursor must come back to
  // the name.
  const Case cases[] = {
      {to_field(2) + blank35, "PLEASE ENTER COMPANY NAME", 6, 25},
      {to_field(3) + blank35, "PLEASE ENTER COMPANY ADDRESS", 7, 25},
      {to_field(4) + blank35, "PLEASE ENTER CITY, STATE, ZIP", 8, 25},
      {to_field(8) + "X", "INVALID PAY FREQUENCY", 10, 25},
      {to_field(8) + " ", "INVALID PAY FREQUENCY", 10, 25},
      {to_field(11) + "  ", "PLEASE ENTER AN SUI RATE", 13, 25},
      {to_field(13) + "  ", "PLEASE ENTER A TRAINING RATE", 14, 25},
      {to_field(19) + "X", "PLEASE ENTER 'S' FOR STUBS ONLY OR 'C' FOR CHECKS & STUBS", 20, 43},
      // The first failing test wins.
      {to_field(2) + blank35 + "{Down}{Down}{Down}{Down}{Down}X", "PLEASE ENTER COMPANY NAME", 6, 25},
  };
  for (const auto& c : cases) {
    // Writes the valid company again, so that no case starts from what an earlier one left.
    SharedBlock block = loaded_block();
    auto f = setup_program(block);
    f->type(c.keys + "{F7}");
    // A failed test keeps the screen open for a correction, so the program is still waiting when
    // the keys run out.
    run_until_keys_run_out(*f);
    EXPECT_EQ(row_words(*f, 24), c.message) << c.keys;
    EXPECT_EQ(f->screen.image().cursor_row, c.row) << c.message;
    EXPECT_EQ(f->screen.image().cursor_col, c.col) << c.message;
    // The messages are centred on column 40, so that cell belongs to every one of them, whatever
    // its length.
    EXPECT_TRUE(f->screen.cell(24, 40).blink) << c.message;
  }
}

// Only deductions 3 and 4 can be 401 or 403 plans: a deduction 1 or 2
// named like one is warned of once, and F7 again keeps the name.
TEST_F(CompanyScreen, APlanNameInDeductionOneOrTwoIsWarnedOfOnceAndKeptOnF7Again) {
  // The name is padded to the 15 characters of the field. Otherwise "403B" typed over "DEDUCTION
  // #2" would leave "403BCTION #2".
  auto typed_name = [](int field, const char* name) {
    std::string keys;
    for (int n = 1; n < field; ++n) keys += "{Down}";
    return keys + left_justify(name, 15);
  };
  auto warned = setup_program(loaded_block());
  std::string before = TempHome::read_file(data_file("000001.SET"));
  warned->type(typed_name(sf::kDeduction1, "401K PLAN") + "{F7}");
  run_until_keys_run_out(*warned);
  EXPECT_EQ(row_words(*warned, 24), "ONLY DEDUCTIONS 3 AND 4 CAN BE TAX-DEFERRED PLANS - F7 AGAIN KEEPS THIS NAME");
  EXPECT_EQ(warned->screen.image().cursor_row, 16);
  EXPECT_EQ(warned->screen.image().cursor_col, 43);
  // The first F7 only warns; the file must still be the old one.
  EXPECT_EQ(TempHome::read_file(data_file("000001.SET")), before);

  struct Case {
    std::string keys;
    std::array<const char*, 3> saved;  // deductions 1 to 3
  };
  // The first case confirms the name with a second F7. The second types a new name straight after
  // the warning, which works because the cursor was put on that field. The third needs one F7
  // only, as deduction 3 may be such a plan.
  const Case cases[] = {
      {typed_name(sf::kDeduction1, "401K PLAN") + "{F7}{F7}", {"401K PLAN", "DEDUCTION #2", "DEDUCTION #3"}},
      // Corrected after the warning: saved at once.
      {typed_name(sf::kDeduction1 + 1, "403B") + "{F7}" + left_justify("UNION DUES", 15) + "{F7}",
       {"DEDUCTION #1", "UNION DUES", "DEDUCTION #3"}},
      {typed_name(sf::kDeduction1 + 2, "401K PLAN") + "{F7}", {"DEDUCTION #1", "DEDUCTION #2", "401K PLAN"}},
  };
  for (const Case& c : cases) {
    auto f = setup_program(loaded_block());
    f->type(c.keys);
    ASSERT_EQ(f->run(run_setup).kind, Outcome::Kind::handed_over) << c.keys << "\n" << f->text();
    CompanySettings saved = read_settings(data_file("000001.SET"));
    // k counts the deductions from 1, while the fields begin at kDeduction1 and the array at 0, so
    // both subtract 1.
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(saved.field(sf::kDeduction1 + k - 1), left_justify(c.saved[static_cast<std::size_t>(k - 1)], 15))
          << c.keys;
  }
}

TEST_F(CompanyScreen, NewCompanyOnF7AtOnceAsksForTheNameAndTheOwnersMayStayBlank) {
  auto f = setup_program(fresh_start_block());
  f->type("{F7}");
  run_until_keys_run_out(*f);
  EXPECT_EQ(row_words(*f, 24), "PLEASE ENTER COMPANY NAME");
  EXPECT_EQ(f->screen.image().cursor_row, 6);
  // Typing after the message goes into the name field; the company is
  // saved without owners.
  f = setup_program(fresh_start_block());
  // The first F7 fails and moves the cursor to the name, so the name follows without the Down that
  // kRequiredFields begins with.
  f->type("{F7}ACME FARMS{Down}12 ORCHARD LANE{Down}FRESNO, CA 93701{Down}{Down}{Down}{Down}W{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over) << f->text();
  CompanySettings saved = read_settings(data_file("000001.SET"));
  EXPECT_EQ(saved.field(sf::kOwners), std::string(35, ' '));
  EXPECT_EQ(saved.field(sf::kName), left_justify("ACME FARMS", 35));
}

TEST_F(CompanyScreen, HomeEndTabEscAndF2AreRefusedWithABeep) {
  auto f = setup_program(loaded_block());
  // Five keys that must be refused stand between Y and Z; each gives one beep, which makes the 5
  // below.
  f->type("{Down}XY{Home}{End}{Tab}{Esc}{F2}Z{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(f->terminal.beeps(), 5);
  // Nothing moved the cursor nor cleared the field: Z follows XY.
  EXPECT_EQ(f->program.shared.company_name, left_justify("XYZE FARMS", 35));
}

TEST_F(CompanyScreen, ASettingsFileThatCannotBeWrittenReachesTheErrorBox) {
  // A folder stands where the settings file would be written.
  std::filesystem::create_directories(data_file("000001.SET"));
  auto f = setup_program(fresh_start_block());
  f->type(std::string(kRequiredFields) + "{F7}");
  Outcome o = f->run(run_setup);
  ASSERT_EQ(o.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(o.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(f->program.shared.error_program, 4);
  // Which error the folder causes is left open; it only has to be reported as one.
  EXPECT_NE(f->program.shared.error_number, 0);
}

TEST(CompanyTests, ValidCompanyPassesEveryTest) {
  // The starting values fail only for want of the name, address, city and pay frequency, so one
  // letter in each is enough.
  CompanySettings s = CompanySettings::new_company();
  s.set_field(sf::kName, "A");
  s.set_field(sf::kAddress, "B");
  s.set_field(sf::kCityStateZip, "C");
  // These five letters are the frequencies accepted here; the screen test above shows that "X" and
  // a blank are refused.
  for (const char* freq : {"W", "B", "S", "M", "A"}) {
    s.set_field(sf::kPayFrequency, freq);
    EXPECT_EQ(company_error(s), std::nullopt) << freq;
  }
  s.set_field(sf::kCheckForm, "S");
  EXPECT_EQ(company_error(s), std::nullopt);
  // Only the whole-percent field of a rate is required.
  s.set_field(sf::kSuiTenths, "");
  s.set_field(sf::kTrainingTenths, "");
  EXPECT_EQ(company_error(s), std::nullopt);
}

}  // namespace
}  // namespace pay91
