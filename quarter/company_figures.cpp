/*
 * Supplies the figures that returns are built from: the employee records copied into a vector, the
 * plan flags read from the deduction names, and year-to-date sums. The sums are plain doubles with
 * no rounding. They read one record at a time, so a caller loops over the vector itself.
 */
#include "quarter/company_figures.h"

#include <array>

#include "common/tax_year.h"
#include "platform/error.h"
#include "tax/retirement_plans.h"

namespace pay91 {

EmployeeRecords counted_employees(const CompanyReader& files) {
  EmployeeRecords records;
  files.for_each_employee([&](const EmployeeWithYearToDate& r) { records.push_back(r); });
  return records;
}

RetirementPlans RetirementPlans::of(const SharedBlock& s) {
  return {is_401_plan(s.deduction_name_3), is_403_plan(s.deduction_name_3), is_401_plan(s.deduction_name_4),
          is_403_plan(s.deduction_name_4)};
}

// With last_quarter 0 the loop does not run and the sum is 0.
double quarters_to(const YearToDate& ytd, YtdAmount amount, int last_quarter) {
  double sum = 0;
  for (int q = 1; q <= last_quarter; ++q) sum += ytd.amount(amount, q);
  return sum;
}

double deduction_quarters_to(const YearToDate& ytd, int deduction, int last_quarter) {
  double sum = 0;
  for (int q = 1; q <= last_quarter; ++q) sum += ytd.deduction(deduction, q);
  return sum;
}

double wages_less_meals(const YearToDate& ytd, int period) {
  return ytd.amount(YtdAmount::Gross, period) - ytd.amount(YtdAmount::Meals, period);
}

std::string quarter_end_date(int quarter) {
  static constexpr std::array<std::string_view, 4> kEnds = {"03/31/", "06/30/", "09/30/", "12/31/"};
  // The check must come before the lookup, since quarter 0 would turn into a huge index.
  if (quarter < 1 || quarter > 4) throw RuntimeError(err::kSubscriptOutOfRange, "quarter");
  return std::string(kEnds[static_cast<std::size_t>(quarter - 1)]) + std::string(tax_year_2);
}

}  // namespace pay91
