#pragma once
// What every return and register of the quarter and year reports is
// figured from: the employee records 1 to the employee count with their
// year-to-date records, the employee's kind (1099 payee or employee, FICA,
// SDI), the retirement plans the deduction names mark, and the dates of
// the quarters.
#include <string>
#include <vector>

#include "common/data/company_files.h"
#include "common/shared_block.h"

namespace pay91 {

// Employee record n with year-to-date record n, for n = 1 to the employee
// count of the counters file.
using EmployeeRecords = std::vector<EmployeeWithYearToDate>;
EmployeeRecords counted_employees(const CompanyReader& files);

// Which of deductions 3 and 4 the company's deduction names mark as
// retirement plans.
struct RetirementPlans {
  bool deduction3_401 = false;
  bool deduction3_403 = false;
  bool deduction4_401 = false;
  bool deduction4_403 = false;
  static RetirementPlans of(const SharedBlock& shared);
};

// The sum of quarters 1 to `last_quarter` of an amount or a deduction.
double quarters_to(const YearToDate& ytd, YtdAmount amount, int last_quarter);
double deduction_quarters_to(const YearToDate& ytd, int deduction, int last_quarter);

// Gross less meals of a quarter (1 to 4) or of the year (kYearTotal).
double wages_less_meals(const YearToDate& ytd, int period);

// "03/31/91", "06/30/91", "09/30/91" or "12/31/91".
std::string quarter_end_date(int quarter);

// A number not above `most`.
inline double at_most(double value, double most) { return value > most ? most : value; }
// A number not below 0.
inline double not_below_zero(double value) { return value < 0 ? 0 : value; }

}  // namespace pay91
