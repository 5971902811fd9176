/*
 * Lets the operator void checks one after another, in a loop that only F4 leaves. Each pass draws
 * the screen, reads a voucher number until void_refusal accepts it, shows that check from the
 * history and asks for a Y; void_check then makes the whole change to the books. Nothing is
 * written before that Y. The text about the last voided check is all that one pass hands to the
 * next, and the line builders outside the anonymous namespace only format what they are given.
 */
#include "review/void_screen.h"

#include <array>
#include <optional>
#include <string_view>

#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "review/review_screen.h"
#include "review/void_check.h"

namespace pay91 {

namespace {

// The check is shown on rows 15, 18 and 19, and the lines about the last voided check start on
// this row too, so moving it moves both.
constexpr int kCheckRow = 15;
constexpr int kQuestionRow = 22;
constexpr std::string_view kAmountHeadings =
    "    GROSS     FWT     FICA     SWT    SDI     TIPS    MEALS  DED #1-4       NET";
// The nine fields are filled by position, so they must keep the order of the headings above and of
// the list in check_amounts_line.
constexpr std::string_view kAmountsPicture =
    "######.## #####.## ####.## ####.## ###.## #####.## #####.##  #####.## ######.##";

// Where the operator finds a check's voucher number: it is on no check and
// no stub.
constexpr std::array<std::string_view, 2> kVoucherHelp = {
    "The voucher number is printed on the earnings register of the payroll run",
    "(VOUCHER NUMBER) and on the individual pay record (VCHR #), not on the check.",
};

void print_lines(Program& program, int row, const auto& lines) {
  for (std::string_view line : lines) {
    program.screen.locate(row++, 1);
    program.screen.print(line);
  }
}

void draw_void_screen(Program& program) {
  review_title(program, "VOID A CHECK", 25);
  program.legend(legend::kProcessOrAbandon);
  program.normal();
  print_lines(program, 12, kVoucherHelp);
  // The prompt is 56 characters long from column 1, so it ends just before the field that
  // voucher_form puts at column 57; a longer text would run into the field.
  program.screen.locate(10, 1);
  program.screen.print("Enter the voucher number of the check you want to void: ");
}

void show_check(Program& program, const CheckHistoryRecord& check) {
  Screen& s = program.screen;
  program.normal();
  s.locate(kCheckRow, 1);
  s.print(check_identity_line(check));
  s.locate(kCheckRow + 3, 1);
  s.print(kAmountHeadings);
  s.locate(kCheckRow + 4, 1);
  s.print(check_amounts_line(check));
}

// Why the voucher typed cannot be voided, as the operator is told.
std::optional<FieldError> voucher_error(const CompanyReader& files, const Form& form) {
  // The typed number goes in as a double, so a zero, a fraction or a number past the last check is
  // refused before anything narrows it to long.
  switch (void_refusal(files, text_value(form.value(1)))) {
    case VoidRefusal::invalid_voucher:
      return FieldError{"INVALID CHECK NUMBER", 1};
    case VoidRefusal::already_voided:
      return FieldError{"THIS CHECK HAS ALREADY BEEN VOIDED", 1};
    case VoidRefusal::none:
      break;
  }
  return std::nullopt;
}

// The voucher of a check that may be voided, or 0 after F4.
long ask_voucher(Program& program, Form& form) {
  const CompanyReader& files = program.books().files();
  auto check = [&](const Form& f) { return voucher_error(files, f); };
  // Zero can stand for F4 because void_refusal accepts no number below 1; the cast below drops
  // nothing because it accepts no fraction either.
  if (edit_until_valid(program.editor, form, check) == EditResult::abandon) return 0;
  return static_cast<long>(text_value(form.value(1)));
}

}  // namespace

Form voucher_form() {
  Form form;
  form.fields = {make_field(10, 57, 9, FieldKind::integer)};
  form.message_row = kReviewMessageRow;
  return form;
}

std::string check_identity_line(const CheckHistoryRecord& check) {
  return "    CHECK NUMBER: " + check.check_number + "       CHECK DATE: " + check.date +
         "        EMPLOYEE NUMBER: " + check.employee_number;
}

std::string check_amounts_line(const CheckHistoryRecord& check) {
  // The picture has one column for the four deductions, so they go in as a sum; the net is the
  // check's own stored figure and is not worked out from the others.
  float deductions = check.deductions[0] + check.deductions[1] + check.deductions[2] + check.deductions[3];
  return format_picture(kAmountsPicture, {check.gross, check.federal, check.fica, check.state, check.sdi, check.tips,
                                          check.meals, deductions, check.net});
}

std::array<std::string, 2> voided_lines(const CheckHistoryRecord& check, const Employee* employee) {
  std::string whose = "EMPLOYEE " + rtrim(check.employee_number);
  if (employee) whose += " " + employee->trimmed(EmployeeField::first_name) + " " + employee->trimmed(EmployeeField::last_name);
  return {"    CHECK " + rtrim(check.check_number) + " OF " + whose + " IS VOIDED.",
          "    THE NEXT PAYROLL RUN TAKES IT OFF THE BOOKS."};
}

void void_checks(Program& program) {
  std::optional<std::array<std::string, 2>> voided;  // what the last Y voided
  for (;;) {
    draw_void_screen(program);
    if (voided) print_lines(program, kCheckRow, *voided);
    Form form = voucher_form();
    program.editor.show_fields(form);
    long voucher = ask_voucher(program, form);
    // Must come before the check is read, since 0 is no voucher of the history.
    if (voucher == 0) hand_over(main_program_file(program.shared));
    const CompanyReader& files = program.books().files();
    CheckHistoryRecord check = files.check(voucher);
    // Cleared as soon as a new voucher is accepted, so that after an N the screen does not go on
    // reporting the earlier void.
    voided.reset();
    show_check(program, check);
    Key answer =
        wait_at_block(program, kQuestionRow, "IS THIS THE CHECK YOU WANT TO VOID (Y/N)?...", Key::character('N'));
    if (!answer.is_char('Y') && !answer.is_char('y')) continue;
    // Tests the voucher again, then marks the check and queues its reversal together. The copy in
    // `check` was read before this, but the number and employee that voided_lines takes from it do
    // not change.
    void_check(program.books(), voucher);
    std::optional<Employee> employee;
    // Record 0 means there is no such employee; the optional then stays empty and voided_lines
    // gets a null pointer.
    if (long record = files.find_employee(text_value(check.employee_number))) employee = files.employee(record);
    voided = voided_lines(check, employee ? &*employee : nullptr);
  }
}

}  // namespace pay91
