/*
 * Runs one of three jobs, picked by the function code in the shared block, and then hands over to
 * the main program. The tax liability record is put in place first, because Form 941 reads it. For
 * the quarter-end returns, control passes from the chosen quarter to the question about waiting
 * entries, and either step can end the job before anything is printed. The printing functions take
 * their figures from the company files or from records passed in, and leave the printer to
 * print_report and print_on_forms.
 */
#include "quarter/quarter_reports.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/data/check_history.h"
#include "common/data/waiting_entries.h"
#include "common/editor.h"
#include "common/hand_over.h"
#include "common/legends.h"
#include "common/quarter.h"
#include "quarter/annual_returns.h"
#include "quarter/company_figures.h"
#include "quarter/de3.h"
#include "quarter/drawn_forms.h"
#include "quarter/earnings_report.h"
#include "quarter/form_941.h"
#include "quarter/report_output.h"
#include "quarter/w2_1099.h"
#include "tax/prepaid_check.h"

namespace pay91 {

namespace {

// The company number a new tax liability record is made for.
std::string company_number_of(const SharedBlock& shared) {
  return shared.company_number.empty() ? std::string(kCompanyNumber) : shared.company_number;
}

[[noreturn]] void back_to_main_program(Program& program) { hand_over(main_program_file(program.shared)); }

// The quarter a check's MM-DD-YY date posts it in, as the run posts it;
// none for a date that is not one.
std::optional<int> quarter_of_date(std::string_view date) {
  // The quarter is that of the date tax_year_check_date gives back, not of the text passed in. A
  // check dated in the December before the tax year therefore counts in quarter 1, though its own
  // month would say 4.
  std::optional<std::string> day = tax_year_check_date(date);
  if (!day) return std::nullopt;
  return deposit_calendar(*day).quarter;
}

// The check a waiting entry stands for, if the history holds it: the
// pre-paid check as printed, or the earliest voided check a reversal takes
// off.
std::optional<CheckHistoryRecord> check_of(const WaitingEntry& waiting, const std::vector<CheckHistoryRecord>& checks) {
  if (waiting.kind == WaitingKind::prepaid) return printed_prepaid_check(checks, waiting.entry);
  std::vector<CheckHistoryRecord> reversed = checks_reversed_by(checks, waiting.entry);
  // Only quarters are compared: among checks of quarters 3, 2 and 2, the first quarter 2 check in
  // the list is taken. A date that gives no quarter counts as 0 and goes before the others;
  // entries_waiting_for_quarter then finds no quarter for that check and lists the entry.
  auto earliest = std::min_element(reversed.begin(), reversed.end(), [](const auto& a, const auto& b) {
    return quarter_of_date(a.date).value_or(0) < quarter_of_date(b.date).value_or(0);
  });
  // When no check is reversed the list is empty and min_element returns its end, which must not be
  // dereferenced.
  if (earliest == reversed.end()) return std::nullopt;
  return *earliest;
}

// The list takes screen rows 8 to 17, which leaves row 18 blank above the closing text.
constexpr int kWaitingListRows = 10;

}  // namespace

std::vector<QuarterWaitingEntry> entries_waiting_for_quarter(const CompanyReader& files, int quarter) {
  std::vector<QuarterWaitingEntry> out;
  std::vector<CheckHistoryRecord> checks;
  for (const WaitingEntry& waiting : waiting_entries(files)) {
    if (waiting.kind == WaitingKind::regular) continue;
    // The history is read when the first pre-paid check or reversal turns up, so it is not read at
    // all when only regular entries wait.
    if (checks.empty()) checks = files.checks();
    std::optional<CheckHistoryRecord> check = check_of(waiting, checks);
    std::optional<int> dated = check ? quarter_of_date(check->date) : std::nullopt;
    // An entry whose quarter is unknown is listed for whichever quarter is asked. For quarter 2, a
    // May check and an unknown one are listed, a July check is not.
    if (!dated || *dated <= quarter)
      out.push_back({waiting_entry_text(waiting, check), waiting.kind == WaitingKind::reversal});
  }
  return out;
}

bool print_despite_waiting_entries(Program& program, int quarter) {
  std::vector<QuarterWaitingEntry> waiting = entries_waiting_for_quarter(program.books().files(), quarter);
  if (waiting.empty()) return true;
  program.clear_screen(program.colours.normal);
  program.title_box("PRINT QUARTER END REPORTS", kMenuTitleWidth);
  program.normal();
  const std::string count = std::to_string(waiting.size());
  program.centre_text(6, waiting.size() == 1
                             ? "1 ENTRY OF QUARTER " + std::to_string(quarter) + " OR EARLIER STILL WAITS IN .PRE:"
                             : count + " ENTRIES OF QUARTER " + std::to_string(quarter) + " OR EARLIER STILL WAIT IN .PRE:");
  int row = 8;
  // Ten entries fill the list; from eleven on, its last row goes to the count of the rest. Eleven
  // entries show nine in rows 8 to 16 and "AND 2 MORE" in row 17.
  const std::size_t shown = waiting.size() > kWaitingListRows ? kWaitingListRows - 1 : waiting.size();
  for (std::size_t i = 0; i < shown; ++i) program.centre_text(row++, waiting[i].text);
  if (shown < waiting.size()) program.centre_text(row, "AND " + std::to_string(waiting.size() - shown) + " MORE");
  program.centre_text(19, "THE RETURNS LEAVE THEM OUT UNTIL A PAYROLL RUN POSTS THEM:");
  program.centre_text(20, "RUN THE PAYROLL FIRST TO HAVE THEM IN THE QUARTER.");
  // Once the quarter is over, the next run reverses a void in its own.
  if (std::any_of(waiting.begin(), waiting.end(), [](const QuarterWaitingEntry& w) { return w.reversal; }))
    program.centre_text(21, "A REVERSAL GOES INTO THE QUARTER OF THE RUN THAT POSTS IT, NOT OF ITS CHECK.");
  program.centre_text(22, "PRINT THE RETURNS ANYWAY (Y/N)? ");
  Key key = program.answer_at_block();
  return key.is_char('Y') || key.is_char('y');
}

void ensure_tax_liability_file(Program& program) {
  // A closed year is read as it was closed.
  if (program.books().read_only() || program.books().files().exists(CompanyFile::tax_liability)) return;
  const std::string number = company_number_of(program.shared);
  program.books().change([&](Change& c) { c.put_tax_liability(TaxLiability::new_record(number)); });
}

int choose_quarter(Program& program) {
  program.clear_screen(program.colours.normal);
  program.title_box("PRINT QUARTER END REPORTS", kMenuTitleWidth);
  program.legend(legend::kChooseQuarter);
  program.normal();
  program.centre_text(12, "1)   PRINT QUARTERLY REPORTS FOR QUARTER 1  (JAN 1 - MAR 31)");
  program.centre_text(13, "2)   PRINT QUARTERLY REPORTS FOR QUARTER 2  (APR 1 - JUN 30)");
  program.centre_text(14, "3)   PRINT QUARTERLY REPORTS FOR QUARTER 3  (JUL 1 - SEP 30)");
  program.centre_text(15, "4)   PRINT QUARTERLY REPORTS FOR QUARTER 4  (OCT 1 - DEC 31)");
  Key key = read_key(program.screen).key;
  // The 0 also reads as false in run_quarter_reports, which then skips both the question about
  // waiting entries and the printing.
  if (key.is_extended() || key.first < '1' || key.first > '4') return 0;
  return key.first - '0';
}

void print_quarter_end_reports(Program& program, int quarter) {
  const CompanyReader& files = program.books().files();
  const SharedBlock& shared = program.shared;
  // The employees are read once for both returns, so the 941 and the DE-3 rest on the same
  // records.
  EmployeeRecords employees = counted_employees(files);
  print_report(program, form_941(shared, employees, files.tax_liability(), quarter));
  De3Totals de3 = de3_totals(employees, shared, quarter);
  print_report(program, de3_return(shared, quarter, de3));
  if (de3.needs_continuation_pages())
    print_on_forms(program, "DE-3B", de3b_alignment_page(), de3b_pages(shared, quarter, de3));
}

void print_year_end_report(Program& program, int item, const EmployeeRecords& employees) {
  const SharedBlock& shared = program.shared;
  auto on_plain_paper = [&](const Printout& page) {
    if (!page.empty()) print_report(program, page);
  };
  switch (item) {
    case 1: {
      const std::vector<W2Statement> w2s = w2_statements(shared, employees);
      // The lambda holds w2s by reference, so print_on_forms has to call it before returning and
      // must not keep it.
      print_on_forms(program, "W-2", w2_alignment_page(), w2_forms(w2s), [&] { return drawn_w2_forms(w2s); });
      break;
    }
    case 2: {
      const std::vector<Form1099Statement> forms = form_1099_statements(shared, employees);
      print_on_forms(program, "1099", form_1099_alignment_page(), form_1099s(forms),
                     [&] { return drawn_1099_forms(forms); });
      break;
    }
    case 3: on_plain_paper(w3_page(shared, employees)); break;
    case 4: on_plain_paper(de43_page(shared, employees)); break;
    case 5: on_plain_paper(form_940_page(shared, employees)); break;
    default: break;
  }
}

void print_earnings_report(Program& program) {
  program.clear_screen(program.colours.normal);
  program.centre_text(12, "PRINTING YTD EARNINGS REPORT, PLEASE WAIT...");
  print_report(program, earnings_report(program.shared, every_year_to_date_record(program.books().files())));
}

void run_quarter_reports(Program& program) {
  ensure_tax_liability_file(program);
  switch (static_cast<int>(program.shared.function_code)) {
    case request::quarter::kQuarterEnd:
      if (int quarter = choose_quarter(program); quarter && print_despite_waiting_entries(program, quarter))
        print_quarter_end_reports(program, quarter);
      break;
    case request::quarter::kYearEnd: year_end_menu(program); break;
    case request::quarter::kYearToDateRegister: print_earnings_report(program); break;
    default: break;
  }
  back_to_main_program(program);
}

}  // namespace pay91
