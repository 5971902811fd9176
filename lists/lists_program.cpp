#include "lists/lists_program.h"

#include "common/data/sort_file.h"
#include "common/report_printer.h"
#include "lists/employee_lists.h"
#include "lists/period_registers.h"

namespace pay91 {

namespace {

constexpr int kMessageRow = 12;

[[noreturn]] void back_to_main_program(Program& p, int function_code) {
  p.shared.function_code = function_code;
  hand_over(main_program_file(p.shared));
}

void print_list(Program& p, ReportPrinter& printer, EmployeeList which, long employees, const std::string& today) {
  std::vector<Employee> by_name = employees_by_name(p.books().files(), employees);
  bool with_terminated = p.shared.error_program == request::lists::kWithTerminated;
  print_employee_list(printer, which, by_name, ListCompany::from(p.shared, today), with_terminated,
                      [&] { p.centre_text(kMessageRow, printing_message(which)); });
}

void no_data_for_period(Program& p) {
  p.screen.cls();
  p.centre_text(12, "THERE IS NO DATA FOR THIS PERIOD");
  p.centre_text(13, "PRESS ANY KEY TO CONTINUE...");
  p.screen.wait_key();
}

// The checks of the period pass through the sort file, which is gone
// again when this returns or fails.
void print_register(Program& p, ReportPrinter& printer, Register which, const std::string& today) {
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
  print_period_register(printer, request, sorted_checks(sort, files), RegisterCompany::from(p.shared, today));
}

}  // namespace

void run_lists(Program& p) {
  p.set_colours();
  p.normal();
  p.screen.show_cursor(false);
  p.screen.cls();
  int code = static_cast<int>(p.shared.function_code);
  std::optional<Register> which = register_of(code);
  std::optional<EmployeeList> list = employee_list_of(code);
  int back_to = which ? request::main_program::kReportsMenu : request::main_program::kMasterMenu;
  try {
    ReportPrinter printer(p);
    Counters counters = p.books().files().counters();
    p.centre_text(kMessageRow, "SORTING, PLEASE WAIT...");
    std::string today = date_text(p.clock.now());
    if (which)
      print_register(p, printer, *which, today);
    else if (list)
      print_list(p, printer, *list, counters.employees(), today);
    printer.close();
  } catch (const PrintAbandoned&) {
    // Given up at the off-line question: back to the menu the report was
    // asked for from.
  }
  back_to_main_program(p, back_to);
}

}  // namespace pay91
