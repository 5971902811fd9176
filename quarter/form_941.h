#pragma once
// The employer's quarterly federal return, Form 941, as a plain-paper
// facsimile: the quarter's wages, income tax withheld, social security and
// Medicare wages and taxes from the year-to-date file, and the record of
// federal tax liability by deposit period (rows A to X) from the pay dates
// and liabilities the payroll runs kept in ".TAX", reconciled with the net
// taxes.
//
// Social security wages and tips are taxed at twice the employee's
// social security rate up to the social security wage base, Medicare
// wages and tips at twice the Medicare rate up to the Medicare wage base,
// on a line of their own (7b); both count in the total taxes. The checks
// withheld FICA check by check, rounded to cents, and the runs owed and
// deposited twice that: line 9 adjusts the rates' figure of line 8 to it
// by the fractions of cents, so that the net taxes are what the liability
// record holds.
#include <array>

#include "common/data/money.h"
#include "common/data/tax_liability.h"
#include "common/shared_block.h"
#include "quarter/company_figures.h"
#include "quarter/printout.h"

namespace pay91 {

struct Form941Totals {
  int employees = 0;        // with wages in the quarter (line 1a)
  double wages = 0;         // gross less meals
  double withholding = 0;   // federal income tax
  double plan_3 = 0;        // deduction 3 when it is a 403 plan
  double plan_4 = 0;        // deduction 4 when it is a 401 or 403 plan
  double social_security_wages = 0;  // without tips, up to the wage base
  double social_security_tips = 0;
  double medicare_wages = 0;  // wages and tips, up to the Medicare base
  double fica_withheld = 0;   // the employees' FICA as the checks withheld it
};

// The quarter's totals (quarter 1 to 4) over the employees who are not
// 1099 payees and have a quarter gross; social security and Medicare
// wages only of those subject to FICA. Every counted employee's plan
// amounts come off line 2, whether subject to FICA or not, and every
// counted employee's FICA withheld counts as withheld.
Form941Totals form_941_totals(const EmployeeRecords& employees, const RetirementPlans& plans, int quarter);

struct Form941Lines {
  int employees = 0;
  double line_2 = 0;
  double line_3 = 0;
  double line_5 = 0;
  double social_security_wages = 0, social_security_wages_tax = 0;  // line 6
  double social_security_tips = 0, social_security_tips_tax = 0;    // line 7a
  double medicare_wages = 0, medicare_tax = 0;                      // line 7b
  double line_8 = 0;
  double line_9 = 0;  // the FICA withheld, both shares, less line 8
  double line_10 = 0;
  double line_14 = 0;
  double net_taxes = 0;  // line 16
};
Form941Lines form_941_lines(const Form941Totals& totals);

// The deposit period (1 to 8) of a day of the month: from the 1st, 4th,
// 8th, 12th, 16th, 20th, 23rd and 26th.
int deposit_period(int day);

// The liability of the quarter by deposit period p (1 to 8) and month m
// (1 to 3 of the quarter), with the month totals, in whole cents: each
// month is the sum of its periods as printed, the quarter the sum of the
// months.
struct LiabilityTable {
  std::array<std::array<Cents, 3>, 8> amounts{};  // [p - 1][m - 1]
  std::array<Cents, 3> months{};
  Cents& at(int period, int month) { return amounts[period - 1][month - 1]; }
  Cents at(int period, int month) const { return amounts[period - 1][month - 1]; }
  Cents total() const { return months[0] + months[1] + months[2]; }
};

// The weeks of the quarter in the liability record, each week's liability
// added to the period and month of its pay date (a week without a pay date
// counts nowhere). A week that runs into the next month holds the pay date
// of its later payrolls only: what it holds of the earlier month (the
// record's month less the table's) goes to that month's last period,
// unless the record's month was carried into the next. Then reconciled
// with the net taxes: a difference of a
// cent or more (net taxes rounded to cents) goes to the last month with a
// liability (the third when none has one), into its latest period holding
// 1.00 or more (the first when none does).
LiabilityTable liability_table(const TaxLiability& liability, int quarter, double net_taxes);

// The facsimile page, ended by a form feed.
Printout form_941_page(const SharedBlock& shared, int quarter, const Form941Lines& lines,
                       const LiabilityTable& table);

// The whole return of a quarter from the company's figures.
Printout form_941(const SharedBlock& shared, const EmployeeRecords& employees, const TaxLiability& liability,
                  int quarter);

}  // namespace pay91
