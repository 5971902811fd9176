/*
 * Sums the payroll run's figures against what the files held before it. Prior year-to-date amounts
 * go into quarter and year totals employee by employee, while the run's checks gather in
 * departments seeded from the department file. Nothing stored changes here: after() and sorted()
 * return new copies for the reports and the posting.
 */
#include "run/run_figures.h"

#include <algorithm>

namespace pay91 {

void add_prior(PriorTotals& totals, const Employee& employee, const YearToDate& stored, int quarter) {
  if (employee.is_1099_payee()) return;
  // A copy, because blank deductions must become zeros before the figures are added, and the
  // stored record is const.
  YearToDate ytd = stored;
  ytd.zero_blank_deductions();
  totals.quarter.add(ytd.figures(quarter));
  totals.year.add(ytd.figures(kYearTotal));
  for (int q = 1; q <= 4; ++q)
    totals.futa_wages_by_quarter[static_cast<std::size_t>(q - 1)] += Cents::of(ytd.amount(YtdAmount::FutaWages, q));
}

DepartmentTotals DepartmentFigures::after() const {
  DepartmentTotals t = before;
  t.code = code;
  for (std::size_t a = 0; a < kDepartmentAmounts; ++a)
    t.amounts[a] = department_total_after(before.amounts[a], department_amount(run, static_cast<DepartmentAmount>(a)));
  return t;
}

DepartmentList::DepartmentList(const std::vector<DepartmentTotals>& file_departments) {
  for (const DepartmentTotals& d : file_departments) departments_.push_back({d.code, d, {}});
}

DepartmentFigures& DepartmentList::find_or_add(std::string_view code) {
  for (DepartmentFigures& d : departments_)
    if (d.code == code) return d;
  DepartmentFigures added;
  added.code = code;
  added.before.code = code;
  // push_back may move the elements, so a reference returned earlier must not be kept across
  // another add.
  departments_.push_back(added);
  return departments_.back();
}

void DepartmentList::add(std::string_view code, const CheckTotals& check) {
  find_or_add(code).run += check;
  paid_ = true;
}

std::vector<DepartmentFigures> DepartmentList::sorted() const {
  std::vector<DepartmentFigures> out = departments_;
  std::stable_sort(out.begin(), out.end(),
                   [](const DepartmentFigures& a, const DepartmentFigures& b) { return a.code < b.code; });
  return out;
}

}  // namespace pay91
