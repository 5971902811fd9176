// The quarter and year-to-date earnings report: pages of six employees,
// the form feeds at the end, the terminated mark, and every record of the
// year-to-date file whatever the counters say.
#include "quarter/earnings_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "quarter/tests/sample_company.h"

namespace pay91 {
namespace {

using testing::employee_record;
using testing::Person;
using testing::QuarterFigures;

// Every record carries the same person; only the gross of quarter 1 differs, 100 x n for record n,
// which tells the records apart.
EmployeeRecords employees(int count) {
  EmployeeRecords records;
  for (int n = 1; n <= count; ++n) {
    QuarterFigures q;
    q.gross = 100.0 * n;
    records.push_back(employee_record(n, {"0001", "SMITH", "JOHN", "Q", "123456789"}, {q, {}, {}, {}}));
  }
  return records;
}

// Finds form feeds by their text, so it counts them whatever kind of page end they were added as.
long form_feeds(const Printout& p) {
  return std::count_if(p.outputs().begin(), p.outputs().end(),
                       [](const PrintOutput& o) { return o.text == "\f"; });
}

// The last full page has already been ended by its form feed, so the reset codes are the last
// output.
TEST(EarningsReport, SixEmployeesMakeOnePageWithoutAnExtraFormFeed) {
  Printout p = earnings_report(testing::sample_block(), employees(6));
  EXPECT_EQ(form_feeds(p), 1);
  EXPECT_EQ(p.outputs().back(), (PrintOutput{PrintOutput::Kind::reset_codes, "\x12"}));
  EXPECT_EQ(p.outputs().front(), (PrintOutput{PrintOutput::Kind::setup_codes, "\x0f"}));
}

// A page that is not full is ended the other way round: the reset codes come first and the closing
// form feed is the last output. A change to the ending has to keep both orders.
TEST(EarningsReport, SevenEmployeesMakeTwoPagesTheSecondEndedByAFormFeed) {
  Printout p = earnings_report(testing::sample_block(), employees(7));
  EXPECT_EQ(form_feeds(p), 2);
  const auto& out = p.outputs();
  EXPECT_EQ(out[out.size() - 2].kind, PrintOutput::Kind::reset_codes);
  EXPECT_EQ(out.back().kind, PrintOutput::Kind::page_end);
  std::string all = p.contents();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\f'), 2);
  // The second page starts with the heading again.
  EXPECT_NE(all.find("\f\n" + std::string(45, ' ') + "JOHN AND MARY SAMPLE"), std::string::npos);
}

TEST(EarningsReport, TheTerminatedMarkNeedsTheDayOfTheTerminationDate) {
  EmployeeRecords records = employees(2);
  records[0].employee.set(EmployeeField::termination_month, "08");
  records[0].employee.set(EmployeeField::termination_day, "15");
  records[0].employee.set(EmployeeField::termination_year, "1991");
  // The second employee has a month but no day, so no mark may appear for him.
  records[1].employee.set(EmployeeField::termination_month, "08");
  std::string all = earnings_report(testing::sample_block(), records).contents();
  EXPECT_NE(all.find("         EMPLOYEE NUMBER: 0001  JOHN Q SMITH              TERMINATED:  08-15-1991\n"),
            std::string::npos);
  EXPECT_EQ(all.find("TERMINATED:  08-  -"), std::string::npos);
}

TEST(EarningsReport, EveryYearToDateRecordIsReportedWhateverTheCounters) {
  testing::MemoryFiles files;
  files.put_employees(employees(3), 1);
  auto records = every_year_to_date_record(files);
  ASSERT_EQ(records.size(), 3u);
  // All three records come back although put_employees is given 1 with them; the third has 100 x 3
  // = 300.
  EXPECT_DOUBLE_EQ(records[2].year_to_date.amount(YtdAmount::Gross, 1), 300);
  // A year-to-date record beyond the employee file has a blank employee.
  files.files[CompanyFile::year_to_date] += employees(4)[3].year_to_date.bytes();
  // The fourth record was added to the year-to-date file alone, so the files have to be read again
  // to see it.
  records = every_year_to_date_record(files);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3].employee, Employee());
}

}  // namespace
}  // namespace pay91
