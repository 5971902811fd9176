#pragma once
// Pay frequencies: the one-letter codes of the employee record and of a
// payroll entry's alternate frequency.

namespace pay91 {

// Pay periods per year: D 260, W 52, B 26, S 24, M 12, Q 4, A 1. Any other
// letter can only come from a damaged record and is error 5 (illegal
// function call).
int pay_periods(char frequency);

}  // namespace pay91
