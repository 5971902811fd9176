// "Add a new employee" and "Modify an existing employee": the screen, the
// defaults, the validation with its messages, and what reaches the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/data/counters.h"
#include "common/text.h"
#include "main/employee_maintenance.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/virtual_terminal.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"
#include "tests/support/books.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

using F = EmployeeField;
using testing::EmployeeKeys;

// Drives the add and modify screens with scripted keys on a company installed in a temporary home.
// A test writes employee files, queues its keys, runs a screen to its end or until it waits for
// more, then compares the screen image and the raw bytes of the files. Keys have to be queued
// before the run, since the screen reads them as it goes. The fixture's program, screen and
// terminal stay readable after the run.
class EmployeeMaintenanceTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so home and block exist by the time the company
  // is installed, and each test starts with its own installation.
  EmployeeMaintenanceTest() { testing::install(home, block); }

  std::filesystem::path file(std::string_view extension) const { return testing::company_path(fx.program, extension); }
  // A missing file reads as "(none)", which keeps it apart from an empty one. A before and after
  // comparison therefore also notices a file that was created or removed.
  std::string bytes(std::string_view extension) const {
    return file_exists(file(extension)) ? testing::TempHome::read_file(file(extension)) : "(none)";
  }
  void employees(const std::vector<Employee>& list) { testing::write_employee_files(fx.program, list); }
  // Every file the employee screens may write.
  std::vector<std::string> files() const {
    std::vector<std::string> all;
    for (const char* ext : {".EMP", ".WRK", ".YTD", ".BAK", ".KEY"}) all.push_back(bytes(ext));
    return all;
  }
  // For scripts that should close the form themselves. The check for a used-up script catches a
  // screen that ends early and leaves keys unread.
  void add(const std::string& keys) {
    fx.type(keys);
    fx.run(add_employee);
    EXPECT_TRUE(fx.terminal.script_done());
  }
  // Runs until the keys are used up, to see the screen as the operator
  // sees it while the form is still open.
  void add_until_waiting(const std::string& keys) {
    // A form that is still open asks for another key when the script is empty, and that request
    // throws. The exception is the expected end here; a form that closed by itself would fail the
    // test.
    fx.type(keys);
    EXPECT_THROW(fx.run(add_employee), ScriptExhausted);
  }
  EditResult modify(long record, const std::string& keys, bool from_payroll_entry = false) {
    fx.type(keys);
    EditResult result = EditResult::process;
    // run returns its own Outcome, so the edit result is carried out through the captured
    // reference.
    fx.run([&](Program& program) { result = modify_employee_record(program, record, from_payroll_entry); });
    EXPECT_TRUE(fx.terminal.script_done());
    return result;
  }
  std::pair<int, int> cursor() const { return {fx.screen.image().cursor_row, fx.screen.image().cursor_col}; }
  // Both ends are included and rows count from 1; rows(1, 3) is the title box.
  std::vector<std::string> rows(int first, int last) const {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) out.push_back(fx.row(r));
    return out;
  }

  // Members are built in this order and destroyed in reverse: block has to come before fx, which
  // is initialised from it, and home outlives both.
  testing::TempHome home;
  SharedBlock block = testing::loaded_company_block();
  testing::ProgramFixture fx{block};
};

// The keys that type the filled employee into the add screen: short forms
// where the editor completes the value when the field is left.
std::string keys_for_filled_employee() {
  // Each short form has to grow into the bytes of the filled record: "2" becomes " 2", "12.5"
  // becomes "  12.50", birth month "1" becomes "01", year "50" becomes 1950 and number "12"
  // becomes "0012".
  const std::map<F, std::string> typed = {
      {F::exemptions, "2"},  {F::pay_rate_1, "12.5"}, {F::deduction_1, "1"},  {F::balance_3, "300"},
      {F::birth_month, "1"}, {F::birth_year, "50"},   {F::employee_number, "12"},
  };
  EmployeeKeys keys(55);
  std::vector<testing::EmployeeBytes> fields = testing::filled_employee_fields();
  // Field 2 first, on to 55, then field 1.
  std::rotate(fields.begin(), fields.begin() + 2, fields.end());
  for (const testing::EmployeeBytes& f : fields) {
    auto t = typed.find(f.field);
    // A field without a short form is typed as its stored bytes less the trailing blanks, so the
    // editor has to pad it back to full width.
    keys.set(f.field, t != typed.end() ? t->second : rtrim(f.bytes));
  }
  return keys.script();
}

TEST_F(EmployeeMaintenanceTest, AddingAnEmployeeWithEveryFieldFilled) {
  // One employee is already on file, so the new one has to become record 2 and record 1 must
  // survive.
  employees({testing::named_employee("0003", "EARLIER")});
  // One record's length of a recognisable letter in each of these files shows whether the append
  // damages what stood there before.
  home.write_file(file(".YTD"), std::string(458, 'Y'));
  home.write_file(file(".BAK"), std::string(458, 'B'));
  add(keys_for_filled_employee() + "{F7}");

  const std::string record = testing::filled_employee_bytes();
  // Skipping one record length leaves everything from record 2 on, so this also fails if more than
  // one record was appended.
  EXPECT_EQ(bytes(".EMP").substr(kEmployeeRecordLength), record);
  EXPECT_EQ(bytes(".WRK").substr(kEmployeeRecordLength), record);
  // The new record in these two files is 458 blanks, placed after the old one.
  EXPECT_EQ(bytes(".YTD"), std::string(458, 'Y') + std::string(458, ' '));
  EXPECT_EQ(bytes(".BAK"), std::string(458, 'B') + std::string(458, ' '));
  // Two right-justified counters of six characters, the number of records (2) and the highest
  // employee number (12), then 36 blanks.
  EXPECT_EQ(bytes(".KEY"), "     2    12" + std::string(36, ' '));
}

// No employees are written first, so the proposed number is 0001. The city, state, zip, hire date,
// area code, pay types and the Y/N answers are filled in before a key is pressed.
TEST_F(EmployeeMaintenanceTest, TheAddScreenWithTheNewEmployeeDefaults) {
  add_until_waiting("");
  EXPECT_EQ(rows(1, 3), (std::vector<std::string>{std::string(26, ' ') + "┌──────────────────────────┐",
                                                  std::string(26, ' ') + "│    ADD A NEW EMPLOYEE    │",
                                                  std::string(26, ' ') + "└──────────────────────────┘"}));
  EXPECT_EQ(rows(5, 25), (std::vector<std::string>{
                             "              Employee #: 0001  Dept:",
                             "  Employee Name (L,F,MI):",
                             "                 Address:                             Date of Birth:   /  /",
                             "                    City: SAN DIEGO               Spouses Birthdate:   /  /",
                             "                   State: CA                       Anniversary date:   /  /",
                             "                     Zip: 92101                  Spouses First Name:",
                             "           Social Sec No:                                 Hire Date: 03/15/1991",
                             "Exemption Status (M/S/H):                        Date of Last Raise:   /  /",
                             "    Number of Exemptions:                          Termination Date:   /  /",
                             "             Pay Rate #1:",
                             "             Pay Rate #2:                       Withhold Fica (y/n): Y",
                             "(S)lry (H)rly or (U)nion: #1 H #2 H             Withhold  Sdi (y/n): Y",
                             "      Worker's comp code:                     Automatic-Check (y/n): N",
                             "            DEDUCTION #1:            DEDUCTION #3:          Balance:",
                             "            DEDUCTION #2:            DEDUCTION #4:          Balance:",
                             "  Pay freq (D/W/B/S/M/A):                        Federal tax to add:",
                             "        Telephone Number: (619)    -               State tax to add:",
                             "               Job Title:                      Federal tax override:",
                             "                1099 (1):                        State tax override:",
                             "",
                             std::string(23, ' ') + "F7: Process Data  F4: Abandon Entry",
                         }));
  EXPECT_EQ(cursor(), std::make_pair(6, 27));  // on the last name
  // The field being edited is recognised by the highlight background. Column 27 is where it
  // begins: the label takes 25 columns and one blank follows.
  EXPECT_EQ(fx.screen.cell(6, 27).bg, fx.program.colours.highlight.bg);
}

// Calls new_employee directly, without a screen, to check how the company's address line and phone
// number are split into the employee's defaults.
TEST_F(EmployeeMaintenanceTest, NewEmployeeDefaultsFromTheCompany) {
  struct Case {
    const char* city_state_zip;
    const char* phone;
    const char* city;
    const char* zip;
    const char* area_code;
  };
  // The city ends at the comma, or before "CA" where there is no comma; "RENO NV 89501" has
  // neither, so its city stays blank while the zip is still found. The area code is blank for
  // "(702) 555" and for "000 555-1234". The long city is cut after 20 characters, at "LA CANADA
  // FLINTRIDGE".
  const Case table[] = {
      {"SAN DIEGO, CA 92101", "619 555-1234", "SAN DIEGO", "92101", "619"},
      {"SAN DIEGO CA 92101", "619 555-1234", "SAN DIEGO", "92101", "619"},
      {"LA CANADA FLINTRIDGE HTS, CA 91011", "", "LA CANADA FLINTRIDGE", "91011", ""},  // cut to fit
      {"RENO NV 89501", "(702) 555", "", "89501", ""},
      {"SAN DIEGO, CALIFORNIA", "000 555-1234", "SAN DIEGO", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.city_state_zip);
    // Each case changes a copy, so an address or phone from one row can't reach the next.
    SharedBlock shared = block;
    shared.company_city_state_zip = left_justify(c.city_state_zip, 35);
    shared.company_phone = c.phone;
    // The date differs from the 03/15/1991 of the screen test, which shows that the hire date
    // comes from the argument: July 4 gives "07", "04", "1991".
    Employee e = new_employee(shared, DateTime{1991, 7, 4}, 0);
    EXPECT_EQ(e.get(F::city), left_justify(c.city, 20));
    EXPECT_EQ(e.get(F::zip), left_justify(c.zip, 10));
    EXPECT_EQ(e.get(F::area_code), left_justify(c.area_code, 3));
    // The state is CA in every case, even for the Nevada address and the blank one.
    EXPECT_EQ(e.get(F::state), "CA");
    EXPECT_EQ(std::string(e.get(F::hire_month)).append(e.get(F::hire_day)).append(e.get(F::hire_year)), "07041991");
    EXPECT_EQ(std::string(e.get(F::pay_type_1)).append(e.get(F::pay_type_2)), "HH");
    EXPECT_EQ(std::string(e.get(F::withhold_fica)).append(e.get(F::withhold_sdi)).append(e.get(F::automatic_check)),
              "YYN");
  }
}

// The proposal is the highest number plus one, padded with zeros to four digits: 41 gives "0042".
// After 9999 the next number would need five digits, so the field is left as four blanks.
TEST_F(EmployeeMaintenanceTest, TheProposedNumberFollowsTheHighest) {
  struct Case {
    long highest;
    const char* number;
  };
  const Case table[] = {{0, "0001"}, {41, "0042"}, {9998, "9999"}, {9999, "    "}};
  for (const Case& c : table) EXPECT_EQ(new_employee(block, DateTime{}, c.highest).get(F::employee_number), c.number);
}

TEST_F(EmployeeMaintenanceTest, TheFieldRulesInTheirOrder) {
  Employee valid = testing::filled_employee();
  // The starting record has to pass every rule; otherwise a refusal below could come from a field
  // other than the one the case changes.
  ASSERT_FALSE(employee_field_error(valid));
  struct Case {
    F field;
    const char* value;
    const char* message;  // nullptr: accepted
  };
  // Similar fields follow different rules. A blank is refused for SDI but accepted for FICA, and U
  // is refused for the first pay type while the valid record carries it in the second. Pay
  // frequency D is refused although the screen's label lists it.
  const Case table[] = {
      {F::last_name, "", "INVALID LAST NAME"},
      {F::exemption_status, "", "EXEMPTION STATUS MUST BE MARRRIED, SINGLE, OR HEAD OF HOUSEHOLD"},
      {F::exemption_status, "E", "EXEMPTION STATUS MUST BE MARRRIED, SINGLE, OR HEAD OF HOUSEHOLD"},
      {F::exemption_status, "S", nullptr},
      {F::exemption_status, "H", nullptr},
      {F::exemptions, "", nullptr},
      {F::pay_type_1, "U", "MUST BE SALARY OR HOURLY"},
      {F::pay_type_1, "", "MUST BE SALARY OR HOURLY"},
      {F::pay_type_1, "S", nullptr},
      {F::pay_type_2, "X", "MUST BE SALARY, HOURLY OR UNION"},
      {F::pay_type_2, "S", nullptr},
      {F::pay_frequency, "D", "INVALID PAY FREQUENCY"},
      {F::pay_frequency, "", nullptr},
      {F::pay_frequency, "A", nullptr},
      {F::contractor_1099, "Y", "MUST BE 1099 OR EMPLOYEE"},
      {F::contractor_1099, "", nullptr},
      {F::withhold_sdi, "X", "MUST BE Y, N, OR U FOR UNEMPLOYMENT ONLY"},
      {F::withhold_sdi, "", "MUST BE Y, N, OR U FOR UNEMPLOYMENT ONLY"},
      {F::withhold_sdi, "N", nullptr},
      {F::withhold_fica, "", nullptr},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(field_index(c.field)) + " = '" + c.value + "'");
    Employee e = valid;
    e.set(c.field, c.value);
    std::optional<FieldError> error = employee_field_error(e);
    // A null message marks a value that has to be accepted, so there is no error to look into.
    if (!c.message) {
      EXPECT_FALSE(error);
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(error->field, field_index(c.field));
  }
  // The first rule that fails is the one shown.
  Employee two_faults = valid;
  // The SDI fault is set first, yet the pay type is reported: the order of the rules decides, not
  // the order in which the fields were changed.
  two_faults.set(F::withhold_sdi, "X");
  two_faults.set(F::pay_type_2, "X");
  EXPECT_EQ(employee_field_error(two_faults)->field, field_index(F::pay_type_2));
}

// Every case presses F7 on a form that must stay open. The last three show that the number is
// looked up before the field rules, as the last name is blank there too and its message does not
// appear.
TEST_F(EmployeeMaintenanceTest, AFailedCheckShowsItsMessageAndPutsTheCursorOnTheField) {
  employees({testing::named_employee("0012", "SMITH")});
  const std::string before = bytes(".KEY");
  struct Case {
    const char* what;
    EmployeeKeys keys;
    const char* message;
    int row, col;
  };
  // February 29 is refused because 1991 is not a leap year, and the cursor goes to the part at
  // fault: column 70 for the month, 73 for the day. The number 12 counts as in use whether typed
  // as "12", "0012" or "-12", so numbers are compared by value.
  const Case table[] = {
      {"no last name", EmployeeKeys(), "INVALID LAST NAME", 6, 27},
      {"no exemption status", EmployeeKeys().set(F::last_name, "JONES"),
       "EXEMPTION STATUS MUST BE MARRRIED, SINGLE, OR HEAD OF HOUSEHOLD", 12, 27},
      {"pay frequency D", EmployeeKeys().set(F::last_name, "JONES").set(F::exemption_status, "S").set(F::pay_frequency, "D"),
       "INVALID PAY FREQUENCY", 20, 27},
      {"withhold SDI X", EmployeeKeys().set(F::last_name, "JONES").set(F::exemption_status, "S").set(F::withhold_sdi, "X"),
       "MUST BE Y, N, OR U FOR UNEMPLOYMENT ONLY", 16, 70},
      {"month 13", EmployeeKeys().set(F::last_name, "JONES").set(F::exemption_status, "S").set(F::birth_month, "13"),
       "INVALID MONTH - ENTER AGAIN", 7, 70},
      {"February 29 1991",
       EmployeeKeys().set(F::last_name, "A").set(F::exemption_status, "S").set(F::birth_month, "2").set(F::birth_day, "29").set(
           F::birth_year, "91"),
       "INVALID DAY - ENTER AGAIN", 7, 73},
      {"year 5", EmployeeKeys().set(F::last_name, "A").set(F::exemption_status, "S").set(F::termination_month, "1").set(
                     F::termination_day, "1").set(F::termination_year, "5"),
       "INVALID YEAR - ENTER AGAIN", 13, 76},
      {"the hire date is checked after the rules",
       EmployeeKeys().set(F::last_name, "A").set(F::hire_month, "13"),
       "EXEMPTION STATUS MUST BE MARRRIED, SINGLE, OR HEAD OF HOUSEHOLD", 12, 27},
      {"number in use", EmployeeKeys().set(F::employee_number, "12"), "EMPLOYEE NUMBER ALREADY EXISTS, PLEASE RE-ENTER", 5,
       27},
      {"number in use before the rules", EmployeeKeys().set(F::employee_number, "0012"),
       "EMPLOYEE NUMBER ALREADY EXISTS, PLEASE RE-ENTER", 5, 27},
      {"a minus sign does not make a new number", EmployeeKeys().set(F::employee_number, "-12"),
       "EMPLOYEE NUMBER ALREADY EXISTS, PLEASE RE-ENTER", 5, 27},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    // Each case opens the form anew on the same files. That works because a refused save leaves
    // them as they were, which the checks at the end of the loop confirm.
    add_until_waiting(c.keys.script() + "{F7}");
    std::string message = c.message;
    // The message is centred on column 41, so its length decides how many blanks come before it.
    EXPECT_EQ(fx.row(24), std::string(static_cast<std::size_t>(centre_column(41, message.size()) - 1), ' ') + message);
    EXPECT_TRUE(fx.screen.cell(24, centre_column(41, message.size())).blink);
    EXPECT_EQ(cursor(), std::make_pair(c.row, c.col));
    EXPECT_EQ(bytes(".KEY"), before);
    // The file is still one record long, so nothing was appended.
    EXPECT_EQ(pay91::file_size(file(".EMP")), kEmployeeRecordLength);
  }
}

TEST_F(EmployeeMaintenanceTest, AfterAMessageTheOperatorCorrectsAndSaves) {
  employees({testing::named_employee("0012", "SMITH")});
  EmployeeKeys keys;
  // Number 12 belongs to SMITH, so the first F7 is refused and the form stays open with JONES and
  // the status still in it.
  keys.set(F::last_name, "JONES").set(F::exemption_status, "S").set(F::employee_number, "12").keys("{F7}", 55);
  keys.keys("{Esc}13{F7}", 2);  // the message goes at the first key; the number is typed again
  // add expects the form to close, so the second F7 must succeed with just the number retyped.
  add(keys.script());
  Employee added = read_employee(file(".EMP"), 2);
  EXPECT_EQ(added.get(F::employee_number), "0013");
  EXPECT_EQ(added.trimmed(F::last_name), "JONES");
  EXPECT_EQ(fx.row(24), "");
  // Two records, and 13 is now the highest number.
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     2    13");
}

// No employee files are prepared, so the save has to produce record 1 and set both counters to 1.
TEST_F(EmployeeMaintenanceTest, TheFirstEmployeeOfANewCompany) {
  add(EmployeeKeys().set(F::last_name, "FIRST").set(F::exemption_status, "S").script() + "{F7}");
  Employee e = read_employee(file(".EMP"), 1);
  EXPECT_EQ(e.get(F::employee_number), "0001");
  EXPECT_EQ(e.get(F::hire_year), "1991");
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     1     1");
}

TEST_F(EmployeeMaintenanceTest, ABlankNumberIsStoredAsZero) {
  add(EmployeeKeys().set(F::last_name, "NONUMBER").set(F::exemption_status, "S").set(F::employee_number, "").script() +
      "{F7}");
  EXPECT_EQ(read_employee(file(".EMP"), 1).get(F::employee_number), "0000");
  // The count rises to 1 but the highest number stays 0, because the blank was stored as number 0.
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     1     0");
}

TEST_F(EmployeeMaintenanceTest, OnceNumber9999IsUsedTheOperatorGivesTheNumber) {
  employees({testing::named_employee("9999", "LAST")});
  // With 9999 as the highest number the form opens with an empty number field. This run writes
  // nothing and serves to show the row.
  add_until_waiting("");
  EXPECT_EQ(fx.row(5), "              Employee #:       Dept:");
  add(EmployeeKeys().set(F::last_name, "LOWER").set(F::exemption_status, "S").set(F::employee_number, "17").script() +
      "{F7}");
  EXPECT_EQ(read_employee(file(".EMP"), 2).get(F::employee_number), "0017");
  // The count goes up to 2 while the highest stays 9999: a lower number typed by hand does not
  // pull it down.
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     2  9999");
}

TEST_F(EmployeeMaintenanceTest, F4OnTheAddScreenWritesNothing) {
  employees({testing::named_employee("0012", "SMITH")});
  // The snapshot covers all five files, so a change to the counters or the backup would show as
  // well as one to the records.
  const std::vector<std::string> before = files();
  add(keys_for_filled_employee() + "{F4}");
  EXPECT_EQ(files(), before);
  add(EmployeeKeys().set(F::employee_number, "12").script() + "{F7}{F4}");  // F4 after a message
  EXPECT_EQ(files(), before);
}

TEST_F(EmployeeMaintenanceTest, TheModifyScreenShowsTheRecord) {
  employees({testing::filled_employee()});
  fx.type("");
  // The keys are empty, so the form is drawn and then stops at its first request for a key,
  // leaving the record on the screen.
  EXPECT_THROW(fx.run([](Program& program) { (void)modify_employee_record(program, 1, false); }), ScriptExhausted);
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│    MODIFY AN EMPLOYEE    │");
  // The rows have the layout of the add screen, now filled from record 1. Amounts keep their
  // right-justified width, so the rate "  12.50" appears after one more blank.
  EXPECT_EQ(rows(5, 23), (std::vector<std::string>{
      "              Employee #: 0012  Dept: 01",
      "  Employee Name (L,F,MI): SMITH           JOHN       Q",
      "                 Address: 123 ELM STREET              Date of Birth: 01/02/1950",
      "                    City: SAN DIEGO               Spouses Birthdate: 03/04/1952",
      "                   State: CA                       Anniversary date: 05/06/1975",
      "                     Zip: 92101                  Spouses First Name: MARY",
      "           Social Sec No: 123456789                       Hire Date: 07/08/1985",
      "Exemption Status (M/S/H): M                      Date of Last Raise: 09/10/1990",
      "    Number of Exemptions:  2                       Termination Date: 11/12/1991",
      "             Pay Rate #1:   12.50",
      "             Pay Rate #2:   18.75               Withhold Fica (y/n): N",
      "(S)lry (H)rly or (U)nion: #1 H #2 U             Withhold  Sdi (y/n): U",
      "      Worker's comp code: 8810                Automatic-Check (y/n): Y",
      "            DEDUCTION #1:    1.00    DEDUCTION #3:    3.00  Balance:   300.00",
      "            DEDUCTION #2:    2.00    DEDUCTION #4:    4.00  Balance:   400.00",
      "  Pay freq (D/W/B/S/M/A): B                      Federal tax to add:     5.00",
      "        Telephone Number: (619) 555-1234           State tax to add:     6.00",
      "               Job Title: CLERK                Federal tax override:     7.00",
      "                1099 (1): 1                      State tax override:     8.00",
  }));
}

TEST_F(EmployeeMaintenanceTest, TheEmployeeNumberCannotBeReachedOnTheModifyScreen) {
  employees({testing::filled_employee()});
  fx.type("{Up}{Up}");  // from the last name over the department to the last field
  EXPECT_THROW(fx.run([](Program& program) { (void)modify_employee_record(program, 1, false); }), ScriptExhausted);
  // The second Up wraps from the department to the end of the form, passing over the number that
  // stands before it.
  EXPECT_EQ(cursor(), std::make_pair(23, 71));  // the state tax override, not the number
}

TEST_F(EmployeeMaintenanceTest, ModifyingTheAddressChangesOnlyItsBytesInTheWorkingCopy) {
  // A second record lets the comparison of whole files notice a write that spills into the
  // neighbour.
  Employee other = testing::named_employee("0020", "OTHER");
  employees({testing::filled_employee(), other});
  // The working copy holds what a payroll entry saved: a new rate and balance.
  Employee working = testing::filled_employee();
  working.set(F::pay_rate_1, "  13.00");
  working.set(F::balance_3, "  250.00");
  // From here the two files differ on purpose: rate 12.50 and balance 300.00 in ".EMP", 13.00 and
  // 250.00 in ".WRK".
  write_employee(file(".WRK"), 1, working);
  const std::string wrk_before = bytes(".WRK");
  const std::string emp_before = bytes(".EMP");

  // "12" and Return pick the employee by number on the selection screen; the remaining keys go to
  // the form.
  fx.type("12{Ret}" + EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F7}");
  fx.run(modify_employee);
  EXPECT_TRUE(fx.terminal.script_done());

  std::string emp = bytes(".EMP"), wrk = bytes(".WRK");
  const std::string address = left_justify("9 OAK ROAD", 25);
  std::string emp_expected = emp_before;
  // Offset 32 counts from zero, and the employee is record 1, so no record length is added.
  emp_expected.replace(32, 25, address);  // bytes 33 to 57
  EXPECT_EQ(emp, emp_expected);
  std::string wrk_expected = wrk_before;
  wrk_expected.replace(32, 25, address);
  EXPECT_EQ(wrk, wrk_expected);
  // Copying the whole ".EMP" record across would have brought back 12.50 and lost the rate of the
  // payroll entry.
  EXPECT_EQ(read_employee(file(".WRK"), 1).get(F::pay_rate_1), "  13.00");
}

TEST_F(EmployeeMaintenanceTest, EveryChangedFieldReachesTheWorkingCopy) {
  employees({testing::filled_employee()});
  Employee working = testing::filled_employee();
  working.set(F::balance_3, "  250.00");
  working.set(F::balance_4, "  350.00");
  write_employee(file(".WRK"), 1, working);
  // The balance of deduction 3 typed anew, deduction 4's balance typed as
  // it was, the job title changed and changed back.
  EmployeeKeys keys(54);
  keys.set(F::balance_3, "275").set(F::balance_4, "400").set(F::job_title, "BOSS").set(F::job_title, "CLERK");
  // The form shows the ".EMP" values, 300.00 and 400.00, not the 250.00 and 350.00 of the working
  // copy.
  EXPECT_EQ(modify(1, keys.script() + "{F7}"), EditResult::process);
  Employee emp = read_employee(file(".EMP"), 1), wrk = read_employee(file(".WRK"), 1);
  EXPECT_EQ(emp.get(F::balance_3), "  275.00");
  // 275.00 differs from the 300.00 that was read, so it replaces the working copy's 250.00 as
  // well.
  EXPECT_EQ(wrk.get(F::balance_3), "  275.00");
  EXPECT_EQ(emp.get(F::balance_4), "  400.00");
  EXPECT_EQ(wrk.get(F::balance_4), "  350.00");  // the value as read did not change
  EXPECT_EQ(wrk.get(F::job_title), emp.get(F::job_title));
}

// Abandoning has to leave the files alone both straight after an edit and after a refused F7.
TEST_F(EmployeeMaintenanceTest, F4OnTheModifyScreenWritesNothing) {
  employees({testing::filled_employee()});
  const std::vector<std::string> before = files();
  EXPECT_EQ(modify(1, EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F4}"), EditResult::abandon);
  EXPECT_EQ(files(), before);
  // A failed check, then F4.
  EXPECT_EQ(modify(1, EmployeeKeys(54).set(F::exemption_status, "").script() + "{F7}{F4}"), EditResult::abandon);
  // The one beep belongs to the refused F7; the first run, left by F4 without a check, made none.
  EXPECT_EQ(fx.terminal.beeps(), 1);
  EXPECT_EQ(files(), before);
}

TEST_F(EmployeeMaintenanceTest, F2SavesOnlyWhenOpenedFromAPayrollEntry) {
  employees({testing::filled_employee()});
  const std::vector<std::string> before = files();
  // From the master menu F2 is refused with the beep.
  EXPECT_EQ(modify(1, EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F2}{F4}"), EditResult::abandon);
  EXPECT_EQ(fx.terminal.beeps(), 1);
  EXPECT_EQ(files(), before);
  // From a payroll entry F2 saves as F7 does and goes back.
  EXPECT_EQ(modify(1, EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F2}", true), EditResult::f2);
  EXPECT_EQ(read_employee(file(".EMP"), 1).trimmed(F::address), "9 OAK ROAD");
  EXPECT_EQ(read_employee(file(".WRK"), 1).trimmed(F::address), "9 OAK ROAD");
  // The checks hold for F2 too.
  EXPECT_EQ(modify(1, EmployeeKeys(54).set(F::last_name, "").script() + "{F2}{F4}", true), EditResult::abandon);
  EXPECT_EQ(read_employee(file(".EMP"), 1).trimmed(F::last_name), "SMITH");
}

TEST_F(EmployeeMaintenanceTest, ModifyFromTheMenuAsksAgainUntilFoundOrAbandoned) {
  employees({testing::filled_employee()});
  const std::vector<std::string> before = files();
  // No employee has number 99, so the selection screen stays up and takes the F4; the title
  // checked below shows that the form was not opened.
  fx.type("99{Ret}{F4}");
  fx.run(modify_employee);
  EXPECT_TRUE(fx.terminal.script_done());
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│    SELECT AN EMPLOYEE    │");
  EXPECT_EQ(files(), before);

  // After the failed number, the first letters of the name find SMITH and Y accepts him; the zip
  // keys then go to the form.
  fx.type("99{Ret}SMI{Ret}Y" + EmployeeKeys(54).set(F::zip, "92102").script() + "{F7}");
  fx.run(modify_employee);
  EXPECT_TRUE(fx.terminal.script_done());
  EXPECT_EQ(read_employee(file(".EMP"), 1).trimmed(F::zip), "92102");
}

TEST_F(EmployeeMaintenanceTest, ADamagedFileStopsBeforeTheScreen) {
  employees({testing::filled_employee()});
  // The counter now claims two records while ".EMP" holds one. That mismatch is what both screens
  // have to notice.
  write_counters(file(".KEY"), counters::kEmployees, 2, 12);
  const std::vector<std::string> before = files();
  // Both entries are wrapped in the same std::function type, because a braced list in a range for
  // needs elements of one type.
  for (auto body : {std::function<void(Program&)>(add_employee),
                    std::function<void(Program&)>([](Program& program) { (void)modify_employee_record(program, 1, true); })}) {
    // No keys are queued, so a form that opened and waited would throw instead of ending with
    // handed_over.
    Outcome out = fx.run(body);
    EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(fx.program.shared.error_number, err::kBadRecordNumber);
    EXPECT_EQ(files(), before);
  }
  // A working copy without the record stops the save before ".EMP" is written.
  write_counters(file(".KEY"), counters::kEmployees, 1, 12);
  // With the counters right again, the form opens and takes the edit; the missing working copy is
  // met at the save.
  std::filesystem::remove(file(".WRK"));
  // Taken after the removal, so ".WRK" stands as "(none)" and the final comparison also shows that
  // the failed save did not create it.
  const std::vector<std::string> without_working_copy = files();
  fx.type(EmployeeKeys(54).set(F::address, "9 OAK ROAD").script() + "{F7}");
  Outcome out = fx.run([](Program& program) { (void)modify_employee_record(program, 1, false); });
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(fx.program.shared.error_number, err::kBadRecordNumber);
  // The new address is missing from ".EMP" too, so a save that can't update both files changes
  // neither.
  EXPECT_EQ(files(), without_working_copy);
}

}  // namespace
}  // namespace pay91
