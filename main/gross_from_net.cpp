/*
 * Finds the gross pay whose taxes leave a wanted net, behind a four-field calculator screen.
 * compute_gross_from_net loops: it edits a fresh form until first_error accepts it, hands the
 * values to search_gross_from_net, and prints each trial through a callback before showing the
 * breakdown. The search itself knows nothing of the screen: try_gross figures one trial, the
 * halving loop narrows the bounds, and force_net settles the last cents. Nothing is kept from one
 * computation to the next.
 */
#include "main/gross_from_net.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "tax/constants.h"
#include "common/data/money.h"
#include "tax/withholding.h"

namespace pay91 {

namespace {

// Half a cent, held as a single (0.004999999888241291): the step by which
// a bound moves past the gross just tried.
constexpr double kHalfCent = 0.005f;

// The form: net, marital status, exemptions, pay frequency.
constexpr int kNetField = 1;
constexpr int kStatusField = 2;
constexpr int kExemptionsField = 3;
constexpr int kFrequencyField = 4;
constexpr int kMessageRow = 24;

constexpr std::array<std::string_view, 4> kPrompts = {
    "           Enter net to pay:  ",
    "   Marital status (M/S/H/E):  ",
    "       Number of exemptions:  ",
    "Pay frequency (D/W/B/S/M/A):  ",
};
// Prompt i is printed on row 10 + i, and gross_from_net_form places its fields on rows 10 to 13 by
// literal numbers, so moving the prompts means changing both.
constexpr int kFirstPromptRow = 10;

constexpr int kProgressRow = 15;
constexpr int kProgressColumn = 14;
constexpr std::string_view kProgressPicture = "CALCULATIONS: ###) GROSS ######.## --> NET ######.##";

constexpr int kBreakdownRow = 17;  // a blank line below the progress line
constexpr std::array<std::string_view, 2> kBreakdownHeadings = {
    "           GROSS    F/W TAX    FICA     S/W TAX     SDI     NET PAY ",
    "         --------- --------- --------- --------- --------- ---------",
};
constexpr std::string_view kBreakdownPicture =
    "         ######.## ######.## ######.## ######.## ######.## ######.##";

constexpr int kStrikeAnyKeyRow = 21;
constexpr int kReminderRow = 23;

// The taxes of one trial gross and the net they leave, each amount in cents.
GrossFromNet try_gross(int iteration, double gross, char status, double exemptions, char frequency) {
  // Status E leaves both income taxes at zero; FICA and SDI below are still figured.
  double federal = 0;
  double state = 0;
  if (status != 'E') {
    federal = federal_withholding(gross, status, exemptions, frequency);
    state = state_withholding(gross, status, exemptions, frequency);
  }
  GrossFromNet trial;
  trial.iterations = iteration;
  // The taxes are figured from the unrounded midpoint, and only the results are rounded. A
  // midpoint of 124.9975 is therefore shown as a gross of 125.00.
  trial.gross = round_to_cents(gross);
  trial.federal = round_to_cents(federal);
  trial.fica = round_to_cents(fica_tax_simple(gross));
  trial.state = round_to_cents(state);
  // The ceiling is compared with the SDI of this one period, as no earlier pay is known here.
  trial.sdi = round_to_cents(std::min(sdi_rate * gross, sdi_max));
  // Subtracting the rounded amounts, not the raw ones, makes the printed columns add up to the
  // printed net.
  trial.net = round_to_cents(trial.gross - trial.federal - trial.state - trial.fica - trial.sdi);
  return trial;
}

// The federal tax takes up what the last trial's net still differs by.
GrossFromNet force_net(GrossFromNet result, double wanted) {
  // With 500.00 wanted and a last trial of 499.99, the federal tax drops by 0.01 and the net
  // becomes 500.00, so gross less taxes still balances.
  result.federal = round_to_cents(result.federal + (result.net - wanted));
  result.net = wanted;
  return result;
}

Form gross_from_net_form(const SharedBlock& shared) {
  Form form;
  // The order of the fields must follow kNetField to kFrequencyField, since first_error and the
  // caller read them by those numbers.
  form.fields = {make_field(10, 31, 8, FieldKind::amount), make_field(11, 32, 1, FieldKind::text),
                 make_field(12, 31, 2, FieldKind::integer), make_field(13, 32, 1, FieldKind::text)};
  // The company's cycle is only a proposal; first_error checks it like a typed letter.
  form.value(kFrequencyField) = left_justify(shared.company_pay_cycle, 1);
  form.message_row = kMessageRow;
  return form;
}

void draw_screen(Program& program) {
  Screen& s = program.screen;
  program.clear_screen(program.colours.normal);
  program.title_box("COMPUTE NET TO GROSS", 26);
  program.legend(legend::kProcessOrAbandon);
  program.normal();
  for (std::size_t i = 0; i < kPrompts.size(); ++i) {
    s.locate(kFirstPromptRow + static_cast<int>(i), 1);
    s.print(kPrompts[i]);
  }
}

// The field must not be empty, because front() of an empty string is undefined. The two fields
// read this way have passed one_of by then.
char letter(const Form& form, int field) { return form.value(field).front(); }

// The first field in error with its message; nothing when the form is
// accepted.
std::optional<FieldError> first_error(const Form& form) {
  if (text_value(form.value(kNetField)) < 0) return FieldError{"NET MUST BE GREATER THAN 0", kNetField};
  if (!one_of(form.value(kStatusField), {"M", "H", "S", "E"}))
    return FieldError{"INVALID EXEMPTION STATUS", kStatusField};
  if (text_value(form.value(kExemptionsField)) < 0)
    return FieldError{"EXEMPTIONS MUST BE GREATER THAN 0", kExemptionsField};
  // Daily pay is refused here although the prompt lists it.
  if (!one_of(form.value(kFrequencyField), {"W", "B", "S", "M", "A"}))
    return FieldError{"INVALID PAY FREQUENCY", kFrequencyField};
  return std::nullopt;
}

void show_progress(Program& program, const GrossFromNet& trial) {
  program.screen.locate(kProgressRow, kProgressColumn);
  program.screen.print(format_picture(kProgressPicture, {trial.iterations, trial.gross, trial.net}));
  program.screen.flush();
}

void show_breakdown(Program& program, const GrossFromNet& result) {
  Screen& s = program.screen;
  show_progress(program, result);
  s.locate(kBreakdownRow, 1);
  for (std::string_view heading : kBreakdownHeadings) s.print_line(heading);
  // The amounts must stay in the order of the headings, which differs from the order of the
  // subtraction in try_gross.
  s.print_line(format_picture(kBreakdownPicture, {result.gross, result.federal, result.fica, result.state,
                                                  result.sdi, result.net}));
}

void wait_before_next_computation(Program& program) {
  Screen& s = program.screen;
  program.centre_text(kStrikeAnyKeyRow, "STRIKE ANY KEY WHEN READY...");
  s.colour(program.colours.normal.fg + 16, program.colours.normal.bg);
  s.print("█");
  program.highlight();
  program.centre_text(kReminderRow, " IF YOU ARE GOING TO USE THESE FIGURES, ENTER THEM AS OVERRIDES. ");
  program.normal();
  read_key(s);
}

}  // namespace

GrossFromNet search_gross_from_net(double net, char status, std::string_view exemptions_text,
                                   char frequency, const GrossTrialShown& show_trial) {
  // A net is paid in whole cents: one typed with a fraction of a cent is
  // sought as the cents it rounds to, which are the cents shown as the net.
  double wanted = round_to_cents(net);
  double exemptions = text_value(exemptions_text);
  double low = wanted;
  // No gross above twice the net is tried. A net of zero makes both bounds zero and gives a single
  // trial; a negative one would skip the loop, which the form prevents.
  double high = 2 * wanted;
  GrossFromNet trial;
  for (int iteration = 1; low <= high; ++iteration) {
    // For a net of 100.00 the first gross is 150.00. If that nets 120.00, the upper bound becomes
    // about 149.995 and the next gross about 124.9975.
    double gross = (low + high) * 0.5;
    trial = try_gross(iteration, gross, status, exemptions, frequency);
    if (show_trial) show_trial(trial);
    // Exact comparison works because both sides went through round_to_cents. The trial limit is
    // tested after the trial is shown, so trial 100 is still made.
    if (trial.net == wanted || iteration >= kGrossFromNetMaxTrials) break;
    if (trial.net < wanted)
      low = gross + kHalfCent;
    else
      high = gross - kHalfCent;
  }
  return force_net(trial, wanted);
}

void compute_gross_from_net(Program& program) {
  for (;;) {
    draw_screen(program);
    // Building the form anew on each pass clears the last figures and proposes the company's pay
    // cycle again.
    Form form = gross_from_net_form(program.shared);
    program.editor.show_fields(form);
    if (edit_until_valid(program.editor, form, first_error) == EditResult::abandon) return;
    program.screen.show_cursor(false);
    program.normal();
    GrossFromNet result =
        search_gross_from_net(text_value(form.value(kNetField)), letter(form, kStatusField),
                              form.value(kExemptionsField), letter(form, kFrequencyField),
                              [&program](const GrossFromNet& trial) { show_progress(program, trial); });
    show_breakdown(program, result);
    wait_before_next_computation(program);
  }
}

}  // namespace pay91
