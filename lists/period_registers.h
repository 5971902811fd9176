#pragma once
// The period registers of the lists program, from the check history: the
// check register (function code 4), the individual pay record of one or
// all employees (5) and the workers' compensation register (6). The checks
// of the period are selected with the register's key, sorted, written to
// the sort file as sorted, and printed in that order with group subtotals
// and a grand totals page.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/data/check_history.h"
#include "common/data/company_files.h"
#include "common/data/employee.h"
#include "common/data/sort_file.h"
#include "common/hand_over.h"
#include "common/report_printer.h"
#include "common/shared_block.h"

namespace pay91 {

enum class Register {
  checks = request::lists::kCheckRegister,
  individual_pay = request::lists::kIndividualPayRecord,
  workers_comp = request::lists::kWorkersCompensation,
};

// The register of a function code, none for another code.
std::optional<Register> register_of(int function_code);
// "PRINTING CHECK REGISTER, PLEASE WAIT..." and the others.
std::string_view printing_message(Register which);

// "YYMMDD" of a date "MM-DD-YY".
std::string year_month_day(std::string_view mm_dd_yy);

// The period and the employee a register is asked for: the dates as
// MM-DD-YY, the employee number as typed ("0000" = every employee).
struct RegisterRequest {
  Register which = Register::checks;
  std::string begin;
  std::string end;
  std::string employee_number;

  static RegisterRequest from(Register which, const SharedBlock& shared);
  // The check falls within the period and belongs to the employee asked for.
  bool selects(const CheckHistoryRecord& check) const;
};

// The key a check is sorted by: the check number (checks), employee number
// and date (individual pay), workers' compensation code, employee number,
// date and check number (workers' compensation).
std::string register_key(Register which, const CheckHistoryRecord& check);

// The checks of the history the request selects, each as the sort record
// of its key and voucher (check history record number), in voucher order.
std::vector<SortRecord> select_checks(const RegisterRequest& request, const std::vector<CheckHistoryRecord>& history);
// Sorts the records by their keys with the shell sort of the lists, as
// the sort file would be sorted in place: the same comparisons and
// exchanges, so that checks of equal keys come out in the same order.
void sort_by_key(std::vector<SortRecord>& records);

// What a register prints of a check's employee.
struct RegisterEmployee {
  std::string name;           // SMITH, J Q
  bool union_member = false;  // pay type #2 "U": deduction 4 is union dues
  bool contractor = false;    // paid as a 1099 contractor

  static RegisterEmployee of(const Employee& employee);
};

// The employee-number table of the registers: a check's employee is the
// first employee record whose number is the check's.
class RegisterEmployees {
 public:
  explicit RegisterEmployees(const std::vector<Employee>& employees);
  // The records the counters file counts.
  static RegisterEmployees read(const CompanyReader& files);

  // The employee of this number; for a number that is not in the employee
  // file, a blank employee record (no name, not a contractor, not a union
  // member).
  const RegisterEmployee& of(const std::string& employee_number) const;

 private:
  std::vector<RegisterEmployee> employees_;
  std::unordered_map<std::string, std::size_t> first_of_number_;
  RegisterEmployee blank_;
};

// A check to print: its voucher, its record and its employee, as the
// check history and the employee table hold them.
struct RegisterCheck {
  long voucher = 0;
  const CheckHistoryRecord& check;
  const RegisterEmployee& employee;
};

// The checks in the order of the sorted records.
std::vector<RegisterCheck> sorted_checks(const std::vector<SortRecord>& sorted,
                                         const std::vector<CheckHistoryRecord>& history,
                                         const RegisterEmployees& employees);

// What the registers print besides the checks (the control strings are
// the shared block's, sent by the report printer).
struct RegisterCompany {
  std::string owners;
  std::string name;
  std::string deduction_names[4];  // right-justified in 15
  std::string today;               // MM-DD-YYYY

  static RegisterCompany from(const SharedBlock& shared, std::string today);
};

// Prints the whole register for checks in their sorted order: the
// condensed print code, the pages, the grand totals page and the closing
// form feed. An output the printer does not take is lost; the register
// goes on.
void print_period_register(ReportPrinter& printer, const RegisterRequest& request,
                           const std::vector<RegisterCheck>& checks, const RegisterCompany& company);

}  // namespace pay91
