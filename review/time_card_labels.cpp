/*
 * Prints a time card label for each employee on file whose termination month is blank, headed by a
 * pay period the operator types. The form opens with today's date and is edited until its dates
 * are valid; the ending date then goes into the shared block, and the employee file is read in
 * record order. The first label is repeated until the operator finds it aligned. F4 and a finished
 * run both end in a hand-over to the main program.
 */
#include "review/time_card_labels.h"

#include "common/report_printer.h"
#include "common/text.h"
#include "review/review_screen.h"

namespace pay91 {

namespace {

using F = EmployeeField;

constexpr int kAlignmentRow = 15;

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void draw_form(Program& program) {
  review_title(program, "PRINT TIME CARD LABELS", 26);
  Screen& s = program.screen;
  s.locate(10, 1);
  // The dashes fall in columns 30 and 33, between the fields that pay_period_form puts at 28, 31
  // and 34; moving one means moving the other.
  s.print("    Pay period beginning:    -  -");
  s.locate(11, 1);
  s.print("           period ending:    -  -");
  program.legend(legend::kProcessOrAbandon);
  program.normal();
}

// The dates as the operator accepted them, or false after F4.
bool ask_pay_period(Program& program, Form& form) {
  program.editor.show_fields(form);
  return edit_until_valid(program.editor, form, date_error) != EditResult::abandon;
}

void print_label(ReportPrinter& printer, const std::array<std::string, 6>& label) {
  for (const std::string& line : label) printer.line(line);
}

}  // namespace

Form pay_period_form(const DateTime& today) {
  Form form;
  for (int row : {10, 11}) {
    form.fields.push_back(make_field(row, 28, 2, FieldKind::month));
    form.fields.push_back(make_field(row, 31, 2, FieldKind::day));
    form.fields.push_back(make_field(row, 34, 4, FieldKind::year));
  }
  // Values are numbered from 1 in the order added: 1 to 3 are the beginning date, 4 to 6 the
  // ending. March 8, 1991 fills each with 03, 08 and 1991.
  for (int first : {1, 4}) {
    form.value(first) = two_digits(today.month);
    form.value(first + 1) = two_digits(today.day);
    form.value(first + 2) = std::to_string(today.year);
  }
  form.message_row = kReviewMessageRow;
  return form;
}

std::string form_date(const Form& form, int first) {
  return form.value(first) + "-" + form.value(first + 1) + "-" + form.value(first + 2);
}

bool gets_time_card(const Employee& employee) { return employee.get(F::termination_month) == "  "; }

std::array<std::string, 6> time_card_label(const Employee& e, const std::string& beginning,
                                           const std::string& ending) {
  std::string department(e.get(F::department) == "  " ? "N/A" : e.get(F::department));
  // The initial brings its own point and space, so a blank one leaves "JOHN SMITH" with a single
  // space.
  std::string initial = e.is_blank(F::middle_initial) ? "" : std::string(e.get(F::middle_initial)) + ". ";
  return {"",
          "Employee: " + std::string(e.get(F::employee_number)) + "      Dept: " + department,
          rtrim(e.get(F::first_name)) + " " + initial + rtrim(e.get(F::last_name)),
          "Pay period beginning: " + beginning,
          "              ending: " + ending,
          ""};
}

void print_time_card_labels(Program& program) {
  draw_form(program);
  Form form = pay_period_form(program.clock.now());
  // The lines below rely on hand_over not returning; otherwise F4 would go on to print.
  if (!ask_pay_period(program, form)) hand_over(main_program_file(program.shared));
  std::string beginning = form_date(form, 1);
  std::string ending = form_date(form, 4);
  program.shared.period_end_date = ending;

  const CompanyReader& files = program.books().files();
  long count = files.counters().employees();
  ReportPrinter printer(program);
  printer.wait_until_ready();
  // Kept outside the loop, so the question follows the first label printed, even when earlier
  // records are skipped, and is not asked again after a yes.
  bool aligned = false;
  for (long n = 1; n <= count; ++n) {
    Employee employee = files.employee(n);
    if (!gets_time_card(employee)) continue;
    std::array<std::string, 6> label = time_card_label(employee, beginning, ending);
    print_label(printer, label);
    while (!aligned) {
      // Sends the label out before the question, so the operator has it to look at.
      printer.flush();
      program.normal();
      program.centre_text(kAlignmentRow, "ARE LABELS PROPERLY ALIGNED (Y/N)?");
      Key answer = program.answer_at_block();
      aligned = answer.is_char('Y') || answer.is_char('y');
      if (!aligned) print_label(printer, label);
    }
  }
  printer.close();
  hand_over(main_program_file(program.shared));
}

}  // namespace pay91
