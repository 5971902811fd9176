#pragma once
// California's quarterly contribution return DE-3 as a plain-paper
// facsimile, and the DE-3B continuation pages on pre-printed forms: the
// quarter's subject wages, UI and DI taxable wages, the contributions,
// the state income tax withheld, and the employees subject to SDI with
// their weeks worked and wages: on the DE-3 itself when there are at most
// seven of them, otherwise twenty to a DE-3B page with page totals.
#include <string>
#include <vector>

#include "common/shared_block.h"
#include "quarter/company_figures.h"
#include "quarter/printout.h"

namespace pay91 {

// One employee of the SDI listing.
struct De3Entry {
  std::string social_security;  // ddd-dd-dddd
  std::string name;             // "J. LAST"
  int weeks = 0;                // weeks worked, at most 13
  double wages = 0;             // quarter gross less a 403 plan
};

struct De3Totals {
  double total_gross = 0;     // quarter gross of the counted employees
  double state_tax = 0;       // state income tax withheld
  double ui_wages = 0;        // UI taxable wages
  double di_wages = 0;        // SDI taxable wages
  double plan_deduction = 0;  // 403 plans of deduction 3 of subject employees
  double non_subject_wages = 0;  // gross of employees subject to neither UI nor SDI
  int sdi_employees = 0;      // subject to SDI with a gross above 0
  std::vector<De3Entry> entries;  // subject to SDI with a gross, in record order

  // Line B and the M3 total.
  double subject_wages() const { return total_gross - plan_deduction - non_subject_wages; }
  // More than seven employees go to DE-3B pages.
  bool needs_continuation_pages() const { return sdi_employees > 7; }
};

// The totals of quarter 1 to 4 over the employees who are not 1099 payees
// and have a quarter gross. Only a 403 plan of deduction 3 lowers the
// wages, of the quarter and of the year so far, against the wage bases;
// a plan lowers line B only for an employee whose wages are on it.
De3Totals de3_totals(const EmployeeRecords& employees, const SharedBlock& shared, int quarter);

// The DE-3 page, ended by a form feed; its employee area lists the
// entries when they need no continuation pages.
Printout de3_return(const SharedBlock& shared, int quarter, const De3Totals& totals);

// The pattern the DE-3B forms are aligned with.
Printout de3b_alignment_page();
// The DE-3B pages: twenty entries a page, each page with its total and
// number, the first with the number of pages and the subject wages.
Printout de3b_pages(const SharedBlock& shared, int quarter, const De3Totals& totals);

}  // namespace pay91
