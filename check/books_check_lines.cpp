// The check of the books as lines: the same lines make its screens and its
// printout.
#include <string>
#include <vector>

#include "check/books_check.h"
#include "common/picture.h"
#include "common/text.h"

namespace pay91 {

namespace {

// The headings stand over the fields of kCountRow, so a change of width in one needs the same
// change in the other. The row's last field is nine columns wide, just enough for CUT SHORT, the
// longest status.
constexpr std::string_view kCountHeading = "  FILE  HOLDS                    .KEY COUNT    RECORDS";
constexpr std::string_view kCountRow = R"(  \  \  \                    \    ######     ######  \       \)";

// Who, period, figure, the file's figure, the figure it is compared with,
// and whether they agree: 79 columns.
constexpr std::string_view kComparisonRow =
    R"(\             \ \    \ \         \ \   \########,.## \    \########,.## \     \)";
// The widths of kComparisonRow add up to 15 + 6 + 11 + 5 + 12 + 6 + 12 + 7 columns and five blanks
// between them, which is 79; a wider field has to take its columns from another.
constexpr std::string_view kComparisonHeading =
    "WHO             PERIOD FIGURE      FILE       AMOUNT AGAINST     AMOUNT";

// The quarter put in for & is two characters ("Q1"), which brings GROSS to column 32 here and in
// kByDate, so the two lines can be read one under the other. Each is then 78 columns long.
constexpr std::string_view kAsPosted = "  & AS POSTED (THE RETURNS):  GROSS ########,.##  FED. LIABILITY ########,.##";
constexpr std::string_view kByDate = "     BY THE CHECKS' DATES:     GROSS ########,.##  FED. LIABILITY ########,.##";

// The lines being built, without trailing blanks: ordinary lines and lines
// that show a difference.
class Lines {
 public:
  // Called without text it makes the blank line between sections.
  void emplace_back(std::string_view text = {}) { lines_.push_back({rtrim(text), false}); }
  void push_back(std::string_view text) { lines_.push_back({rtrim(text), false}); }
  // The flag is what makes the line stand out on the screen; the text itself is stored like that
  // of the others.
  void difference(std::string_view text) { lines_.push_back({rtrim(text), true}); }
  // Moves the lines out, so it has to be the last call on the object.
  std::vector<CheckLine> take() { return std::move(lines_); }

 private:
  std::vector<CheckLine> lines_;
};

// A file cut short is told first, because agrees() is false for it too: 12 counted and 12 whole
// records with some bytes left over give CUT SHORT, not DIFFERS.
std::string count_status(const CountRow& r) {
  if (!r.whole) return "CUT SHORT";
  return r.agrees() ? "AGREES" : "DIFFERS";
}

// The values go into the picture by position, so their order must stay that of the fields in
// kComparisonRow.
std::string comparison_line(const Comparison& c) {
  return format_picture(kComparisonRow, {c.who, c.period, c.figure, c.file, c.in_file, c.other,
                                         c.expected, c.agrees ? "AGREES" : "DIFFERS"});
}

// Rows that agree are listed too, as the tax and department sections hold some; the flag follows
// the row's own verdict and the amounts are not compared again here.
void add_comparisons(Lines& lines, const std::vector<Comparison>& rows) {
  lines.emplace_back(kComparisonHeading);
  for (const Comparison& c : rows) {
    if (c.agrees)
      lines.push_back(comparison_line(c));
    else
      lines.difference(comparison_line(c));
  }
}

void add_counts(Lines& lines, const BooksCheck& check) {
  lines.emplace_back("COUNTS OF .KEY AGAINST THE FILES");
  lines.emplace_back(kCountHeading);
  for (const CountRow& r : check.counts) {
    // AT LEAST explains a row such as 10 counted and 12 records that still reads AGREES.
    std::string line = format_picture(kCountRow, {r.file, r.holds + (r.at_least ? ", AT LEAST" : ""), r.counted,
                                                  r.records, count_status(r)});
    if (r.agrees())
      lines.push_back(line);
    else
      lines.difference(line);
  }
}

void add_year_to_date(Lines& lines, const BooksCheck& check) {
  lines.emplace_back("YEAR-TO-DATE (.YTD) AGAINST THE CHECK HISTORY (.CHK)");
  // The list holds differing figures alone, so an empty one means that all agree, and one line
  // with the two counts takes the place of the table.
  if (check.year_to_date.empty()) {
    lines.push_back("  " + std::to_string(check.employees) + " EMPLOYEES, " + std::to_string(check.checks) +
                    " CHECKS: EVERY QUARTER AND THE YEAR AGREE.");
    return;
  }
  add_comparisons(lines, check.year_to_date);
}

void add_waiting(Lines& lines, const BooksCheck& check) {
  lines.emplace_back("WAITING IN .PRE FOR THE NEXT PAYROLL RUN");
  for (const std::string& note : check.waiting) lines.push_back("  " + note);
  // The pending check is kept apart from the waiting list, so both must be empty before the
  // section may say that nothing waits. Neither is marked as a difference.
  if (check.pending) lines.push_back("  TO BE CONFIRMED AT THE NEXT START: " + *check.pending);
  if (check.waiting.empty() && !check.pending) lines.emplace_back("  NOTHING WAITS.");
}

void add_other_quarters(Lines& lines, const BooksCheck& check) {
  // The section is left out when it has nothing to tell, and so it brings its own blank line; the
  // caller puts none before it.
  if (check.other_quarter.empty()) return;
  lines.emplace_back();
  lines.emplace_back("POSTED IN ANOTHER QUARTER THAN THE CHECK'S DATE");
  for (const std::string& note : check.other_quarter) lines.push_back("  " + note);
  // Two lines for each quarter touched: the figures as posted, then the same quarter with each
  // reversal counted at its check's date.
  for (const BooksCheck::QuarterFigures& q : check.moved_quarters) {
    lines.push_back(format_picture(kAsPosted, {"Q" + std::to_string(q.quarter), q.posted_gross,
                                               q.posted_liability}));
    lines.push_back(format_picture(kByDate, {q.dated_gross, q.dated_liability}));
  }
}

void add_tax(Lines& lines, const BooksCheck& check) {
  lines.emplace_back("TAX LIABILITY (.TAX) AGAINST THE CHECK HISTORY");
  lines.emplace_back("  FEDERAL: FEDERAL TAX AND BOTH SHARES OF FICA; MONTHS BELOW 500 CARRIED ON");
  if (check.tax.empty()) {
    lines.emplace_back("  NO LIABILITY AND NO CHECK.");
    return;
  }
  add_comparisons(lines, check.tax);
}

void add_departments(Lines& lines, const BooksCheck& check) {
  lines.emplace_back("DEPARTMENTS (.DPT) AGAINST THE CHECK HISTORY");
  if (check.departments.empty()) {
    lines.emplace_back("  NO DEPARTMENT AND NO CHECK.");
    return;
  }
  add_comparisons(lines, check.departments);
}

void add_problems(Lines& lines, const BooksCheck& check) {
  if (check.problems.empty()) return;
  lines.emplace_back();
  lines.emplace_back("OTHER DIFFERENCES");
  // Each of these lines is marked, since a problem has no pair of amounts that could show the
  // difference.
  for (const std::string& problem : check.problems) lines.difference("  " + problem);
}

void add_unused_account_lines(Lines& lines, const BooksCheck& check) {
  if (check.unused_account_lines.empty()) return;
  lines.emplace_back();
  lines.emplace_back("THE PAYROLL JOURNAL'S ACCOUNT NAMES (NO DIFFERENCE OF THE BOOKS)");
  for (const UnusedAccountLine& line : check.unused_account_lines) {
    // The account line's text can be of any length, so both lines are cut to the 79 characters
    // that a line may have. They go in as ordinary lines, because they are no difference of the
    // books.
    lines.push_back(("  " + line.note()).substr(0, 79));
    lines.push_back(("    " + line.text).substr(0, 79));
  }
}

}  // namespace

std::string books_check_verdict(const BooksCheck& check) {
  // The number comes from the check itself, not from the marked lines; 1 gives "1 DIFFERENCE." and
  // 3 gives "3 DIFFERENCES."
  int n = check.differences();
  if (n == 0) return "THE BOOKS AGREE.";
  return "THE BOOKS DO NOT AGREE: " + std::to_string(n) + (n == 1 ? " DIFFERENCE." : " DIFFERENCES.");
}

// The blank lines written here separate the sections that are present in every check. The sections
// that may be missing write their own, so that leaving one out does not leave two blank lines
// together.
std::vector<CheckLine> books_check_lines(const BooksCheck& check) {
  Lines lines;
  add_counts(lines, check);
  lines.emplace_back();
  add_year_to_date(lines, check);
  lines.emplace_back();
  add_waiting(lines, check);
  add_other_quarters(lines, check);
  lines.emplace_back();
  add_tax(lines, check);
  lines.emplace_back();
  add_departments(lines, check);
  add_problems(lines, check);
  add_unused_account_lines(lines, check);
  lines.emplace_back();
  if (check.agree())
    lines.push_back(books_check_verdict(check));
  else
    lines.difference(books_check_verdict(check));
  return lines.take();
}

}  // namespace pay91
