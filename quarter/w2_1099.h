#pragma once
// The annual information returns on pre-printed continuous forms: one W-2
// per employee with a year gross (two forms to a page) and one 1099 per
// 1099 payee paid 600.00 or more (three to a page), each with the pattern
// the forms are aligned with.
//
// The W-2 shows social security wages, tips and tax withheld apart from
// Medicare wages and tips and Medicare tax withheld, in the boxes the 1991
// form has for them. The year-to-date file holds FICA withheld as one
// amount; its Medicare part is the Medicare rate on the Medicare wages,
// and the rest is social security tax.
#include <string>

#include "common/shared_block.h"
#include "quarter/company_figures.h"
#include "quarter/printout.h"

namespace pay91 {

// The FICA boxes of an employee's year.
struct FicaBoxes {
  double social_security_wages = 0;  // without tips, up to the wage base
  double social_security_tips = 0;   // never more than the tips paid
  double medicare_wages = 0;         // wages and tips, up to the Medicare base
  double medicare_tax = 0;
  double social_security_tax = 0;    // FICA withheld less the Medicare tax
};
// Wages and tips only when the employee is subject to FICA; a 403 plan of
// deduction 3 lowers them.
FicaBoxes fica_boxes(const EmployeeWithYearToDate& record, const RetirementPlans& plans);

struct W2Amounts {
  double wages = 0;       // gross less meals
  double plans_401 = 0;   // deductions 3 and 4 that are 401 plans
  double plan_3 = 0;      // deduction 3 when it is a 403 plan
  double plan_4 = 0;      // deduction 4 when it is a 403 plan
  double deferred = 0;    // all four together
  FicaBoxes fica;
  double sdi_wages = 0;   // subject to SDI: gross less a 403 plan of deduction 3, up to the SDI base
  bool pension_plan = false;  // deferred other than a 403 plan of deduction 3
};
W2Amounts w2_amounts(const EmployeeWithYearToDate& record, const RetirementPlans& plans);

// A W-2 goes to every record that is no 1099 payee and has a year gross;
// a 1099 to every 1099 payee with a year gross of 600.00 or more.
bool gets_w2(const EmployeeWithYearToDate& record);
bool gets_1099(const EmployeeWithYearToDate& record);

Printout w2_alignment_page();
// The W-2s in record order, 33 lines each; after an odd number a form
// feed ends the half-used page.
Printout w2_forms(const SharedBlock& shared, const EmployeeRecords& employees);

Printout form_1099_alignment_page();
// The 1099s in record order, 22 lines each; a form feed ends a page that
// is not full.
Printout form_1099s(const SharedBlock& shared, const EmployeeRecords& employees);

}  // namespace pay91
