// The company's files: each named once, read through the data layer, and
// checked against each other before anything is changed.
#include "common/data/company_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/data/change.h"
#include "platform/error.h"
#include "tests/support/books.h"
#include "tests/support/builders.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using CF = CompanyFile;
using testing::TempHome;

// Gives the number of the RuntimeError that the call throws, or -1 when it returns normally, which
// the tables below use for books that pass. Any other exception goes through and fails the test.
int error_of(auto&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

// The members are public because the damage functions in the tables reach them through a
// CompanyFilesTest reference, which protected access would not allow from a test's derived class.
class CompanyFilesTest : public ::testing::Test {
 public:
  TempHome home;
  // The books lie in a subfolder, so a test can delete and recreate them for each case while the
  // temporary home stays.
  std::filesystem::path folder = home.path() / "DATA";
  CompanyFilesTest() { std::filesystem::create_directories(folder); }

  // Each call builds a new object, so a test sees the files as they are now and nothing read
  // before they were damaged.
  CompanyFiles files() const { return CompanyFiles(folder); }
  // Writes the bytes straight to the file, past Change and its counters, which is how a test makes
  // files that do not agree.
  void write(CompanyFile f, const std::string& bytes) { home.write_file(folder / company_file_name(f), bytes); }
  // Two employees with their counts, as a consistent company has them.
  void two_employees() {
    // Record 2 holds employee number 7, so a mix-up of record numbers and employee numbers shows.
    // The counters get both figures: 2 records and 7.
    testing::change_books(folder, [](Change& c) {
      c.put_employee(1, testing::hourly_employee("0001", "ADAMS"));
      c.put_employee(2, testing::hourly_employee("0007", "BAKER"));
      c.put_working_employee(1, testing::hourly_employee("0001", "ADAMS"));
      c.put_working_employee(2, testing::hourly_employee("0007", "BAKER"));
      Counters k;
      k.set_employees(2, 7);
      c.put_counters(k);
    });
  }
};

TEST_F(CompanyFilesTest, EveryFileIsNamedOnceWithItsRecordLength) {
  std::set<std::string> names;
  // insert reports false for a name already in the set, so two files sharing a name fail here.
  for (CompanyFile f : company_files()) EXPECT_TRUE(names.insert(company_file_name(f)).second);
  EXPECT_EQ(company_file_name(CF::employees), "000001.EMP");
  EXPECT_EQ(company_file_name(CF::ledger), "000001.GL");
  EXPECT_EQ(company_file_name(CF::payroll_journal), "000001.JNL");
  EXPECT_EQ(company_file_name(CF::journal_accounts), "000001.ACT");
  EXPECT_EQ(file_spec(CF::year_to_date).record_length, 458u);
  EXPECT_EQ(file_spec(CF::tax_liability).record_length, 762u);
  EXPECT_EQ(file_spec(CF::departments).record_length, 46u);
  EXPECT_EQ(file_spec(CF::last_nets).record_length, 9u);
  EXPECT_EQ(file_spec(CF::sort).record_length, 25u);
}

TEST_F(CompanyFilesTest, RecordsAreReadWholeOrAreErrors) {
  two_employees();
  CompanyFiles f = files();
  EXPECT_EQ(f.employee(2).trimmed(EmployeeField::last_name), "BAKER");
  // The search takes an employee number and returns a record number, with 0 for an employee who is
  // not there.
  EXPECT_EQ(f.find_employee(7), 2);
  EXPECT_EQ(f.find_employee(3), 0);
  // Employee records run from 1 to 2, so 3 and 0 lie just outside either end. The pay entries and
  // checks files do not exist at all, and reading them gives the same bad record number, unlike
  // the settings below.
  EXPECT_EQ(error_of([&] { f.employee(3); }), err::kBadRecordNumber);
  EXPECT_EQ(error_of([&] { f.employee(0); }), err::kBadRecordNumber);
  EXPECT_EQ(error_of([&] { f.entry(EntryFile::pay, 1); }), err::kBadRecordNumber);
  EXPECT_EQ(error_of([&] { f.check(1); }), err::kBadRecordNumber);
  // A year-to-date record past the end of its file is blank, as for a new employee.
  EXPECT_EQ(f.year_to_date(2), YearToDate{});
  // The settings and the tax liability record are whole or not read at all.
  EXPECT_EQ(error_of([&] { f.settings(); }), err::kFileNotFound);
  write(CF::settings, std::string(300, 'X'));
  EXPECT_EQ(error_of([&] { files().settings(); }), err::kBadRecordNumber);
  // 700 bytes are 62 short of the 762 of a tax liability record, and a part of a record is not
  // accepted.
  write(CF::tax_liability, std::string(700, '\0'));
  EXPECT_EQ(error_of([&] { files().tax_liability(); }), err::kBadRecordNumber);
}

// The files checked against each other: every damage the books must refuse
// before anything is read or written, and the states that are not damage.
TEST_F(CompanyFilesTest, DamagedFilesAreRefusedAndSoundOnesPass) {
  struct Case {
    const char* what;
    std::function<void(CompanyFilesTest&)> damage;
    int error;  // -1: the books pass
  };
  // One lambda in the table holds this by reference, so it must live as long as the cases do.
  const std::string one_entry = testing::EntryBuilder("0001").entry().to_record().bytes();
  const Case cases[] = {
      {"a consistent company", [](CompanyFilesTest&) {}, -1},
      {"no year-to-date file after the deletion of the year",
       [](CompanyFilesTest& t) { std::filesystem::remove(t.folder / "000001.YTD"); }, -1},
      {"no working copy yet", [](CompanyFilesTest& t) { std::filesystem::remove(t.folder / "000001.WRK"); }, -1},
      {"the counters file missing while employees exist",
       [](CompanyFilesTest& t) { std::filesystem::remove(t.folder / "000001.KEY"); }, err::kBadRecordNumber},
      {"the counters file empty", [](CompanyFilesTest& t) { t.write(CF::counters, ""); }, err::kBadRecordNumber},
      {"the counters file cut short",
       [](CompanyFilesTest& t) { t.write(CF::counters, "     2     7"); }, err::kBadRecordNumber},
      {"half an employee record at the end",
       [](CompanyFilesTest& t) {
         // 100 more bytes are not a whole record, so the file length alone gives the damage away.
         t.write(CF::employees, t.files().contents(CF::employees) + std::string(100, ' '));
       },
       err::kBadRecordNumber},
      {"an employee beyond the count",
       [](CompanyFilesTest& t) {
         // Here the file is whole, but it holds three records where the counters file says two, so
         // only the comparison of the two files can find it.
         t.write(CF::employees, t.files().contents(CF::employees) + std::string(281, ' '));
       },
       err::kBadRecordNumber},
      {"an entry the counters file does not know",
       [&](CompanyFilesTest& t) { t.write(CF::pay_entries, one_entry); }, err::kBadRecordNumber},
      {"a year-to-date file shorter than the employees",
       [](CompanyFilesTest& t) { t.write(CF::year_to_date, std::string(458, ' ')); }, err::kBadRecordNumber},
      {"a settings record cut short",
       [](CompanyFilesTest& t) { t.write(CF::settings, std::string(200, ' ')); }, err::kBadRecordNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Damage from the case before would still be on the disk, so each case starts from an empty
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    two_employees();
    // One blank record for each of the two employees makes the year-to-date file agree with the
    // employees file before the case damages it.
    testing::change_books(folder, [](Change& ch) {
      ch.put_year_to_date(1, YearToDate{});
      ch.put_year_to_date(2, YearToDate{});
    });
    c.damage(*this);
    EXPECT_EQ(error_of([&] { check_company_files(files()); }), c.error);
  }
}

// A missing ".YTD" or ".TAX" is a new year only while nothing else holds a
// figure of the year; beside the year's figures it is damage, the missing
// file named.
TEST_F(CompanyFilesTest, AMissingYearFileBesideTheYearsFiguresIsDamage) {
  CheckHistoryRecord posted;
  posted.check_number = "00101";
  // A new record counts as no figure of the year: it passes beside a missing year-to-date file,
  // while this one, with 123.45 in a single week, does not.
  TaxLiability liability = TaxLiability::new_record("000001");
  liability.week_liability(2, 1) = 123.45f;
  struct Case {
    const char* what;
    std::function<void(Change&)> year;
    std::string missing;  // "" = the books pass
  };
  const Case cases[] = {
      {"a new year: blank year-to-date records and no tax liability file", [](Change&) {}, ""},
      {"a new year with a pre-paid check waiting for its first run",
       [&](Change& c) {
         // The one check is matched by one waiting pre-paid entry, so it is not yet a figure of
         // the year. The same check without the entry is damage in the cases below.
         c.append_check(posted);
         c.append_entry(EntryFile::prepaid, testing::EntryBuilder("0001").hours("8.00"));
       },
       ""},
      {"a new tax liability record before the year's first run, no year-to-date file",
       [&](Change& c) {
         c.remove(CF::year_to_date);
         c.put_tax_liability(TaxLiability::new_record("000001"));
       },
       ""},
      {"a posted check beside no year-to-date file",
       [&](Change& c) {
         // Neither year file exists in this case, and the year-to-date file is the one the error
         // must name.
         c.remove(CF::year_to_date);
         c.append_check(posted);
       },
       "000001.YTD"},
      {"a posted check beside no tax liability file", [&](Change& c) { c.append_check(posted); }, "000001.TAX"},
      {"year-to-date figures beside no tax liability file",
       [](Change& c) { c.put_year_to_date(2, testing::YearToDateBuilder().in_quarter(1, YtdAmount::Gross, 500)); },
       "000001.TAX"},
      {"tax liability figures beside no year-to-date file",
       [&](Change& c) {
         c.remove(CF::year_to_date);
         c.put_tax_liability(liability);
       },
       "000001.YTD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    two_employees();
    testing::change_books(folder, [&](Change& ch) {
      ch.put_year_to_date(1, YearToDate{});
      ch.put_year_to_date(2, YearToDate{});
      // The case runs inside the same change as the blank records, so its removal of the
      // year-to-date file overrides them and the file never reaches the disk.
      c.year(ch);
    });
    try {
      check_company_files(files());
      // Reached only when the books pass, which is right only for a case that names no missing
      // file. When they are refused, the file named by the error is compared instead.
      EXPECT_EQ(c.missing, "") << "passed";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kBadRecordNumber);
      EXPECT_EQ(e.file(), c.missing) << e.what();
    }
  }
}

TEST_F(CompanyFilesTest, ANewCompanyHasNoFilesAtAll) {
  EXPECT_EQ(error_of([&] { check_company_files(files()); }), -1);
  // A single blank check record with no other file beside it is enough to make the folder damaged
  // books and no longer a new company.
  write(CF::checks, std::string(94, ' '));
  EXPECT_EQ(error_of([&] { check_company_files(files()); }), err::kBadRecordNumber);
}

}  // namespace
}  // namespace pay91
