#include "lists/lists_program.h"

#include "common/data/sort_file.h"
#include "common/printout.h"
#include "lists/employee_lists.h"
#include "lists/period_registers.h"

namespace pay91 {

namespace {

constexpr int kReportWidth = 140;
constexpr int kMessageRow = 12;
constexpr int kBackToMasterMenu = 0;
constexpr int kBackToReportsMenu = 10;

[[noreturn]] void back_to_main_program(Program& p, int function_code) {
  p.shared.function_code = function_code;
  hand_over(main_program_file(p.shared));
}

// A list starts with one control string; when the printer does not take
// it, the list starts again from its message once the operator has put
// the printer right.
void print_list(Program& p, Printer& printer, std::string_view message, const Printout& list) {
  do p.centre_text(kMessageRow, message);
  while (send_output(printer, list.outputs().front()) != 0);
  send_printout(printer, list, 1);
}

void print_employee_list(Program& p, Printer& printer, int code, long employees, const std::string& today) {
  std::vector<Employee> by_name = employees_by_name(p.books().files(), employees);
  ListCompany company = ListCompany::from(p.shared, today);
  switch (code) {
    case 1:
      print_list(p, printer, "PRINTING EMPLOYEE LIST BY LAST NAME, PLEASE WAIT...",
                 employee_list(by_name, company, p.shared.error_program == 1));
      break;
    case 2:
      print_list(p, printer, "PRINTING ANNIVERSARY LIST, PLEASE WAIT...", anniversary_list(by_name, company));
      break;
    default:
      print_list(p, printer, "PRINTING BIRTHDAY LIST, PLEASE WAIT...", birthday_list(by_name, company));
      break;
  }
}

void no_data_for_period(Program& p) {
  p.screen.cls();
  p.centre_text(12, "THERE IS NO DATA FOR THIS PERIOD");
  p.centre_text(13, "PRESS ANY KEY TO CONTINUE...");
  p.screen.wait_key();
}

// The checks of the period pass through the sort file, which is gone
// again when this returns or fails.
void print_period_register(Program& p, Printer& printer, Register which, const std::string& today) {
  const CompanyFiles& files = p.books().files();
  SortFile sort(files);
  RegisterRequest request = RegisterRequest::from(which, p.shared);
  select_checks(request, files, sort);
  sort_by_key(sort);
  p.centre_text(kMessageRow, printing_message(which));
  if (sort.size() == 0) {
    no_data_for_period(p);
    return;
  }
  send_printout(printer, period_register(request, sorted_checks(sort, files), RegisterCompany::from(p.shared, today)));
}

}  // namespace

void run_lists(Program& p) {
  p.set_colours();
  p.normal();
  p.screen.show_cursor(false);
  p.screen.cls();
  Printer printer = p.open_printer(p.shared.report_printer, kReportWidth, "CS,LF");
  Counters counters = p.books().files().counters();
  p.centre_text(kMessageRow, "SORTING, PLEASE WAIT...");
  std::string today = date_text(p.clock.now());
  int code = static_cast<int>(p.shared.function_code);
  if (auto which = register_of(code)) {
    print_period_register(p, printer, *which, today);
    printer.close();
    back_to_main_program(p, kBackToReportsMenu);
  }
  if (code >= 1 && code <= 3) print_employee_list(p, printer, code, counters.employees(), today);
  printer.close();
  back_to_main_program(p, kBackToMasterMenu);
}

}  // namespace pay91
