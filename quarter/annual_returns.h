#pragma once
// The annual returns printed on plain paper, each figured afresh from the
// employee and year-to-date files: the W-3 transmittal (the totals of the
// W-2s), California's annual reconciliation DE-43 and the federal
// unemployment tax return Form 940.
#include <array>

#include "common/shared_block.h"
#include "quarter/company_figures.h"
#include "quarter/printout.h"

namespace pay91 {

struct W3Totals {
  int statements = 0;
  double wages = 0;                  // gross less meals
  double federal_tax = 0;
  double social_security_tax = 0;    // of the employees subject to FICA
  double social_security_wages = 0;  // of those with FICA withheld
  double social_security_tips = 0;
  double medicare_wages = 0;
  double medicare_tax = 0;
  double plans_401_3 = 0, plans_401_4 = 0, plan_403_3 = 0, plan_403_4 = 0;
  double deferred() const { return plans_401_3 + plans_401_4 + plan_403_3 + plan_403_4; }
};
W3Totals w3_totals(const EmployeeRecords& employees, const RetirementPlans& plans);
// Empty when there is no W-2.
Printout w3_page(const SharedBlock& shared, const EmployeeRecords& employees);

struct De43Totals {
  int w2_count = 0;
  std::array<double, 4> quarters{};  // state income tax withheld
  double year = 0;
};
De43Totals de43_totals(const EmployeeRecords& employees);
// Empty when there is no W-2.
Printout de43_page(const SharedBlock& shared, const EmployeeRecords& employees);

struct Form940Totals {
  double payments = 0;       // year gross
  double meals = 0;
  double sui_wages = 0;
  double exempt_plans = 0;   // 403 plans of deduction 3
  double excess = 0;         // payments above the FUTA wage base
  std::array<double, 4> futa_wages{};  // by quarter
  double futa_total = 0;
  double taxable() const { return payments - exempt_plans - meals - excess; }
};
// Over the employees subject to FICA who are not 1099 payees.
Form940Totals form_940_totals(const EmployeeRecords& employees, const RetirementPlans& plans);
// Always printed.
Printout form_940_page(const SharedBlock& shared, const EmployeeRecords& employees);

}  // namespace pay91
