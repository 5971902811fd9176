#pragma once
// "PRINT TIME CARD LABELS": the pay period's two dates on a small form,
// then one six-line label per active employee on the report printer, with
// the question whether the label stock is aligned after the first one. The
// ending date is kept in period_end_date for the programs that run next.
#include <array>
#include <string>

#include "common/data/employee.h"
#include "common/editor.h"
#include "common/program.h"

namespace pay91 {

// The six date fields (beginning and ending month, day, year), each filled
// with today's date.
Form pay_period_form(const DateTime& today);

// The date of fields `first` to first + 2 as MM-DD-YYYY.
std::string form_date(const Form& form, int first);

// An employee gets a label unless a termination month is given.
bool gets_time_card(const Employee& employee);

// The six lines of one label.
std::array<std::string, 6> time_card_label(const Employee& employee, const std::string& beginning,
                                           const std::string& ending);

[[noreturn]] void print_time_card_labels(Program& program);

}  // namespace pay91
