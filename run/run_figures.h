#pragma once
// The figures the payroll run adds up, in whole cents (CheckTotals): the
// company totals of the run (every entry of an employee who is no 1099
// contractor), the quarter and year totals the year-to-date file held
// before the run, and the totals of each department (every entry). Each
// check's figure is taken as its line of the earnings register prints it,
// so that every printed total is the sum of the lines it stands for.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/check_figures.h"
#include "common/data/department.h"
#include "common/data/employee.h"
#include "common/data/year_to_date.h"

namespace pay91 {

// What the masters held before the run, over every employee who is no 1099
// contractor.
struct PriorTotals {
  CheckTotals quarter;  // of the run's quarter
  CheckTotals year;
  std::array<Cents, 4> futa_wages_by_quarter{};
};
// Adds one employee's year-to-date record (a contractor's is left out).
void add_prior(PriorTotals& totals, const Employee& employee, const YearToDate& ytd, int quarter);

// One department of the run: the totals it had in the department file when
// the run started and this run's.
struct DepartmentFigures {
  std::string code = "  ";
  DepartmentTotals before;  // zero for a department new in this run
  CheckTotals run;

  // Before plus this run, as the department file keeps it after posting.
  DepartmentTotals after() const;
};

// The departments of the run: those of the department file in file order,
// then each department first seen in this run.
class DepartmentList {
 public:
  explicit DepartmentList(const std::vector<DepartmentTotals>& file_departments);
  void add(std::string_view code, const CheckTotals& check);
  void add(std::string_view code, const CheckFigures& check) { add(code, CheckTotals::of(check)); }
  // Whether any entry was added.
  bool any_paid() const { return paid_; }
  std::size_t size() const { return departments_.size(); }
  // Ascending by department code.
  std::vector<DepartmentFigures> sorted() const;

 private:
  DepartmentFigures& find_or_add(std::string_view code);
  std::vector<DepartmentFigures> departments_;
  bool paid_ = false;
};

}  // namespace pay91
