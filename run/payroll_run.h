#pragma once
// WRUN91, the payroll run: every waiting pre-paid (".PRE") and regular
// (".PAY") entry is computed once, in the first pass, which prints the
// earnings register, the departmental register, the totals page, the
// deposit requirements and the general ledger summary; the second, once the
// operator has loaded the forms, prints the checks of the regular entries
// from those very computations.
// Only when the operator confirms that the checks printed properly is the
// run posted, as one change of the books: the year-to-date and employee
// files from the working copies, the tax liability record, the counters,
// the department file, the check history records of the checks, the run's
// transaction added to the payroll journal, and the entry files removed.
// Every path ends back at the main program.
//
// The working copies (of the employee file and of the year-to-date file)
// are kept in memory, made from the masters at the start; the first pass
// computes on them from the posted state, keeping each regular entry's
// lasting changes (a raise, a balance) for the employee's next entry, and
// the checks print what it computed, so the register and the checks agree.
#include <optional>
#include <string>
#include <vector>

#include "common/data/run_order.h"
#include "common/data/tax_liability.h"
#include "common/program.h"
#include "run/deposit_requirements.h"
#include "run/payroll_journal.h"
#include "run/run_figures.h"
#include "tax/pay_computation.h"

namespace pay91 {

class ReportPrinter;

// The sizes of the run's tables; a company beyond them stops the run with
// error 9 (subscript out of range) before anything is printed or written.
inline constexpr long kMaxRunEmployees = 500;
inline constexpr long kMaxRunEntriesPerFile = 500;
inline constexpr std::size_t kMaxRunDepartments = 100;

// One entry as a pass computed it.
struct ProcessedEntry {
  long employee_record = 0;
  Employee employee;  // as the computation left it in memory
  PayrollEntry entry;
  PayComputation computation;  // as posted (as_printed, as_recorded)
  YearToDate year_to_date;     // with this check added
  bool prepaid = false;
  // The check date (MM-DD-YYYY) it is posted under and its quarter: a
  // pre-paid check's own date, the run's for its checks and reversals.
  std::string check_date;
  int quarter = 1;
};

// The checks a run posts under one check date, for the tax liability
// record and the payroll journal: its own checks and reversals under its
// check date, each pre-paid check under its own.
struct PayrollDate {
  std::string check_date;  // MM-DD-YYYY
  CheckTotals employees;    // of the employees who are no 1099 contractors
  CheckTotals contractors;
  std::vector<JournalCheck> journal_checks;  // as the journal books them, in the run's order
};

class PayrollRun {
 public:
  // The start: the table sizes checked, a missing ".TAX" created (with blank
  // year-to-date records where ".YTD" has none), the working copies made,
  // the quarter and year totals before the run added up and the department
  // list loaded.
  explicit PayrollRun(Program& program);

  // The first pass and the reports after it; ".NET" and the general ledger
  // file are rewritten.
  void first_pass();
  // The "IMPORTANT" question before the checks: true for "y".
  [[nodiscard]] bool continue_to_checks();
  // The checks, after the first pass: the alignment dialog, then a check for
  // every regular entry.
  // False, with no check printed, when a number the checks would get after
  // the alignment patterns is in the check history already, or the last of
  // them would pass 99999. A run without
  // regular entries opens no check printer: it says that there are no
  // checks to print.
  [[nodiscard]] bool second_pass();
  // "y" (true) or "n" (false) to whether the checks printed properly;
  // true without a question when the run had no check to print.
  [[nodiscard]] bool checks_printed_properly();
  // Posts the run as one change of the books.
  void post();

  // The figures of the run, for tests.
  const CheckTotals& company_totals() const { return company_; }
  const CheckTotals& contractor_totals() const { return contractors_; }
  const std::vector<CheckHistoryRecord>& printed_checks() const { return checks_; }
  const std::vector<Employee>& working_employees() const { return employees_; }
  const std::vector<YearToDate>& working_year_to_date() const { return year_to_date_; }
  const TaxLiability& tax_liability() const { return liability_; }
  // The change posting makes, for tests of the posting.
  void stage_posting(Change& change) const;

 private:
  void check_table_sizes() const;
  void create_missing_tax_liability();
  void refresh_working_copies();
  long employee_record(const PayrollEntry& entry) const;
  // Computes one entry on the working copies and adds it to the working
  // year-to-date record; a regular entry's lasting changes go into the
  // working employee copy.
  ProcessedEntry process(const OrderedEntry& ordered);
  void show_employee(const ProcessedEntry& processed);
  void show_figures(const ProcessedEntry& processed);
  void show_blinking(int row, int col, std::string_view text);
  // The lowest check number in the history among those the checks would
  // get from the next number on.
  std::optional<double> used_check_number_ahead() const;
  // The number the last check would get, when it has more than five digits.
  std::optional<double> last_check_number_past_99999() const;
  // Why the checks cannot be printed, with nothing printed or posted.
  void refuse_checks(const std::string& why);
  bool prints_checks() const;
  void say_there_are_no_checks();
  PayrollDate& payroll_date(const std::string& check_date);
  // The dates in the order the liability takes them: the other dates of
  // the pre-paid checks first, ascending, then the run's own.
  std::vector<const PayrollDate*> dates_in_posting_order() const;
  // Updates the tax liability record with each date; the outcome of the
  // run's own, for the deposit requirements.
  DepositOutcome update_liability();
  void print_reports_after_first_pass(ReportPrinter& report, const std::vector<LastNet>& nets);
  // The run's transaction added to the payroll journal, and the names of
  // its accounts written when there are none yet.
  void stage_journal(Change& change) const;
  DeductionNames deduction_names() const;

  Program& program_;
  SharedBlock& shared_;
  CompanyRules rules_;
  int quarter_ = 1;
  std::string run_date_;
  std::string starting_check_number_;
  long employee_count_ = 0;
  long check_count_ = 0;
  std::vector<OrderedEntry> entries_;
  // The records of the check history before the run that the pre-paid
  // entries' employees have (all the pre-paid checks and voids can be), and
  // the check number of every record.
  std::vector<CheckHistoryRecord> history_;
  std::vector<double> recorded_check_numbers_;
  std::vector<double> employee_numbers_;  // of every employee record, in record order

  // The masters as the run found them (blank deductions of the year as
  // zeros), and the working copies made from them; record n at n - 1.
  std::vector<Employee> master_employees_;
  std::vector<YearToDate> master_year_to_date_;
  std::vector<Employee> employees_;
  std::vector<YearToDate> year_to_date_;
  std::vector<bool> paid_;

  PriorTotals prior_;
  CheckTotals company_;
  CheckTotals contractors_;  // what the run paid 1099 payees
  // The run's own check date first, then the other dates of its pre-paid
  // checks in ascending order.
  std::vector<PayrollDate> payroll_dates_;
  DepartmentList departments_;
  TaxLiability liability_;
  std::vector<ProcessedEntry> processed_;    // by the first pass, in the run's order
  std::vector<CheckHistoryRecord> checks_;  // printed in the second pass
};

// The whole run as the program runs it, ending with the hand-back to the
// main program.
void run_payroll(Program& program);

}  // namespace pay91
