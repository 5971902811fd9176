#pragma once
// The annual returns printed on plain paper, each figured afresh from the
// employee and year-to-date files: the W-3 transmittal (the totals of the
// W-2s), California's annual reconciliation DE-43 and the federal
// unemployment tax return Form 940.
#include <array>

#include "common/data/money.h"
#include "common/shared_block.h"
#include "quarter/company_figures.h"
#include "quarter/printout.h"

namespace pay91 {

// The totals are the sums of the figures of the W-2s and of the
// year-to-date records as they are printed, in whole cents.
struct W3Totals {
  int statements = 0;
  Cents wages;                  // gross less meals
  Cents federal_tax;
  Cents social_security_tax;    // of the employees subject to FICA
  Cents social_security_wages;  // of those with FICA withheld
  Cents social_security_tips;
  Cents medicare_wages;
  Cents medicare_tax;
  Cents plans_401_3, plans_401_4, plan_403_3, plan_403_4;
  Cents deferred() const { return plans_401_3 + plans_401_4 + plan_403_3 + plan_403_4; }
};
W3Totals w3_totals(const EmployeeRecords& employees, const RetirementPlans& plans);
// Empty when there is no W-2.
Printout w3_page(const SharedBlock& shared, const EmployeeRecords& employees);

struct De43Totals {
  int w2_count = 0;
  std::array<Cents, 4> quarters{};  // state income tax withheld
  Cents year;
};
De43Totals de43_totals(const EmployeeRecords& employees);
// Empty when there is no W-2.
Printout de43_page(const SharedBlock& shared, const EmployeeRecords& employees);

struct Form940Totals {
  Cents payments;      // year gross
  Cents meals;
  Cents sui_wages;
  Cents exempt_plans;  // 403 plans of deduction 3
  Cents excess;        // payments above the FUTA wage base
  std::array<Cents, 4> futa_wages{};  // by quarter
  Cents futa_total;
  Cents taxable() const { return payments - exempt_plans - meals - excess; }
};
// Over the employees subject to FICA who are not 1099 payees.
Form940Totals form_940_totals(const EmployeeRecords& employees, const RetirementPlans& plans);
// Always printed.
Printout form_940_page(const SharedBlock& shared, const EmployeeRecords& employees);

}  // namespace pay91
