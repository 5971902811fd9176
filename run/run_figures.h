#pragma once
// The figures the payroll run adds up: the company totals of the run (every
// entry of an employee who is no 1099 contractor), the quarter and year
// totals the year-to-date file held before the run, and the totals of each
// department (every entry).
#include <array>
#include <string>
#include <vector>

#include "common/data/department.h"
#include "common/data/employee.h"
#include "common/data/year_to_date.h"
#include "tax/pay_computation.h"

namespace pay91 {

// The amounts of one or more checks.
struct RunFigures {
  double regular = 0;
  double overtime = 0;  // overtime and double time together
  double commission = 0;
  double gross = 0;
  double federal = 0;
  double fica = 0;
  double state = 0;
  double sdi = 0;
  double tips = 0;
  double meals = 0;
  std::array<double, 4> deductions{};
  double total_deductions = 0;
  double net = 0;
  double futa_wages = 0;
  double sui_wages = 0;

  double deduction(int k) const { return deductions.at(static_cast<std::size_t>(k - 1)); }
  void add(const PayComputation& check);
  RunFigures& operator+=(const RunFigures& other);
};
RunFigures operator+(RunFigures a, const RunFigures& b);

// The year-to-date file's figures of one period (a quarter or the year):
// gross, taxes, tips, meals and the four deductions (their sum as the total
// deductions), and the FUTA and SUI wages.
RunFigures year_to_date_figures(const YearToDate& ytd, int period);

// What the masters held before the run, over every employee who is no 1099
// contractor.
struct PriorTotals {
  RunFigures quarter;  // of the run's quarter
  RunFigures year;
  std::array<double, 4> futa_wages_by_quarter{};
};
bool is_contractor_1099(const Employee& employee);
// Adds one employee's year-to-date record (a contractor's is left out).
void add_prior(PriorTotals& totals, const Employee& employee, const YearToDate& ytd, int quarter);

// One department of the run: the totals it had in the department file when
// the run started and this run's.
struct DepartmentFigures {
  std::string code = "  ";
  DepartmentTotals before;  // zero for a department new in this run
  std::array<double, kDepartmentAmounts> run{};

  // Before plus this run, as the department file keeps it after posting.
  DepartmentTotals after() const;
};

// The departments of the run: those of the department file in file order,
// then each department first seen in this run.
class DepartmentList {
 public:
  explicit DepartmentList(const std::vector<DepartmentTotals>& file_departments);
  void add(const std::string& code, const PayComputation& check);
  // Whether any entry was added.
  bool any_paid() const { return paid_; }
  std::size_t size() const { return departments_.size(); }
  // Ascending by department code.
  std::vector<DepartmentFigures> sorted() const;

 private:
  DepartmentFigures& find_or_add(const std::string& code);
  std::vector<DepartmentFigures> departments_;
  bool paid_ = false;
};

}  // namespace pay91
