/*
 * Carries a payroll run from the entry files to the posting. The constructor loads the company's
 * files into memory, first_pass computes the entries and prints the register and reports,
 * second_pass prints the checks from the results kept in processed_, and post writes the files
 * back. The steps must run in that order, as each uses what the one before left in the members.
 * Masters and totals change in memory only until a Change is made, so a run given up at the checks
 * leaves its entries queued and writes just the files of the first pass.
 */
#include "run/payroll_run.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/data/check_history.h"
#include "common/data/last_net.h"
#include "common/editor.h"
#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "platform/error.h"
#include "run/company_reports.h"
#include "run/earnings_register.h"
#include "run/payroll_journal.h"
#include "tax/check_history.h"
#include "check_printing/check_printer.h"
#include "common/report_printer.h"
#include "tax/prepaid_check.h"

namespace pay91 {

namespace {

using F = EmployeeField;

// The labels are 32 characters wide, so the figures start after one blank.
constexpr int kFiguresColumn = 34;
constexpr int kStatusRow = 16;

// Lines as the page builders made them; a form feed ends the page.
void print_lines(ReportPrinter& printer, const std::vector<std::string>& lines) {
  // A line with a form feed at its end is printed without it, through text(), and the page is then
  // ended by the printer object instead of by a raw character in the text.
  for (const std::string& line : lines) {
    if (line == kFormFeed)
      printer.end_page();
    else if (line.ends_with(kFormFeed)) {
      printer.text(line.substr(0, line.size() - kFormFeed.size()));
      printer.end_page();
    } else {
      printer.line(line);
    }
  }
}

void print_register_heading(ReportPrinter& printer, RegisterKind kind, const SharedBlock& shared) {
  std::vector<std::string> lines = register_heading_lines(kind, shared);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The title line is printed again once the operator has seen to the
    // printer.
    if (i == kRegisterHeadingRetriedLine)
      printer.until_taken([&] { printer.line(lines[i]); });
    else
      printer.line(lines[i]);
  }
}

long count_prepaid_checks(const std::vector<OrderedEntry>& entries) {
  return static_cast<long>(std::count_if(entries.begin(), entries.end(), [](const OrderedEntry& e) {
    return e.file == EntryFile::prepaid && !e.entry.is_void();
  }));
}

long count_in(const std::vector<OrderedEntry>& entries, EntryFile which) {
  return static_cast<long>(
      std::count_if(entries.begin(), entries.end(), [&](const OrderedEntry& e) { return e.file == which; }));
}

[[noreturn]] void too_many(const std::string& what) {
  throw RuntimeError(err::kSubscriptOutOfRange, "the payroll run holds " + what);
}

}  // namespace

// The order matters: the counters are checked before the employees and entries are read, the
// entries before the screen is drawn, and the prior totals are taken before any entry is added to
// the year-to-date records.
PayrollRun::PayrollRun(Program& program)
    : program_(program),
      shared_(program.shared),
      rules_(CompanyRules::from(program.shared)),
      quarter_(deposit_calendar(program.shared.check_date).quarter),
      run_date_(date_text(program.clock.now())),
      starting_check_number_(program.shared.next_check_number),
      departments_(program.books().files().departments()) {
  const CompanyReader& files = program_.books().files();
  Counters counters = files.counters();
  employee_count_ = counters.employees();
  check_count_ = counters.checks();
  if (employee_count_ > kMaxRunEmployees) too_many("no more than 500 employees");
  if (counters.pay_entries() > kMaxRunEntriesPerFile || counters.prepaid_entries() > kMaxRunEntriesPerFile)
    too_many("no more than 500 entries in each entry file");
  employees_ = files.employees();
  // Kept in step with employees_: index i is record i + 1. The numbers are converted once, so
  // employee_record compares plain numbers.
  employee_numbers_.reserve(employees_.size());
  for (const Employee& employee : employees_) employee_numbers_.push_back(employee.employee_number());
  entries_ = entries_in_run_order(files);
  // The check history is read once, and only the checks of the employees
  // with a pre-paid entry or a void are parsed whole.
  std::set<double> prepaid_employees;
  for (const OrderedEntry& e : entries_)
    if (e.file == EntryFile::prepaid) prepaid_employees.insert(text_value(e.entry.employee_number));
  const CheckHistoryFile history = files.check_history();
  history_ = history.records_of(prepaid_employees);
  recorded_check_numbers_ = history.check_numbers();
  check_table_sizes();

  program_.heading();
  program_.screen.cls();
  program_.title_box("PROCESSING PAYROLL", 25);
  program_.normal();
  int row = 9;
  for (std::string_view label : {"Currently processing employee #:", "               Employee's gross:",
                                 "          Employee's Net to pay:", "                  Company gross:",
                                 "                    Company net:"}) {
    program_.screen.locate(row++, 1);
    program_.screen.print(label);
  }

  // Past the end of a missing ".YTD" the records read blank.
  year_to_date_ = files.year_to_date_records();
  for (YearToDate& ytd : year_to_date_) ytd.zero_blank_deductions();
  paid_.assign(static_cast<std::size_t>(employee_count_), false);
  // Uses the records as they were before the run. Taken later, the totals would already hold the
  // run's own wages, and update_liability would add them a second time.
  for (std::size_t i = 0; i < employees_.size(); ++i) add_prior(prior_, employees_[i], year_to_date_[i], quarter_);
  tax_liability_missing_ = !files.exists(CompanyFile::tax_liability);
  liability_ = tax_liability_missing_ ? TaxLiability::new_record(shared_.company_number) : files.tax_liability();
  // The run's own check date is element 0 from the start; payroll_date and dates_in_posting_order
  // rely on it being there.
  payroll_dates_.push_back({shared_.check_date, {}, {}, {}});
  processed_.reserve(entries_.size());
}

void PayrollRun::check_table_sizes() const {
  const CompanyReader& files = program_.books().files();
  std::set<std::string> codes;
  // The set counts a department once, whether it is on file, in the entries or both: 98 on file
  // and 3 new codes make 101, and the run is refused.
  for (const DepartmentTotals& d : files.departments()) codes.insert(d.code);
  // A void counts under the department in its entry, other entries under the one in the employee's
  // record. That lookup also throws for an unknown employee, before the register is begun.
  for (const OrderedEntry& e : entries_)
    codes.emplace(e.entry.is_void()
                      ? e.entry.department
                      : employees_[static_cast<std::size_t>(employee_record(e.entry) - 1)].get(F::department));
  if (codes.size() > kMaxRunDepartments) too_many("no more than 100 departments");
}

void PayrollRun::stage_first_pass_files(Change& change) const {
  if (tax_liability_missing_) {
    change.put_tax_liability(TaxLiability::new_record(shared_.company_number));
    // Blank year-to-date records only where the file has none.
    if (change.records_in(CompanyFile::year_to_date) < employee_count_)
      change.set_record_count(CompanyFile::year_to_date, employee_count_);
  }
  change.put_last_nets({nets_, run_date_, shared_.check_date, shared_.period_end_date});
  change.put_ledger_lines(ledger_lines_);
}

void PayrollRun::write_first_pass_files() {
  program_.books().change([&](Change& change) { stage_first_pass_files(change); });
}

// Gives the record number counted from 1, so callers subtract 1 for an index. Numbers are compared
// by value, which makes leading zeros irrelevant, and the first match wins. A missing employee
// throws; there is no "not found" result.
long PayrollRun::employee_record(const PayrollEntry& entry) const {
  double number = text_value(entry.employee_number);
  auto it = std::find(employee_numbers_.begin(), employee_numbers_.end(), number);
  if (it == employee_numbers_.end())
    throw RuntimeError(err::kBadRecordNumber,
                       "the payroll entry's employee " + entry.employee_number + " is not in the employee file");
  return static_cast<long>(it - employee_numbers_.begin()) + 1;
}

// Computes one entry and updates the working copies, so a second entry of the same employee starts
// from the year to date the first one left. An entry must therefore pass through here just once,
// in the order of the run.
ProcessedEntry PayrollRun::process(const OrderedEntry& ordered) {
  ProcessedEntry p;
  p.employee_record = employee_record(ordered.entry);
  const std::size_t i = static_cast<std::size_t>(p.employee_record - 1);
  // A copy: what is set for this check alone, such as the department of a printed check, does not
  // reach the master in employees_.
  p.employee = employees_[i];
  // Points into entries_, which must not change while processed_ is in use.
  p.entry = &ordered.entry;
  const PayrollEntry& entry = ordered.entry;
  p.prepaid = ordered.file == EntryFile::prepaid;
  // A reference, not a copy: the computations must be done with it before add_to_year_to_date
  // changes the same record.
  const YearToDate& before = year_to_date_[i];
  p.computation = compute_entry(entry, p.employee, before, rules_, ComputationMode::payroll_run);
  p.check_date = shared_.check_date;
  p.quarter = quarter_;
  std::optional<CheckHistoryRecord> printed;
  if (p.prepaid && !entry.is_void()) printed = printed_prepaid_check(history_, entry);
  if (printed) {
    // Posted as printed, in the department and under the date of the
    // check.
    p.computation = as_printed(p.computation, *printed, p.employee, before, rules_);
    p.employee.set(F::department, printed->department);
    // Without a date from tax_year_check_date the check stays under the run's date and quarter.
    // With one, a March check posted by an April run counts in quarter 1.
    if (std::optional<std::string> date = tax_year_check_date(printed->date)) {
      p.check_date = *date;
      p.quarter = deposit_calendar(*date).quarter;
    }
  } else {
    p.computation = as_recorded(p.computation);
  }
  add_to_year_to_date(year_to_date_[i], p.quarter, p.computation, p.computation.pay_frequency);
  // A copy as of this check, since a later entry may add more to the same record.
  p.year_to_date = year_to_date_[i];
  // A pre-paid entry's lasting changes are in the master already.
  if (!p.prepaid && p.computation.employee_changed)
    employees_[i] = with_lasting_changes(std::move(employees_[i]), entry, p.computation, rules_.period_end_date);
  return p;
}

void PayrollRun::show_blinking(int row, int col, std::string_view text) {
  // Adding 16 to the foreground colour makes the text blink; without normal() afterwards the text
  // that follows would blink too.
  program_.screen.colour(program_.colours.normal.fg + 16, program_.colours.normal.bg);
  program_.screen.locate(row, col);
  program_.screen.print(text);
  program_.normal();
}

void PayrollRun::show_employee(const ProcessedEntry& p) {
  const Employee& e = p.employee;
  program_.screen.locate(9, kFiguresColumn);
  // The 15 blanks wipe the end of a longer name shown before.
  program_.screen.print(std::string(e.get(F::employee_number)) + " - " + rtrim(e.get(F::first_name)) + " " +
                        std::string(e.get(F::middle_initial)) + " " + rtrim(e.get(F::last_name)) +
                        std::string(15, ' '));
}

void PayrollRun::show_figures(const ProcessedEntry& p) {
  static const Picture employee(" ########,.##"), company("#########,.##");
  auto show = [&](int row, const Picture& picture, double amount) {
    program_.screen.locate(row, kFiguresColumn);
    program_.screen.print(picture.format({amount}));
  };
  show(10, employee, p.computation.gross);
  show(11, employee, p.computation.net);
  // The company totals leave out 1099 payees, so rows 12 and 13 stand still for one.
  show(12, company, company_[CheckFigure::gross].dollars());
  show(13, company, company_[CheckFigure::net].dollars());
}

void PayrollRun::first_pass() {
  ReportPrinter report(program_);
  // The setup codes (condensed print for the 140 columns) go out again
  // once the operator has seen to the printer: without them every page
  // would run off the paper.
  report.until_taken([&] { report.setup_codes(); });
  report.line();
  nets_.reserve(entries_.size());
  for (EntryFile which : {EntryFile::prepaid, EntryFile::pay}) {
    const bool prepaid = which == EntryFile::prepaid;
    show_blinking(kStatusRow, 25, prepaid ? "Processing PREPAY data... " : "Processing PAYROLL data...");
    // With check_count_ at 120 and 3 pre-paid checks that are not voids, the pre-paid pages number
    // them 118 to 120 and the regular pages go on from 121. A void uses up no number.
    long voucher = prepaid ? check_count_ - count_prepaid_checks(entries_) : check_count_;
    int blocks = 0;
    for (const OrderedEntry& ordered : entries_) {
      if (ordered.file != which) continue;
      ProcessedEntry p = process(ordered);
      paid_[static_cast<std::size_t>(p.employee_record - 1)] = true;
      show_employee(p);
      // The heading waits for the first block of a page, so a file without entries prints no page.
      if (blocks == 0) print_register_heading(report, prepaid ? RegisterKind::prepaid : RegisterKind::current, shared_);
      std::optional<long> number;
      if (!p.entry->is_void()) number = ++voucher;
      print_lines(report, register_block_lines({p.employee, *p.entry, p.computation, p.year_to_date, p.quarter, number},
                                               shared_));
      const bool contractor = p.employee.is_1099_payee();
      // Rounded once, so that the company, date and department totals add up the same cents.
      const CheckTotals cents = CheckTotals::of(p.computation);
      (contractor ? contractors_ : company_) += cents;
      PayrollDate& date = payroll_date(p.check_date);
      (contractor ? date.contractors : date.employees) += cents;
      departments_.add(p.employee.get(F::department), cents);
      show_figures(p);
      nets_.push_back({std::string(p.employee.get(F::employee_number)), static_cast<float>(p.computation.net),
                       prepaid ? '2' : '1'});
      if (++blocks == kRegisterBlocksPerPage) {
        report.end_page();
        blocks = 0;
      }
      // Moved last, as p is used up to here. The second pass prints the checks from these results
      // without computing them again, so they agree with the register.
      processed_.push_back(std::move(p));
    }
    // Of seven entries, five end their page in the loop and the other two end theirs here; after
    // ten, blocks is 0 and no empty page follows.
    if (blocks > 0) report.end_page();
  }
  print_reports_after_first_pass(report);
  report.close();
}

void PayrollRun::print_reports_after_first_pass(ReportPrinter& report) {
  RunCounts counts;
  counts.employees = employee_count_;
  counts.active = static_cast<long>(std::count(paid_.begin(), paid_.end(), true));
  counts.prepaid_entries = count_in(entries_, EntryFile::prepaid);
  counts.pay_entries = count_in(entries_, EntryFile::pay);
  if (departments_.any_paid()) {
    show_blinking(kStatusRow, 25, "Processing DEPARTMENTAL Register...");
    print_lines(report, departmental_register_lines(departments_.sorted(), shared_));
  }
  program_.screen.locate(kStatusRow, 1);
  program_.screen.print(std::string(80, ' '));
  program_.screen.locate(kStatusRow, 25);
  program_.screen.print("    Processing TOTALS page...        ");
  print_lines(report, totals_page_lines(company_, prior_, quarter_, counts, shared_, run_date_));

  // Needs the totals of every check date, so it comes after the last entry, and before the deposit
  // page, which shows the liability with this run in it.
  DepositOutcome outcome = update_liability();
  print_lines(report, print_deposit_requirements(liability_, outcome, shared_));

  print_lines(report, ledger_summary_lines(company_, shared_));
  ledger_lines_ = ledger_file_lines(company_, shared_);
}

// Finds the date or inserts it. Element 0 stays in place and the others are kept ascending by text
// comparison. An insertion moves elements, so a reference or pointer taken earlier must not be
// used after it.
PayrollDate& PayrollRun::payroll_date(const std::string& check_date) {
  for (PayrollDate& d : payroll_dates_)
    if (d.check_date == check_date) return d;
  auto later = std::find_if(payroll_dates_.begin() + 1, payroll_dates_.end(),
                            [&](const PayrollDate& d) { return d.check_date > check_date; });
  return *payroll_dates_.insert(later, {check_date, {}, {}, {}});
}

// The run's own date comes last although it is stored first: R, A, B in memory gives A, B, R.
std::vector<const PayrollDate*> PayrollRun::dates_in_posting_order() const {
  std::vector<const PayrollDate*> order;
  for (std::size_t i = 1; i < payroll_dates_.size(); ++i) order.push_back(&payroll_dates_[i]);
  order.push_back(&payroll_dates_.front());
  return order;
}

DepositOutcome PayrollRun::update_liability() {
  // Overwritten for each date, so the outcome returned is that of the run's own date, posted last,
  // even when no check bears that date.
  DepositOutcome outcome;
  using C = CheckFigure;
  Cents year_futa_wages = prior_.year[C::futa_wages];
  for (const PayrollDate* date : dates_in_posting_order()) {
    const CheckTotals& f = date->employees;
    // A running total: with 10,000 before the run, 500 on an earlier date and 2,000 on the run's
    // own, the two updates see 10,500 and 12,500.
    year_futa_wages += f[C::futa_wages];
    DepositFigures deposit;
    deposit.federal = f[C::federal].dollars();
    deposit.employee_fica = f[C::fica].dollars();
    deposit.employer_fica = f[C::fica].dollars();
    deposit.state = f[C::state].dollars();
    deposit.sdi = f[C::sdi].dollars();
    deposit.sui_wages = f[C::sui_wages].dollars();
    deposit.futa_wages = f[C::futa_wages].dollars();
    deposit.year_futa_wages = year_futa_wages.dollars();
    outcome = update_tax_liability(liability_, deposit, date->check_date);
  }
  return outcome;
}

// Any key but y makes this false, and run_payroll then writes just the files of the first pass.
bool PayrollRun::continue_to_checks() {
  program_.screen.locate(kStatusRow, 1);
  program_.screen.print(std::string(80, ' '));
  program_.centre_text(kStatusRow, "    * * *  IMPORTANT  * * *    ");
  int row = kStatusRow + 1;
  for (std::string_view line : {"    You may now load the printer with checks or stubs and print them.  Be",
                                "    sure to check the register CAREFULLY.  After printing checks or stubs,",
                                "    corrections will have to be made using 'Void a Check'.", "",
                                "             Press 'y' to continue or any other key to abort..."}) {
    program_.screen.locate(row++, 1);
    program_.screen.print(line);
  }
  Key key = program_.answer_at_block();
  return key.is_char('y') || key.is_char('Y');
}

bool PayrollRun::prints_checks() const { return count_in(entries_, EntryFile::pay) > 0; }

void PayrollRun::say_there_are_no_checks() {
  for (int row : {22, 23}) {
    program_.screen.locate(row, 1);
    program_.screen.print(std::string(80, ' '));
  }
  program_.screen.locate(22, 1);
  program_.screen.print("There are no checks or stubs to print in this run.");
}

bool PayrollRun::second_pass() {
  // The member must hold the number before the first check: a start at 00101 becomes 00100, and
  // the tests below look from 00101 on.
  shared_.next_check_number = five_digit_check_number(text_value(starting_check_number_) - 1);
  std::optional<Printer> printer;
  if (prints_checks()) {
    printer = open_check_printer(program_);
    std::optional<std::string> refused;
    // The alignment comes first because the other two tests start from the check number as it
    // stands after it. A refusal by one of the three comes before any check of an entry is
    // printed.
    if (!align_checks(program_, *printer, CheckProgram::payroll_run))
      refused = past_last_check_message(text_value(shared_.next_check_number) + 1);
    else if (std::optional<double> used = used_check_number_ahead())
      refused = "CHECK NUMBER " + five_digit_check_number(*used) + " HAS ALREADY BEEN USED";
    else if (std::optional<double> last = last_check_number_past_99999())
      refused = past_last_check_message(*last);
    if (refused) {
      printer->close();
      refuse_checks(*refused);
      return false;
    }
  } else {
    say_there_are_no_checks();
  }
  std::string date = check_history_date(shared_.check_date);
  for (const ProcessedEntry& p : processed_) {
    // The first pass has already entered these dates, so this finds one and inserts nothing.
    std::vector<JournalCheck>& journal = payroll_date(p.check_date).journal_checks;
    const PayrollEntry& entry = *p.entry;
    // A pre-paid entry is booked in the journal but gets no print and no new history record.
    if (p.prepaid) {
      journal.push_back(journal_check(entry, true, p.computation, prepaid_check_number(entry, history_)));
      continue;
    }
    // The printer is open here: an entry that is not pre-paid is itself what makes prints_checks
    // true.
    std::string number = print_check(program_, *printer, CheckProgram::payroll_run,
                                      CheckData{p.employee, entry, p.computation, p.year_to_date});
    checks_.push_back(make_check_history(entry, p.employee, p.computation, date, number));
    journal.push_back(journal_check(entry, false, p.computation, number));
  }
  if (printer) printer->close();
  return true;
}

std::optional<double> PayrollRun::used_check_number_ahead() const {
  return first_recorded_check_number(recorded_check_numbers_, text_value(shared_.next_check_number) + 1,
                                     count_in(entries_, EntryFile::pay));
}

std::optional<double> PayrollRun::last_check_number_past_99999() const {
  // The number before the first check plus the count gives the last one: 99996 and 3 entries end
  // at 99999 and pass, 99997 and 3 would reach 100000 and are refused.
  const double last = text_value(shared_.next_check_number) + static_cast<double>(count_in(entries_, EntryFile::pay));
  if (last > kLastCheckNumber) return last;
  return std::nullopt;
}

void PayrollRun::refuse_checks(const std::string& why) {
  for (int row : {22, 23}) {
    program_.screen.locate(row, 1);
    program_.screen.print(std::string(80, ' '));
  }
  program_.centre_text(22, why + " - NO CHECKS PRINTED, NOTHING POSTED");
  program_.centre_text(23, "Press any key to return to the main menu...");
  program_.screen.beep();
  read_key(program_.screen);
}

bool PayrollRun::checks_printed_properly() {
  if (!prints_checks()) return true;
  for (int row : {22, 23}) {
    program_.screen.locate(row, 1);
    program_.screen.print(std::string(80, ' '));
  }
  program_.screen.locate(22, 1);
  program_.screen.print("If the checks or stubs have printed properly, press 'y' to post the data.");
  program_.screen.locate(23, 1);
  program_.screen.print("Press 'n' to print the checks or stubs again...");
  // Keys other than y and n beep and are asked for again. An n ends the run unposted, with its
  // entries still in their files for another run.
  for (;;) {
    Key key = read_answer(program_.screen, Key::character('n'));
    if (key.is_char('y') || key.is_char('Y')) return true;
    if (key.is_char('n') || key.is_char('N')) return false;
    program_.screen.beep();
  }
}

// Stages the posting; nothing is written until post commits the change. It must follow
// stage_first_pass_files, which may stage a new tax liability record that the updated one has to
// replace.
void PayrollRun::stage_posting(Change& change) const {
  // Each file's records as one piece, the masters and their working copies
  // alike.
  std::string employees, year_to_date;
  employees.reserve(employees_.size() * Employee::kLength);
  year_to_date.reserve(year_to_date_.size() * YearToDate::kLength);
  for (const Employee& employee : employees_) employees += employee.bytes();
  for (const YearToDate& ytd : year_to_date_) year_to_date += ytd.bytes();
  for (CompanyFile file : {CompanyFile::year_to_date, CompanyFile::working_year_to_date})
    change.put_record_bytes(file, 1, year_to_date);
  for (CompanyFile file : {CompanyFile::employees, CompanyFile::working_employees})
    change.put_record_bytes(file, 1, employees);
  change.put_tax_liability(liability_);
  change.append_checks(checks_);
  Counters counters = change.counters();
  // The entry counters go to zero in the same change that removes the entry files below; one
  // without the other would leave the counters at odds with the files.
  counters.record(counters::kPayEntries).set("0", "0");
  counters.record(counters::kPrepaidEntries).set("0", "0");
  counters.set_checks(counters.checks(), shared_.next_check_number);
  change.put_counters(counters);
  std::vector<DepartmentTotals> departments;
  for (const DepartmentFigures& d : departments_.sorted()) departments.push_back(d.after());
  change.put_departments(departments);
  stage_journal(change);
  change.remove(CompanyFile::pay_entries);
  change.remove(CompanyFile::prepaid_entries);
}

DeductionNames PayrollRun::deduction_names() const {
  return {shared_.deduction_name_1, shared_.deduction_name_2, shared_.deduction_name_3, shared_.deduction_name_4};
}

void PayrollRun::stage_journal(Change& change) const {
  const DeductionNames deductions = deduction_names();
  const JournalAccounts accounts = change.journal_accounts(deductions);
  std::string text;
  for (const PayrollDate* date : dates_in_posting_order()) {
    // Each date's checks are booked on that date.
    SharedBlock dated = shared_;
    dated.check_date = date->check_date;
    // The heading goes only in front of the first transaction of an empty journal; otherwise a
    // blank line sets the transaction off. A date without amounts adds nothing.
    if (std::optional<JournalTransaction> t =
            payroll_transaction(date->employees, date->contractors, date->journal_checks, dated, accounts))
      text += (text.empty() && change.size(CompanyFile::payroll_journal) == 0 ? payroll_journal_heading(shared_)
                                                                            : std::string("\n")) +
              t->text();
  }
  if (text.empty()) return;
  // The default accounts are written only where there is no such file, so one the bookkeeper has
  // edited is kept.
  if (!change.exists(CompanyFile::journal_accounts))
    change.put_contents(CompanyFile::journal_accounts, default_journal_accounts_text(deductions));
  change.append_to_payroll_journal(text);
}

// Both sets of files go into one Change with a single commit, the first pass's ahead of the
// posting's.
void PayrollRun::post() {
  Change change(program_.books().files());
  stage_first_pass_files(change);
  stage_posting(change);
  program_.books().commit(change);
  // The bookkeeper's lines that the journal could not use are told on the
  // next screen, not only in the journal's comment. The posting is made:
  // a failure to read them again is none of its failures.
  try {
    for (const UnusedAccountLine& line : program_.books().files().journal_accounts(deduction_names()).unused_lines)
      program_.notes.push_back(line.note());
  } catch (const RuntimeError&) {
  }
}

void run_payroll(Program& program) {
  {
    // The enclosing block destroys the run before hand_over passes control to the main program.
    PayrollRun run(program);
    run.first_pass();
    bool posted = false;
    try {
      // A "no" at one step skips the later ones: without consent no check is printed, and after a
      // refusal nobody is asked whether the checks came out well.
      posted = run.continue_to_checks() && run.second_pass() && run.checks_printed_properly();
    } catch (const PrintAbandoned&) {
      // Given up at the check printer: the run ends as one not posted.
      run.write_first_pass_files();
      // Thrown on once the files are written, so the hand-over below is not reached from here.
      throw;
    }
    if (posted)
      run.post();
    else
      run.write_first_pass_files();
  }
  program.shared.function_code = 0;
  hand_over(main_program_file(program.shared));
}

}  // namespace pay91
