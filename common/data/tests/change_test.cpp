// A change of the books: what reading through it shows, the records it
// moves and cuts, and its journal.
#include "common/data/change.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/error.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using CF = CompanyFile;
using testing::TempHome;

// The hours are the same for each entry, so the tests tell records apart by employee number alone.
PayrollEntry entry_of(std::string_view number) { return testing::EntryBuilder(number).hours("40.00"); }

class ChangeTest : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared: folder needs home, and files needs
  // folder, so they cannot be reordered.
  TempHome home;
  std::filesystem::path folder = home.path();
  CompanyFiles files{folder};
};

TEST_F(ChangeTest, ReadingThroughAChangeShowsTheBooksAsItWillLeaveThem) {
  Change change(files);
  // append_entry returns the number of the new record, counted from 1 in each entry file
  // separately. The pre-paid entry below therefore leaves the pay count at 2.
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
  // The change reads through files but stages its own records, so files still counts none here.
  EXPECT_EQ(files.counters().pay_entries(), 0);

  // The journal goes through its written form, so this also tests that it can be parsed. files has
  // already read the counters above, so it must forget its open files before it is asked for the
  // new state.
  apply_journal(parse_journal(change.journal()), folder);
  files.forget_open_files();
  EXPECT_EQ(files.counters().pay_entries(), 2);
  EXPECT_EQ(files.entries(EntryFile::pay).back().employee_number, "0002");
  // The counters file is four fields of 12 bytes. The second holds the two pay entries and the
  // third the one pre-paid entry, and fields with nothing to count are blank, not zero.
  EXPECT_EQ(TempHome::read_file(folder / "000001.KEY"),
            std::string(12, ' ') + "     2      " + "     1      " + std::string(12, ' '));
}

TEST_F(ChangeTest, RemovingAnEntryMovesTheOthersDownAndCutsTheFile) {
  testing::change_books(folder, [](Change& c) {
    for (const char* n : {"0001", "0002", "0003"}) c.append_entry(EntryFile::pay, entry_of(n));
  });
  // The removal is a change of its own, so it works on records already on the disk. Entry 3 moves
  // into place 2, and both the count and the file length drop from 3 to 2.
  testing::change_books(folder, [](Change& c) { c.remove_entry(EntryFile::pay, 2); });
  CompanyFiles after(folder);
  EXPECT_EQ(after.counters().pay_entries(), 2);
  EXPECT_EQ(after.records_in(CF::pay_entries), 2);
  EXPECT_EQ(after.entry(EntryFile::pay, 2).employee_number, "0003");
  // Only two entries are left, so 3 is one past the end. The error passes out of the lambda and
  // through change_books.
  EXPECT_THROW(testing::change_books(folder, [](Change& c) { c.remove_entry(EntryFile::pay, 3); }), RuntimeError);
}

TEST_F(ChangeTest, RecordsSkippedOverAreBlankAndCutsAndRemovalsLandAsStaged) {
  Change change(files);
  // The file does not exist yet and record 3 is its first write, so records 1 and 2 are filled
  // with blanks and the file comes to 3 x 458 = 1374 bytes.
  change.put_year_to_date(3, testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 100));
  EXPECT_EQ(change.records_in(CF::year_to_date), 3);
  EXPECT_EQ(change.record_bytes(CF::year_to_date, 1), std::string(458, ' '));
  change.put_ledger_lines({"      123.45", "        1.00"});
  // The later step wins: contents staged before a removal of the same file must not reach the
  // disk.
  change.put_contents(CF::last_nets, "to be removed");
  change.remove(CF::last_nets);
  apply_journal(parse_journal(change.journal()), folder);
  EXPECT_EQ(TempHome::read_file(folder / "000001.YTD").size(), 3u * 458u);
  EXPECT_EQ(TempHome::read_file(folder / "000001.YTD").substr(0, 458), std::string(458, ' '));
  EXPECT_EQ(TempHome::read_file(folder / "000001.GL"), "      123.45\r\n        1.00\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "000001.NET"));

  // A later change cuts and overwrites what the first one wrote.
  testing::change_books(folder, [](Change& c) {
    // Cutting to one record drops records 2 and 3, and the put that follows replaces the blank
    // record 1 that is left.
    c.set_record_count(CF::year_to_date, 1);
    c.put_year_to_date(1, testing::YearToDateBuilder().in_quarter(2, YtdAmount::Gross, 5));
  });
  CompanyFiles after(folder);
  EXPECT_EQ(after.records_in(CF::year_to_date), 1);
  EXPECT_EQ(after.year_to_date(1).amount(YtdAmount::Gross, 2), 5);
}

// Files copied into a subfolder land whole with the rest of the change,
// as they were when the change took them, and applying the journal again
// gives the same files, also once the originals are gone.
TEST_F(ChangeTest, FilesCopiedIntoASubfolderLandAsTheChangeFoundThem) {
  testing::change_books(folder, [](Change& c) {
    c.put_employee(1, testing::hourly_employee("0001", "ADAMS"));
    c.put_year_to_date(1, testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 100));
    c.append_entry(EntryFile::pay, entry_of("0001"));
    // Empty contents still make a file. The ledger is thus copied as an empty file, while the
    // checks file, which was never written, gives no copy at all.
    c.put_contents(CF::ledger, "");
  });
  const auto before = testing::snapshot(folder);
  Change change(files);
  // The copies are staged before the removals and the new counters. This order matters, because
  // each copy must hold the file as it was before the later steps of the same change.
  for (CF file : {CF::employees, CF::year_to_date, CF::pay_entries, CF::counters, CF::ledger, CF::checks})
    change.copy_into_folder(file, "1991");
  change.remove(CF::year_to_date);
  change.remove(CF::pay_entries);
  change.put_counters(Counters{});
  // Nothing lands before the journal is applied.
  EXPECT_FALSE(std::filesystem::exists(folder / "1991"));
  const Journal journal = parse_journal(change.journal());
  // On the second pass the year-to-date and pay files are gone and the counters are already blank.
  // The copies can only come out right if they do not depend on what the folder holds by then.
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    apply_journal(journal, folder);
    // The whole folder is compared, so an extra file fails the test just as a missing one does.
    EXPECT_EQ(testing::snapshot(folder / "1991"),
              (std::map<std::string, std::string>{{"000001.EMP", before.at("000001.EMP")},
                                                  {"000001.YTD", before.at("000001.YTD")},
                                                  {"000001.PAY", before.at("000001.PAY")},
                                                  {"000001.KEY", before.at("000001.KEY")},
                                                  {"000001.GL", ""}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "000001.YTD"));
    EXPECT_FALSE(std::filesystem::exists(folder / "000001.PAY"));
    EXPECT_EQ(TempHome::read_file(folder / "000001.EMP"), before.at("000001.EMP"));
    EXPECT_EQ(TempHome::read_file(folder / "000001.KEY"), std::string(48, ' '));
  }
}

TEST_F(ChangeTest, FilesAreCopiedOnlyIntoAFolderOfTheDataFolder) {
  Change change(files);
  // The empty name and "." mean the data folder itself, ".." its parent, "1991/1992" a folder two
  // levels down and "/tmp" an absolute path. None is the plain name of a folder directly inside
  // the data folder.
  for (const char* folder_name : {"", ".", "..", "1991/1992", "/tmp"}) {
    SCOPED_TRACE(folder_name);
    try {
      change.copy_into_folder(CF::counters, folder_name);
      ADD_FAILURE() << "copied";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kBadFileName);
    }
  }
  // A refused copy must leave nothing staged behind it.
  EXPECT_TRUE(change.empty());
}

// Records written next to, over, inside and beyond what the change holds
// already: reading through the change and the journal applied both give
// the bytes written last, and every run of written records is one piece,
// one write of the journal.
TEST_F(ChangeTest, WritesThatMeetOrOverlapBecomeOnePiece) {
  constexpr std::size_t kLength = kLastNetRecordLength;
  // first is a record number counted from 1, and count is how many records are written from there.
  struct Write {
    long first;
    long count;
  };
  struct Case {
    const char* what;
    std::vector<Write> writes;
    int pieces;
  };
  // The file on the disk has six records. Writing 6 and then 9 fills 7 and 8 with blanks, so 6 to
  // 9 is one run. Writing 5 and then 9 leaves record 6 as it is on the disk between 5 and the run
  // 7 to 9, which makes two pieces.
  const Case cases[] = {
      {"the next record", {{2, 1}, {3, 1}}, 1},
      {"the record before", {{3, 1}, {2, 1}}, 1},
      {"inside", {{2, 4}, {3, 1}}, 1},
      {"over the tail", {{2, 2}, {3, 2}}, 1},
      {"over the head", {{3, 2}, {2, 2}}, 1},
      {"between two", {{2, 1}, {4, 1}, {3, 1}}, 1},
      {"over several", {{2, 1}, {4, 1}, {1, 6}}, 1},
      {"apart", {{2, 1}, {5, 1}}, 2},
      {"past the end, the gap blank", {{6, 1}, {9, 1}}, 1},
      {"past the end, apart from the rest", {{5, 1}, {9, 1}}, 2},
  };
  const std::string on_disk(6 * kLength, 'a');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before has applied its journal to this same file, so it is written afresh, and a
    // new CompanyFiles reads it.
    home.write_file(folder / "000001.NET", on_disk);
    CompanyFiles disk(folder);
    Change change(disk);
    std::string expected = on_disk;
    // Each write has its own capital letter, and the disk has small ones, so the bytes show which
    // write came last. The case "inside" gives aABAAa, one letter for each record.
    char fill = 'A';
    for (const Write& w : c.writes) {
      std::vector<Record> records(static_cast<std::size_t>(w.count), Record(std::string(kLength, fill), kLength));
      change.put_records(CF::last_nets, w.first, records);
      const std::size_t at = static_cast<std::size_t>(w.first - 1) * kLength;
      // Only a gap before the write is filled with blanks; the next resize merely makes room for
      // bytes that are replaced at once. For record 9 the text grows from 6 to 8 records of which
      // the last two are blank, then to 9.
      if (at > expected.size()) expected.resize(at, ' ');
      expected.resize(std::max(expected.size(), at + records.size() * kLength));
      expected.replace(at, records.size() * kLength, std::string(records.size() * kLength, fill));
      ++fill;
    }
    EXPECT_EQ(change.contents(CF::last_nets), expected);
    int writes = 0;
    // The comparison adds 1 for a write and 0 for any other kind of operation.
    for (const JournalOperation& op : change.operations().operations) writes += op.kind == JournalOperation::Kind::write;
    EXPECT_EQ(writes, c.pieces);
    apply_journal(parse_journal(change.journal()), folder);
    EXPECT_EQ(TempHome::read_file(folder / "000001.NET"), expected);
  }
}

// Records given as their bytes one after the other are written as the same
// records would be; bytes that are no whole number of records are refused.
TEST_F(ChangeTest, RecordBytesAreWrittenAsTheirRecords) {
  constexpr std::size_t kLength = kLastNetRecordLength;
  home.write_file(folder / "000001.NET", std::string(4 * kLength, 'a'));
  CompanyFiles disk(folder);
  // Both changes read the same file and neither is applied, so they cannot affect each other.
  Change as_records(disk), as_bytes(disk);
  const std::vector<Record> records{Record(std::string(kLength, 'B'), kLength), Record(std::string(kLength, 'C'), kLength)};
  as_records.put_records(CF::last_nets, 3, records);
  as_bytes.put_record_bytes(CF::last_nets, 3, std::string(kLength, 'B') + std::string(kLength, 'C'));
  EXPECT_EQ(as_bytes.contents(CF::last_nets), as_records.contents(CF::last_nets));
  EXPECT_EQ(as_bytes.contents(CF::last_nets).size(), 4 * kLength);
  try {
    // One byte more than a record is refused as an internal error, and the comparison after it
    // shows that record 1 was left alone.
    as_bytes.put_record_bytes(CF::last_nets, 1, std::string(kLength + 1, 'D'));
    ADD_FAILURE() << "written";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kInternal);
  }
  EXPECT_EQ(as_bytes.contents(CF::last_nets), as_records.contents(CF::last_nets));
}

// The writer and the reader of a journal agree on every kind of operation:
// a journal read back is written byte for byte as it was.
TEST_F(ChangeTest, AJournalReadBackIsWrittenAsItWas) {
  // The employees and counters files must be on the disk first, so that the copy, the cut and the
  // removal below have something to work on.
  testing::change_books(folder, [](Change& c) {
    c.put_employee(1, testing::hourly_employee("0001", "ADAMS"));
    c.put_counters(Counters{});
  });
  Change change(files);
  change.copy_into_folder(CF::employees, "1991");
  change.set_record_count(CF::employees, 0);
  change.put_ledger_lines({"A LINE", "AND ANOTHER"});
  change.remove(CF::counters);
  std::string journal = change.journal("a note\nof two lines");
  Journal read = parse_journal(journal);
  std::set<JournalOperation::Kind> kinds;
  for (const JournalOperation& op : read.operations) kinds.insert(op.kind);
  // This guards the test itself: if the steps above no longer gave all three kinds, the byte
  // comparison would prove less than it claims.
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_EQ(read.note, "a note\nof two lines");
  EXPECT_EQ(journal_bytes(read), journal);
}

TEST_F(ChangeTest, AJournalCutShortOrAlteredIsRefused) {
  Change change(files);
  change.put_employee(1, testing::hourly_employee("0001", "ADAMS"));
  change.put_counters(Counters{});
  std::string journal = change.journal("a note");
  EXPECT_EQ(parse_journal(journal).note, "a note");
  // The cuts leave an empty journal, half of one, and one that lacks only its last byte.
  for (std::size_t cut : {std::size_t{0}, journal.size() / 2, journal.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW((void)parse_journal(journal.substr(0, cut)), RuntimeError);
  }
  std::string altered = journal;
  // ADAMS becomes BDAMS and the length stays the same, so the journal must be refused for its
  // content and not for being short.
  altered[journal.find("ADAMS")] = 'B';
  EXPECT_THROW((void)parse_journal(altered), RuntimeError);
}

}  // namespace
}  // namespace pay91
