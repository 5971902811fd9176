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
//
// Each form is figured once, as a statement of everything on it; the
// paper form prints the statement at the lines of the pre-printed form,
// and the form drawn whole on plain paper (quarter/drawn_forms.h) puts the
// same statement into its boxes.
#include <array>
#include <string>
#include <vector>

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

// Everything one employee's W-2 shows, by the boxes of the form. Texts are
// as stored (blank-padded); a rendering trims or cuts them.
struct W2Statement {
  // A line of box 17: a plan's code ("D" or "E") and its amount; no code
  // and 0 for a line without a plan.
  struct Code {
    std::string letter;
    double amount = 0;
  };

  std::array<std::string, 4> employer;  // box 2: company_owners, _name, _address, _city_state_zip
  std::string employer_id;              // box 3: federal_employer_id
  std::string employer_state_id;        // box 4: state_employer_number
  bool pension_mark = false;            // box 5: its seventh checkbox, "Deferred compensation"
  std::string social_security_number;   // box 8, as 123-45-6789
  double federal_tax = 0;               // box 9
  double wages = 0;                     // box 10: gross less meals, less the deferred total
  FicaBoxes fica;                       // boxes 11 to 15
  double nonqualified_plans = 0;        // box 16: none
  std::array<Code, 3> codes;            // box 17: a 401 plan (D), a 403 plan of deduction 4 (E), none
  std::string name;                     // box 19: first name, middle initial, last name as stored
  std::string street;                   // box 19
  std::string city_line;                // box 19: city, state and ZIP
  double state_tax = 0;                 // box 24
  double state_wages = 0;               // box 25: gross less the deferred total
  std::string state;                    // box 26: the employee's state
  double sdi_tax = 0;                   // box 27: SDI withheld
  double sdi_wages = 0;                 // box 28
  std::string locality;                 // box 29: the state and "-SDI"
};
W2Statement w2_statement(const SharedBlock& shared, const EmployeeWithYearToDate& record,
                         const RetirementPlans& plans);
// The W-2s of the employees who get one, in record order.
std::vector<W2Statement> w2_statements(const SharedBlock& shared, const EmployeeRecords& employees);

// Everything one payee's 1099 shows.
struct Form1099Statement {
  std::array<std::string, 4> payer;  // company_owners, _name, _address, _city_state_zip
  std::string payer_id;              // federal_employer_id
  std::string recipient_id;          // the social security number, as 123-45-6789
  std::string recipient_name;        // first name, middle initial, last name, trimmed
  std::string street;
  std::string city_line;               // city, state and ZIP
  double nonemployee_compensation = 0;  // box 7: the year gross
  double federal_tax = 0;               // box 4; the paper form leaves it out
  double state_tax = 0;                 // box 11; the paper form leaves it out
};
Form1099Statement form_1099_statement(const SharedBlock& shared, const EmployeeWithYearToDate& record);
// The 1099s of the payees who get one, in record order.
std::vector<Form1099Statement> form_1099_statements(const SharedBlock& shared, const EmployeeRecords& employees);

// The lines of one form on the continuous forms: two W-2s or three 1099s
// fill a page of 66 lines.
inline constexpr int kW2FormLines = 33;
inline constexpr int k1099FormLines = 22;

Printout w2_alignment_page();
// The W-2s, 33 lines each; after an odd number a form feed ends the
// half-used page.
Printout w2_forms(const std::vector<W2Statement>& statements);
// Those of w2_statements().
Printout w2_forms(const SharedBlock& shared, const EmployeeRecords& employees);

Printout form_1099_alignment_page();
// The 1099s, 22 lines each; a form feed ends a page that is not full.
Printout form_1099s(const std::vector<Form1099Statement>& statements);
// Those of form_1099_statements().
Printout form_1099s(const SharedBlock& shared, const EmployeeRecords& employees);

}  // namespace pay91
