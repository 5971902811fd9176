/*
 * Sends a master menu item to the function that carries it out, handing on the one Program, and
 * returns to the caller as soon as that function does.
 */
#include "main/menu_actions.h"

#include "main/backup.h"
#include "main/employee_maintenance.h"
#include "main/gross_from_net.h"
#include "main/payroll_entry_screens.h"
#include "main/reports_menu.h"

namespace pay91 {

void run_main_program_function(Program& program, int item) {
  switch (item) {
    case 1: add_employee(program); return;
    case 2: modify_employee(program); return;
    case 3: prepay_or_termination(program); return;
    case 4: enter_payroll_data(program); return;
    case 5: modify_payroll_data(program); return;
    case 7: delete_payroll_entry(program); return;
    case 8: run_the_payroll(program); return;
    case 13: backup_files(program); return;
    case 15: compute_gross_from_net(program); return;
    case 17: misc_reports_menu(program); return;
    // Numbers without a case, such as 6 or 14, only beep.
    default: program.screen.beep(); return;
  }
}

}  // namespace pay91
