/*
 * Prints one report and then gives control back to the main program. run_lists() turns the
 * function code in the shared block into either a register or an employee list and opens one
 * printer for it. Employees are loaded already in name order, while the checks of a register first
 * pass through a sort file. A printed report, an empty period and an abandoned print all end in
 * the same hand-over.
 */
#include "lists/lists_program.h"

#include "common/data/sort_file.h"
#include "common/report_printer.h"
#include "lists/employee_lists.h"
#include "lists/period_registers.h"

namespace pay91 {

namespace {

constexpr int kMessageRow = 12;

[[noreturn]] void back_to_main_program(Program& program, int function_code) {
  program.shared.function_code = function_code;
  hand_over(main_program_file(program.shared));
}

void print_list(Program& program, ReportPrinter& printer, EmployeeList which, long employees,
                const std::string& today) {
  std::vector<Employee> by_name = employees_by_name(program.books().files(), employees);
  // The shared block carries this choice in error_program; any other value leaves terminated
  // employees off the employee list.
  bool with_terminated = program.shared.error_program == request::lists::kWithTerminated;
  print_employee_list(printer, which, by_name, ListCompany::from(program.shared, today), with_terminated,
                      [&] { program.centre_text(kMessageRow, printing_message(which)); });
}

void no_data_for_period(Program& program) {
  program.clear_screen(program.colours.normal);
  program.centre_text(12, "THERE IS NO DATA FOR THIS PERIOD");
  program.centre_text(13, "PRESS ANY KEY TO CONTINUE...");
  program.screen.wait_key();
}

// The checks of the period pass through the sort file, which is gone
// again when this returns or fails.
void print_register(Program& program, ReportPrinter& printer, Register which, const std::string& today) {
  const CompanyFiles& files = program.books().files();
  SortFile sort(program.books().scratch_folder());
  RegisterRequest request = RegisterRequest::from(which, program.shared);
  select_checks(request, files, sort);
  sort_by_key(sort);
  program.centre_text(kMessageRow, printing_message(which));
  // Tested before the printing starts, so an empty period shows a message and waits for a key, and
  // no register page is printed.
  if (sort.size() == 0) {
    no_data_for_period(program);
    return;
  }
  print_period_register(printer, request, sorted_checks(sort, files), RegisterCompany::from(program.shared, today));
}

}  // namespace

void run_lists(Program& program) {
  program.set_colours();
  program.normal();
  program.screen.show_cursor(false);
  program.screen.cls();
  int code = static_cast<int>(program.shared.function_code);
  std::optional<Register> which = register_of(code);
  std::optional<EmployeeList> list = employee_list_of(code);
  // A code that is neither a register nor a list prints nothing and goes back to the master menu.
  int back_to = which ? request::main_program::kReportsMenu : request::main_program::kMasterMenu;
  try {
    ReportPrinter printer(program);
    Counters counters = program.books().files().counters();
    program.centre_text(kMessageRow, "SORTING, PLEASE WAIT...");
    std::string today = date_text(program.clock.now());
    if (which)
      print_register(program, printer, *which, today);
    else if (list)
      print_list(program, printer, *list, counters.employees(), today);
    printer.close();
  } catch (const PrintAbandoned&) {
    // Given up at the off-line question: back to the menu the report was
    // asked for from.
  }
  // Stands outside the try block, so the printer object is already destroyed when control passes
  // on.
  back_to_main_program(program, back_to);
}

}  // namespace pay91
