/*
 * Recomputes the year-to-date, tax and department figures from postings that are each assigned to
 * a run. The constructor lists the postings by run and by person in posting order and totals each
 * run; the figures are then built from those lists and totals on request. Moving postings to
 * another run refreshes just the runs and people concerned, so that different assignments can be
 * tried without a new replay. The run of each posting, both lists and the totals must change
 * together. Order matters throughout, because amounts are rounded as they are added.
 */
#include "check/replay.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/data/money.h"
#include "common/quarter.h"
#include "tax/pay_computation.h"

namespace pay91 {

// Rounds after every posting, so adding the amounts first and rounding once could give another
// result.
double text_store(double stored, double amount) { return round_to_cents(stored + amount); }

// The sum is made in double and then brought back to a single, so the stored value loses precision
// at each posting as the file's does.
float single_store(float stored, double amount) { return single_of_cents(static_cast<double>(stored) + amount); }

CheckFigures posted_figures(const CheckHistoryRecord& c) { return recorded_figures(c); }

CheckFigures reversal_figures(const CheckHistoryRecord& c) {
  // The review writes each amount as its text rounded to cents; the run
  // takes the negated texts as the reversal's overrides.
  using C = CheckFigure;
  CheckFigures f;
  // Subtracting from 0.0 turns 500.00 into -500.00 but leaves a zero as plain 0, where a minus
  // sign would give negative zero.
  for (C figure : {C::gross, C::federal, C::fica, C::state, C::sdi, C::tips, C::meals, C::deduction_1,
                   C::deduction_2, C::deduction_3, C::deduction_4})
    f[figure] = 0.0 - round_to_cents(static_cast<double>(c.single(figure)));
  // The earnings as the entry carries them, as the run posts them.
  for (C figure : {C::regular, C::overtime, C::double_time})
    f[figure] = posted_amount(0.0 - static_cast<double>(c.single(figure)));
  // The net is worked out from the figures set above, so it has to come last.
  f.net = net_pay(f);
  return f;
}

// FICA counts twice, for the employee's share and the employer's equal one: federal tax 100.00 and
// FICA 76.50 make 253.00.
double federal_liability(const CheckFigures& f) { return f.federal + f.fica + f.fica; }

namespace {

int quarter_of_date(const std::string& mm_dd_yyyy) { return deposit_calendar(mm_dd_yyyy).quarter; }

// The figures a department's totals can take: one beyond the cents of a
// single (only a damaged record has one, and CHECK names it as beyond the
// cents of ".CHK") counts as nothing, so that no sum of them overflows.
CheckFigures summable(CheckFigures f) {
  // Written as "not below" so that a figure that is no number, for which every comparison is
  // false, is dropped too.
  for (std::size_t i = 0; i < kCheckFigureCount; ++i)
    if (!(std::fabs(f[check_figure(i)]) < kSingleHoldsCentsBelow)) f[check_figure(i)] = 0;
  return f;
}

}  // namespace

// Needs a run for each posting, with run, person and department numbers inside the sizes given.
// The runs are taken to be in posting order, since their index decides which comes first.
Replay::Replay(std::vector<ReplayRun> runs, std::vector<Posting> postings,
               const std::vector<std::size_t>& run_of_posting, std::size_t people, std::size_t departments)
    : runs_(std::move(runs)), postings_(std::move(postings)), run_of_(run_of_posting), departments_(departments) {
  for (const ReplayRun& r : runs_) run_quarters_.push_back(quarter_of_date(r.check_date));
  own_quarters_.reserve(postings_.size());
  cents_.reserve(postings_.size());
  for (const Posting& p : postings_) {
    // A reversal gets 0 because its quarter is that of its run, which can change when it is moved;
    // a check's own quarter stays the same.
    own_quarters_.push_back(p.reversal ? 0 : quarter_of_date(p.own_date));
    cents_.emplace_back().add(summable(p.figures));
  }
  members_.resize(runs_.size());
  by_person_.resize(people);
  // Both lists are filled before any sorting, and sorting a run also totals it, so the cents must
  // be ready by then.
  for (std::size_t i = 0; i < postings_.size(); ++i) {
    members_[run_of_[i]].push_back(i);
    by_person_[postings_[i].person].push_back(i);
  }
  totals_.resize(runs_.size());
  for (std::size_t r = 0; r < runs_.size(); ++r) sort_run(r);
  for (std::size_t p = 0; p < people; ++p) sort_person(p);
}

// A check keeps its own date whichever run posts it, while a reversal takes the date of the run it
// is assigned to.
const std::string& Replay::check_date_of(std::size_t i) const {
  const Posting& p = postings_[i];
  return p.reversal ? runs_[run_of_[i]].check_date : p.own_date;
}

int Replay::quarter_of(std::size_t i) const {
  return postings_[i].reversal ? run_quarters_[run_of_[i]] : own_quarters_[i];
}

bool Replay::printed_by_its_run(std::size_t i) const { return !postings_[i].reversal && run_of_[i] == postings_[i].home; }

// A run takes ".PRE" first, by employee number (a pre-paid check before a
// reversal of the same employee), then the checks it printed in their
// order.
bool Replay::before(std::size_t a, std::size_t b) const {
  // The run decides first, which puts a person's list in order across runs; within one run's list
  // it is equal for all. A run with a pre-paid check and a reversal of employee 3, a pre-paid
  // check of 5 and a printed check of 1 posts them in just that order.
  if (run_of_[a] != run_of_[b]) return run_of_[a] < run_of_[b];
  const Posting& p = postings_[a];
  const Posting& q = postings_[b];
  bool printed_a = printed_by_its_run(a), printed_b = printed_by_its_run(b);
  if (printed_a != printed_b) return printed_b;
  if (p.employee_number != q.employee_number) return p.employee_number < q.employee_number;
  if (p.reversal != q.reversal) return q.reversal;
  return p.voucher < q.voucher;
}

void Replay::sort_run(std::size_t run) {
  std::sort(members_[run].begin(), members_[run].end(), [&](std::size_t a, std::size_t b) { return before(a, b); });
  total_run(run);
}

// Builds the totals anew from the run's members, so nothing of a posting that was moved away stays
// behind in the sums.
void Replay::total_run(std::size_t run) {
  RunTotals& t = totals_[run];
  t.departments.assign(departments_, {});
  t.paid.assign(departments_, false);
  // The run's own date first in the list, the others after it in
  // ascending order; the update takes the others first.
  t.dates = {{runs_[run].check_date, {}}};
  for (std::size_t i : members_[run]) {
    const Posting& p = postings_[i];
    t.departments[p.department] += cents_[i];
    t.paid[p.department] = true;
    // Contractors count in their department's totals but add nothing to the tax liability.
    if (p.contractor) continue;
    const std::string& date = check_date_of(i);
    auto it = std::find_if(t.dates.begin(), t.dates.end(), [&](const DateTotals& d) { return d.check_date == date; });
    // The search starts after the first element, which keeps the run's own date in front. Dates in
    // MM-DD-YYYY compare rightly as text as long as they lie in one year.
    if (it == t.dates.end()) {
      auto later = std::find_if(t.dates.begin() + 1, t.dates.end(), [&](const DateTotals& d) { return d.check_date > date; });
      it = t.dates.insert(later, {date, {}});
    }
    DepositFigures& f = it->figures;
    f.federal += p.figures.federal;
    f.employee_fica += p.figures.fica;
    f.employer_fica += p.figures.fica;
    f.state += p.figures.state;
    f.sdi += p.figures.sdi;
  }
  // Brings the run's own date to the end: 03-15, 01-10, 02-20 becomes 01-10, 02-20, 03-15.
  std::rotate(t.dates.begin(), t.dates.begin() + 1, t.dates.end());
}

void Replay::sort_person(std::size_t person) {
  std::sort(by_person_[person].begin(), by_person_[person].end(),
            [&](std::size_t a, std::size_t b) { return before(a, b); });
}

void Replay::move(const std::vector<std::size_t>& postings, std::size_t run) {
  std::set<std::size_t> runs, people;
  for (std::size_t i : postings) {
    // A posting already in the run is passed over, so its run is not totalled again for nothing.
    if (run_of_[i] == run) continue;
    runs.insert(run_of_[i]);
    runs.insert(run);
    std::erase(members_[run_of_[i]], i);
    // The old run had to be used to take the posting out, and the new one must be set before the
    // search for its place, because the order compares runs first.
    run_of_[i] = run;
    std::vector<std::size_t>& into = members_[run];
    into.insert(std::upper_bound(into.begin(), into.end(), i, [&](std::size_t a, std::size_t b) { return before(a, b); }), i);
    people.insert(postings_[i].person);
  }
  // The sets let each run and person be refreshed once, after all postings have moved, however
  // many of them were touched.
  for (std::size_t r : runs) total_run(r);
  for (std::size_t p : people) sort_person(p);
}

YearToDateFigures Replay::year_to_date(std::size_t person) const {
  YearToDateFigures out{};
  for (std::size_t i : by_person_[person]) {
    const CheckFigures& f = postings_[i].figures;
    // Each posting goes into its quarter's row and into row 4, the year: one of the second quarter
    // goes into rows 1 and 4. The year is thus rounded posting by posting and is not the sum of
    // the quarters.
    for (std::size_t period : {static_cast<std::size_t>(quarter_of(i) - 1), std::size_t{4}}) {
      std::array<double, kYearToDateFigures>& v = out[period];
      for (std::size_t k = 0; k < kYearToDateTextFigures; ++k) v[k] = text_store(v[k], f[check_figure(k)]);
      for (std::size_t k = kYearToDateTextFigures; k < kYearToDateFigures; ++k)
        v[k] = single_store(static_cast<float>(v[k]), f[check_figure(k)]);
    }
  }
  return out;
}

TaxLiability Replay::tax_liability() const {
  TaxLiability t;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    // A run without postings is skipped unless it is marked as always counting; then its own date
    // still makes an update, with zero figures.
    if (!runs_[r].always && members_[r].empty()) continue;
    for (const DateTotals& d : totals_[r].dates) update_tax_liability(t, d.figures, d.check_date);
  }
  return t;
}

std::vector<DepartmentSingles> Replay::departments() const {
  std::vector<DepartmentSingles> totals(departments_);
  for (std::size_t d = 0; d < departments_; ++d) totals[d] = department(d);
  return totals;
}

DepartmentSingles Replay::department(std::size_t d) const {
  DepartmentSingles total{};
  for (const RunTotals& run : totals_) {
    // A run that posted nothing to the department is left out, while one whose postings cancel to
    // zero still goes through the addition and its rounding.
    if (!run.paid[d]) continue;
    for (std::size_t k = 0; k < kDepartmentAmounts; ++k)
      total[k] = department_total_after(total[k], department_amount(run.departments[d], static_cast<DepartmentAmount>(k)));
  }
  return total;
}

}  // namespace pay91
