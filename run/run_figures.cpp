#include "run/run_figures.h"

#include <algorithm>

#include "common/data/money.h"

namespace pay91 {

namespace {

// One check's figures as the run adds them up (double time counts as
// overtime).
RunFigures figures_of(const PayComputation& c) {
  RunFigures f;
  f.regular = c.regular;
  f.overtime = c.overtime + c.double_time;
  f.commission = c.commission;
  f.gross = c.gross;
  f.federal = c.federal;
  f.fica = c.fica;
  f.state = c.state;
  f.sdi = c.sdi;
  f.tips = c.tips;
  f.meals = c.meals;
  for (std::size_t k = 0; k < 4; ++k) f.deductions[k] = c.deductions[k];
  f.total_deductions = c.total_deductions;
  f.net = c.net;
  f.futa_wages = c.futa_wages;
  f.sui_wages = c.sui_wages;
  return f;
}

}  // namespace

void RunFigures::add(const PayComputation& c) { *this += figures_of(c); }

RunFigures& RunFigures::operator+=(const RunFigures& o) {
  regular += o.regular;
  overtime += o.overtime;
  commission += o.commission;
  gross += o.gross;
  federal += o.federal;
  fica += o.fica;
  state += o.state;
  sdi += o.sdi;
  tips += o.tips;
  meals += o.meals;
  for (std::size_t k = 0; k < 4; ++k) deductions[k] += o.deductions[k];
  total_deductions += o.total_deductions;
  net += o.net;
  futa_wages += o.futa_wages;
  sui_wages += o.sui_wages;
  return *this;
}

RunFigures operator+(RunFigures a, const RunFigures& b) { return a += b; }

RunFigures year_to_date_figures(const YearToDate& ytd, int period) {
  RunFigures f;
  f.gross = ytd.amount(YtdAmount::Gross, period);
  f.federal = ytd.amount(YtdAmount::Federal, period);
  f.fica = ytd.amount(YtdAmount::Fica, period);
  f.state = ytd.amount(YtdAmount::State, period);
  f.sdi = ytd.amount(YtdAmount::Sdi, period);
  f.tips = ytd.amount(YtdAmount::Tips, period);
  f.meals = ytd.amount(YtdAmount::Meals, period);
  f.futa_wages = ytd.amount(YtdAmount::FutaWages, period);
  f.sui_wages = ytd.amount(YtdAmount::SuiWages, period);
  for (int k = 1; k <= 4; ++k) {
    f.deductions[static_cast<std::size_t>(k - 1)] = ytd.deduction(k, period);
    f.total_deductions += ytd.deduction(k, period);
  }
  return f;
}

void add_prior(PriorTotals& totals, const Employee& employee, const YearToDate& stored, int quarter) {
  if (employee.is_1099_payee()) return;
  YearToDate ytd = stored;
  ytd.zero_blank_deductions();
  totals.quarter += year_to_date_figures(ytd, quarter);
  totals.year += year_to_date_figures(ytd, kYearTotal);
  for (int q = 1; q <= 4; ++q)
    totals.futa_wages_by_quarter[static_cast<std::size_t>(q - 1)] += ytd.amount(YtdAmount::FutaWages, q);
}

DepartmentTotals DepartmentFigures::after() const {
  DepartmentTotals t = before;
  t.code = code;
  // Rounded to the cent before it becomes a single again, as the
  // year-to-date singles are: a total kept as the bare sum would drift a
  // cent from its checks every few dozen runs.
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a)
    t.amounts[a] = single_of_cents(static_cast<double>(before.amounts[a]) + run[a]);
  return t;
}

DepartmentList::DepartmentList(const std::vector<DepartmentTotals>& file_departments) {
  for (const DepartmentTotals& d : file_departments) departments_.push_back({d.code, d, {}});
}

DepartmentFigures& DepartmentList::find_or_add(const std::string& code) {
  for (DepartmentFigures& d : departments_)
    if (d.code == code) return d;
  DepartmentFigures added;
  added.code = code;
  added.before.code = code;
  departments_.push_back(added);
  return departments_.back();
}

void DepartmentList::add(const std::string& code, const PayComputation& c) {
  using A = DepartmentAmount;
  DepartmentFigures& d = find_or_add(code);
  auto add_to = [&](A a, double amount) { d.run[static_cast<std::size_t>(a)] += amount; };
  add_to(A::regular, c.regular);
  add_to(A::overtime, c.overtime + c.double_time);
  add_to(A::gross, c.gross);
  add_to(A::federal, c.federal);
  add_to(A::fica, c.fica);
  add_to(A::state, c.state);
  add_to(A::sdi, c.sdi);
  add_to(A::tips, c.tips);
  add_to(A::meals, c.meals);
  add_to(A::deductions, c.total_deductions);
  add_to(A::net, c.net);
  paid_ = true;
}

std::vector<DepartmentFigures> DepartmentList::sorted() const {
  std::vector<DepartmentFigures> out = departments_;
  std::stable_sort(out.begin(), out.end(),
                   [](const DepartmentFigures& a, const DepartmentFigures& b) { return a.code < b.code; });
  return out;
}

}  // namespace pay91
