#include "check/replay.h"

#include <algorithm>
#include <tuple>

#include "common/data/money.h"
#include "common/quarter.h"
#include "tax/pay_computation.h"

namespace pay91 {

double text_store(double stored, double amount) { return round_to_cents(stored + amount); }

float single_store(float stored, double amount) { return single_of_cents(static_cast<double>(stored) + amount); }

PostedFigures posted_figures(const CheckHistoryRecord& c) {
  PostedFigures f{};
  f[kGross] = recorded_amount(c.gross);
  f[kFederal] = recorded_amount(c.federal);
  f[kFica] = recorded_amount(c.fica);
  f[kState] = recorded_amount(c.state);
  f[kSdi] = recorded_amount(c.sdi);
  f[kTips] = recorded_amount(c.tips);
  f[kMeals] = recorded_amount(c.meals);
  for (std::size_t k = 0; k < 4; ++k) f[kDeduction1 + k] = recorded_amount(c.deductions[k]);
  f[kRegular] = recorded_amount(c.regular_earnings);
  f[kOvertime] = recorded_amount(c.overtime_earnings);
  f[kDoubleTime] = recorded_amount(c.double_time_earnings);
  f[kNet] = recorded_amount(c.net);
  return f;
}

PostedFigures reversal_figures(const CheckHistoryRecord& c) {
  // The review writes each amount as its text rounded to cents; the run
  // takes the negated texts as the reversal's overrides.
  auto reversed = [](float amount) { return 0.0 - round_to_cents(static_cast<double>(amount)); };
  PayComputation r;
  r.gross = reversed(c.gross);
  r.federal = reversed(c.federal);
  r.fica = reversed(c.fica);
  r.state = reversed(c.state);
  r.sdi = reversed(c.sdi);
  r.tips = reversed(c.tips);
  r.meals = reversed(c.meals);
  for (std::size_t k = 0; k < 4; ++k) r.deductions[k] = reversed(c.deductions[k]);
  PostedFigures f{};
  f[kGross] = r.gross;
  f[kFederal] = r.federal;
  f[kFica] = r.fica;
  f[kState] = r.state;
  f[kSdi] = r.sdi;
  f[kTips] = r.tips;
  f[kMeals] = r.meals;
  for (std::size_t k = 0; k < 4; ++k) f[kDeduction1 + k] = r.deductions[k];
  // The earnings as the entry carries them, as the run posts them.
  f[kRegular] = posted_amount(0.0 - static_cast<double>(c.regular_earnings));
  f[kOvertime] = posted_amount(0.0 - static_cast<double>(c.overtime_earnings));
  f[kDoubleTime] = posted_amount(0.0 - static_cast<double>(c.double_time_earnings));
  f[kNet] = net_pay(r);
  return f;
}

double federal_liability(const PostedFigures& f) { return f[kFederal] + f[kFica] + f[kFica]; }

namespace {

int quarter_of_date(const std::string& mm_dd_yyyy) { return deposit_calendar(mm_dd_yyyy).quarter; }

// What a department's totals of a run take of a check, as the run adds
// them up.
std::array<double, kDepartmentAmounts> department_amounts(const PostedFigures& f) {
  using A = DepartmentAmount;
  std::array<double, kDepartmentAmounts> a{};
  auto set = [&](A which, double amount) { a[static_cast<std::size_t>(which)] = amount; };
  set(A::regular, f[kRegular]);
  set(A::overtime, f[kOvertime] + f[kDoubleTime]);
  set(A::gross, f[kGross]);
  set(A::federal, f[kFederal]);
  set(A::fica, f[kFica]);
  set(A::state, f[kState]);
  set(A::sdi, f[kSdi]);
  set(A::tips, f[kTips]);
  set(A::meals, f[kMeals]);
  set(A::deductions, f[kDeduction1] + f[kDeduction2] + f[kDeduction3] + f[kDeduction4]);
  set(A::net, f[kNet]);
  return a;
}

// The liabilities of one check date of a run.
struct DateTotals {
  std::string check_date;
  DepositFigures figures;
};

}  // namespace

Replay::Replay(std::vector<ReplayRun> runs, std::vector<Posting> postings,
               const std::vector<std::size_t>& run_of_posting, std::size_t people, std::size_t departments)
    : runs_(std::move(runs)), postings_(std::move(postings)), run_of_(run_of_posting), departments_(departments) {
  for (const ReplayRun& r : runs_) run_quarters_.push_back(quarter_of_date(r.check_date));
  for (const Posting& p : postings_)
    own_quarters_.push_back(p.kind == PostingKind::prepaid ? quarter_of_date(p.own_date) : 0);
  members_.resize(runs_.size());
  by_person_.resize(people);
  for (std::size_t i = 0; i < postings_.size(); ++i) {
    members_[run_of_[i]].push_back(i);
    by_person_[postings_[i].person].push_back(i);
  }
  for (std::size_t r = 0; r < runs_.size(); ++r) sort_run(r);
  for (std::size_t p = 0; p < people; ++p) sort_person(p);
}

const std::string& Replay::check_date_of(std::size_t i) const {
  const Posting& p = postings_[i];
  return p.kind == PostingKind::prepaid ? p.own_date : runs_[run_of_[i]].check_date;
}

int Replay::quarter_of(std::size_t i) const {
  return postings_[i].kind == PostingKind::prepaid ? own_quarters_[i] : run_quarters_[run_of_[i]];
}

// A run takes ".PRE" first, by employee number (a pre-paid check before a
// reversal of the same employee), then its regular checks as it printed
// them.
bool Replay::before(std::size_t a, std::size_t b) const {
  auto key = [&](std::size_t i) {
    const Posting& p = postings_[i];
    return std::make_tuple(run_of_[i], p.kind == PostingKind::regular, p.employee_number,
                           p.kind == PostingKind::reversal, p.voucher);
  };
  return key(a) < key(b);
}

void Replay::sort_run(std::size_t run) {
  std::sort(members_[run].begin(), members_[run].end(), [&](std::size_t a, std::size_t b) { return before(a, b); });
}

void Replay::sort_person(std::size_t person) {
  std::sort(by_person_[person].begin(), by_person_[person].end(),
            [&](std::size_t a, std::size_t b) { return before(a, b); });
}

void Replay::move(std::size_t posting, std::size_t run) {
  std::size_t from = run_of_[posting];
  if (from == run) return;
  std::erase(members_[from], posting);
  run_of_[posting] = run;
  members_[run].push_back(posting);
  sort_run(run);
  sort_person(postings_[posting].person);
}

YearToDateFigures Replay::year_to_date(std::size_t person) const {
  YearToDateFigures out{};
  for (std::size_t i : by_person_[person]) {
    const PostedFigures& f = postings_[i].figures;
    for (std::size_t period : {static_cast<std::size_t>(quarter_of(i) - 1), std::size_t{4}}) {
      std::array<double, kYearToDateFigures>& v = out[period];
      for (std::size_t k = 0; k < kYearToDateTextFigures; ++k) v[k] = text_store(v[k], f[k]);
      for (std::size_t k = kYearToDateTextFigures; k < kYearToDateFigures; ++k)
        v[k] = single_store(static_cast<float>(v[k]), f[k]);
    }
  }
  return out;
}

TaxLiability Replay::tax_liability() const {
  TaxLiability t;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    if (!runs_[r].always && members_[r].empty()) continue;
    // The run's own date first in the list, the others after it in
    // ascending order; the update takes the others first.
    std::vector<DateTotals> dates{{runs_[r].check_date, {}}};
    for (std::size_t i : members_[r]) {
      const Posting& p = postings_[i];
      if (p.contractor) continue;
      const std::string& date = check_date_of(i);
      auto it = std::find_if(dates.begin(), dates.end(), [&](const DateTotals& d) { return d.check_date == date; });
      if (it == dates.end()) {
        auto later = std::find_if(dates.begin() + 1, dates.end(), [&](const DateTotals& d) { return d.check_date > date; });
        it = dates.insert(later, {date, {}});
      }
      DepositFigures& f = it->figures;
      f.federal += p.figures[kFederal];
      f.employee_fica += p.figures[kFica];
      f.employer_fica += p.figures[kFica];
      f.state += p.figures[kState];
      f.sdi += p.figures[kSdi];
    }
    std::rotate(dates.begin(), dates.begin() + 1, dates.end());
    for (const DateTotals& d : dates) update_tax_liability(t, d.figures, d.check_date);
  }
  return t;
}

void Replay::add_to_departments(std::size_t run, std::vector<std::array<double, kDepartmentAmounts>>& sums,
                                std::size_t only) const {
  for (std::size_t i : members_[run]) {
    const Posting& p = postings_[i];
    if (only != departments_ && p.department != only) continue;
    std::array<double, kDepartmentAmounts> a = department_amounts(p.figures);
    for (std::size_t k = 0; k < kDepartmentAmounts; ++k) sums[p.department][k] += a[k];
  }
}

std::vector<DepartmentSingles> Replay::departments() const {
  std::vector<DepartmentSingles> totals(departments_);
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    std::vector<std::array<double, kDepartmentAmounts>> sums(departments_);
    std::vector<bool> paid(departments_, false);
    for (std::size_t i : members_[r]) paid[postings_[i].department] = true;
    add_to_departments(r, sums, departments_);
    for (std::size_t d = 0; d < departments_; ++d)
      if (paid[d])
        for (std::size_t k = 0; k < kDepartmentAmounts; ++k) totals[d][k] = single_store(totals[d][k], sums[d][k]);
  }
  return totals;
}

DepartmentSingles Replay::department(std::size_t d) const {
  DepartmentSingles total{};
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    std::vector<std::array<double, kDepartmentAmounts>> sums(departments_);
    bool paid = std::any_of(members_[r].begin(), members_[r].end(), [&](std::size_t i) { return postings_[i].department == d; });
    if (!paid) continue;
    add_to_departments(r, sums, d);
    for (std::size_t k = 0; k < kDepartmentAmounts; ++k) total[k] = single_store(total[k], sums[d][k]);
  }
  return total;
}

}  // namespace pay91
