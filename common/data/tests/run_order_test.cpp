// The run's order of the waiting entries: the key of an entry, the order
// within a file, and both files together.
#include "common/data/run_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/change.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

// Builds an entry with just the two fields the order depends on. The check number is
// right-justified as in a real record, and an empty one leaves the field blank.
PayrollEntry entry_of(std::string_view employee, std::string_view check_number) {
  PayrollEntry entry;
  entry.employee_number = std::string(employee);
  entry.set_right(EntryField::check_number, check_number);
  return entry;
}

TEST(RunOrder, KeyOfAnEntry) {
  struct Case {
    EntryFile file;
    std::string employee, check_number;
    double key;
  };
  const std::vector<Case> cases = {
      {EntryFile::pay, "0012", "345", 1200345},
      {EntryFile::pay, "0012", "", 1200000},
      {EntryFile::pay, "0012", "99999", 1299999},
      {EntryFile::pay, "  7 ", "1", 700001},
      {EntryFile::pay, "9999", "1", 999900001},
      // The key is read from the zero-padded digits of both: a check number
      // with a fraction or a sign is written as it stands (without its
      // sign) behind the employee number.
      {EntryFile::pay, "0012", "12.5", 12012.5},
      {EntryFile::pay, "0012", "-5", 1200005},
      // A pre-paid entry goes by its employee alone.
      {EntryFile::prepaid, "0012", "345", 12},
      {EntryFile::prepaid, "0012", "", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employee + " check " + c.check_number);
    EXPECT_DOUBLE_EQ(run_order_key(c.file, entry_of(c.employee, c.check_number)), c.key);
  }
}

TEST(RunOrder, WithinAFile) {
  struct Case {
    const char* what;
    EntryFile file;
    std::vector<PayrollEntry> entries;
    std::vector<long> order;
  };
  // The orders are 1-based record numbers, not positions from 0. In the first case the keys are
  // 1200005, 300000, 1200001, 10000000 and 300000, which gives 2, 5, 3, 1, 4; the tie between
  // records 2 and 5 keeps their order. In the pre-paid case check 9 stays before check 1 because
  // check numbers do not count there.
  const std::vector<Case> cases = {
      {"regular entries by employee, then by check number",
       EntryFile::pay,
       {entry_of("0012", "5"), entry_of("0003", ""), entry_of("0012", "1"), entry_of("0100", ""),
        entry_of("0003", "")},
       {2, 5, 3, 1, 4}},
      {"pre-paid entries by employee alone, in record order for one employee",
       EntryFile::prepaid,
       {entry_of("0005", "9"), entry_of("0002", "7"), entry_of("0005", "1")},
       {2, 1, 3}},
      {"no entries", EntryFile::pay, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_order(c.file, c.entries), c.order);
  }
}

// Many entries of few employees, as a week of time cards comes in: equal
// keys keep the order in which they were entered.
TEST(RunOrder, EqualKeysKeepTheirRecordOrderInALongFile) {
  const std::vector<std::string> employees = {"0004", "0001", "0003", "0002"};
  std::vector<PayrollEntry> entries;
  // The index n * 7 % 4 runs 0, 3, 2, 1 and repeats, so the four employees are interleaved with 15
  // entries each, and every key has many ties.
  for (int n = 0; n < 60; ++n) entries.push_back(entry_of(employees[static_cast<std::size_t>(n * 7 % 4)], ""));
  // Built without sorting: for each employee in ascending order, the scan picks up that employee's
  // records as they stand in the file.
  std::vector<long> expected;
  for (std::string_view employee : {"0001", "0002", "0003", "0004"})
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].employee_number == employee) expected.push_back(static_cast<long>(i) + 1);
  EXPECT_EQ(run_order(EntryFile::pay, entries), expected);
  // Without check numbers both kinds of key depend on the employee alone, so the two files must
  // give the same order.
  EXPECT_EQ(run_order(EntryFile::prepaid, entries), expected);
}

TEST(RunOrder, PrePaidEntriesComeBeforeTheRegularOnes) {
  testing::TempHome home;
  CompanyFiles disk(home.path());
  // The entries are only appended to the change and never applied to disk, so the order has to be
  // taken from the pending contents.
  Change files(disk);
  files.append_entry(EntryFile::pay, entry_of("0003", ""));
  files.append_entry(EntryFile::prepaid, entry_of("0009", "00090"));
  files.append_entry(EntryFile::pay, entry_of("0001", "3"));
  files.append_entry(EntryFile::prepaid, entry_of("0002", "00091"));

  std::vector<OrderedEntry> ordered = entries_in_run_order(files);
  struct Expected {
    EntryFile file;
    long reference;
    std::string employee;
  };
  // The reference is the record number within the entry's own file, so 1 and 2 appear once for
  // each file. Employee 0001 has the lowest number but still follows both pre-paid entries.
  const std::vector<Expected> expected = {
      {EntryFile::prepaid, 2, "0002"},
      {EntryFile::prepaid, 1, "0009"},
      {EntryFile::pay, 2, "0001"},
      {EntryFile::pay, 1, "0003"},
  };
  ASSERT_EQ(ordered.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ordered[i].file, expected[i].file);
    EXPECT_EQ(ordered[i].reference, expected[i].reference);
    EXPECT_EQ(ordered[i].entry.employee_number, expected[i].employee);
  }
}

// Entries put in their places in the file's order along cycles of every
// length: each place holds the entry run_order gives it, with its reference.
TEST(RunOrder, BothFilesInTheOrderOfEachFile) {
  testing::TempHome home;
  CompanyFiles disk(home.path());
  Change files(disk);
  for (int n = 0; n < 41; ++n) {
    const std::string employee = "00" + std::to_string(10 + n * 17 % 23);
    files.append_entry(EntryFile::pay, entry_of(employee, std::to_string(n * 5 % 3)));
    if (n % 3 == 0) files.append_entry(EntryFile::prepaid, entry_of(employee, std::to_string(n)));
  }
  std::vector<OrderedEntry> ordered = entries_in_run_order(files);
  std::size_t at = 0;
  for (EntryFile which : {EntryFile::prepaid, EntryFile::pay}) {
    const std::vector<PayrollEntry> entries = files.entries(which);
    for (long reference : run_order(which, entries)) {
      SCOPED_TRACE(at);
      ASSERT_LT(at, ordered.size());
      EXPECT_EQ(ordered[at].file, which);
      EXPECT_EQ(ordered[at].reference, reference);
      EXPECT_EQ(ordered[at].entry, entries[static_cast<std::size_t>(reference - 1)]);
      ++at;
    }
  }
  EXPECT_EQ(at, ordered.size());
}

}  // namespace
}  // namespace pay91
