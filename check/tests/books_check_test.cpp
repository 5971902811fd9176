// The check of the books on books made by real payroll runs: books that
// agree however the runs posted them (pre-paid checks under their own
// dates, month-end runs, voids reversed by a later run), what waits in
// ".PRE", and every kind of difference planted in the files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "check/books_check.h"
#include "check/tests/support/checked_company.h"
#include "common/data/change.h"
#include "common/data/money.h"
#include "platform/files.h"
#include "tests/support/books.h"
#include "tests/support/review_voids.h"

namespace pay91 {
namespace {

using testing::CheckedCompany;

// The text for failure messages: a failed expectation then shows the whole check as a user would
// see it.
std::string all_lines(const BooksCheck& check) {
  std::string text;
  for (const CheckLine& line : books_check_lines(check)) text += line.text + "\n";
  return text;
}

// A figure as a count of cents, for the rows' tables.
using CentCount = long long;
CentCount cents(double amount) { return Cents::of(amount).count(); }

// A row that differs: who, period, figure, the file's figure and the one
// it is compared with, in cents.
using Row = std::tuple<std::string, std::string, std::string, CentCount, CentCount>;

std::vector<Row> differing(const BooksCheck& check) {
  std::vector<Row> rows;
  for (const auto* list : {&check.year_to_date, &check.tax, &check.departments})
    for (const Comparison& c : *list)
      if (!c.agrees) rows.emplace_back(c.who, c.period, c.figure, cents(c.in_file), cents(c.expected));
  return rows;
}

// The row of the check's liability figures for a period and figure.
const Comparison& tax_row(const BooksCheck& check, const std::string& period, const std::string& figure) {
  auto it = std::find_if(check.tax.begin(), check.tax.end(),
                         [&](const Comparison& r) { return r.period == period && r.figure == figure; });
  if (it == check.tax.end()) throw std::runtime_error("no row " + period + " " + figure);
  return *it;
}

CentCount liability_of(const CheckHistoryRecord& c) { return cents(c.federal) + 2 * cents(c.fica); }

TEST(BooksCheck, BooksOfRealRunsAgree) {
  CheckedCompany c;
  c.run_week("01-04-1991");
  c.run_week("01-11-1991");
  c.prepay(3, "8", "01-15-91");
  c.run_week("01-18-1991");
  c.prepay(1, "6", "01-30-91");  // posted by the run of February 1, in January
  c.run_week("02-01-1991");
  c.run_week("04-05-1991");
  BooksCheck check = c.check();
  EXPECT_TRUE(check.agree()) << all_lines(check);
  EXPECT_EQ(check.employees, 4);
  EXPECT_EQ(check.checks, 22);
  EXPECT_TRUE(check.waiting.empty());
  EXPECT_TRUE(check.other_quarter.empty());
  EXPECT_TRUE(check.problems.empty());
  EXPECT_EQ(books_check_verdict(check), "THE BOOKS AGREE.");
  // Every row the check shows agrees, and it shows both quarters.
  for (const auto* list : {&check.tax, &check.departments})
    for (const Comparison& row : *list) EXPECT_TRUE(row.agrees) << row.period << " " << row.figure;
  auto shows = [&](const std::string& period, const std::string& figure) {
    return std::any_of(check.tax.begin(), check.tax.end(),
                       [&](const Comparison& r) { return r.period == period && r.figure == figure; });
  };
  EXPECT_TRUE(shows("Q1 M2", "STATE TAX"));
  EXPECT_TRUE(shows("Q2", "FED. WEEKS"));
  EXPECT_FALSE(shows("Q3", "FED. WEEKS"));
}

// A line of the journal's account names that the runs cannot use is shown,
// but it is no difference of the books.
TEST(BooksCheck, ALineOfTheJournalsAccountNamesNotUsedIsShownAndIsNoDifference) {
  CheckedCompany c;
  c.run_week("01-04-1991");
  c.company.home.write_file(c.company.file("000001.ACT"), "wages = Expenses:Wages\nbank Assets:Bank\n");
  BooksCheck check = c.check();
  EXPECT_TRUE(check.agree()) << all_lines(check);
  EXPECT_NE(all_lines(check).find("THE PAYROLL JOURNAL'S ACCOUNT NAMES (NO DIFFERENCE OF THE BOOKS)\n"
                                  "  000001.ACT LINE 2 NOT USED: NO \"=\" BETWEEN THE KEY AND THE ACCOUNT NAME\n"
                                  "    bank Assets:Bank\n"),
            std::string::npos)
      << all_lines(check);
}

TEST(BooksCheck, AMonthBelowFiveHundredIsComparedAsTheRunCarriedIt) {
  CheckedCompany c;
  c.run("01-25-1991", {testing::hours("0003", "20")});
  c.run_week("02-01-1991");
  BooksCheck check = c.check();
  EXPECT_TRUE(check.agree()) << all_lines(check);
  TaxLiability tax = c.company.files().tax_liability();
  ASSERT_EQ(tax.month_federal_liability(1, 1), 0.0f);
  EXPECT_EQ(tax_row(check, "Q1 M2", "FEDERAL").in_file, tax.month_federal_liability(2, 1));
  EXPECT_TRUE(tax_row(check, "Q1 M2", "FEDERAL").agrees);
  // State tax is not carried: January keeps its own.
  EXPECT_GT(tax.month_state_tax(1, 1), 0.0f);
}

// January 31 and February 1 lie in the fifth week of the quarter, whose
// line keeps only the later date: the check still takes each run into the
// month of its own check date.
TEST(BooksCheck, AMonthEndRunInTheWeekOfTheNextRunIsInItsOwnMonth) {
  CheckedCompany c;
  c.run_week("01-31-1991");
  c.run_week("02-01-1991");
  BooksCheck check = c.check();
  EXPECT_TRUE(check.agree()) << all_lines(check);
  TaxLiability tax = c.company.files().tax_liability();
  ASSERT_EQ(tax.week_pay_date(5, 1), "02-01");
  double january_state = 0;
  for (long v = 1; v <= 4; ++v) january_state += round_to_cents(c.check_record(v).state);
  EXPECT_EQ(cents(tax_row(check, "Q1 M1", "STATE TAX").expected), cents(january_state));
  EXPECT_TRUE(tax_row(check, "Q1 M1", "STATE TAX").agrees);
}

TEST(BooksCheck, APrePaidCheckAndAReversalWaitingInPrepaidEntriesAreShownAsWaiting) {
  CheckedCompany c;
  c.run_week("01-04-1991");
  // The run made checks 1 to 4, so this voids the check of the second employee, and the two
  // pre-paid checks below become 5 and 6.
  c.void_check(2);
  c.prepay(3, "8", "01-08-91");
  long voided_prepaid = c.prepay(1, "4", "01-09-91");
  c.void_check(voided_prepaid);
  BooksCheck check = c.check();
  EXPECT_TRUE(check.agree()) << all_lines(check);
  // Four entries wait but only three notes are expected, in the order of the check numbers: check
  // 6 and its reversal share one line.
  ASSERT_EQ(check.waiting.size(), 3u) << all_lines(check);
  EXPECT_EQ(check.waiting[0], "CHECK 00002 01-04-91 0002 JONES      VOIDED, ITS REVERSAL WAITS IN .PRE");
  EXPECT_EQ(check.waiting[1], "CHECK 00005 01-08-91 0003 LEE        PRE-PAID, WAITS IN .PRE");
  EXPECT_EQ(check.waiting[2], "CHECK 00006 01-09-91 0001 SMITH      PRE-PAID AND VOIDED, BOTH WAIT");

  // The next run takes them up: nothing waits, the books still agree.
  c.run_week("01-11-1991");
  check = c.check();
  EXPECT_TRUE(check.agree()) << all_lines(check);
  EXPECT_TRUE(check.waiting.empty());
}

// A pre-paid check goes under its own date, whichever run takes it up:
// one made after the quarter's last run (on a day of its own, or on the
// day of that run), and one of a week after the run that posts it.
TEST(BooksCheck, APrePaidCheckIsComparedUnderItsOwnDate) {
  struct Case {
    const char* name;
    std::string last_run, made_on, next_run;
    int quarter, week;  // where the check's liability lies
  };
  const std::vector<Case> cases = {
      {"made after the quarter's last run", "03-22-1991", "03-28-91", "04-05-1991", 1, 13},
      {"made on the day of the last run, after it", "03-29-1991", "03-29-91", "04-05-1991", 1, 13},
      {"dated after the run that posts it", "03-08-1991", "03-22-91", "03-15-1991", 1, 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CheckedCompany c;
    c.run_week(k.last_run);
    long prepaid = c.prepay(2, "40", k.made_on);
    c.run_week(k.next_run);
    BooksCheck check = c.check();
    EXPECT_TRUE(check.agree()) << all_lines(check);
    EXPECT_TRUE(check.other_quarter.empty()) << all_lines(check);
    TaxLiability tax = c.company.files().tax_liability();
    EXPECT_EQ(tax.week_pay_date(k.week, k.quarter), k.made_on.substr(0, 5));
    CentCount week = cents(tax.week_liability(k.week, k.quarter));
    if (k.last_run.substr(0, 5) != k.made_on.substr(0, 5)) {
      EXPECT_EQ(week, liability_of(c.check_record(prepaid)));
    }
    EXPECT_TRUE(tax_row(check, "Q" + std::to_string(k.quarter), "FED. WEEKS").agrees);
  }
}

// A voided check is posted by its run and its reversal by a later one:
// the next run, a run after that (the week and month the reversal lies in
// show which), or one of the next quarter, which the check names.
TEST(BooksCheck, AVoidIsFoundInTheRunThatReversedIt) {
  struct Case {
    const char* name;
    std::vector<std::string> runs_before;
    long voided;
    std::vector<std::string> runs_after;
    std::vector<std::string> other_quarter;
  };
  const Case cases[] = {
      {"reversed in the same quarter: nets to nothing", {"01-04-1991"}, 1, {"02-08-1991"}, {}},
      {"reversed by a later run than the next",
       {"01-04-1991", "01-11-1991"},
       2,
       {"01-18-1991", "01-25-1991"},
       {}},
      {"of the first quarter, reversed by a run of the second",
       {"03-22-1991"},
       1,
       {"04-05-1991"},
       {"CHECK 00001 03-22-91 0001 SMITH      VOID POSTED Q1, REVERSED Q2 (RUN OF 04-05)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CheckedCompany c;
    for (const std::string& date : k.runs_before) c.run_week(date);
    c.void_check(k.voided);
    for (const std::string& date : k.runs_after) c.run_week(date);
    BooksCheck check = c.check();
    EXPECT_TRUE(check.agree()) << all_lines(check);
    EXPECT_EQ(check.other_quarter, k.other_quarter);
  }
}

// The base for the planted differences: two runs in January, one in
// February.
class PlantedDifference : public ::testing::Test {
 protected:
  // Three runs of four checks give twelve checks. The assertion at the end makes sure that any
  // difference found later comes from what a test planted.
  void SetUp() override {
    c.run_week("01-04-1991");
    c.run_week("01-11-1991");
    c.run_week("02-01-1991");
    ASSERT_TRUE(c.check().agree()) << all_lines(c.check());
  }
  // Applies the body's changes to the company's data folder, so the next call of check() reads the
  // altered files.
  void plant(const std::function<void(Change&)>& body) { testing::change_books(c.company.data, body); }
  CompanyFiles files() const { return c.company.files(); }

  // The fixture is built anew for each test, so a test may leave its books damaged.
  CheckedCompany c;
};

TEST_F(PlantedDifference, ACentMoreFicaOnACheckShowsInTheYearToDateTheLiabilityAndTheDepartment) {
  CheckHistoryRecord first = c.check_record(1);
  CentCount ytd_fica = cents(files().year_to_date(1).amount(YtdAmount::Fica, 1));
  TaxLiability tax = files().tax_liability();
  CentCount week_1 = cents(tax.week_liability(1, 1));
  CentCount month_1 = cents(tax.month_federal_liability(1, 1));
  CentCount weeks = 0;
  for (int w = 1; w <= 13; ++w) weeks += cents(tax.week_liability(w, 1));
  CentCount months = month_1 + cents(tax.month_federal_liability(2, 1));
  CentCount dept_fica = cents(files().departments()[0].amount(DepartmentAmount::fica));
  plant([&](Change& ch) {
    CheckHistoryRecord changed = first;
    changed.fica = static_cast<float>(round_to_cents(first.fica + 0.01));
    ch.put_check(1, changed);
  });
  BooksCheck check = c.check();
  std::vector<Row> expected = {
      {"0001 SMITH", "Q1", "FICA", ytd_fica, ytd_fica + 1},
      {"0001 SMITH", "YEAR", "FICA", ytd_fica, ytd_fica + 1},
      {"COMPANY", "Q1", "FED. WEEKS", weeks, weeks + 2},
      {"COMPANY", "Q1", "FED. MONTHS", months, months + 2},
      {"COMPANY", "Q1 W1", "FEDERAL", week_1, week_1 + 2},
      {"COMPANY", "Q1 M1", "FEDERAL", month_1, month_1 + 2},
      {"DEPT 01", "", "FICA", dept_fica, dept_fica + 1},
  };
  EXPECT_EQ(differing(check), expected) << all_lines(check);
  EXPECT_EQ(books_check_verdict(check), "THE BOOKS DO NOT AGREE: 7 DIFFERENCES.");
}

// One planted difference each, with the rows it must show: who, period,
// figure, and how far the checks' figure lies from the file's (cents).
struct PlantCase {
  const char* name;
  std::function<void(Change&)> plant;
  std::vector<std::tuple<std::string, std::string, std::string, CentCount>> rows;
};

TEST_F(PlantedDifference, EachPlantedDifferenceIsFoundWithItsFigures) {
  std::vector<PlantCase> cases = {
      {"a quarter's gross in .YTD",
       [](Change& ch) {
         YearToDate ytd = ch.year_to_date(2);
         ytd.set_amount(YtdAmount::Gross, 1, ytd.amount(YtdAmount::Gross, 1) + 1.00);
         ch.put_year_to_date(2, ytd);
       },
       {{"0002 JONES", "Q1", "GROSS", -100}}},
      {"the year's federal tax in .YTD",
       [](Change& ch) {
         YearToDate ytd = ch.year_to_date(3);
         ytd.set_amount(YtdAmount::Federal, 5, ytd.amount(YtdAmount::Federal, 5) - 0.05);
         ch.put_year_to_date(3, ytd);
       },
       {{"0003 LEE", "YEAR", "FEDERAL", 5}}},
      {"a deduction in .YTD",
       [](Change& ch) {
         YearToDate ytd = ch.year_to_date(1);
         ytd.set_deduction(1, 1, 2.50);
         ytd.set_deduction(1, 5, 2.50);
         ch.put_year_to_date(1, ytd);
       },
       {{"0001 SMITH", "Q1", "UNITED WAY", -250}, {"0001 SMITH", "YEAR", "UNITED WAY", -250}}},
      {"a week's liability moved to the next week",
       [](Change& ch) {
         TaxLiability t = ch.tax_liability();
         t.week_liability(3, 1) += t.week_liability(2, 1);
         t.week_liability(2, 1) = 0;
         ch.put_tax_liability(t);
       },
       {{"COMPANY", "Q1 W2", "FEDERAL", 0}, {"COMPANY", "Q1 W3", "FEDERAL", 0}}},
      {"a month carried that was not below 500",
       [](Change& ch) {
         TaxLiability t = ch.tax_liability();
         t.month_federal_liability(2, 1) += t.month_federal_liability(1, 1);
         t.month_federal_liability(1, 1) = 0;
         ch.put_tax_liability(t);
       },
       {{"COMPANY", "Q1 M1", "FEDERAL", 0}, {"COMPANY", "Q1 M2", "FEDERAL", 0}}},
      {"a cent of state tax in a month",
       [](Change& ch) {
         TaxLiability t = ch.tax_liability();
         t.month_state_tax(2, 1) = static_cast<float>(round_to_cents(t.month_state_tax(2, 1) + 0.01));
         ch.put_tax_liability(t);
       },
       {{"COMPANY", "Q1 M2", "STATE TAX", -1}}},
      {"SDI in the wrong month",
       [](Change& ch) {
         TaxLiability t = ch.tax_liability();
         std::swap(t.month_sdi(1, 1), t.month_sdi(2, 1));
         ch.put_tax_liability(t);
       },
       {{"COMPANY", "Q1 M1", "SDI", 0}, {"COMPANY", "Q1 M2", "SDI", 0}}},
      {"a department's gross",
       [](Change& ch) {
         std::vector<DepartmentTotals> d = ch.departments();
         d[1].amount(DepartmentAmount::gross) += 1.0f;
         ch.put_departments(d);
       },
       {{"DEPT 02", "", "GROSS", -100}}},
      {"a check for an employee who is not in the employee file",
       [](Change& ch) {
         CheckHistoryRecord stray = ch.check(1);
         stray.employee_number = "0099";
         stray.department = "01";
         stray.federal = 0;
         stray.fica = 0;
         stray.state = 0;
         stray.sdi = 0;
         stray.gross = 10;
         stray.net = 10;
         stray.regular_earnings = 10;
         stray.tips = stray.meals = stray.overtime_earnings = stray.double_time_earnings = 0;
         stray.deductions = {};
         ch.append_check(stray);
       },
       {{"0099 NOT IN .EMP", "Q1", "GROSS", 1000},
        {"0099 NOT IN .EMP", "YEAR", "GROSS", 1000},
        {"DEPT 01", "", "REGULAR", 1000},
        {"DEPT 01", "", "GROSS", 1000},
        {"DEPT 01", "", "NET", 1000}}},
  };
  for (const PlantCase& k : cases) {
    SCOPED_TRACE(k.name);
    std::map<std::string, std::string> before = testing::snapshot(c.company.data);
    plant(k.plant);
    BooksCheck check = c.check();
    std::vector<Row> rows = differing(check);
    ASSERT_EQ(rows.size(), k.rows.size()) << all_lines(check);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto [who, period, figure, in_file, expected] = rows[i];
      EXPECT_EQ(std::make_tuple(who, period, figure), std::make_tuple(std::get<0>(k.rows[i]), std::get<1>(k.rows[i]),
                                                                     std::get<2>(k.rows[i])));
      if (std::get<3>(k.rows[i]) != 0) {
        EXPECT_EQ(expected - in_file, std::get<3>(k.rows[i])) << who << " " << figure;
      }
      EXPECT_NE(in_file, expected);
    }
    EXPECT_FALSE(check.agree());
    for (const auto& [name, bytes] : before) c.company.home.write_file(c.company.data / name, bytes);
  }
}

// Figures beyond what their stores hold are differences, shown like any
// other: a year-to-date text of 9E+30 and one that is no number at all, a
// check of 1.7E+38 (beyond the cents of a single), a department and a
// month near the largest single, a count of ".KEY" of 9E+99.
TEST_F(PlantedDifference, FiguresBeyondTheStoresAreDifferencesNotFaults) {
  plant([&](Change& ch) {
    std::string bytes = ch.year_to_date(1).bytes();
    bytes.replace(YearToDate::amount_field(YtdAmount::Gross, 1).offset, 9, "    9E+30");
    bytes.replace(YearToDate::amount_field(YtdAmount::Federal, 1).offset, 9, "   1E+999");
    ch.put_year_to_date(1, YearToDate(bytes));
    CheckHistoryRecord huge = ch.check(2);
    huge.gross = huge.net = 1.7e38f;
    ch.put_check(2, huge);
    std::vector<DepartmentTotals> d = ch.departments();
    d[0].amount(DepartmentAmount::federal) = 1.7e38f;
    ch.put_departments(d);
    TaxLiability t = ch.tax_liability();
    t.month_sdi(1, 1) = -1.7e38f;
    ch.put_tax_liability(t);
    Counters counters = ch.counters();
    counters.record(counters::kPrepaidEntries).first = " 9E+99";
    ch.put_counters(counters);
  });
  BooksCheck check = c.check();
  EXPECT_FALSE(check.agree());
  std::string lines = all_lines(check);
  for (std::string_view shown : {".KEY: RECORD 3 HOLDS NO COUNT", ".YTD: RECORD 1 HOLDS A FIGURE THAT IS NO NUMBER",
                                 "GROSS 1.7E+38 IS BEYOND THE CENTS OF .CHK", "DEPT 01                FEDERAL",
                                 "COMPANY         Q1 M1  SDI"})
    EXPECT_NE(lines.find(shown), std::string::npos) << shown << "\n" << lines;
}

// Two damaged checks of one department, each of 5 x 10^16 dollars: each is
// a sum of cents, both together are beyond any. CHECK names them and
// ends with its verdict.
TEST_F(PlantedDifference, TwoHugeChecksOfOneDepartmentAreDifferencesNotAnOverflow) {
  const CheckHistoryRecord first = c.check_record(1);
  long second = 2;
  while (c.check_record(second).department != first.department) ++second;
  plant([&](Change& ch) {
    for (long n : {1L, second}) {
      CheckHistoryRecord huge = ch.check(n);
      huge.gross = huge.net = 5e16f;
      ch.put_check(n, huge);
    }
  });
  BooksCheck check;
  ASSERT_NO_THROW(check = c.check());
  EXPECT_FALSE(check.agree());
  const std::string lines = all_lines(check);
  for (std::string_view figure : {"GROSS 5E+16 IS BEYOND THE CENTS OF .CHK", "NET 5E+16 IS BEYOND THE CENTS OF .CHK"}) {
    std::size_t shown = 0;
    for (std::size_t at = lines.find(figure); at != std::string::npos; at = lines.find(figure, at + 1)) ++shown;
    EXPECT_EQ(shown, 2u) << figure << "\n" << lines;
  }
}

TEST_F(PlantedDifference, CountsOfTheCountersFileThatDisagreeWithTheFilesAreShownNotRefused) {
  Counters counters = files().counters();
  // Raises the count of checks to 13 while the history keeps its 12 records, and leaves the last
  // check as it was.
  counters.set_checks(counters.checks() + 1, counters.last_check_text());
  std::string bytes;
  // The counters file is written whole from its four records, directly and not through a Change.
  for (int r = 1; r <= 4; ++r) bytes += counters.record(r).to_record().bytes();
  c.company.home.write_file(c.company.file("000001.KEY"), bytes);
  // A hundred blanks do not fill up a whole employee record, so the file's size is no longer a
  // multiple of the record length.
  c.company.home.write_file(c.company.file("000001.EMP"),
                                read_file(c.company.file("000001.EMP")) + std::string(100, ' '));
  std::string working_ytd = read_file(c.company.file("000001.BAK"));
  // Takes exactly one record off the end: the file is still whole, but one record short of its
  // count.
  c.company.home.write_file(c.company.file("000001.BAK"), working_ytd.substr(0, working_ytd.size() - YearToDate::kLength));
  BooksCheck check = c.check();
  auto row = [&](const std::string& file) {
    return *std::find_if(check.counts.begin(), check.counts.end(), [&](const CountRow& r) { return r.file == file; });
  };
  EXPECT_FALSE(row(".CHK").agrees());
  EXPECT_EQ(row(".CHK").counted, 13);
  EXPECT_EQ(row(".CHK").records, 12);
  EXPECT_FALSE(row(".EMP").agrees());
  // Separates this case from the other two: here the broken size is the cause, not only the number
  // of records.
  EXPECT_FALSE(row(".EMP").whole);
  EXPECT_FALSE(row(".BAK").agrees());
  EXPECT_EQ(row(".BAK").records, row(".BAK").counted - 1);
  EXPECT_TRUE(row(".PAY").agrees());
  // The checks that are there are still compared: only the counts differ.
  EXPECT_TRUE(differing(check).empty()) << all_lines(check);
  // One each for the check history, the employee file and the working copy. Nothing is added for
  // the checks themselves, whose figures still match.
  EXPECT_EQ(check.differences(), 3);
}

TEST_F(PlantedDifference, EntriesOfPrepaidEntriesWithoutTheirChecksAndUndatedChecksAreDifferences) {
  plant([&](Change& ch) {
    CheckHistoryRecord check = ch.check(1);
    // An entry that reverses check 1, which still stands in the history as a valid check, so there
    // is no void that it could belong to.
    ch.append_entry(EntryFile::prepaid, testing::reversal_as_the_review_makes_it(check));  // the check is not voided
    PayrollEntry prepaid = testing::hours("0002", "8");
    // No check of this number exists, as the base stops at 12.
    prepaid.set_right(EntryField::check_number, "00999");
    ch.append_entry(EntryFile::prepaid, prepaid);
    CheckHistoryRecord undated = ch.check(2);
    // Month 13 makes the date invalid, so no run can be found for the check.
    undated.date = "13-01-91";
    ch.put_check(2, undated);
  });
  BooksCheck check = c.check();
  // The problems come in the order in which they are found, not in that of the entries: first the
  // check history, then the pre-paid entry, then the reversal, although it is entry 1.
  EXPECT_EQ(check.problems,
            (std::vector<std::string>{"CHECK 00002 (VOUCHER 2) HAS NO VALID DATE: \"13-01-91\"",
                                      "ENTRY 2 OF .PRE: CHECK 00999 OF EMPLOYEE 0002 IS NOT IN .CHK",
                                      "ENTRY 1 OF .PRE: A REVERSAL FOR EMPLOYEE 0001 MATCHES NO VOIDED CHECK"}))
      << all_lines(check);
}

}  // namespace
}  // namespace pay91
