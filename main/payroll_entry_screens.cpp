#include "main/payroll_entry_screens.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check_printing/check_printer.h"
#include "common/numbers.h"
#include "common/quarter.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "main/employee_file.h"
#include "main/employee_maintenance.h"
#include "main/payroll_entry_form.h"
#include "main/payroll_working_copies.h"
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
std::string used_check_message(std::string_view number) {
  return "CHECK NUMBER " + five_digit_check_number(text_value(number)) + " HAS ALREADY BEEN USED";
}

bool check_number_used(const CompanyReader& files, std::string_view number) {
  return files.check_number_recorded(text_value(number));
}

constexpr std::string_view kAutomaticChecksQuestion =
    "Do you want to add any 'AUTOMATIC-CHECK' employees to this run (Y/N)?...";
// The words of a check say amounts below one million.
constexpr double kLargestCheck = 999999.99;

// ---------------------------------------------------------------------------
// One entry on the entry screen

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
      : p_(program), kind_(kind), record_(employee_record), modified_(modified_reference) {}

  // The screen keeps a loop of its own rather than edit_until_valid: F2
  // goes to the employee screen before the entry's fields are checked (the
  // kit's loop checks on F2 too), and a refused net is shown over the
  // preview with the cursor left where the operator pressed F7.
  std::optional<PreviewedEntry> run(PayrollEntry entry) {
    Form form = entry_form(entry, kind_);
    draw(form);
    if (refusal_) {
      p_.editor.show_error(form, *refusal_);
      refusal_.reset();
    }
    for (;;) {
      EditResult result = p_.editor.edit(form);
      if (result == EditResult::abandon) return std::nullopt;
      if (result == EditResult::f2) {
        (void)modify_employee_record(p_, record_, true);  // however it was left, the entry comes back
        draw(form);
        continue;
      }
      PayrollEntry typed = with_form_values(entry, form);
      if (kind_ == EntryScreenKind::prepay) take_check_number_and_dates(typed);
      if (std::optional<FieldError> error = entry_field_error(typed)) {
        p_.editor.show_error(form, *error);
        continue;
      }
      PreviewedEntry previewed = compute(typed);
      show_preview(p_, typed, previewed.computation);
      if (std::optional<std::string_view> refusal = net_refusal(previewed.computation.net)) {
        p_.editor.show_message(form, *refusal);
        continue;
      }
      SaveAnswer answer = save_answer(p_);
      if (answer == SaveAnswer::save) return previewed;
      if (answer == SaveAnswer::abandon) return std::nullopt;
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

  // The next run of the screen opens with the refusal of a check number.
  void refuse_check_number(std::string message) {
    refusal_ = FieldError{std::move(message), entry_field_index(E::check_number)};
  }

  CompanyRules rules() const {
    CompanyRules r = CompanyRules::from(p_.shared);
    r.period_end_date = period_end_date();
    return r;
  }

 private:
  void draw(const Form& form) {
    draw_entry_screen(p_, kind_);
    draw_employee_box(p_, working_copies().employee);
    p_.editor.show_fields(form);
  }

  // What the entry is computed on: the masters with the waiting entries
  // the run takes before it. A pre-paid check comes after the waiting
  // pre-paid entries only (their lasting changes are in the master
  // already), never after the regular entries, which are not yet paid.
  WorkingCopies working_copies() const {
    WaitingEntries which = kind_ == EntryScreenKind::prepay ? WaitingEntries::prepaid_only : WaitingEntries::all;
    return waiting_working_copies(p_.books().files(), ReplayRules::of(p_), record_, which, modified_);
  }

  void take_check_number_and_dates(const PayrollEntry& typed) {
    SharedBlock& shared = p_.shared;
    shared.next_check_number = five_digit_check_number(typed.number(E::check_number));
    shared.check_date = prepay_check_date(p_.clock.now());
    shared.period_end_date = date_text(p_.clock.now());
  }

  // The tax tables know only the frequencies of the screens, and field 18
  // is a vacation or termination mark or nothing.
  std::optional<FieldError> entry_field_error(const PayrollEntry& typed) {
    auto error_at = [](std::string_view message, E field) {
      return FieldError{std::string(message), entry_field_index(field)};
    };
    if (!one_of(typed.field(E::alternate_frequency), {" ", "D", "W", "B", "S", "M", "A"}))
      return error_at(kInvalidFrequency, E::alternate_frequency);
    if (!one_of(typed.field(E::check_kind), {" ", "V", "T"})) return error_at(kInvalidCheckKind, E::check_kind);
    if (kind_ == EntryScreenKind::prepay && check_number_used(p_.books().files(), p_.shared.next_check_number))
      return error_at(used_check_message(p_.shared.next_check_number), E::check_number);
    return std::nullopt;
  }

  // The working copies are made anew for every computation, so that a
  // change of the employee made with F2 is in them.
  PreviewedEntry compute(const PayrollEntry& typed) const {
    WorkingCopies working = working_copies();
    Employee e = working.employee;
    PayComputation c = compute_entry(typed, e, working.year_to_date, rules(), ComputationMode::preview);
    return {typed, e, working.year_to_date, c};
  }

  static std::optional<std::string_view> net_refusal(double net) {
    if (net < 0) return kNegativeNet;
    if (net > kLargestCheck) return kNetTooLarge;
    return std::nullopt;
  }

  Program& p_;
  EntryScreenKind kind_;
  long record_;
  std::optional<long> modified_;
  std::optional<FieldError> refusal_;
};

PayrollEntry new_entry(const Employee& employee) {
  PayrollEntry entry;
  entry.employee_number = employee.get(EmployeeField::employee_number);
  // A bonus typed into "% of" is paid in full.
  entry.set(E::commission_percent, "100.00");
  return entry;
}

YearToDate with_this_entry(YearToDate ytd, const Program& program, const PayComputation& computation) {
  add_to_year_to_date(ytd, current_quarter(program.clock), computation, computation.pay_frequency);
  return ytd;
}

// A regular entry saved with the working copies the next previews see, in
// one change of the books.
void save_regular_entry(Program& program, long employee_record, const PreviewedEntry& v,
                        std::optional<long> reference) {
  PayrollEntry entry = with_computed_amounts(v.entry, v.computation);
  ReplayRules replay = ReplayRules::of(program);
  program.books().change([&](Change& change) {
    if (reference)
      change.put_entry(EntryFile::pay, *reference, entry);
    else
      change.append_entry(EntryFile::pay, entry);
    refresh_working_copies(change, replay, employee_record);
  });
}

void offer_automatic_checks(Program& program) {
  program.normal();
  program.centre_text(16, kAutomaticChecksQuestion);
  Key key = read_key(program.screen).key;
  if (!key.is_char('Y') && !key.is_char('y')) return;
  program.books().change([](Change& change) { add_automatic_checks(change); });
}

// ---------------------------------------------------------------------------
// The pre-paid check

// The change that records a pre-paid check: the entry in ".PRE" with the
// number printed, its check history record, the counts and the last check
// number, the employee's lasting changes and the working copies.
Change prepaid_check_change(Program& program, long employee_record, const PreviewedEntry& v,
                            const std::string& number) {
  PayrollEntry entry = v.entry;
  entry.set(E::check_number, number);
  std::string date = check_history_date(date_text(program.clock.now()));
  Change change(program.books().files());
  change.append_entry(EntryFile::prepaid, entry);
  change.append_check(make_check_history(entry, v.employee, v.computation, date, number));
  save_employee_changes(change, CompanyFile::employees, employee_record, entry, v.computation,
                        program.shared.period_end_date);
  refresh_working_copies(change, ReplayRules::of(program), employee_record);
  return change;
}

std::string pending_check_note(const std::string& number, const Employee& employee) {
  return "CHECK " + number + " FOR EMPLOYEE " + std::string(employee.get(EmployeeField::employee_number)) + " - " +
         employee.trimmed(EmployeeField::first_name) + " " + employee.trimmed(EmployeeField::last_name);
}

// The check is recorded before it goes to the printer, as a change kept
// back: once it printed the change is committed, when the print fails or
// is given up (PrintAbandoned) it is dropped and nothing is written. A session that ends while the check is at
// the printer leaves the change for the next start to ask about. Returns
// the refusal of the check's number, with nothing printed or written, when
// the alignment patterns led it to a number already used, or would have
// printed one past 99999.
std::optional<std::string> save_prepaid_entry(Program& program, long employee_record, const PreviewedEntry& v) {
  YearToDate after = with_this_entry(v.year_to_date, program, v.computation);
  Printer printer = open_check_printer(program);
  if (!align_checks(program, printer, CheckProgram::main_program))
    return past_last_check_message(text_value(program.shared.next_check_number) + 1);
  std::string number = five_digit_check_number(text_value(program.shared.next_check_number));
  if (check_number_used(program.books().files(), number)) return used_check_message(number);
  Books& books = program.books();
  books.prepare(prepaid_check_change(program, employee_record, v, number), pending_check_note(number, v.employee));
  try {
    CheckData check{v.employee, v.entry, v.computation, after};
    print_check(program, printer, CheckProgram::main_program, check);
    printer.close();
  } catch (...) {
    books.discard_pending();
    throw;
  }
  books.commit_pending();
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Waiting entries by reference number

enum class ReferenceUse { modify, remove };

void draw_reference_screen(Program& program, ReferenceUse use) {
  Screen& s = program.screen;
  s.show_cursor(false);
  program.clear_screen(program.colours.heading);
  // The removal's title stands one column right of the centre of its box.
  program.title_box(use == ReferenceUse::modify ? "MODIFY PAYROLL DATA" : " REMOVE A PAYROLL ENTRY", 25);
  program.legend(legend::kProcessOrAbandon);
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
  auto check = [&](const Form& f) -> std::optional<FieldError> {
    double n = text_value(f.value(1));
    long count = program.books().files().counters().pay_entries();
    if (n >= 1 && n <= static_cast<double>(count) && n == static_cast<double>(static_cast<long>(n)))
      return std::nullopt;
    return FieldError{std::string(kInvalidReference), 1};
  };
  if (edit_until_valid(program.editor, form, check) == EditResult::abandon) return std::nullopt;
  return static_cast<long>(text_value(form.value(1)));
}

// The employee record of an entry's employee, 0 when the employee file
// has none with its number.
long entry_employee_record(Program& program, const PayrollEntry& entry) {
  return program.books().files().find_employee(text_value(entry.employee_number));
}

std::string missing_employee_message(const PayrollEntry& entry) {
  return "EMPLOYEE # " + entry.employee_number + " OF THIS ENTRY IS NOT IN THE EMPLOYEE FILE";
}

// Entries behind the deleted one move down by one and the count goes
// down; a deleted entry no longer counts in the working copies. One change.
void remove_entry(Program& program, long reference, long employee_record) {
  ReplayRules replay = ReplayRules::of(program);
  program.books().change([&](Change& change) {
    change.remove_entry(EntryFile::pay, reference);
    if (employee_record != 0) refresh_working_copies(change, replay, employee_record);
  });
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
  for (;;) {
    std::optional<long> record = choose_employee(program, kEntryMessageRow);
    if (!record) {
      offer_automatic_checks(program);
      return;
    }
    EntrySession session(program, EntryScreenKind::enter, *record);
    PayrollEntry entry = new_entry(program.books().files().working_employee(*record));
    if (std::optional<PreviewedEntry> v = session.run(entry)) save_regular_entry(program, *record, *v, std::nullopt);
  }
}

void prepay_or_termination(Program& program) {
  for (;;) {
    std::optional<long> record = choose_employee(program, kEntryMessageRow);
    if (!record) return;
    EntrySession session(program, EntryScreenKind::prepay, *record);
    const CompanyReader& files = program.books().files();
    PayrollEntry entry = new_entry(files.employee(*record));
    long last_check = files.counters().last_check_number();
    entry.set(E::check_number, five_digit_check_number(static_cast<double>(last_check + 1)));
    while (std::optional<PreviewedEntry> v = session.run(entry)) {
      std::optional<std::string> refused;
      try {
        refused = save_prepaid_entry(program, *record, *v);
      } catch (const PrintAbandoned&) {
        // Given up at the off-line message, or not taken by the printer:
        // nothing was written, and the operator chooses the employee again.
        break;
      }
      if (!refused) break;
      // The alignment patterns took the check up to a number in use, or
      // past 99999.
      entry = v->entry;
      session.refuse_check_number(std::move(*refused));
    }
  }
}

void modify_payroll_data(Program& program) {
  draw_reference_screen(program, ReferenceUse::modify);
  Form form = reference_form();
  for (;;) {
    std::optional<long> reference = ask_reference(program, form);
    if (!reference) return;
    PayrollEntry earlier = program.books().files().entry(EntryFile::pay, *reference);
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
  draw_reference_screen(program, ReferenceUse::remove);
  Form form = reference_form();
  for (;;) {
    std::optional<long> reference = ask_reference(program, form);
    if (!reference) return;
    PayrollEntry entry = program.books().files().entry(EntryFile::pay, *reference);
    remove_entry(program, *reference, entry_employee_record(program, entry));
    form.value(1) = std::string(6, ' ');
    program.editor.show_field(form, 1);
    program.editor.show_message(form, deleted_message(*reference, entry));
  }
}

}  // namespace pay91
