#include "main/menu_actions.h"

#include "main/reports_menu.h"

namespace pay91 {

void run_main_program_function(Program& program, int item) {
  switch (item) {
    case 17: misc_reports_menu(program); return;
    default: program.screen.beep(); return;
  }
}

}  // namespace pay91
