#pragma once
// The replay of the check history: the figures the year-to-date records,
// the tax liability record and the department file hold after the payroll
// runs posted a given set of checks, found with the runs' own arithmetic.
//
// A run takes up the entries of ".PRE" (pre-paid checks and reversals of
// voided checks) ordered by employee number, then its regular checks in
// the order it printed them. Each check goes into the year-to-date record
// of its employee, in the quarter of the check date it is posted under;
// the checks of the employees who are no 1099 contractors are added up by
// check date and each date updates ".TAX" (the other dates of the run's
// pre-paid checks first, ascending, then the run's own); every check is
// added to its department's totals of the run, which are added to ".DPT"
// once the run is done.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/check_figures.h"
#include "common/data/check_history.h"
#include "common/data/department.h"
#include "common/data/tax_liability.h"

namespace pay91 {

// How each file keeps a figure posted into it, as the programs store it:
// ".YTD" amounts are decimal text of the sum rounded to cents, which reads
// back as exactly round_to_cents of it; the deductions of ".YTD", the
// figures of ".TAX" and the totals of ".DPT" are singles of the sum rounded
// to cents (single_of_cents). Neither is a tolerance: replayed so, books
// written by the suite agree to the bit.
double text_store(double stored, double amount);
float single_store(float stored, double amount);

// The figures CHECK holds against the files: the first fifteen figures of
// a check (gross to net; the commission is posted nowhere). Those of
// ".YTD" are gross to deduction 4, the first seven text, the four
// deductions singles.
inline constexpr std::size_t kPostedFigures = index_of(CheckFigure::commission);
inline constexpr std::size_t kYearToDateFigures = index_of(CheckFigure::regular);
inline constexpr std::size_t kYearToDateTextFigures = index_of(CheckFigure::deduction_1);

// A check as a run posts it: every amount as its record holds it
// (recorded_figures).
CheckFigures posted_figures(const CheckHistoryRecord& check);
// The reversal of a voided check as the run posts the entry the review
// queued for it: the amounts of the check rounded to cents (the texts of
// the entry) and negated, the earnings its singles negated, the net pay
// computed again from those.
CheckFigures reversal_figures(const CheckHistoryRecord& check);
// The federal deposit liability of figures: federal tax and both shares of
// FICA.
double federal_liability(const CheckFigures& f);

// A check, or the reversal of a voided check, as a run posts it. A check
// posted by the run of its own place in the history (`home`) is one of
// the checks that run printed; posted by another run it is a pre-paid
// check, which goes under its own date and is taken up before that run's
// checks.
struct Posting {
  bool reversal = false;
  bool contractor = false;     // a 1099 payee: left out of ".TAX"
  long voucher = 0;            // of the check (for a reversal, of the voided check)
  std::size_t home = 0;        // the run of the check's place in the history
  std::size_t person = 0;      // the year-to-date record it goes into, from 0
  double employee_number = 0;  // the runs' order
  std::size_t department = 0;  // index of its department code
  std::string own_date;        // the check's own date, MM-DD-YYYY
  CheckFigures figures;
};

// A run: its check date, MM-DD-YYYY. A place in the order of the runs
// where a run may have been, but need not (a pre-paid check that may have
// been posted by a run of its own), updates ".TAX" only when it posts
// something.
struct ReplayRun {
  std::string check_date;
  bool always = true;
};

// The year-to-date figures of one record: quarters 1 to 4 and the year
// (index 4), gross to deduction 4, each as the record holds it.
using YearToDateFigures = std::array<std::array<double, kYearToDateFigures>, 5>;
using DepartmentSingles = std::array<float, kDepartmentAmounts>;

// The replay of postings by runs. Each posting belongs to one run; which
// one may be changed (move), and the figures of the files are found again
// for the records it touches.
class Replay {
 public:
  Replay(std::vector<ReplayRun> runs, std::vector<Posting> postings, const std::vector<std::size_t>& run_of_posting,
         std::size_t people, std::size_t departments);

  const std::vector<ReplayRun>& runs() const { return runs_; }
  const std::vector<Posting>& postings() const { return postings_; }
  std::size_t run_of(std::size_t posting) const { return run_of_[posting]; }
  // The check date (MM-DD-YYYY) a posting goes under, and its quarter:
  // a check's own, a reversal's that of the run that posts it.
  const std::string& check_date_of(std::size_t posting) const;
  int quarter_of(std::size_t posting) const;
  // Whether the run posts it as one of the checks it printed.
  bool printed_by_its_run(std::size_t posting) const;

  // Moves the postings to the run.
  void move(const std::vector<std::size_t>& postings, std::size_t run);

  YearToDateFigures year_to_date(std::size_t person) const;
  TaxLiability tax_liability() const;
  std::vector<DepartmentSingles> departments() const;
  DepartmentSingles department(std::size_t department) const;

 private:
  // Before: in the order the run posts them.
  bool before(std::size_t a, std::size_t b) const;
  void sort_run(std::size_t run);
  void sort_person(std::size_t person);
  // The run's totals, found again after its postings changed: by
  // department, and the liabilities by check date in the order the run
  // updates ".TAX" with them.
  void total_run(std::size_t run);

  struct DateTotals {
    std::string check_date;
    DepositFigures figures;
  };
  struct RunTotals {
    std::vector<CheckTotals> departments;
    std::vector<bool> paid;  // by department
    std::vector<DateTotals> dates;
  };

  std::vector<ReplayRun> runs_;
  std::vector<int> run_quarters_;
  std::vector<Posting> postings_;
  std::vector<int> own_quarters_;  // of a check's own date
  std::vector<CheckTotals> cents_;  // of each posting, as a department adds it up
  std::vector<std::size_t> run_of_;
  std::vector<std::vector<std::size_t>> members_;  // by run, in posting order
  std::vector<std::vector<std::size_t>> by_person_;
  std::vector<RunTotals> totals_;  // by run
  std::size_t departments_ = 0;
};

}  // namespace pay91
