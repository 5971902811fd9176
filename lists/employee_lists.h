#pragma once
// The employee lists of the lists program: the employee list by last name
// (function code 1), the anniversary list (2) and the birthday list (3) of
// the current month, each printed in name order.
#include <string>
#include <string_view>
#include <vector>

#include "common/data/company_files.h"
#include "common/data/employee.h"
#include "common/printout.h"
#include "common/shared_block.h"

namespace pay91 {

// The key an employee is sorted by: the last name (15) and the first name
// (10) as stored.
std::string name_key(const Employee& employee);
// Positions 1..n of the keys in ascending order, compared byte by byte,
// by the shell sort of the lists (its order of equal keys included).
std::vector<long> name_order(const std::vector<std::string>& keys);
// The employee records 1..count in name order.
std::vector<Employee> employees_by_name(const CompanyReader& files, long count);

// What the lists print besides the employees: the company's name lines,
// pay cycle and control strings from the shared block, and today's date
// (MM-DD-YYYY).
struct ListCompany {
  std::string owners;
  std::string name;
  std::string pay_cycle;
  std::string setup_codes;  // condensed print
  std::string reset_codes;  // normal print
  std::string today;

  static ListCompany from(const SharedBlock& shared, std::string today);
};

// Each printout starts with the control string that tests the printer
// (condensed for the employee list, normal for the other two) and ends
// with a form feed without line end.
Printout employee_list(const std::vector<Employee>& by_name, const ListCompany& company, bool with_terminated);
Printout anniversary_list(const std::vector<Employee>& by_name, const ListCompany& company);
Printout birthday_list(const std::vector<Employee>& by_name, const ListCompany& company);

// "JANUARY  " ... "DECEMBER " for a month number; blanks for another.
std::string month_name(int month);

}  // namespace pay91
