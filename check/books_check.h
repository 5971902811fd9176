#pragma once
// The check of the books: whether the company's files agree with one
// another, the way the payroll run and the pre-pay post a check.
//
// Every check of the check history ".CHK" reaches the year-to-date file
// ".YTD", the tax liability record ".TAX" and the department file ".DPT"
// through the payroll run that posts it: a run posts its own checks under
// its check date, and every pre-paid check and every reversal of a voided
// check waiting in ".PRE" under the check date of the run that takes them
// up. The check history keeps a pre-paid check under the day it was made
// and keeps no record of a reversal, so the check reads the runs' check
// dates from the week table of ".TAX" and finds for each check the run that
// posted it: the run of its own date, or else the first run after it.
// Where two runs were possible (a pre-paid check made on the day of a run,
// after it; a reversal in a later run) the one with which the files agree
// is taken.
//
// Figures are compared in whole cents, each file's figure as the run
// stores it: decimal text rounded to cents in ".YTD", singles in ".CHK" and
// ".TAX" (each posting rounded to cents), and in ".DPT" singles to which
// each run's totals were added and rounded to cents, which the check adds
// up run by run the same way.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/data/company_files.h"

namespace pay91 {

using Cents = long long;

// One figure of a file compared with the figure the checks give for it.
struct Comparison {
  std::string who;     // "0001 SMITH", "DEPT 01", "COMPANY"
  std::string period;  // "Q1", "Q1 M2", "Q1 W5", "YEAR"
  std::string figure;  // "GROSS", "FEDERAL"
  std::string file;    // the file the figure is from: ".YTD"
  Cents in_file = 0;
  std::string other = "CHECKS";  // what it is compared with
  Cents expected = 0;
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
  // Checks posted in another quarter than their date, and what that makes
  // of each quarter's figures.
  std::vector<std::string> other_quarter;
  struct QuarterFigures {
    int quarter = 1;
    // Gross and federal liability (federal tax and both shares of FICA)
    // of the employees who are no 1099 contractors: as posted, which is
    // what the quarter's returns report, and by the checks' dates.
    Cents posted_gross = 0, posted_liability = 0;
    Cents dated_gross = 0, dated_liability = 0;
  };
  std::vector<QuarterFigures> moved_quarters;
  // Per quarter: the federal liability by weeks and by months, the state
  // tax and SDI by month (every row with a figure; weeks only where they
  // differ).
  std::vector<Comparison> tax;
  // Per department: the gross, and every other figure that differs.
  std::vector<Comparison> departments;
  // What cannot be set side by side in figures: a check without a valid
  // date, an entry of ".PRE" without its check, ...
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
