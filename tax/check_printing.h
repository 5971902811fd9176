#pragma once
// Paychecks on continuous forms: for every check a 21-line stub with the
// current and year-to-date figures and, when the company uses check forms
// (check_form_type "C"), a 21-line check body below it with the amount in
// figures and in words and the payee's name and address. With "S" only
// stubs are printed. Before the first check the operator aligns the forms
// with a test pattern.
//
// This module builds the lines of stubs, check bodies and the alignment
// pattern; check_printing/check_printer.h prints them. The main program prints one
// pre-paid check at a time; the payroll run prints every regular check of
// a run. Both differ only in the prompt of the alignment dialog, the
// "* PRE-PAID *" mark of the main program's stub and the numbering:
//   - the payroll run sets next_check_number one below the starting
//     number; every alignment pattern and every stub adds 1 to it first,
//     so a test pattern uses up a check number and each stub prints the
//     number it took;
//   - the main program prints the number typed in the entry (it becomes
//     next_check_number); there each alignment pattern adds 1 to it, the
//     stub does not.
// next_check_number is always five zero-padded digits.
#include <string>
#include <string_view>
#include <vector>

#include "common/data/employee.h"
#include "common/shared_block.h"
#include "tax/pay_computation.h"
#include "common/data/payroll_entry.h"
#include "common/data/year_to_date.h"

namespace pay91 {

inline constexpr int kLinesPerStub = 21;
inline constexpr int kLinesPerCheckBody = 21;

enum class CheckProgram { main_program, payroll_run };

// Everything one check shows besides the shared block's texts
// (check_date, period_end_date, next_check_number, the four company lines,
// the deduction names, check_form_type).
struct CheckData {
  const Employee& employee;           // as the computation left it in memory
  const PayrollEntry& entry;          // the hours and field 18 (V = vacation pay)
  const PayComputation& computation;  // this check's amounts
  const YearToDate& year_to_date;     // after this check's amounts were added
};

// A check number as five zero-padded digits, the form the counters, the
// entry field and the check history keep; one that does not fit is error 6,
// never a cut number.
std::string five_digit_check_number(double number);

// The number after `number`, as five zero-padded digits.
std::string next_check_number_after(std::string_view number);

// The lines of the alignment pattern: one test stub and, with check forms,
// one test check with the VOID banner.
std::vector<std::string> alignment_pattern_lines(bool check_forms);
// Takes the lines of a stub or a check body one after the other, once all
// of them are made; the text is the maker's, gone once the lines are.
class CheckLines {
 public:
  virtual void take(std::string_view line) = 0;

 protected:
  ~CheckLines() = default;
};

// The lines of a stub and of a check body, as they are printed.
void stub_lines(const CheckData& check, const SharedBlock& shared, CheckProgram program, CheckLines& out);
void check_body_lines(const CheckData& check, const SharedBlock& shared, CheckLines& out);
std::vector<std::string> stub_lines(const CheckData& check, const SharedBlock& shared, CheckProgram program);
std::vector<std::string> check_body_lines(const CheckData& check, const SharedBlock& shared);

// The amount in words as the check body prints it, with its blanks kept
// exactly as built: 1234.56 gives "ONE THOUSAND TWO HUNDRED THIRTY FOUR"
// and 56 cents, 20000 "TWENTY  THOUSAND ", 0.50 "" and 50 cents. An amount
// below 0 or of 1000000 and more is error 5 (illegal function call).
struct AmountInWords {
  std::string words;
  int cents = 0;
};
AmountInWords amount_in_words(double amount);

}  // namespace pay91
