#pragma once
// The check of the books: whether the company's files hold what the
// payroll runs that wrote them posted, the way the runs post each check.
//
// The check replays the check history ".CHK" into the figures each file
// should hold, with the same arithmetic, order and precision as the
// payroll run (check/replay.h): every check posted with the amounts its
// record holds, into the year-to-date record ".YTD" (decimal text rounded
// to cents, deductions as singles rounded to cents, posting after
// posting), the tax liability record ".TAX" (an update for each check date
// of each run, as the run makes it) and the department file ".DPT" (each
// run's totals added to singles and rounded to cents). The stored values
// are compared with the replayed ones exactly: books the suite wrote
// agree, whatever their size; a difference means that something changed a
// file, lost a posting or posted twice.
//
// A run posts its checks and the reversals of voided checks under its
// check date, each pre-paid check under the check's own date. The check
// history keeps no record of the runs, so the check finds them: the checks
// of a run are a block of one date in the history; ".TAX" names the days
// of the runs that printed no check; a pre-paid check is taken up by the
// first run after it and a reversal by a run after its check. Where more
// than one run could have posted a pre-paid check or a reversal, the one
// with which the files agree is taken.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/data/company_files.h"

namespace pay91 {

// One figure of a file compared with the figure the checks give for it,
// each as the file holds it (a single widened, or the decimal text's
// value).
struct Comparison {
  std::string who;     // "0001 SMITH", "DEPT 01", "COMPANY"
  std::string period;  // "Q1", "Q1 M2", "Q1 W5", "YEAR"
  std::string figure;  // "GROSS", "FEDERAL"
  std::string file;    // the file the figure is from: ".YTD"
  double in_file = 0;
  std::string other = "CHECKS";  // what it is compared with
  double expected = 0;
  bool agrees = true;
};

// A count of ".KEY" (or the department count of ".DPT") against the
// records of its file.
struct CountRow {
  std::string file;   // ".EMP"
  std::string holds;  // "EMPLOYEES"
  long counted = 0;
  long records = 0;   // whole records in the file
  bool whole = true;  // the file's size is a whole number of records
  bool at_least = false;  // the file may hold more records than counted
  bool agrees() const { return whole && (at_least ? records >= counted : records == counted); }
};

struct BooksCheck {
  std::vector<CountRow> counts;
  long employees = 0;  // employee records compared
  long checks = 0;     // check history records read
  // Per employee and quarter, and the year column against the quarters:
  // only the figures that differ.
  std::vector<Comparison> year_to_date;
  // Checks and reversals the next run will post.
  std::vector<std::string> waiting;
  // Reversals posted in another quarter than their voided checks, and
  // what that makes of each quarter's figures.
  std::vector<std::string> other_quarter;
  struct QuarterFigures {
    int quarter = 1;
    // Gross and federal liability (federal tax and both shares of FICA)
    // of the employees who are no 1099 contractors: as posted, which is
    // what the quarter's returns report, and with each reversal in the
    // quarter of its check.
    double posted_gross = 0, posted_liability = 0;
    double dated_gross = 0, dated_liability = 0;
  };
  std::vector<QuarterFigures> moved_quarters;
  // Per quarter: the federal liability of its weeks and months together,
  // each month's federal liability, state tax and SDI (every row with a
  // figure), and each week's liability where it differs.
  std::vector<Comparison> tax;
  // Per department: the gross, and every other figure that differs.
  std::vector<Comparison> departments;
  // What cannot be set side by side in figures: a check without a valid
  // date, an entry of ".PRE" without its check, a week's pay date other
  // than the runs', a figure beyond what its store holds, ...
  std::vector<std::string> problems;
  // A pre-paid check that waits to be confirmed at the next start.
  std::optional<std::string> pending;
  // Lines of the journal's account names (".ACT") that cannot be used: told,
  // but no difference of the books.
  std::vector<UnusedAccountLine> unused_account_lines;

  int differences() const;
  bool agree() const { return differences() == 0; }
};

// Reads the company's files and sets them side by side. Files whose counts
// disagree are read as far as both the count and the file go.
BooksCheck check_books(const CompanyReader& files);

// One line of the check's screens and printout; a line that shows a
// difference stands out on the screen.
struct CheckLine {
  std::string text;
  bool difference = false;
};

// The check as the lines of its screens and of its printout, each at most
// 79 characters: the sections with their headings, and the verdict last.
std::vector<CheckLine> books_check_lines(const BooksCheck& check);

// The verdict: "THE BOOKS AGREE." or "THE BOOKS DO NOT AGREE: 3 DIFFERENCES."
std::string books_check_verdict(const BooksCheck& check);

}  // namespace pay91
