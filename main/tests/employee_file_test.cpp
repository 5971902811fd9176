// The employee file of the main program: the "SELECT AN EMPLOYEE" screen
// with its number and name searches, the number checks and adding an
// employee to every file that keeps one record per employee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/counters.h"
#include "common/numbers.h"
#include "common/text.h"
#include "main/employee_file.h"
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

// Works on real record files in a temporary home. The expectations keep two numbers apart: the
// employee number typed by the operator and the record number, counted from 1, that the functions
// return.
class EmployeeFileTest : public ::testing::Test {
 protected:
  EmployeeFileTest() { testing::install(home, block); }

  std::filesystem::path file(std::string_view extension) const { return testing::company_path(fx.program, extension); }
  std::string bytes(std::string_view extension) const { return testing::TempHome::read_file(file(extension)); }
  void employees(const std::vector<Employee>& list) { testing::write_employee_files(fx.program, list); }
  // Three employees: SMITH (0007), JONES (0012), SMYTHE (0020).
  void three_employees() {
    // The order in the list gives the record numbers, so employee 0012 is record 2 and 0020 is
    // record 3.
    employees({testing::named_employee("0007", "SMITH", "JOHN", "Q"), testing::named_employee("0012", "JONES", "MARY"),
               testing::named_employee("0020", "SMYTHE", "ANN")});
  }
  // Runs one selection and also demands that every key was used, so a selection that ends too
  // early fails even when its result is right.
  EmployeeSelection select(const std::string& keys, std::string_view pending = {}) {
    fx.type(keys);
    EmployeeSelection selection;
    fx.run([&](Program& program) { selection = select_employee(program, 23, pending); });
    EXPECT_TRUE(fx.terminal.script_done());
    return selection;
  }

  testing::TempHome home;
  // Declared before fx, which is initialised from it; members are built in the order of their
  // declaration.
  SharedBlock block = testing::loaded_company_block();
  testing::ProgramFixture fx{block};
};

TEST_F(EmployeeFileTest, SelectionScreen) {
  three_employees();
  EXPECT_EQ(select("12{Ret}").record, 2);
  EXPECT_EQ(fx.row(2), std::string(26, ' ') + "│    SELECT AN EMPLOYEE    │");
  EXPECT_EQ(fx.row(10), "Enter name or number of employee you want to select: 12");
  EXPECT_EQ(fx.row(25), std::string(23, ' ') + "F7: Process Data  F4: Abandon Entry");
}

TEST_F(EmployeeFileTest, ANumberFindsItsEmployeeWithoutAQuestion) {
  three_employees();
  // Leading zeros, leading blanks and F7 in place of Return lead to the same record.
  for (const char* typed : {"12{Ret}", "0012{Ret}", "12{F7}", "  12{Ret}"}) {
    SCOPED_TRACE(typed);
    EmployeeSelection s = select(typed);
    EXPECT_EQ(s.record, 2);
    EXPECT_FALSE(s.abandoned);
    // Row 14 is where a name search puts its question; it stays empty for a number.
    EXPECT_EQ(fx.row(14), "");
  }
  // A number nobody has gives record 0, which is not the same as abandoning.
  EXPECT_EQ(select("99{Ret}").record, 0);
}

TEST_F(EmployeeFileTest, TheStartOfALastNameOffersEachMatchUntilOneIsConfirmed) {
  three_employees();
  struct Case {
    const char* keys;
    long record;
    std::string question;  // the last question asked, centred on column 41
    const char* answer;    // the key written over the block
  };
  const std::string question = "  IS THIS THE CORRECT EMPLOYEE (Y/N)? ";
  // "SM" matches records 1 and 3. N, or Return alone, refuses SMITH and moves on to SMYTHE, where
  // Y gives record 3 and N leaves no match, so 0. F7 at the question refuses as well but writes no
  // character over the block. "SMY" passes over SMITH without asking.
  const Case table[] = {
      {"SM{Ret}Y", 1, "0007 - JOHN Q SMITH" + question, "Y"},
      {"sm{Ret}y", 1, "0007 - JOHN Q SMITH" + question, "y"},
      {"SM{Ret}NY", 3, "0020 - ANN SMYTHE" + question, "Y"},
      {"SM{Ret}{Ret}N", 0, "0020 - ANN SMYTHE" + question, "N"},
      {"SM{Ret}N{F7}", 0, "0020 - ANN SMYTHE" + question, ""},
      {"SMY{Ret}Y", 3, "0020 - ANN SMYTHE" + question, "Y"},
      {"JONES{Ret}Y", 2, "0012 - MARY JONES" + question, "Y"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.keys);
    EmployeeSelection s = select(c.keys);
    EXPECT_EQ(s.record, c.record);
    EXPECT_FALSE(s.abandoned);
    std::string indent(static_cast<std::size_t>(centre_column(41, c.question.size()) - 1), ' ');
    // Trimmed because the question ends in a blank, which remains at the end when the answer is
    // empty, while row() gives no trailing blanks.
    EXPECT_EQ(fx.row(14), rtrim(indent + c.question + c.answer));
  }
  EXPECT_EQ(select("SMITHS{Ret}").record, 0);  // no question for a name that matches no one
  EXPECT_EQ(fx.row(14), "");
}

TEST_F(EmployeeFileTest, TheQuestionWaitsWithABlinkingBlock) {
  three_employees();
  fx.type("JO{Ret}");
  // The script stops after the name, which freezes the screen at the unanswered question.
  EXPECT_THROW(fx.run([](Program& program) { select_employee(program, 23); }), ScriptExhausted);
  std::string row = fx.row(14);
  ASSERT_NE(row.find("0012 - MARY JONES  IS THIS THE CORRECT EMPLOYEE (Y/N)? █"), std::string::npos);
  // The block is the last character of the row, so the display length is its column. The byte
  // count would be too high, as the block takes several bytes in UTF-8.
  int block_col = static_cast<int>(display_length(row));
  EXPECT_TRUE(fx.screen.cell(14, block_col).blink);
}

TEST_F(EmployeeFileTest, ABlankEntryIsEditedAgainAndF4Abandons) {
  three_employees();
  // Covers an untouched field left with Return, then one of typed blanks left with F7; both reopen
  // the entry, and F4 ends it.
  EmployeeSelection s = select("{Ret}   {F7}{F4}");
  EXPECT_TRUE(s.abandoned);
  EXPECT_EQ(s.record, 0);
  EXPECT_EQ(fx.terminal.beeps(), 0);  // no message for the blank entry
  EXPECT_EQ(select("{Ret}12{Ret}").record, 2);
}

TEST_F(EmployeeFileTest, NotFoundAsksAgainWithTheMessage) {
  three_employees();
  fx.type("BROWN{Ret}");
  // The exception comes from the second entry, after the message is up: choose_employee repeats
  // the selection itself instead of returning record 0.
  EXPECT_THROW(fx.run([](Program& program) { (void)choose_employee(program, 23); }), ScriptExhausted);
  EXPECT_EQ(fx.row(23), std::string(24, ' ') + "EMPLOYEE NAME / NUMBER NOT FOUND");
  EXPECT_TRUE(fx.screen.cell(23, 25).blink);
  EXPECT_EQ(fx.row(10), "Enter name or number of employee you want to select:");  // a fresh entry

  std::optional<long> chosen;
  fx.type("20{Ret}");
  fx.run([&](Program& program) { chosen = choose_employee(program, 23); });
  EXPECT_EQ(chosen, 3);
  // Refusing both matches counts as not found, so the entry opens again and takes the F4. An empty
  // optional tells the caller it was abandoned.
  fx.type("SM{Ret}NN{F4}");
  fx.run([&](Program& program) { chosen = choose_employee(program, 23); });
  EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(EmployeeFileTest, ADamagedEmployeeFileGoesToTheErrorBox) {
  three_employees();
  struct Case {
    const char* what;
    long count;
    std::size_t extra_bytes;
  };
  // The file always has three whole records. A count of 4 is one too many, 2 is one too few, and
  // 100 extra bytes break the last case, where the count itself is right.
  const Case table[] = {{"count beyond the file", 4, 0},
                        {"part of a record", 3, 100},
                        {"a record the counters file does not know", 2, 0}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    write_counters(file(".KEY"), counters::kEmployees, c.count, 20);
    // Cut back to three records first, so the extra bytes of one case do not stay for the next.
    home.write_file(file(".EMP"), bytes(".EMP").substr(0, 3 * kEmployeeRecordLength) + std::string(c.extra_bytes, ' '));
    // SMITH is record 1, within each of the counts, yet no question is reached: there is no key
    // for it, and the run ends in a hand-over.
    fx.type("SM{Ret}");
    Outcome out = fx.run([](Program& program) { select_employee(program, 23); });
    EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(out.program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(fx.program.shared.error_number, err::kBadRecordNumber);
    EXPECT_EQ(fx.program.shared.error_program, 1);
  }
}

TEST_F(EmployeeFileTest, NumberUsedGoesThroughEveryRecord) {
  three_employees();
  EXPECT_TRUE(employee_number_used(fx.program, 7));
  EXPECT_TRUE(employee_number_used(fx.program, 20));
  EXPECT_TRUE(employee_number_used(fx.program, text_value("0012")));
  EXPECT_FALSE(employee_number_used(fx.program, 8));
  // Zero is not in use although it is what a blank number reads as, since no record here has a
  // blank one.
  EXPECT_FALSE(employee_number_used(fx.program, 0));
}

// No employee list is written first; the answer is false and not an error.
TEST_F(EmployeeFileTest, NumberUsedWithoutAnEmployeeFile) { EXPECT_FALSE(employee_number_used(fx.program, 1)); }

TEST_F(EmployeeFileTest, StoredNumbersHaveFourDigits) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Blanks are stored as "0000", and a minus sign is dropped with the digits kept.
  const Case table[] = {{"12", "0012"}, {"  12", "0012"}, {"0012", "0012"}, {"    ", "0000"},
                        {"9999", "9999"}, {"1", "0001"},  {"-12", "0012"}};
  for (const Case& c : table) EXPECT_EQ(stored_employee_number(c.typed), c.stored) << c.typed;
}

TEST_F(EmployeeFileTest, AppendWritesEveryFileOfTheEmployee) {
  three_employees();
  // Different filler letters show that earlier records keep their bytes and that neither file is
  // copied over the other.
  home.write_file(file(".YTD"), std::string(3 * 458, 'Y'));
  home.write_file(file(".BAK"), std::string(3 * 458, 'B'));
  Employee e = testing::filled_employee();
  e.set(F::employee_number, "  5");  // as typed, not yet four digits
  EXPECT_EQ(append_employee(fx.program, e), 4);

  std::string expected = testing::filled_employee_bytes();
  // The number fills the first four bytes of the record; everything after them must be stored as
  // it was given.
  expected.replace(0, 4, "0005");
  EXPECT_EQ(bytes(".EMP").size(), 4 * kEmployeeRecordLength);
  EXPECT_EQ(bytes(".EMP").substr(3 * kEmployeeRecordLength), expected);
  EXPECT_EQ(bytes(".WRK").substr(3 * kEmployeeRecordLength), expected);
  // The new year-to-date record is 458 blanks, in the master and in the working copy alike.
  EXPECT_EQ(bytes(".YTD"), std::string(3 * 458, 'Y') + std::string(458, ' '));
  EXPECT_EQ(bytes(".BAK"), std::string(3 * 458, 'B') + std::string(458, ' '));
  // The counters are two right-aligned fields of six characters: the count goes from 3 to 4, while
  // 20 stays because the new number is 5.
  EXPECT_EQ(bytes(".KEY").substr(0, 12), "     4    20");  // the highest number stays
}

TEST_F(EmployeeFileTest, AppendKeepsTheHighestNumber) {
  struct Case {
    const char* counters;  // record 1 as it was
    long records;          // records already in the files
    const char* number;
    long record;
    const char* counters_after;
  };
  // The count goes up by one in each case, while the second field becomes the larger of itself and
  // the new number: 7 and 5 leave 7, 7 and 9 give 9. A blank number counts as 0 and leaves 7.
  const Case table[] = {
      {"     3     7", 3, "0005", 4, "     4     7"},
      {"     3     7", 3, "0009", 4, "     4     9"},
      {"            ", 0, "0001", 1, "     1     1"},  // a new counters file reads as 0 and 0
      {"     3  9998", 3, "9999", 4, "     4  9999"},
      {"     1     7", 1, "    ", 2, "     2     7"},  // a blank number is employee 0000
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.number);
    // The same employee is repeated, since the append depends here on how many records there are
    // and not on who they are.
    std::vector<Employee> list(static_cast<std::size_t>(c.records), testing::named_employee("0001", "X"));
    employees(list);
    // Written after the employee files, so the case's own counters are the ones in force. The 36
    // blanks behind them must come through unchanged.
    home.write_file(file(".KEY"), std::string(c.counters) + std::string(36, ' '));
    EXPECT_EQ(append_employee(fx.program, testing::named_employee(c.number, "NEW")), c.record);
    EXPECT_EQ(bytes(".KEY"), std::string(c.counters_after) + std::string(36, ' '));
    EXPECT_EQ(read_employee(file(".EMP"), c.record).get(F::employee_number), zero_pad(text_value(c.number), 4));
    // Removed so that the next case does not begin with this one's employee records.
    std::filesystem::remove(file(".EMP"));
    std::filesystem::remove(file(".WRK"));
  }
}

TEST_F(EmployeeFileTest, AppendRefusesAFileShorterThanTheCounters) {
  three_employees();
  // The counters claim five employees while the file holds three, so a new record 6 would leave a
  // gap.
  write_counters(file(".KEY"), counters::kEmployees, 5, 20);
  std::string before = bytes(".EMP");
  int error = 0;
  try {
    // Called outside a program run, so the error arrives here as an exception and not as a
    // hand-over to the error box.
    append_employee(fx.program, testing::named_employee("0030", "NEW"));
  } catch (const RuntimeError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, err::kBadRecordNumber);
  EXPECT_EQ(bytes(".EMP"), before);
  // The refusal comes before anything is written: the employee file keeps its bytes and no
  // year-to-date file appears.
  EXPECT_FALSE(file_exists(file(".YTD")));
}

}  // namespace
}  // namespace pay91
