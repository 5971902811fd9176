/*
 * Puts paychecks on the check printer, from opening it through the alignment dialog to the
 * finished check. A caller opens the printer, runs align_checks until it returns true and then
 * calls print_check. Both work on next_check_number in the shared block: each pattern moves it on,
 * and the stub prints what it holds at that moment. The check's lines are made elsewhere and reach
 * the printer through PrintedLines.
 */
#include "check_printing/check_printer.h"

#include <string_view>
#include <vector>

#include "common/numbers.h"

namespace pay91 {

namespace {

constexpr std::string_view kMainPrompt = "Press any key to align checks, then 'P' to print checks...";
// With its second part this prompt has 97 characters, more than the 78 that show_prompt_line
// blanks, so it takes two rows.
constexpr std::string_view kRunPromptFirst = "Press any key to align checks, when checks are aligned properly, ";
constexpr std::string_view kRunPromptSecond = "press 'P' to print the checks...";

// A prompt replaces whatever the row showed before.
void show_prompt_line(Program& program, int row, std::string_view text) {
  // Centred text covers only its own length; without the blanks the ends of a longer text would
  // stay visible.
  program.centre_text(row, std::string(78, ' '));
  program.centre_text(row, text);
}

void print_lines(Printer& printer, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) printer.print_line(line);
}

// The lines of a check printed; the first one, when asked, is printed
// again until the printer takes it.
class PrintedLines final : public CheckLines {
 public:
  PrintedLines(Printer& printer, bool first_when_ready) : printer_(printer), when_ready_(first_when_ready) {}
  void take(std::string_view line) override {
    if (when_ready_)
      printer_.print_line_when_ready(line);
    else
      printer_.print_line(line);
    // Cleared after the first line, so later lines go out by the plain call.
    when_ready_ = false;
  }

 private:
  // Held by reference: the printer must outlive this object.
  Printer& printer_;
  bool when_ready_;
};

}  // namespace

std::string past_last_check_message(double last) {
  // The text of a positive number starts with a blank for its sign, which substr drops: " 100000"
  // becomes "100000".
  return "THE LAST CHECK WOULD BE " + number_text(last).substr(1) + ", PAST 99999";
}

Printer open_check_printer(Program& program) {
  return program.open_printer(program.shared.check_printer, kCheckPrinterWidth, "CS,LF");
}

void print_alignment_pattern(Printer& printer, const SharedBlock& shared) {
  print_lines(printer, alignment_pattern_lines(shared.check_form_type == "C"));
}

void print_stub(Printer& printer, const CheckData& check, const SharedBlock& shared, CheckProgram program) {
  // The operator has put the printer right when its first line fails: the
  // stub starts again from there.
  PrintedLines lines(printer, true);
  stub_lines(check, shared, program, lines);
}

void print_check_body(Printer& printer, const CheckData& check, const SharedBlock& shared) {
  // No waiting first line here: in print_check the stub is already out when the body starts.
  PrintedLines lines(printer, false);
  check_body_lines(check, shared, lines);
}

bool align_checks(Program& program, Printer& printer, CheckProgram which) {
  for (;;) {
    if (which == CheckProgram::main_program) {
      show_prompt_line(program, 25, kMainPrompt);
    } else {
      show_prompt_line(program, 22, kRunPromptFirst);
      show_prompt_line(program, 23, kRunPromptSecond);
    }
    Key key = program.screen.wait_key();
    if (key.is_char('P') || key.is_char('p')) return true;
    // Tested before the number moves. From 99998 one key prints a pattern on 99999, and the next
    // key returns false with 99999 kept. 'P' is looked at earlier, so it returns true even at
    // 99999.
    if (text_value(program.shared.next_check_number) >= kLastCheckNumber) return false;
    program.shared.next_check_number = next_check_number_after(program.shared.next_check_number);
    print_alignment_pattern(printer, program.shared);
    // Sends the pattern out before the prompt waits again, so the operator can judge it.
    printer.flush();
  }
}

std::string print_check(Program& program, Printer& printer, CheckProgram which, const CheckData& check) {
  SharedBlock& shared = program.shared;
  const bool check_forms = shared.check_form_type == "C";
  // A net the words cannot say is an error before the number is taken.
  if (check_forms) amount_in_words(check.computation.net);
  // The number must be settled before print_stub, which reads it from the shared block. After two
  // patterns from "01000" the run holds "01002" and prints "01003"; the main program, at "00501"
  // after one pattern from "  500", prints "00501" itself.
  if (which == CheckProgram::payroll_run)
    shared.next_check_number = next_check_number_after(shared.next_check_number);
  else
    shared.next_check_number = five_digit_check_number(text_value(shared.next_check_number));  // as typed
  print_stub(printer, check, shared, which);
  if (check_forms) print_check_body(printer, check, shared);
  return shared.next_check_number;
}

}  // namespace pay91
