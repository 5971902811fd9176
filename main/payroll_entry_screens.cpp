#include "main/payroll_entry_screens.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/data/counters.h"
#include "common/numbers.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "main/employee_file.h"
#include "main/employee_maintenance.h"
#include "main/payroll_entry_form.h"
#include "main/payroll_working_copies.h"
#include "main/startup.h"
#include "platform/error.h"
#include "platform/files.h"
#include "tax/check_history.h"
#include "tax/check_printing.h"

namespace pay91 {

namespace {

using E = EntryField;

constexpr std::string_view kNegativeNet = "Net is negative, please correct this entry and press F7, or F4 to abandon";
constexpr std::string_view kNetTooLarge =
    "Net is too large, please correct this entry and press F7, or F4 to abandon";
constexpr std::string_view kInvalidFrequency = "INVALID PAY FREQUENCY";
constexpr std::string_view kInvalidCheckKind = "MUST BE EITHER VACATION OR TERMINATION CHECK";
constexpr std::string_view kInvalidReference = "INVALID PAYROLL REFERENCE NUMBER";
constexpr std::string_view kAutomaticChecksQuestion =
    "Do you want to add any 'AUTOMATIC-CHECK' employees to this run (Y/N)?...";
// The words of a check say amounts below one million.
constexpr double kLargestCheck = 999999.99;

// ---------------------------------------------------------------------------
// The files of the company

struct CompanyFiles {
  std::filesystem::path key, employees, working_employees, working_ytd, pay, prepaid, checks;

  explicit CompanyFiles(const Program& p)
      : key(p.company_file(".KEY")),
        employees(p.company_file(".EMP")),
        working_employees(p.company_file(".WRK")),
        working_ytd(p.company_file(".BAK")),
        pay(p.company_file(".PAY")),
        prepaid(p.company_file(".PRE")),
        checks(p.company_file(".CHK")) {}

  long count(int counters_record) const { return read_counters(key, counters_record).first; }

  // The entry file holds every entry the counters file counts; a file out
  // of step is error 63 before anything is typed.
  long checked_count(const std::filesystem::path& entry_file, int counters_record) const {
    long n = count(counters_record);
    check_entry_file(entry_file, n);
    return n;
  }
};

// ---------------------------------------------------------------------------
// One entry on the entry screen

bool one_of(const std::string& value, std::initializer_list<std::string_view> allowed) {
  for (std::string_view a : allowed)
    if (value == a) return true;
  return false;
}

// An entry as the computation found it, ready to be saved.
struct PreviewedEntry {
  PayrollEntry entry;
  Employee employee;  // as the computation left it in memory
  YearToDate year_to_date;  // before this entry
  PayComputation computation;
};

// The entry screen for one employee: edits an entry, computes and previews
// it until the operator saves it (the previewed entry) or abandons it.
class EntrySession {
 public:
  EntrySession(Program& program, EntryScreenKind kind, long employee_record,
               std::optional<long> modified_reference = std::nullopt)
      : p_(program), files_(program), kind_(kind), record_(employee_record), modified_(modified_reference) {}

  std::optional<PreviewedEntry> run(PayrollEntry entry) {
    Form form = entry_form(entry, kind_);
    draw(form);
    for (;;) {
      EditResult result = p_.editor.edit(form);
      if (result == EditResult::abandon) return std::nullopt;
      if (result == EditResult::f2) {
        modify_employee_record(p_, record_, true);
        draw(form);
        continue;
      }
      PayrollEntry typed = with_form_values(entry, form);
      if (kind_ == EntryScreenKind::prepay) take_check_number_and_dates(typed);
      if (has_field_error(form, typed)) continue;
      PreviewedEntry previewed = compute(typed);
      show_preview(p_, typed, previewed.computation);
      if (std::optional<std::string_view> refusal = net_refusal(previewed.computation.net)) {
        p_.editor.show_message(form, *refusal);
        continue;
      }
      if (operator_saves(p_)) return previewed;
      draw_entry_legend(p_, kind_);
      draw_entry_labels(p_);
      p_.editor.show_fields(form);
    }
  }

  // The period ending date the computation stores as the date of a raise
  // or of a termination: today's date for the entries of the coming run
  // (the run's own date takes its place when the run posts), the check's
  // period ending date for a pre-paid check.
  std::string period_end_date() const {
    return kind_ == EntryScreenKind::prepay ? p_.shared.period_end_date : date_text(p_.clock.now());
  }

  CompanyRules rules() const {
    CompanyRules r = CompanyRules::from(p_.shared);
    r.period_end_date = period_end_date();
    return r;
  }

 private:
  void draw(const Form& form) {
    draw_entry_screen(p_, kind_);
    draw_employee_box(p_, employee(waiting_working_copies(p_, record_, modified_)));
    p_.editor.show_fields(form);
  }

  // The employee the entry is computed for: the master record for a
  // pre-paid check, the working copy otherwise.
  Employee employee(const WorkingCopies& working) const {
    return kind_ == EntryScreenKind::prepay ? read_employee(files_.employees, record_) : working.employee;
  }

  void take_check_number_and_dates(const PayrollEntry& typed) {
    SharedBlock& shared = p_.shared;
    shared.next_check_number = five_digit_check_number(typed.number(E::check_number));
    shared.check_date = prepay_check_date(p_.clock.now());
    shared.period_end_date = date_text(p_.clock.now());
  }

  // The tax tables know only the frequencies of the screens, and field 18
  // is a vacation or termination mark or nothing.
  bool has_field_error(Form& form, const PayrollEntry& typed) {
    auto fail = [&](std::string_view message, E field) {
      p_.editor.show_message(form, message);
      form.go_to(entry_field_index(field));
      return true;
    };
    if (!one_of(typed.field(E::alternate_frequency), {" ", "D", "W", "B", "S", "M", "A"}))
      return fail(kInvalidFrequency, E::alternate_frequency);
    if (!one_of(typed.field(E::check_kind), {" ", "V", "T"})) return fail(kInvalidCheckKind, E::check_kind);
    return false;
  }

  // The working copies are made anew for every computation, so that a
  // change of the employee made with F2 is in them.
  PreviewedEntry compute(const PayrollEntry& typed) const {
    WorkingCopies working = waiting_working_copies(p_, record_, modified_);
    Employee e = employee(working);
    PayComputation c = compute_entry(typed, e, working.year_to_date, rules(), ComputationMode::preview);
    return {typed, e, working.year_to_date, c};
  }

  static std::optional<std::string_view> net_refusal(double net) {
    if (net < 0) return kNegativeNet;
    if (net > kLargestCheck) return kNetTooLarge;
    return std::nullopt;
  }

  Program& p_;
  CompanyFiles files_;
  EntryScreenKind kind_;
  long record_;
  std::optional<long> modified_;
};

PayrollEntry new_entry(const Employee& employee) {
  PayrollEntry entry;
  entry.employee_number = employee.get(EmployeeField::employee_number);
  // A bonus typed into "% of" is paid in full.
  entry.set(E::commission_percent, "100.00");
  return entry;
}

YearToDate with_this_entry(YearToDate ytd, const Program& program, const PayComputation& computation) {
  add_to_year_to_date(ytd, current_quarter(program.clock), period_amounts(computation));
  return ytd;
}

// A regular entry saved: the entry file first (it is what the run pays),
// then the working copies the next previews see.
void save_regular_entry(Program& program, long employee_record, const PreviewedEntry& v,
                        std::optional<long> reference) {
  CompanyFiles files(program);
  PayrollEntry entry = with_computed_amounts(v.entry, v.computation);
  if (reference)
    write_entry(files.pay, *reference, entry);
  else
    append_entry(files.key, files.pay, counters::kPayEntries, entry);
  refresh_working_copies(program, employee_record);
}

void offer_automatic_checks(Program& program) {
  program.normal();
  program.centre_text(16, kAutomaticChecksQuestion);
  Key key = read_key(program.screen).key;
  if (!key.is_char('Y') && !key.is_char('y')) return;
  CompanyFiles files(program);
  add_automatic_checks(files.employees, files.key, files.pay);
}

// ---------------------------------------------------------------------------
// The pre-paid check

// Prints the check of a pre-paid entry; returns the number printed.
std::string print_prepaid_check(Program& program, const PreviewedEntry& v, const YearToDate& after) {
  Printer printer = open_check_printer(program);
  align_checks(program, printer, CheckProgram::main_program);
  CheckData check{v.employee, v.entry, v.computation, after};
  std::string number = print_check(program, printer, CheckProgram::main_program, check);
  printer.close();
  return number;
}

// The check is printed before anything is written: a print that fails
// leaves every file as it was. Then the entry and its check history record
// go in behind their counts, where nothing counts them yet; the counters
// file takes both counts in one replacement; and last the working
// year-to-date record and the employee's lasting changes.
void save_prepaid_entry(Program& program, long employee_record, const PreviewedEntry& v) {
  CompanyFiles files(program);
  long prepaid = files.checked_count(files.prepaid, counters::kPrepaidEntries);
  long checks = files.count(counters::kChecks);
  if (RandomFile(files.checks, kCheckHistoryRecordLength).record_count() < checks)
    throw RuntimeError(err::kBadRecordNumber, "the check history holds fewer checks than the counters file knows");
  YearToDate after = with_this_entry(v.year_to_date, program, v.computation);

  std::string number = print_prepaid_check(program, v, after);
  PayrollEntry entry = v.entry;
  entry.set(E::check_number, number);
  std::string date = check_history_date(date_text(program.clock.now()));

  write_entry(files.prepaid, prepaid + 1, entry);
  write_check_history(files.checks, checks + 1, make_check_history(entry, v.employee, v.computation, date, number));
  store_prepaid_counters(files.key, prepaid + 1, checks + 1, number);
  save_employee_changes(files.employees, employee_record, entry, v.computation, program.shared.period_end_date);
  refresh_working_copies(program, employee_record);
}

// ---------------------------------------------------------------------------
// Waiting entries by reference number

enum class ReferenceUse { modify, remove };

void draw_reference_screen(Program& program, ReferenceUse use) {
  Screen& s = program.screen;
  s.show_cursor(false);
  program.heading();
  s.cls();
  program.title_box("┌─────────────────────────┐",
                    use == ReferenceUse::modify ? "│   MODIFY PAYROLL DATA   │" : "│  REMOVE A PAYROLL ENTRY │",
                    "└─────────────────────────┘");
  program.centre_text(25, "F7: Process Data  F4: Abandon Entry");
  program.normal();
  s.locate(12, 1);
  s.print(std::string("Enter reference number of payroll record you want to ") +
          (use == ReferenceUse::modify ? "modify:" : "delete:"));
}

Form reference_form() {
  Form form;
  form.fields.push_back(make_field(12, 62, 6, FieldKind::integer));
  form.message_row = kEntryMessageRow;
  return form;
}

// Asks until the operator types the number of a waiting entry (or
// abandons).
std::optional<long> ask_reference(Program& program, Form& form) {
  for (;;) {
    if (program.editor.edit(form) == EditResult::abandon) return std::nullopt;
    double n = text_value(form.value(1));
    CompanyFiles files(program);
    long count = files.checked_count(files.pay, counters::kPayEntries);
    if (n >= 1 && n <= static_cast<double>(count) && n == static_cast<double>(static_cast<long>(n)))
      return static_cast<long>(n);
    program.editor.show_message(form, kInvalidReference);
  }
}

// The employee record of an entry's employee, 0 when the employee file
// has none with its number.
long entry_employee_record(const Program& program, const PayrollEntry& entry) {
  CompanyFiles files(program);
  long count = files.count(counters::kEmployees);
  double number = text_value(entry.employee_number);
  long record = find_employee_by_number(program, number, count);
  if (record == 0 || read_employee(files.employees, record).number(EmployeeField::employee_number) != number)
    return 0;
  return record;
}

std::string missing_employee_message(const PayrollEntry& entry) {
  return "EMPLOYEE # " + entry.employee_number + " OF THIS ENTRY IS NOT IN THE EMPLOYEE FILE";
}

// Entries behind the deleted one move down by one; the count goes down.
void remove_entry(const CompanyFiles& files, long reference, long count) {
  for (long n = reference; n < count; ++n) write_entry(files.pay, n, read_entry(files.pay, n + 1));
  write_counter(files.key, counters::kPayEntries, count - 1);
}

std::string deleted_message(long reference, const PayrollEntry& entry) {
  return "PAYROLL ENTRY #" + number_text(static_cast<double>(reference)) + " FOR EMPLOYEE # " +
         entry.employee_number + " HAS BEEN DELETED.";
}

}  // namespace

std::string prepay_check_date(const DateTime& today) {
  int year = static_cast<int>(text_value(tax_year));
  if (today.year < year) return "01-01-" + std::string(tax_year);
  if (today.year > year) return "12-31-" + std::string(tax_year);
  return date_text(today);
}

void enter_payroll_data(Program& program) {
  CompanyFiles files(program);
  files.checked_count(files.pay, counters::kPayEntries);
  for (;;) {
    std::optional<long> record = choose_employee(program, kEntryMessageRow);
    if (!record) {
      offer_automatic_checks(program);
      return;
    }
    EntrySession session(program, EntryScreenKind::enter, *record);
    PayrollEntry entry = new_entry(read_employee(files.working_employees, *record));
    if (std::optional<PreviewedEntry> v = session.run(entry)) save_regular_entry(program, *record, *v, std::nullopt);
  }
}

void prepay_or_termination(Program& program) {
  CompanyFiles files(program);
  files.checked_count(files.prepaid, counters::kPrepaidEntries);
  for (;;) {
    std::optional<long> record = choose_employee(program, kEntryMessageRow);
    if (!record) return;
    EntrySession session(program, EntryScreenKind::prepay, *record);
    PayrollEntry entry = new_entry(read_employee(files.employees, *record));
    long last_check = read_counters(files.key, counters::kChecks).second;
    entry.set(E::check_number, five_digit_check_number(static_cast<double>(last_check + 1)));
    if (std::optional<PreviewedEntry> v = session.run(entry)) save_prepaid_entry(program, *record, *v);
  }
}

void modify_payroll_data(Program& program) {
  CompanyFiles files(program);
  files.checked_count(files.pay, counters::kPayEntries);
  draw_reference_screen(program, ReferenceUse::modify);
  Form form = reference_form();
  for (;;) {
    std::optional<long> reference = ask_reference(program, form);
    if (!reference) return;
    PayrollEntry earlier = read_entry(files.pay, *reference);
    long record = entry_employee_record(program, earlier);
    if (record == 0) {
      program.editor.show_message(form, missing_employee_message(earlier));
      continue;
    }
    EntrySession session(program, EntryScreenKind::modify, record, *reference);
    if (std::optional<PreviewedEntry> v = session.run(earlier)) save_regular_entry(program, record, *v, *reference);
    return;
  }
}

void delete_payroll_entry(Program& program) {
  CompanyFiles files(program);
  files.checked_count(files.pay, counters::kPayEntries);
  draw_reference_screen(program, ReferenceUse::remove);
  Form form = reference_form();
  for (;;) {
    std::optional<long> reference = ask_reference(program, form);
    if (!reference) return;
    long count = files.checked_count(files.pay, counters::kPayEntries);
    PayrollEntry entry = read_entry(files.pay, *reference);
    remove_entry(files, *reference, count);
    // A deleted entry no longer counts in the working copies.
    if (long record = entry_employee_record(program, entry)) refresh_working_copies(program, record);
    form.value(1) = std::string(6, ' ');
    program.editor.show_field(form, 1);
    program.editor.show_message(form, deleted_message(*reference, entry));
  }
}

}  // namespace pay91
