#pragma once
// "VOID A CHECK": the operator types a check's voucher number, sees the
// check and confirms; the check is voided (review/void_check.h) and the
// screen starts again for the next check until F4 goes back to the main
// program.
#include <string>

#include "common/data/check_history.h"
#include "common/editor.h"
#include "common/program.h"

namespace pay91 {

// The voucher number field at row 10, column 57.
Form voucher_form();

// The two lines that show a check: its number, date and employee, and
// (under the column headings) its amounts.
std::string check_identity_line(const CheckHistoryRecord& check);
std::string check_amounts_line(const CheckHistoryRecord& check);

[[noreturn]] void void_checks(Program& program);

}  // namespace pay91
