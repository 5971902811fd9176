// The settings record, the values it gives the shared block, and the
// printer lines of the configuration.
#include <gtest/gtest.h>

#include <unistd.h>

#include "common/drive_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "common/data/settings.h"
#include "setup/settings.h"
#include "tests/support/temp_home.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using testing::TempHome;
namespace sf = settings_field;

// Bytes `first` to `last` of a record, counted from 1.
std::string bytes(const std::string& record, std::size_t first, std::size_t last) {
  // Both ends are included, so 182 to 187 becomes substr(181, 6). A record that ends before `last`
  // gives a shorter text.
  return record.substr(first - 1, last - first + 1);
}

// The fields run on without separators: bytes 182 to 187 are the SUI rate, 03 and 4, then the
// training rate, 00 and 1. Ten printer setup codes of three bytes follow from 249, so the 27
// blanks after 015 are the other nine. The reset codes start the same way at 279, and the last 25
// bytes are the spare field.
TEST(SettingsRecord, NewCompanyRecordHoldsTheStartingValuesAtTheirBytes) {
  TempHome home;
  auto file = home.path() / "000001.SET";
  write_settings(file, CompanySettings::new_company());
  std::string record = TempHome::read_file(file);
  ASSERT_EQ(record.size(), kSettingsRecordLength);
  EXPECT_EQ(bytes(record, 1, 181), std::string(181, ' '));
  EXPECT_EQ(bytes(record, 182, 187), "034001");
  EXPECT_EQ(bytes(record, 188, 247), "DEDUCTION #1   DEDUCTION #2   DEDUCTION #3   DEDUCTION #4   ");
  EXPECT_EQ(bytes(record, 248, 248), "C");
  EXPECT_EQ(bytes(record, 249, 251), "015");
  EXPECT_EQ(bytes(record, 252, 278), std::string(27, ' '));
  EXPECT_EQ(bytes(record, 279, 281), "018");
  EXPECT_EQ(bytes(record, 282, 333), std::string(52, ' '));

  SharedBlock shared;
  // Filled beforehand to show that loading empties the prefix instead of leaving what the block
  // held.
  shared.report_line_prefix = "LEFT OVER";
  load_settings(shared, read_settings(file));
  EXPECT_EQ(shared.company_number, "000001");
  EXPECT_DOUBLE_EQ(shared.sui_rate, 0.034);
  EXPECT_DOUBLE_EQ(shared.training_tax_rate, 0.001);
  // A code is read as a decimal number: 015 becomes byte 15, hex 0f, and 018 becomes byte 18, hex
  // 12.
  EXPECT_EQ(shared.printer_setup_codes, std::string(1, '\x0f'));
  EXPECT_EQ(shared.printer_reset_codes, std::string(1, '\x12'));
  EXPECT_EQ(shared.deduction_name_1, "   DEDUCTION #1");
  EXPECT_EQ(shared.deduction_name_4, "   DEDUCTION #4");
  EXPECT_EQ(shared.check_form_type, "C");
  EXPECT_EQ(shared.report_line_prefix, "");
}

TEST(SettingsRecord, FieldsFollowEachOtherInTableOrder) {
  CompanySettings s;
  // Neighbouring fields get different letters, B for field 1, C for field 2 and so on, so a field
  // out of order or of a wrong width puts the wrong letter at an offset below.
  for (int i = 1; i <= kSettingsFieldCount; ++i) s.set_field(i, std::string(1, static_cast<char>('A' + i % 26)));
  std::string record = s.record();
  std::size_t offset = 0;
  for (int i = 1; i <= kSettingsFieldCount; ++i) {
    auto width = static_cast<std::size_t>(settings_layout()[static_cast<std::size_t>(i - 1)].width);
    EXPECT_EQ(record[offset], 'A' + i % 26) << "field " << i;
    offset += width;
  }
  // The widths must add up to the whole record, with no bytes left over after the last field.
  EXPECT_EQ(offset, kSettingsRecordLength);
  EXPECT_EQ(CompanySettings::from_record(record), s);
}

TEST(SettingsRecord, AShortFileReadsWithBlankFieldsAndALongOneIsCut) {
  TempHome home;
  auto file = home.path() / "000001.SET";
  std::string full = CompanySettings::new_company().record();
  full.replace(0, 10, "ACME FARMS");

  // 185 bytes keep the SUI rate (182 to 184) and just the first digit of the training rate, so
  // that field reads as 0 and a blank, and the fields after it read blank.
  home.write_file(file, full.substr(0, 185));  // ends inside the training rate
  CompanySettings s = read_settings(file);
  EXPECT_EQ(s.field(sf::kOwners), "ACME FARMS" + std::string(25, ' '));
  EXPECT_EQ(s.field(sf::kSuiWhole), "03");
  EXPECT_EQ(s.field(sf::kTrainingWhole), "0 ");
  EXPECT_EQ(s.field(sf::kTrainingTenths), " ");
  EXPECT_EQ(s.field(sf::kCheckForm), " ");
  EXPECT_EQ(s.field(sf::kSpare), std::string(25, ' '));

  home.write_file(file, "");
  // An empty file is no error, unlike a missing one: it reads as a record in which nothing was
  // filled in.
  EXPECT_EQ(read_settings(file), CompanySettings());

  home.write_file(file, full + "EXTRA BYTES");
  EXPECT_EQ(read_settings(file).record(), full);
}

TEST(SettingsRecord, AMissingFileIsFileNotFound) {
  TempHome home;
  try {
    read_settings(home.path() / "000001.SET");
    FAIL() << "read a missing file";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kFileNotFound);
  }
}

// A directory standing at the name the new record is first written under makes the write fail
// before the old file is touched. That name, with the process id at its end, must match the one
// write_settings uses, or the write succeeds and the test fails.
TEST(SettingsRecord, AFailedWriteLeavesTheOldFileWhole) {
  TempHome home;
  auto file = home.path() / "000001.SET";
  CompanySettings old = CompanySettings::new_company();
  old.set_field(sf::kName, "OLD NAME");
  write_settings(file, old);
  // The new record cannot be written beside the old one.
  std::filesystem::create_directory(home.path() / ("000001.SET.NEW" + std::to_string(::getpid())));
  CompanySettings changed = old;
  changed.set_field(sf::kName, "NEW NAME");
  EXPECT_THROW(write_settings(file, changed), RuntimeError);
  EXPECT_EQ(TempHome::read_file(file), old.record());
}

TEST(SettingsValues, RatesFromWholePercentAndTenths) {
  struct Case {
    const char* whole;
    const char* tenths;
    double rate;
  };
  // The fields are whole percent and tenths of a percent: 03 and 4 make 3.4 percent, or 0.034. A
  // blank field counts as 0, and what follows the digits is ignored, so 5X counts as 5.
  const Case cases[] = {
      {"03", "4", 0.034}, {" 3", "4", 0.034}, {"3 ", "4", 0.034}, {"00", "1", 0.001},
      {"  ", " ", 0.0},   {"12", " ", 0.12},  {"  ", "5", 0.005}, {"5X", "2", 0.052},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(rate_from_fields(c.whole, c.tenths), c.rate) << "'" << c.whole << "' '" << c.tenths << "'";
}

TEST(SettingsValues, ControlStringsTakeOneBytePerFilledField) {
  struct Case {
    std::vector<std::pair<int, const char*>> codes;  // field offset 0-9, value
    std::string bytes;
  };
  // Blank fields give no byte, so codes in fields 0, 3 and 9 make three bytes in a row. Text that
  // is no number still gives a byte, of value 0; the expected string needs an explicit length
  // because a literal would end at that zero. The literal with E is split because the hex escape
  // would otherwise take the E as a digit.
  const Case cases[] = {
      {{}, ""},
      {{{0, "015"}}, "\x0f"},
      {{{0, "A  "}}, std::string(1, '\0')},
      {{{0, " 27"}, {3, "69 "}, {9, "  1"}}, "\x1b" "E" "\x01"},
      {{{1, "255"}}, "\xff"},
  };
  for (const auto& c : cases) {
    CompanySettings s;
    for (auto [k, value] : c.codes) {
      s.set_field(sf::kSetupCodes + k, value);
      s.set_field(sf::kResetCodes + k, value);
    }
    EXPECT_EQ(control_codes(s, sf::kSetupCodes), c.bytes);
    EXPECT_EQ(control_codes(s, sf::kResetCodes), c.bytes);
  }
}

TEST(SettingsValues, SharedBlockTakesTheCompanyLinesAsStored) {
  CompanySettings s = CompanySettings::new_company();
  s.set_field(sf::kOwners, "JOHN AND MARY SAMPLE");
  s.set_field(sf::kName, "SAMPLE HARDWARE");
  s.set_field(sf::kAddress, "100 MAIN STREET");
  s.set_field(sf::kCityStateZip, "SAN DIEGO, CA 92101");
  s.set_field(sf::kAreaCode, "619");
  s.set_field(sf::kExchange, "555");
  s.set_field(sf::kNumber, "1234");
  s.set_field(sf::kPayFrequency, "B");
  s.set_field(sf::kFederalId, "95-1234567");
  s.set_field(sf::kStateId, "123-4567-8");
  s.set_field(sf::kDeduction1, "UNIONDUESX");
  s.set_field(sf::kDeduction1 + 1, "   LOAN");
  s.set_field(sf::kDeduction1 + 2, "");
  s.set_field(sf::kCheckForm, "S");
  // A new company starts with one setup code and one reset code, so these fields must be blanked
  // for the control strings to come out empty.
  for (int k = 0; k < sf::kCodeFields; ++k) {
    s.set_field(sf::kSetupCodes + k, "");
    s.set_field(sf::kResetCodes + k, "");
  }
  SharedBlock b;
  load_settings(b, s);
  EXPECT_EQ(b.company_owners, "JOHN AND MARY SAMPLE" + std::string(15, ' '));
  EXPECT_EQ(b.company_name.size(), 35u);
  EXPECT_EQ(b.company_city_state_zip, "SAN DIEGO, CA 92101" + std::string(16, ' '));
  EXPECT_EQ(b.company_phone, "619 555-1234");
  EXPECT_EQ(b.company_pay_cycle, "B");
  EXPECT_EQ(b.federal_employer_id, "95-1234567     ");
  EXPECT_EQ(b.state_employer_number, "123-4567-8     ");
  // Deduction names end up at the right edge of 15 characters, whether they were stored from the
  // left or with blanks before them.
  EXPECT_EQ(b.deduction_name_1, "     UNIONDUESX");
  EXPECT_EQ(b.deduction_name_2, "           LOAN");
  EXPECT_EQ(b.deduction_name_3, std::string(15, ' '));
  EXPECT_EQ(b.check_form_type, "S");
  EXPECT_EQ(b.printer_setup_codes, "");
  EXPECT_EQ(b.printer_reset_codes, "");

  CompanySettings blank_phone;
  load_settings(b, blank_phone);
  EXPECT_EQ(b.company_phone, "       -    ");
}

// The printer's line as "DRIVE.FL" holds it.
std::string printer_line(const PrinterSettings& printer) {
  // The report printer is the fourth line of the file, hence index 3.
  DriveFile file;
  file.report_printer = printer_device_text(printer);
  return drive_file_lines(file).at(3);
}

TEST(PrinterLines, DeviceTextsReadBackAsTheirChoices) {
  struct Case {
    PrinterSettings printer;
    const char* line;
  };
  // Choices 1 to 3 are the parallel ports, 4 and 5 the serial ones. The parallel cases must carry
  // 9600 N 8 1: their line holds just the port, so no other serial values would survive the round
  // trip.
  const Case cases[] = {
      {{"5", " 300", "E", "7", "2"}, "\"COM2: 300,E,7,2,\""},
      {{"4", "9600", "N", "8", "1"}, "\"COM1:9600,N,8,1,\""},
      {{"4", " 110", "O", "8", "2"}, "\"COM1: 110,O,8,2,\""},
      {{"1", "9600", "N", "8", "1"}, "LPT1:"},
      {{"3", "9600", "N", "8", "1"}, "LPT3:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printer_line(c.printer), c.line);
    EXPECT_EQ(printer_settings_from_line(c.line), c.printer) << c.line;
    // The configuration reader hands the device text without its quotes.
    std::string item = read_items(c.line).at(0);
    EXPECT_EQ(item, printer_device_text(c.printer));
    EXPECT_EQ(printer_settings_from_line(item), c.printer) << item;
  }
}

TEST(PrinterLines, ParallelPortsKeepTheSerialDefaults) {
  // Whatever the serial fields of a parallel printer held, its line is
  // only the port; it reads back with 9600 N 8 1.
  PrinterSettings lpt2{"2", "1200", "E", "7", "2"};
  EXPECT_EQ(printer_line(lpt2), "LPT2:");
  EXPECT_EQ(printer_settings_from_line("LPT2:"), (PrinterSettings{"2", "9600", "N", "8", "1"}));
  // A line that names no port reads as choice 0, which the screen refuses.
  EXPECT_EQ(printer_settings_from_line("PRN").choice, "0");
  EXPECT_EQ(printer_settings_from_line("").choice, "0");
}

TEST(PrinterLines, ConfigurationScreenFieldsFromTheDriveFile) {
  // The members are filled by position, so their order in DriveFile matters here. Of each path
  // only the drive letter is kept.
  DriveFile file{"A:\\", "B:\\PAY91\\", "MON", "COM2:2400,S,7,1,", "LPT3:", kEdition, "", kDriveFileReserved};
  ConfigurationSettings c = configuration_from_drive_file(file);
  EXPECT_EQ(c.program_drive, "A");
  EXPECT_EQ(c.data_drive, "B");
  EXPECT_EQ(c.colour, "N");
  EXPECT_EQ(c.report_printer, (PrinterSettings{"5", "2400", "S", "7", "1"}));
  EXPECT_EQ(c.check_printer, (PrinterSettings{"3", "9600", "N", "8", "1"}));
  file.display_type = "COL";
  EXPECT_EQ(configuration_from_drive_file(file).colour, "Y");
}

}  // namespace
}  // namespace pay91
