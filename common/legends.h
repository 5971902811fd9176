#pragma once
// The legends of the function keys at the foot of the screens.
#include <string_view>

namespace pay91 {

inline constexpr int kLegendRow = 25;

namespace legend {
// Every form of the suite but the two below.
inline constexpr std::string_view kProcessOrAbandon = "F7: Process Data  F4: Abandon Entry";
// The payroll entry screen, where F2 opens the employee.
inline constexpr std::string_view kPayrollEntry = "F7: Process Data   F2: Edit Employee Info   F4: Abandon Entry";
// The pre-pay or termination screen.
inline constexpr std::string_view kPrepay = "F7: Process Data   F4: Abandon Entry";
// The configuration screen of the set-up program (on row 24).
inline constexpr std::string_view kSaveSetup = "F7: SAVE SETUP   F4: ABANDON SETUP";
// The quarter-end menu, which takes one key.
inline constexpr std::string_view kChooseQuarter =
    "Enter a Number 1-4 or Press Any Other Key to Return To The Main Menu";
// A report shown screen by screen.
inline constexpr std::string_view kNextScreen = "Press any key for the next screen...";
inline constexpr std::string_view kLastScreen = "Press any key to end...";
}  // namespace legend

}  // namespace pay91
