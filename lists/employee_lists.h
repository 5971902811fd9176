#pragma once
// The employee lists of the lists program: the employee list by last name
// (function code 1), the anniversary list (2) and the birthday list (3) of
// the current month, each printed in name order.
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <optional>

#include "common/data/company_files.h"
#include "common/data/employee.h"
#include "common/hand_over.h"
#include "common/report_printer.h"
#include "common/shared_block.h"

namespace pay91 {

// The key an employee is sorted by: the last name (15) and the first name
// (10) as stored.
std::string name_key(const Employee& employee);
// Positions 1..n of the keys in ascending order, compared byte by byte,
// by the shell sort of the lists (its order of equal keys included).
std::vector<long> name_order(const std::vector<std::string>& keys);
// The employee records the counters file counts, in name order.
std::vector<Employee> employees_by_name(const CompanyReader& files);

// What the lists print besides the employees: the company's name lines
// and pay cycle from the shared block, and today's date (MM-DD-YYYY). The
// control strings are the shared block's, sent by the report printer.
struct ListCompany {
  std::string owners;
  std::string name;
  std::string pay_cycle;
  std::string today;

  static ListCompany from(const SharedBlock& shared, std::string today);
};

enum class EmployeeList {
  by_last_name = request::lists::kEmployeeList,
  anniversaries = request::lists::kAnniversaryList,
  birthdays = request::lists::kBirthdayList,
};

// The list of a function code, none for another code.
std::optional<EmployeeList> employee_list_of(int function_code);

// "PRINTING EMPLOYEE LIST BY LAST NAME, PLEASE WAIT..." and the others.
std::string_view printing_message(EmployeeList which);

// Prints a list. It starts with one control string, condensed print for
// the employee list and normal print for the other two, sent again after
// the off-line question until the printer takes it (`before_each_try`
// runs before each try: the program shows its message there). The list
// ends with a form feed without line end. `with_terminated` is for the
// employee list; the other two list terminated employees too.
void print_employee_list(ReportPrinter& printer, EmployeeList which, const std::vector<Employee>& by_name,
                         const ListCompany& company, bool with_terminated = true,
                         const std::function<void()>& before_each_try = {});

// "JANUARY  " ... "DECEMBER " for a month number; blanks for another.
std::string month_name(int month);

}  // namespace pay91
