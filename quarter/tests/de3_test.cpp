// DE-3 and DE-3B: who counts on which line, the UI and SDI wage bases,
// the plans that lower the wages, the choice between the DE-3's own
// listing and the DE-3B pages, and the DE-3B pages' totals and numbers.
#include "quarter/de3.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/text.h"
#include "quarter/tests/sample_company.h"

namespace pay91 {
namespace {

using testing::employee_record;
using testing::Person;
using testing::QuarterFigures;

// Builds a quarter of 13 weeks with state tax at a twentieth of the gross, so gross(5000) has 250
// withheld.
QuarterFigures gross(double amount, double deduction_3 = 0) {
  QuarterFigures q;
  q.gross = amount;
  q.state = amount / 20;
  q.weeks = 13;
  q.deduction_3 = deduction_3;
  return q;
}

// Only the SDI code and the contractor mark differ between cases; "1" makes the person a 1099
// payee.
Person person(std::string_view sdi, std::string_view contractor = " ") {
  return {"0001", "SMITH", "JOHN", "Q", "123456789", "Y", sdi, contractor};
}

// The name of deduction 3 decides whether it counts as a retirement plan, so the cases vary the
// name and not a flag. The name is right-justified in 15 columns, as in the shared block.
SharedBlock block_with_deduction_3(std::string_view name) {
  SharedBlock b = testing::sample_block();
  b.deduction_name_3 = right_justify(name, 15);
  return b;
}

// One employee's year and the figures expected for the one quarter asked for. The earlier quarters
// matter because they use up the wage bases.
struct De3Case {
  const char* what;
  std::string_view sdi;
  std::string_view contractor;
  std::array<QuarterFigures, 4> quarters;
  int quarter;
  std::string_view deduction_3_name;
  double subject, ui, di;
  int sdi_employees;
};

class De3TotalsTest : public ::testing::TestWithParam<De3Case> {};

TEST_P(De3TotalsTest, Lines) {
  const De3Case& c = GetParam();
  De3Totals t = de3_totals({employee_record(1, person(c.sdi, c.contractor), c.quarters)},
                           block_with_deduction_3(c.deduction_3_name), c.quarter);
  EXPECT_DOUBLE_EQ(t.subject_wages(), c.subject) << c.what;
  EXPECT_DOUBLE_EQ(t.ui_wages, c.ui) << c.what;
  EXPECT_DOUBLE_EQ(t.di_wages, c.di) << c.what;
  EXPECT_EQ(t.sdi_employees, c.sdi_employees) << c.what;
}

// The UI base is 7000: after 6000 in quarter 1, only 1000 of the 2200 in quarter 2 counts. The SDI
// base is 31767: after 30000, 1767 of the 3000 counts. A 403 plan lowers both the wages so far and
// the quarter's own wages, so 5500 is used up, 1700 is subject and 1500 of it falls under the UI
// base. A negative gross lowers line B but gives 0, not a negative amount, for UI and DI.
INSTANTIATE_TEST_SUITE_P(
    Cases, De3TotalsTest,
    ::testing::Values(
        De3Case{"UI and SDI", "Y", " ", {gross(5000), {}, {}, {}}, 1, "403 PLAN", 5000, 5000, 5000, 1},
        De3Case{"U adds to line C only", "U", " ", {gross(5000), {}, {}, {}}, 1, "403 PLAN", 5000, 5000, 0, 0},
        De3Case{"N comes off line B and adds to neither", "N", " ", {gross(5000), {}, {}, {}}, 1, "403 PLAN", 0, 0,
                0, 0},
        De3Case{"crossing the UI base", "Y", " ", {gross(6000), gross(2200), {}, {}}, 2, "403 PLAN", 2200, 1000, 2200,
                1},
        De3Case{"crossing the SDI base", "Y", " ", {gross(30000), gross(3000), {}, {}}, 2, "403 PLAN", 3000, 0, 1767,
                1},
        De3Case{"a 403 plan lowers the wages and the wages so far", "Y", " ",
                {gross(6000, 500), gross(2200, 500), {}, {}}, 2, "403 PLAN", 1700, 1500, 1700, 1},
        De3Case{"a loan in deduction 3 lowers nothing", "Y", " ", {gross(6000, 500), gross(2200, 500), {}, {}}, 2,
                "LOAN", 2200, 1000, 2200, 1},
        De3Case{"a 401 in deduction 3 lowers nothing", "Y", " ", {gross(6000, 500), gross(2200, 500), {}, {}}, 2,
                "401K", 2200, 1000, 2200, 1},
        De3Case{"a 1099 payee never counts, nor its plan", "Y", "1", {gross(5000, 500), {}, {}, {}}, 1, "403 PLAN",
                0, 0, 0, 0},
        De3Case{"no gross in the quarter: neither it nor its plan counts", "Y", " ", {gross(0, 500), {}, {}, {}}, 1,
                "403 PLAN", 0, 0, 0, 0},
        De3Case{"N with a plan: its wages come off line B once", "N", " ", {gross(5000, 500), {}, {}, {}}, 1,
                "403 PLAN", 0, 0, 0, 0},
        De3Case{"a negative gross is on line B but not in the SDI count", "Y", " ", {gross(-300), {}, {}, {}}, 1,
                "403 PLAN", -300, 0, 0, 0}));

// Employee n earns 100 x n in quarter 1, so the last entry and the total tell how many were
// listed: count x (count + 1) / 2 x 100.
EmployeeRecords sdi_employees(int count) {
  EmployeeRecords records;
  for (int n = 1; n <= count; ++n) {
    std::string number = std::to_string(1000 + n);
    Person p{number, "WORKER", "PAT", "", "100000000"};
    records.push_back(employee_record(n, p, {gross(100.0 * n), {}, {}, {}}));
  }
  return records;
}

// Eight entries are listed, but only the seven with a positive gross are in the SDI count. The
// choice of the DE-3B goes by that count, so eight lines still stay on the DE-3.
TEST(De3Return, ANegativeGrossIsListedButDoesNotDecideForDe3b) {
  EmployeeRecords records = sdi_employees(7);
  records.push_back(employee_record(8, person("Y"), {gross(-50), {}, {}, {}}));
  De3Totals t = de3_totals(records, testing::sample_block(), 1);
  EXPECT_EQ(t.sdi_employees, 7);
  EXPECT_EQ(t.entries.size(), 8u);
  EXPECT_FALSE(t.needs_continuation_pages());
  EXPECT_DOUBLE_EQ(t.entries.back().wages, -50);
}

TEST(De3Return, WeeksAbove13AreListedAs13) {
  QuarterFigures q = gross(1000);
  q.weeks = 15;
  De3Totals t = de3_totals({employee_record(1, person("Y"), {q, {}, {}, {}})}, testing::sample_block(), 1);
  ASSERT_EQ(t.entries.size(), 1u);
  EXPECT_EQ(t.entries[0].weeks, 13);
  // The name is the first initial and the last name, filled with spaces to 18 columns.
  EXPECT_EQ(t.entries[0].name, "J. SMITH" + std::string(10, ' '));
  EXPECT_EQ(t.entries[0].social_security, "123-45-6789");
}

// The lines of a printout that hold a text.
long lines_with(const Printout& p, std::string_view text) {
  // Counts outputs, not occurrences: a line that holds the text twice counts once.
  return std::count_if(p.outputs().begin(), p.outputs().end(),
                       [&](const PrintOutput& o) { return o.text.find(text) != std::string::npos; });
}

// Twenty entries fill a page exactly. The checks run back from the end: the last entry, one empty
// line, the total, the page number, an empty line and the form feed. No filler lines come between
// the last entry and the total.
TEST(De3bPages, TwentyEmployeesMakeOnePageTotalledRightAfterTheLast) {
  SharedBlock b = testing::sample_block();
  Printout p = de3b_pages(b, 1, de3_totals(sdi_employees(20), b, 1));
  const auto& out = p.outputs();
  ASSERT_GE(out.size(), 6u);
  // 100 + 200 + ... + 2000 = 21000.
  EXPECT_EQ(out[out.size() - 6].text, "   100-00-0000    P. WORKER                 13         2000.00");
  EXPECT_EQ(out[out.size() - 5].text, "");
  EXPECT_EQ(out[out.size() - 4].text, std::string(51, ' ') + "   21000.00");
  EXPECT_EQ(out[out.size() - 3].text, std::string(72, ' ') + "  1");
  EXPECT_EQ(out[out.size() - 2].text, "");
  EXPECT_EQ(out[out.size() - 1].text, "\f");
  EXPECT_EQ(lines_with(p, "\f"), 1);
  // The quarter's end date stands once in each page's heading, so counting it counts the pages.
  EXPECT_EQ(lines_with(p, " 03/31/91"), 1);
  EXPECT_EQ(lines_with(p, " 03/31/91                         1"), 1);
}

// The 21st employee goes to a second page. Page 1 shows the total of the whole return, 23100,
// while the total at the foot of page 2 is that page's own 2100. Each of the 19 unused entries is
// filled with two empty lines, which keeps the total at the same place as on a full page.
TEST(De3bPages, TwentyOneEmployeesMakeTwoPages) {
  SharedBlock b = testing::sample_block();
  Printout p = de3b_pages(b, 1, de3_totals(sdi_employees(21), b, 1));
  const std::string all = p.contents();
  // Page 1 names two pages and the subject wages (100 + ... + 2100).
  EXPECT_NE(all.find("         03/31/91                         2           23100.00\n"), std::string::npos);
  // The second page starts with a form feed of its own and has no count.
  EXPECT_NE(all.find("\n\f\n\n\n\n            123-4567-8"), std::string::npos);
  EXPECT_EQ(lines_with(p, " 03/31/91"), 2);
  // Its one entry is followed by 2 x 19 empty lines, its total and number.
  EXPECT_NE(all.find("   100-00-0000    P. WORKER                 13         2100.00\n\n" + std::string(38, '\n') +
                     std::string(51, ' ') + "    2100.00\n" + std::string(72, ' ') + "  2\n\f\n"),
            std::string::npos);
}

TEST(De3bPages, PagesAreCountedFromTheEmployeesListed) {
  // Twenty with wages and one with a negative gross: 21 entries, two pages.
  EmployeeRecords records = sdi_employees(20);
  records.push_back(employee_record(21, person("Y"), {gross(-50), {}, {}, {}}));
  SharedBlock b = testing::sample_block();
  De3Totals t = de3_totals(records, b, 1);
  // Counting pages from these 20 would give one page and no room for the 21st entry.
  EXPECT_EQ(t.sdi_employees, 20);
  Printout p = de3b_pages(b, 1, t);
  EXPECT_NE(p.contents().find(" 03/31/91                         2"), std::string::npos);
  // The second page's number at its foot shows that the page was really made, not only named in
  // the heading.
  EXPECT_EQ(lines_with(p, std::string(72, ' ') + "  2"), 1);
}

}  // namespace
}  // namespace pay91
