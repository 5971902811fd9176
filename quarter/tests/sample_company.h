#pragma once
// A small company whose year-to-date records are built for the returns:
// a tipped employee past the social security wage base, one past the
// Medicare base with a 403 plan in deduction 3, one with tips and a 403
// plan, one with a 401 plan in deduction 4 who pays UI only, one subject
// to neither UI nor SDI nor FICA with a 403 plan, 1099 payees paid 599.99
// and 600.00, and eight employees subject to SDI in the third quarter
// (one terminated, one with 14 weeks worked).
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/company_files.h"
#include "common/shared_block.h"
#include "quarter/company_figures.h"

namespace pay91::testing {

// One quarter of an employee's year-to-date record.
struct QuarterFigures {
  double gross = 0, federal = 0, state = 0, sdi = 0, fica = 0, tips = 0, meals = 0, futa = 0, sui = 0;
  int weeks = 0;
  double deduction_3 = 0, deduction_4 = 0;
};

// Who the employee is and how the payroll treats them.
struct Person {
  std::string_view number, last, first, initial, ssn;
  std::string_view fica = "Y", sdi = "Y", contractor = " ";
};

// The company's names: deduction 3 a "403" plan, deduction 4 a "401" plan.
SharedBlock sample_block();

Employee sample_person(const Person& person);
// The year-to-date record of the quarters, with the year totals their sums.
YearToDate year_to_date_of(const std::array<QuarterFigures, 4>& quarters);
EmployeeWithYearToDate employee_record(long record, const Person& person,
                                       const std::array<QuarterFigures, 4>& quarters);

// The twelve records of the sample company.
EmployeeRecords sample_employees();
// The same without the last employee: seven subject to SDI in quarter 3.
EmployeeRecords seven_sdi_employees();

// A tax liability record with these weeks of a quarter filled.
struct WeekEntry {
  int week;
  std::string_view pay_date;  // MM-DD
  float liability;
};
TaxLiability liability_with(int quarter, const std::vector<WeekEntry>& weeks);

// Company files held in memory, for what reads them through a reader.
class MemoryFiles : public CompanyReader {
 public:
  std::string record_bytes(CompanyFile file, long n) const override;
  std::uintmax_t size(CompanyFile file) const override { return contents(file).size(); }
  bool exists(CompanyFile file) const override { return files.count(file) != 0; }
  std::string contents(CompanyFile file) const override;

  // The records as records 1, 2, ... of ".EMP" and ".YTD", `counted` of
  // them in the counters file.
  void put_employees(const EmployeeRecords& records, long counted);

  std::map<CompanyFile, std::string> files;
};

}  // namespace pay91::testing
