// Voiding a check: the reversal entry's fields, the widths checked before
// anything is written, the refusals, and the mark, entry and count landing
// together or not at all, whatever disk operation fails or is killed.
#include "review/void_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/binary.h"
#include "common/data/books.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "review/tests/review_company.h"
#include "tests/support/builders.h"
#include "tests/support/kill_points.h"

namespace pay91 {
namespace {

using E = EntryField;
using testing::FolderBytes;
using testing::ReviewCompany;
using testing::sample_check;

// An amount carried as binary: three blanks and the four bytes of a single-precision number fill
// the 7 characters of a rate field, the same width as the blank permanent_rate_2 expected below.
std::string carried(float amount) { return "   " + mbf_bytes(amount); }

// Hours change sign in the entry (40 becomes -40) while the amounts stay positive, because the run
// negates those itself. The 400 of regular and the 40 of double-time earnings travel in the rate
// fields, and the commission of 100 is expressed as 100 percent of a base of 100.
TEST(ReversalEntry, CarriesTheCheckIntoTheFieldsTheRunReverses) {
  PayrollEntry e = reversal_entry(sample_check());
  struct Expected {
    E field;
    std::string text;
  };
  // Override amounts are right-aligned to the full width of their field with trailing zeros
  // dropped: 50.50 is "    50.5" in 8 characters and 5.55 is "  5.55" in 6. The blanks are part of
  // the expected text, so a change of width fails here too.
  const Expected expected[] = {
      {E::regular_hours_1, "   -40"},       {E::overtime_hours_1, "     0"},
      {E::double_time_hours_1, "    -2"},   {E::temporary_rate_1, carried(400)},
      {E::permanent_rate_1, carried(0)},    {E::regular_hours_2, "      "},
      {E::overtime_hours_2, "      "},      {E::double_time_hours_2, "      "},
      {E::temporary_rate_2, carried(40)},   {E::permanent_rate_2, "       "},
      {E::commission_percent, "100.00"},    {E::commission_base, "     100"},
      {E::tips, "      10"},                {E::meals, "       5"},
      {E::alternate_frequency, " "},        {E::workers_comp_code, "8810"},
      {E::check_number, "00123"},           {E::check_kind, " "},
      {E::gross_override, "     555"},      {E::federal_override, "    50.5"},
      {E::fica_override, "  42.46"},        {E::state_override, "   10.25"},
      {E::sdi_override, "  5.55"},          {E::deduction_1_override, "      1"},
      {E::deduction_2_override, "   2.25"}, {E::deduction_3_override, "      3"},
      {E::deduction_4_override, "      4"},
  };
  for (const Expected& x : expected) EXPECT_EQ(e.field(x.field), x.text) << "field " << entry_field_index(x.field);
  EXPECT_EQ(e.employee_number, "0012");
  EXPECT_EQ(e.department, "07");
  // The workers' comp code is expected twice, in its own field above and in reserved.
  EXPECT_EQ(e.reserved, "8810");
  EXPECT_TRUE(e.is_void());
}

// Each amount must fit its field with its sign, as the run negates it.
TEST(ReversalEntry, AFigureThatDoesNotFitItsFieldIsAnOverflow) {
  // Each case changes one figure of the sample check through a lambda without captures, which
  // converts to the plain function pointer.
  struct Case {
    const char* what;
    void (*set)(CheckHistoryRecord&, float);
    float value;
    bool fits;
  };
  // The number after "in" is the field's width, and one place goes to the sign. 9999.99 becomes
  // -9999.99, exactly 8 characters, while 99999.99 has 8 before its sign and needs 9. Dropped
  // zeros count as well: 1000.00 takes only 5 characters with its sign and fits FICA's 7, but
  // -1234.56 needs 8.
  const Case cases[] = {
      {"gross 9999.99 in 8", [](CheckHistoryRecord& c, float v) { c.gross = v; }, 9999.99f, true},
      {"gross 12345.67 in 8", [](CheckHistoryRecord& c, float v) { c.gross = v; }, 12345.67f, false},
      {"FICA 1000 in 7", [](CheckHistoryRecord& c, float v) { c.fica = v; }, 1000.00f, true},
      {"FICA 1234.56 in 7", [](CheckHistoryRecord& c, float v) { c.fica = v; }, 1234.56f, false},
      {"SDI 100.5 in 6", [](CheckHistoryRecord& c, float v) { c.sdi = v; }, 100.50f, true},
      {"SDI 123.45 in 6", [](CheckHistoryRecord& c, float v) { c.sdi = v; }, 123.45f, false},
      {"deduction 1 -1234.5 in 7", [](CheckHistoryRecord& c, float v) { c.deductions[0] = v; }, -1234.5f, true},
      {"deduction 4 -12345 in 7", [](CheckHistoryRecord& c, float v) { c.deductions[3] = v; }, -12345.67f, false},
      {"commission 99999.99 in 8", [](CheckHistoryRecord& c, float v) { c.commission = v; }, 99999.99f, false},
      {"tips 1234.5 in 8", [](CheckHistoryRecord& c, float v) { c.tips = v; }, 1234.5f, true},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case, so that an oversized figure does not carry over and make a
    // later case overflow for the wrong reason.
    CheckHistoryRecord check = sample_check();
    c.set(check, c.value);
    if (c.fits) {
      EXPECT_NO_THROW(reversal_entry(check)) << c.what;
      continue;
    }
    try {
      reversal_entry(check);
      // ADD_FAILURE records the failure without throwing, so the handler below sees only what
      // reversal_entry threw.
      ADD_FAILURE() << c.what << " was taken";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kOverflow) << c.what;
    }
  }
}

// One employee with two checks. A voucher number is a check's position in the history, so voucher
// 1 is check 00123 with a gross of 555 and voucher 2 is check 00124 with 600; the differing number
// and gross show which of them was reversed.
class VoidCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    company.add_employees({testing::hourly_employee("0012", "SMITH", "JOHN")});
    CheckHistoryRecord second = sample_check();
    second.check_number = "00124";
    second.gross = 600;
    company.add_checks({sample_check(), second});
  }
  // The books are open only for the length of the call, so a test can read the folder's files or
  // open the books again afterwards.
  VoidResult void_voucher(long voucher) const {
    Books books = Books::open(company.data_folder(), "test");
    return void_check(books, voucher);
  }

  ReviewCompany company;
};

TEST_F(VoidCheck, MarksTheCheckAndQueuesItsReversalCounted) {
  // An entry already in the prepaid file shows that the reversal is appended behind it: the count
  // goes from 1 to 2, entry 1 stays as it was and entry 2 is the reversal.
  PayrollEntry waiting;
  waiting.employee_number = "0012";
  company.change([&](Change& c) { c.append_entry(EntryFile::prepaid, waiting); });

  VoidResult result = void_voucher(2);
  EXPECT_EQ(result.refusal, VoidRefusal::none);
  EXPECT_EQ(result.reference, 2);

  CompanyFiles files = company.files();
  CheckHistoryRecord voided = files.check(2);
  EXPECT_EQ(voided.void_mark, 'Y');
  // With the mark set back in this copy, one comparison covers every other field of the record.
  voided.void_mark = 'N';
  CheckHistoryRecord second = sample_check();
  second.check_number = "00124";
  second.gross = 600;
  EXPECT_EQ(voided, second) << "nothing but the mark changes in the check";
  EXPECT_FALSE(files.check(1).is_voided());
  EXPECT_EQ(files.counters().prepaid_entries(), 2);
  EXPECT_EQ(files.entry(EntryFile::prepaid, 1), waiting);
  EXPECT_EQ(files.entry(EntryFile::prepaid, 2), reversal_entry(second));
  EXPECT_NO_THROW(check_company_files(files));
}

TEST_F(VoidCheck, RefusesVouchersOutsideTheHistoryAndVoidsACheckOnce) {
  Books books = Books::open(company.data_folder(), "test");
  // This reader belongs to the same open books that void_check writes through, so the refusal for
  // voucher 2 must turn from none to already_voided without the books being reopened.
  const CompanyReader& files = books.files();
  // With two checks on file, 0 and 3 are the nearest numbers outside the history, and 1.5 falls
  // between two checks and must not be rounded to either.
  EXPECT_EQ(void_refusal(files, 0), VoidRefusal::invalid_voucher);
  EXPECT_EQ(void_refusal(files, 3), VoidRefusal::invalid_voucher);
  EXPECT_EQ(void_refusal(files, 1.5), VoidRefusal::invalid_voucher);
  EXPECT_EQ(void_refusal(files, 2), VoidRefusal::none);

  EXPECT_EQ(void_check(books, 2).refusal, VoidRefusal::none);
  EXPECT_EQ(void_refusal(files, 2), VoidRefusal::already_voided);
  EXPECT_EQ(void_check(books, 2).refusal, VoidRefusal::already_voided);
  EXPECT_EQ(void_check(books, 3).refusal, VoidRefusal::invalid_voucher);
  EXPECT_EQ(files.counters().prepaid_entries(), 1) << "one reversal of the check, never two";
}

TEST_F(VoidCheck, ACheckTooLargeForTheEntryWritesNothing) {
  CheckHistoryRecord large = sample_check();
  large.gross = 12345.67f;
  // Added as the third check, hence voucher 3 below. The snapshot comes after this, so it holds
  // the large check and any later difference is the void's doing.
  company.add_checks({large});
  FolderBytes before = company.bytes();
  try {
    void_voucher(3);
    ADD_FAILURE() << "voided";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
  EXPECT_EQ(company.bytes(), before);
}

// The books after a void that failed or was killed at a disk operation,
// once they have been opened again: exactly as before or as after.
class VoidFaults : public VoidCheck {
 protected:
  // One undisturbed void supplies the "after" state. The two snapshots must differ, or count()
  // would put every outcome under before and prove nothing. The folder is left voided here, so
  // each attempt has to begin with restore_before().
  void SetUp() override {
    VoidCheck::SetUp();
    before = company.bytes();
    void_voucher(2);
    after = company.bytes();
    ASSERT_NE(before, after);
  }
  void restore_before() const {
    // Files are removed first because a stopped void may leave one that the earlier state did not
    // have, and writing the old files back would not take it away. The loop runs over a snapshot
    // in memory, so deleting files does not disturb it.
    for (const auto& [name, bytes] : company.bytes()) std::filesystem::remove(company.data_folder() / name);
    for (const auto& [name, bytes] : before) company.home.write_file(company.data_folder() / name, bytes);
  }
  // The books as the next start finds them.
  FolderBytes reopened() const {
    { Books books = Books::open(company.data_folder(), "next start"); }
    // The books are opened and closed again before this, so whatever opening them does to a
    // half-made change is in the bytes compared.
    return company.bytes();
  }
  // Compares whole folders, so a mixed state, such as a marked check without its reversal entry,
  // equals neither snapshot and is reported with the number of the operation.
  void count(const FolderBytes& found, long n) {
    if (found == before) ++as_before;
    else if (found == after) ++as_after;
    else ADD_FAILURE() << "stopped at disk operation " << n << ": the books are neither as before nor as after";
  }

  FolderBytes before, after;
  int as_before = 0, as_after = 0;
};

TEST_F(VoidFaults, AKillAtAnyDiskOperationLeavesTheBooksBeforeOrAfter) {
  testing::KillPoints points = testing::kill_at_every_point(
      [&] { restore_before(); },
      [&] {
        try {
          void_voucher(2);
        } catch (...) {
          // Leaves at once with a status of its own, running no destructors or exit handlers, so
          // that an exception from the void does not travel on into the test framework.
          std::_Exit(3);
        }
      },
      [&](long n, bool completed) {
        FolderBytes found = reopened();
        // A void that ran to its end has only one right result, so it is compared with after
        // directly and left out of the two counts.
        if (completed) EXPECT_EQ(found, after) << "the void that got through";
        else count(found, n);
      });
  // Without these minimums the test could pass with nothing stopped. Both outcomes have to occur,
  // which shows that the kills fell on either side of the point where the change takes hold.
  EXPECT_GT(points.killed, 3);
  EXPECT_GT(as_before, 0);
  EXPECT_GT(as_after, 0);
}

// Every host call of the void fails in turn, from the opening of the
// books on: the error with the books as before, or the void made.
TEST_F(VoidFaults, AFailedCallAtAnyPointIsReportedOrTheVoidIsMade) {
  testing::ChangeAtEveryPoint change{"void a check", [&] { restore_before(); },
                                     [&] {
                                       try {
                                         // Opened inside the attempt, not before it, so that
                                         // failures during the opening are covered too.
                                         Books books = Books::open(company.data_folder(), "test");
                                         void_check(books, 2);
                                         return true;
                                       } catch (const RuntimeError&) {
                                         // Only a RuntimeError counts as a reported failure; an
                                         // exception of another type is not turned into false and
                                         // leaves the attempt.
                                         return false;
                                       }
                                     },
                                     [&] { return reopened(); }};
  testing::FailurePoints points = testing::fail_at_every_point(change, before, after);
  EXPECT_GT(points.as_before, 0);
  EXPECT_GT(points.as_after, 0);
}

}  // namespace
}  // namespace pay91
