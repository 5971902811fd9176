#pragma once
// The miscellaneous reports menu: the check register, individual pay record
// and workers' compensation report (printed by the lists program after a
// period selection) and the year-to-date earnings register (printed by the
// quarter reports program).
#include "common/editor.h"
#include "common/program.h"

namespace pay91 {

void misc_reports_menu(Program& program);

// The period selection form with its initial values: the whole tax year,
// all employees ("0000").
Form period_selection_form();

}  // namespace pay91
