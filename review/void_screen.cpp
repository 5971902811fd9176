#include "review/void_screen.h"

#include "common/numbers.h"
#include "common/picture.h"
#include "review/review_screen.h"
#include "review/void_check.h"

namespace pay91 {

namespace {

constexpr int kCheckRow = 15;
constexpr int kQuestionRow = 22;
constexpr std::string_view kAmountHeadings =
    "    GROSS     FWT     FICA     SWT    SDI     TIPS    MEALS  DED #1-4       NET";
constexpr std::string_view kAmountsPicture =
    "######.## #####.## ####.## ####.## ###.## #####.## #####.##  #####.## ######.##";

void draw_void_screen(Program& program) {
  review_title(program, "┌─────────────────────────┐", "│      VOID A CHECK       │", "└─────────────────────────┘");
  program.heading();
  program.centre_text(25, kFormLegend);
  program.normal();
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

// The voucher of a check that may be voided, or 0 after F4.
long ask_voucher(Program& program, Form& form) {
  for (;;) {
    if (program.editor.edit(form) == EditResult::abandon) return 0;
    double voucher = text_value(form.value(1));
    switch (void_refusal(program.books().files(), voucher)) {
      case VoidRefusal::none:
        return static_cast<long>(voucher);
      case VoidRefusal::invalid_voucher:
        program.editor.show_message(form, "INVALID CHECK NUMBER");
        break;
      case VoidRefusal::already_voided:
        program.editor.show_message(form, "THIS CHECK HAS ALREADY BEEN VOIDED");
        break;
    }
  }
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
  float deductions = check.deductions[0] + check.deductions[1] + check.deductions[2] + check.deductions[3];
  return format_picture(kAmountsPicture, {check.gross, check.federal, check.fica, check.state, check.sdi, check.tips,
                                          check.meals, deductions, check.net});
}

void void_checks(Program& program) {
  for (;;) {
    draw_void_screen(program);
    Form form = voucher_form();
    program.editor.show_fields(form);
    long voucher = ask_voucher(program, form);
    if (voucher == 0) hand_over(main_program_file(program.shared));
    show_check(program, program.books().files().check(voucher));
    Key answer = wait_at_block(program, kQuestionRow, "IS THIS THE CHECK YOU WANT TO VOID (Y/N)?...");
    if (answer.is_char('Y') || answer.is_char('y')) void_check(program.books(), voucher);
  }
}

}  // namespace pay91
