// A change of the books: what reading through it shows, the records it
// moves and cuts, and its journal.
#include "common/data/change.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using CF = CompanyFile;
using testing::TempHome;

// The hours are the same for every entry, so the tests tell entries apart by employee number.
PayrollEntry entry_of(std::string_view number) { return testing::EntryBuilder(number).hours("40.00"); }

class ChangeTest : public ::testing::Test {
 protected:
  // The order of these members matters: folder takes its path from home, and files is built on
  // folder.
  TempHome home;
  std::filesystem::path folder = home.path();
  CompanyFiles files{folder};
};

TEST_F(ChangeTest, ReadingThroughAChangeShowsTheBooksAsItWillLeaveThem) {
  Change change(files);
  long first = change.append_entry(EntryFile::pay, entry_of("0001"));
  long second = change.append_entry(EntryFile::pay, entry_of("0002"));
  change.append_entry(EntryFile::prepaid, entry_of("0003"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(change.counters().pay_entries(), 2);
  EXPECT_EQ(change.counters().prepaid_entries(), 1);
  EXPECT_EQ(change.entry(EntryFile::pay, 2).employee_number, "0002");
  // Nothing is on the disk until the change is applied.
  EXPECT_FALSE(files.exists(CF::pay_entries));
  // files still reads the books as they were, while the same question put to the change above
  // already gave 2.
  EXPECT_EQ(files.counters().pay_entries(), 0);

  // The change goes through its journal text and back, so writing, parsing and applying are tested
  // together.
  apply_journal(parse_journal(change.journal()), folder);
  // files has already read the counters, so it has to let go of what it holds open before it is
  // asked for the new ones.
  files.forget_open_files();
  EXPECT_EQ(files.counters().pay_entries(), 2);
  EXPECT_EQ(files.entries(EntryFile::pay).back().employee_number, "0002");
  // Four groups of 12 characters, with the 2 pay entries ahead of the 1 prepaid entry. Counts that
  // were not set are blanks, not zeros.
  EXPECT_EQ(TempHome::read_file(folder / "000001.KEY"),
            std::string(12, ' ') + "     2      " + "     1      " + std::string(12, ' '));
}

TEST_F(ChangeTest, RemovingAnEntryMovesTheOthersDownAndCutsTheFile) {
  testing::change_books(folder, [](Change& c) {
    for (const char* n : {"0001", "0002", "0003"}) c.append_entry(EntryFile::pay, entry_of(n));
  });
  // Entry 0003 moves from record 3 to record 2, and the file loses its last record.
  testing::change_books(folder, [](Change& c) { c.remove_entry(EntryFile::pay, 2); });
  CompanyFiles after(folder);
  EXPECT_EQ(after.counters().pay_entries(), 2);
  // The count in the counters and the length of the file are separate facts, and both must come
  // down to 2.
  EXPECT_EQ(after.records_in(CF::pay_entries), 2);
  EXPECT_EQ(after.entry(EntryFile::pay, 2).employee_number, "0003");
  // Only two entries are left, so record 3 no longer exists.
  EXPECT_THROW(testing::change_books(folder, [](Change& c) { c.remove_entry(EntryFile::pay, 3); }), RuntimeError);
}

TEST_F(ChangeTest, RecordsSkippedOverAreBlankAndCutsAndRemovalsLandAsStaged) {
  Change change(files);
  // The file does not exist yet, so writing record 3 first brings records 1 and 2 into being as
  // 458 blanks each.
  change.put_year_to_date(3, testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 100));
  EXPECT_EQ(change.records_in(CF::year_to_date), 3);
  EXPECT_EQ(change.record_bytes(CF::year_to_date, 1), std::string(458, ' '));
  change.put_ledger_lines({"      123.45", "        1.00"});
  change.put_contents(CF::last_nets, "to be removed");
  // The later step wins within one change: the contents staged just before never reach the disk.
  change.remove(CF::last_nets);
  apply_journal(parse_journal(change.journal()), folder);
  EXPECT_EQ(TempHome::read_file(folder / "000001.YTD").size(), 3u * 458u);
  EXPECT_EQ(TempHome::read_file(folder / "000001.YTD").substr(0, 458), std::string(458, ' '));
  EXPECT_EQ(TempHome::read_file(folder / "000001.GL"), "      123.45\r\n        1.00\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "000001.NET"));

  // A later change cuts and overwrites what the first one wrote.
  testing::change_books(folder, [](Change& c) {
    // Of the three records only the first survives the cut, and the next line then replaces it.
    c.set_record_count(CF::year_to_date, 1);
    c.put_year_to_date(1, testing::YearToDateBuilder().in_quarter(2, YtdAmount::Gross, 5));
  });
  CompanyFiles after(folder);
  EXPECT_EQ(after.records_in(CF::year_to_date), 1);
  EXPECT_EQ(after.year_to_date(1).amount(YtdAmount::Gross, 2), 5);
}

TEST_F(ChangeTest, AJournalCutShortOrAlteredIsRefused) {
  Change change(files);
  change.put_employee(1, testing::hourly_employee("0001", "ADAMS"));
  change.put_counters(Counters{});
  std::string journal = change.journal("a note");
  EXPECT_EQ(parse_journal(journal).note, "a note");
  // An empty journal, half of one, and one that lacks just its last byte.
  for (std::size_t cut : {std::size_t{0}, journal.size() / 2, journal.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(parse_journal(journal.substr(0, cut)), RuntimeError);
  }
  std::string altered = journal;
  // ADAMS becomes BDAMS with the length unchanged, so only a check of the contents can notice it.
  // The name has to stand as plain text in the journal for find to hit it.
  altered[journal.find("ADAMS")] = 'B';
  EXPECT_THROW(parse_journal(altered), RuntimeError);
}

}  // namespace
}  // namespace pay91
