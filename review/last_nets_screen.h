#pragma once
// "DISPLAY LAST NET AMOUNTS": the net pay of every check of the last
// payroll run, 85 to a screen in five columns, with the run's three dates;
// pre-paid checks blink. Changes nothing.
#include <array>
#include <string>

#include "common/data/last_net.h"
#include "common/program.h"

namespace pay91 {

inline constexpr int kNetsPerScreen = 85;

// The run date, check date and period ending date as shown: those of the
// file, or "01-01-1991" each when the file holds no check.
std::array<std::string, 3> last_net_dates(const LastNets& nets);

// One check under its column pair: the employee number and the net in
// " #####.##   " (16 columns).
std::string last_net_text(const LastNet& net);

[[noreturn]] void display_last_nets(Program& program);

}  // namespace pay91
