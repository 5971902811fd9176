// A year of payrolls for a small company, 1991, driven the way an operator
// drives the suite: every program on the virtual terminal, each started by
// the hand-over of the one before, keys typed at the master menu.
//
// Six people of every kind: ADAMS hourly with overtime and double time and
// union dues of half cents, BAKER salaried with a 403 plan and an automatic
// check, CRUZ hourly with tips who passes the social security wage base in
// November, DIAZ a 1099 payee, FOX salaried with overtime of fractions of
// a cent, terminated in September with a termination check, and EVANS
// hired in June on the employee screen. Fifty-two weekly runs, each entered
// on "Enter payroll data" and started with "Run the payroll"; a bonus for
// ADAMS on January 31 and February 28, each in the week of the next
// Friday's run; the run of March 15 made on the 19th, after a vacation
// check for CRUZ pre-paid that day; a vacation check pre-paid in July; a
// check voided in May and paid again in the next run. The quarter's
// returns are printed after each quarter, the year-end forms in January
// 1992.
//
// After every run the books agree as `./pay91 CHECK` sees them; at the end the four 941s' income tax
// adds up to the W-3's, the W-2s' boxes to the W-3's, and the DE-3s' state
// tax to the DE-43's. A failure names the run (or the form) and the figure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/books_check.h"
#include "common/data/money.h"
#include "common/quarter.h"
#include "common/text.h"
#include "main/startup.h"
#include "platform/drives.h"
#include "platform/virtual_terminal.h"
#include "quarter/annual_returns.h"
#include "quarter/company_figures.h"
#include "quarter/de3.h"
#include "quarter/form_941.h"
#include "quarter/quarter_reports.h"
#include "quarter/w2_1099.h"
#include "review/review_program.h"
#include "run/payroll_run.h"
#include "tests/support/books.h"
#include "tests/support/employees.h"
#include "tests/support/program_fixture.h"
#include "tests/support/run_company.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using E = EntryField;
using F = EmployeeField;
using Y = YtdAmount;

// ---------------------------------------------------------------------------
// The suite on one terminal

// The programs of the suite in this process: one screen, one clock and the
// shared block handed from each program to the next, as on the operator's
// machine.
class Suite {
 public:
  explicit Suite(SharedBlock block) : shared_(std::move(block)) {}

  void today(int month, int day, int year = 1991) { clock_.set_date(month, day, year); }
  std::string today_text() const { return date_text(clock_.now()); }

  // Types the keys at the master menu and runs every program they lead
  // through, hand-over after hand-over, until the keys are used up. Then
  // the master menu must be waiting for the next key; otherwise the test
  // fails, naming `what` and showing the screen.
  void operate(std::string_view keys, const std::string& what) {
    terminal_.type(keys);
    std::string file = main_program_file(shared_);
    for (;;) {
      std::optional<ProgramBody> body = body_of(file);
      if (!body) {
        ADD_FAILURE() << what << ": handed over to " << file << " (error " << shared_.error_number << " in program "
                      << shared_.error_program << ")\n"
                      << screen_text();
        return;
      }
      Outcome outcome;
      bool keys_used_up = false;
      {
        Program program(body->number, body->centre, screen_, clock_, shared_);
        try {
          outcome = run_trapped(program, body->run);
        } catch (const ScriptExhausted&) {
          keys_used_up = true;
        }
        shared_ = program.shared;
      }
      if (keys_used_up) {
        EXPECT_TRUE(body->number == ProgramNumber::main && shows("MASTER MENU"))
            << what << ": the keys ran out away from the master menu\n"
            << screen_text();
        return;
      }
      if (outcome.kind != Outcome::Kind::handed_over) {
        ADD_FAILURE() << what << ": the program ended with status " << outcome.status << "\n" << screen_text();
        return;
      }
      file = outcome.program_file;
    }
  }

  std::string screen_text() const {
    std::string out;
    for (int r = 1; r <= kScreenRows; ++r) out += rtrim(screen_.row_text(r)) + "\n";
    return out;
  }
  bool shows(std::string_view text) const { return screen_text().find(text) != std::string::npos; }

  const SharedBlock& shared() const { return shared_; }

 private:
  struct ProgramBody {
    ProgramNumber number;
    int centre;
    std::function<void(Program&)> run;
  };
  std::optional<ProgramBody> body_of(const std::string& file) const {
    const std::string main = main_program_file(shared_);
    if (file == main || file + ".EXE" == main) return ProgramBody{ProgramNumber::main, 41, start_main_program};
    if (file == payroll_run_file(shared_)) return ProgramBody{ProgramNumber::payroll_run, 41, run_payroll};
    if (file == review_file(shared_)) return ProgramBody{ProgramNumber::review, 41, run_review};
    if (file == quarter_reports_file(shared_))
      return ProgramBody{ProgramNumber::quarter, kQuarterReportsCentre, run_quarter_reports};
    return std::nullopt;
  }

  SharedBlock shared_;
  ManualClock clock_{DateTime{1991, 1, 2, 9, 0, 0}};
  VirtualTerminal terminal_{"", &clock_};
  Screen screen_{terminal_};
};

// The keys that fill fields of the payroll entry screen: the cursor starts
// on field 1; each field set is cleared, typed and left for the next one.
class EntryKeys {
 public:
  EntryKeys& set(EntryField field, std::string_view text) {
    const int target = entry_field_index(field);
    for (; current_ != target; current_ = current_ % kEntryFieldCount + 1) script_ += "{Down}";
    script_ += "{Esc}";
    script_ += text;
    // A field typed to its last place is left by itself.
    if (text.size() < entry_field_layout(field).bytes.width) script_ += "{Ret}";
    current_ = current_ % kEntryFieldCount + 1;
    return *this;
  }
  EntryKeys& hours(std::string_view regular, int overtime = 0, int double_time = 0) {
    set(E::regular_hours_1, regular);
    if (overtime) set(E::overtime_hours_1, std::to_string(overtime));
    if (double_time) set(E::double_time_hours_1, std::to_string(double_time));
    return *this;
  }
  const std::string& script() const { return script_; }

 private:
  int current_ = 1;
  std::string script_;
};

std::string downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Down}";
  return keys;
}
// A master menu item chosen with the light bar, which starts on item 1.
std::string menu_item(int item) { return downs(item - 1) + "{Ret}"; }

// ---------------------------------------------------------------------------
// The company and its year

// The Friday of week w (1 to 52) of 1991, the first on January 4.
DateTime friday(int week) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int day = 4 + 7 * (week - 1), month = 1;
  while (day > days[month - 1]) day -= days[month++ - 1];
  return DateTime{1991, month, day};
}

std::string mm_dd_yy(const DateTime& d) { return date_text(d).substr(0, 6) + date_text(d).substr(8, 2); }

constexpr int kVoidWeek = 19;        // BAKER's check of May 10 is voided on May 13
constexpr int kReplacementWeek = 20;  // and paid again on May 17
constexpr int kVacationWeek = 29;    // ADAMS away July 15 to 19, pre-paid on July 10
constexpr int kFirstEvansWeek = 23;  // EVANS hired on June 3, paid from June 7
constexpr int kLastFoxWeek = 37;     // FOX paid to September 13, terminated September 18
constexpr int kLateRunWeek = 11;     // the run of March 15 made on March 19

// One regular entry of a week.
struct WeekEntry {
  std::string number;
  EntryKeys keys;
};

// The regular entries of week w as typed on "Enter payroll data" (BAKER's
// salary comes as his automatic check).
std::vector<WeekEntry> entries_of_week(int week) {
  std::vector<WeekEntry> entries;
  if (week != kVacationWeek) entries.push_back({"0001", EntryKeys().hours("40", week % 4, week % 13 == 0 ? 2 : 0)});
  if (week == kReplacementWeek) entries.push_back({"0002", EntryKeys()});  // the voided check paid again
  entries.push_back({"0003", EntryKeys().hours("40").set(E::tips, "200")});
  entries.push_back({"0004", EntryKeys().hours("20")});
  if (week <= kLastFoxWeek) entries.push_back({"0005", EntryKeys().hours("40", week % 3)});
  if (week >= kFirstEvansWeek) entries.push_back({"0006", EntryKeys().hours("32")});
  return entries;
}

Employee company_employee(std::string_view number, std::string_view last, std::string_view first,
                          std::string_view rate, std::string_view department, std::string_view ssn) {
  Employee e = testing::run_employee(number, last, first, "", rate);
  e.set(F::department, department);
  e.set(F::social_security_number, ssn);
  e.set(F::automatic_check, "N");
  return e;
}

std::vector<Employee> employees_of_january() {
  Employee adams = company_employee("0001", "ADAMS", "ANN", "12.50", "01", "111223333");
  // Union dues of 0.555 an hour: half cents in every week of an odd number
  // of hours.
  adams.set(F::pay_type_2, "U");
  adams.set_right(F::pay_rate_2, "0.555");
  Employee baker = company_employee("0002", "BAKER", "BOB", "900.00", "02", "222334444");
  baker.set(F::pay_type_1, "S");
  baker.set(F::exemption_status, "M");
  baker.set_right(F::exemptions, "2");
  baker.set_right(F::deduction_3, "45.00");
  baker.set(F::automatic_check, "Y");
  Employee cruz = company_employee("0003", "CRUZ", "CARLA", "25.00", "01", "333445555");
  cruz.set_right(F::exemptions, "0");
  Employee diaz = company_employee("0004", "DIAZ", "DAN", "25.00", "03", "444556666");
  diaz.set(F::contractor_1099, "1");
  // A weekly salary whose overtime (612.34 x 1.5 / 40 = 22.96275 an hour)
  // comes to fractions of a cent.
  Employee fox = company_employee("0005", "FOX", "FRANK", "612.34", "02", "555667777");
  fox.set(F::pay_type_1, "S");
  return {adams, baker, cruz, diaz, fox};
}

// The keys of "Add a new employee" for EVANS, hired on the day they are
// typed.
std::string hire_evans() {
  return menu_item(1) + testing::EmployeeKeys()
                            .set(F::department, "01")
                            .set(F::last_name, "EVANS")
                            .set(F::first_name, "EVE")
                            .set(F::address, "7 CEDAR LANE")
                            .set(F::social_security_number, "666778888")
                            .set(F::exemption_status, "S")
                            .set(F::exemptions, "1")
                            .set(F::pay_rate_1, "11.00")
                            .set(F::workers_comp_code, "8810")
                            .set(F::pay_frequency, "W")
                            .script() +
         "{F7}";
}

// ---------------------------------------------------------------------------
// Reading the books and the printouts

int month_of_check(const CheckHistoryRecord& check) { return std::atoi(check.date.substr(0, 2).c_str()); }
int quarter_of_check(const CheckHistoryRecord& check) { return quarter_of_month(month_of_check(check)); }

std::string money(double amount) { return ltrim(format_picture("##########.##", {amount})); }

// The lines of a printout, without their CR LF.
std::vector<std::string> lines_of(const std::string& printed) { return testing::printed_lines(printed); }

// The amounts (numbers with a decimal point) printed on the first line
// that starts so, after that start; or on the line `line_after` lines
// below it, whole.
std::vector<double> amounts_on_line(const std::string& printed, std::string_view start, int line_after = 0) {
  std::vector<std::string> lines = lines_of(printed);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(start, 0) != 0) continue;
    if (i + static_cast<std::size_t>(line_after) >= lines.size()) break;
    std::string text = line_after == 0 ? lines[i].substr(start.size()) : lines[i + static_cast<std::size_t>(line_after)];
    std::vector<double> amounts;
    std::string number;
    auto flush = [&] {
      if (number.find('.') != std::string::npos && number.find_first_of("0123456789") != std::string::npos)
        amounts.push_back(std::strtod(number.c_str(), nullptr));
      number.clear();
    };
    for (char c : text) {
      if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
        number += c;
      } else if (c != ',') {
        flush();
      }
    }
    flush();
    return amounts;
  }
  return {};
}

// What a print job sends: the two NULs of the printer's probe, then the
// lines with CR LF.
std::string job(const Printout& printout) {
  std::string bytes(2, '\0');
  for (const PrintOutput& o : printout.outputs()) bytes += o.text + (o.ends_line() ? "\r\n" : "");
  return bytes;
}

// ---------------------------------------------------------------------------
// The year

class AYearOfPayrolls : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedBlock block = testing::loaded_company_block();
    block.deduction_name_3 = right_justify("403 PLAN", 15);
    testing::install(home, block);
    std::vector<Employee> employees = employees_of_january();
    testing::change_books(host_path(block.data_path), [&](Change& c) {
      Counters counters;
      counters.set_employees(static_cast<long>(employees.size()), static_cast<long>(employees.size()));
      counters.set_checks(0, "01000");
      c.put_counters(counters);
      for (std::size_t n = 1; n <= employees.size(); ++n) {
        c.put_employee(static_cast<long>(n), employees[n - 1]);
        c.put_working_employee(static_cast<long>(n), employees[n - 1]);
      }
    });
    suite.emplace(block);
  }

  CompanyFiles books() const { return testing::company_files(suite->shared()); }
  std::filesystem::path report_printer() const { return host_path(suite->shared().program_path) / "LPT1.PRN"; }
  std::string printed() const {
    return std::filesystem::exists(report_printer()) ? testing::TempHome::read_file(report_printer()) : "";
  }
  // What the report printer received while the keys were worked through.
  std::string printed_by(std::string_view keys, const std::string& what) {
    std::size_t before = printed().size();
    suite->operate(keys, what);
    return printed().substr(before);
  }

  // Week w's payroll: its entries on "Enter payroll data" (with the
  // automatic checks), then "Run the payroll" with both questions of the
  // run answered "y": on the week's Friday with the dialog's dates of
  // today, or on a later day with the Friday typed.
  void pay_week(int week, std::optional<DateTime> made_on = std::nullopt) {
    const DateTime date = friday(week);
    const DateTime today = made_on.value_or(date);
    suite->today(today.month, today.day);
    std::vector<WeekEntry> entries = entries_of_week(week);
    std::string keys = "{Ctrl-E}";
    for (const WeekEntry& entry : entries) keys += entry.number + "{Ret}" + entry.keys.script() + "{F7} ";
    keys += "{F4}Y";  // BAKER's automatic check
    pay("run " + std::to_string(week) + " of " + date_text(date), keys, date, static_cast<long>(entries.size()) + 1);
  }

  // A bonus for ADAMS paid on its own day: 250.00 on "% of" (paid in
  // full), no automatic checks.
  void pay_bonus(int month, int day) {
    const DateTime date{1991, month, day};
    suite->today(month, day);
    pay("bonus of " + date_text(date), "{Ctrl-E}0001{Ret}" + EntryKeys().set(E::commission_base, "250").script() + "{F7} {F4}N",
        date, 1);
  }

  // The entry keys, then "Run the payroll" with the check date and period
  // ending date `date` and both questions answered "y"; the run must print
  // and post `checks` checks, every one of that date, and the books agree.
  void pay(const std::string& run, const std::string& entry_keys, const DateTime& date, long checks) {
    const Counters before = books().counters();
    std::string dialog;
    if (date_text(date) != suite->today_text()) {
      std::string mm = zero_pad(date.month, 2), dd = zero_pad(date.day, 2);
      dialog = "{Esc}" + mm + "{Esc}" + dd + "{Esc}1991{Esc}" + mm + "{Esc}" + dd + "{Esc}1991";
    }
    suite->operate(entry_keys + "{Ctrl-R}" + dialog + "{F7}yPy", run);

    CompanyFiles files = books();
    const Counters after = files.counters();
    EXPECT_EQ(after.pay_entries(), 0) << run << ": entries left waiting";
    EXPECT_EQ(after.prepaid_entries(), 0) << run << ": pre-paid entries left waiting";
    ASSERT_EQ(after.checks(), before.checks() + checks) << run << ": checks in the history\n" << suite->screen_text();
    EXPECT_EQ(after.last_check_number(), before.last_check_number() + checks) << run << ": last check number";
    for (long n = before.checks() + 1; n <= after.checks(); ++n)
      EXPECT_EQ(files.check(n).date, mm_dd_yy(date)) << run << ": date of voucher " << n;
    expect_books_agree(run);
  }

  // A check paid on the pre-pay screen, today: its hours and its kind
  // (V vacation, T termination).
  void prepay(int month, int day, std::string_view number, std::string_view hours, std::string_view kind) {
    suite->today(month, day);
    const std::string what = "pre-pay of " + std::string(number) + " on " + suite->today_text();
    const long checks = books().counters().checks();
    suite->operate(menu_item(3) + std::string(number) + "{Ret}" +
                       EntryKeys().hours(hours).set(E::check_kind, kind).script() + "{F7} P{F4}",
                   what);
    CompanyFiles files = books();
    ASSERT_EQ(files.counters().checks(), checks + 1) << what << "\n" << suite->screen_text();
    ASSERT_EQ(files.counters().prepaid_entries(), 1) << what;
    EXPECT_EQ(files.check(checks + 1).employee_number, number) << what;
    EXPECT_EQ(files.check(checks + 1).date, mm_dd_yy(suite_today())) << what;
  }
  DateTime suite_today() const {
    int m = 0, d = 0, y = 0;
    parse_date(suite->today_text(), m, d, y);
    return DateTime{y, m, d};
  }

  // "Void a check" of the voucher: the review program marks it voided and
  // queues its reversal for the next run.
  void void_check(int month, int day, long voucher) {
    suite->today(month, day);
    const std::string what = "void of voucher " + std::to_string(voucher) + " on " + suite->today_text();
    suite->operate("{Ctrl-V}" + std::to_string(voucher) + "{Ret}Y{F4}", what);
    CompanyFiles files = books();
    EXPECT_TRUE(files.check(voucher).is_voided()) << what;
    EXPECT_EQ(files.counters().prepaid_entries(), 1) << what << ": the reversal waits in the pre-paid entries";
  }

  // The quarter's 941 and DE-3 from "Print quarter end reports": each
  // printed page's figures are the form's own computation, and line 3 is
  // the federal tax of the quarter's checks.
  void print_quarter(int quarter, int month, int day, int year = 1991) {
    suite->today(month, day, year);
    const std::string what = "quarter " + std::to_string(quarter) + " reports";
    const std::string page = printed_by(menu_item(10) + std::to_string(quarter), what);
    CompanyFiles files = books();
    EmployeeRecords records = counted_employees(files);
    const SharedBlock& shared = suite->shared();
    ASSERT_EQ(page, job(form_941(shared, records, files.tax_liability(), quarter)) +
                        job(de3_return(shared, quarter, de3_totals(records, shared, quarter))))
        << what << ": the printout is the forms' own";

    Form941Lines lines = form_941_lines(form_941_totals(records, RetirementPlans::of(shared), quarter));
    std::vector<double> line_3 = amounts_on_line(page, "  3  Total income tax withheld");
    ASSERT_EQ(line_3.size(), 1u) << what << ": 941 line 3 not printed";
    EXPECT_NEAR(line_3[0], lines.line_3, 0.005) << what << ": 941 line 3 printed against computed";
    double checks_federal = 0;
    for (const CheckHistoryRecord& check : files.checks())
      if (!check.is_voided() && quarter_of_check(check) == quarter) checks_federal += round_to_cents(check.federal);
    EXPECT_NEAR(lines.line_3, checks_federal, 0.005) << what << ": 941 line 3 against the quarter's checks";
    printed_941_line_3.push_back(line_3[0]);
    quarter_941s.push_back(lines);
    // Line 9 carries the cents by which the FICA the checks withheld, one
    // by one, differs from the rates' figure of line 8: the net taxes are
    // then the liability the runs recorded, and the liability table prints
    // the liability record month by month, unbent.
    std::vector<double> line_9 = amounts_on_line(page, "  9  Adjustment of social security and Medicare taxes");
    ASSERT_EQ(line_9.size(), 1u) << what << ": 941 line 9 not printed";
    EXPECT_NEAR(line_9[0], 0, 0.995) << what << ": 941 line 9 is more than cents";
    const TaxLiability liability = files.tax_liability();
    const LiabilityTable table = liability_table(liability, quarter, lines.net_taxes);
    // A month-end bonus in the week of the next Friday's run stays in its
    // own month.
    for (int m = 1; m <= 3; ++m)
      EXPECT_NEAR(table.months[static_cast<std::size_t>(m - 1)].dollars(), liability.month_federal_liability(m, quarter), 0.005)
          << what << ": month " << m << " of the 941's liability table against the liability record";

    De3Totals de3 = de3_totals(records, shared, quarter);
    std::vector<double> pit = amounts_on_line(page, "   G. California PIT");
    ASSERT_EQ(pit.size(), 2u) << what << ": DE-3 line G not printed";
    EXPECT_NEAR(pit[0], de3.state_tax, 0.005) << what << ": DE-3 state tax printed against computed";
    de3_state_tax.push_back(de3.state_tax);
    quarter_de3s.push_back(de3);
  }

  // After every run the books agree, as `./pay91 CHECK` sees them: every
  // difference it shows is named with the run. Nothing waits for a run any
  // more, and every check was posted in the quarter of its date.
  void expect_books_agree(const std::string& run) {
    BooksCheck check = check_books(books());
    EXPECT_TRUE(check.waiting.empty()) << run << ": still waiting after the run: " << check.waiting.front();
    EXPECT_TRUE(check.other_quarter.empty()) << run << ": " << check.other_quarter.front();
    if (check.agree()) return;
    std::string differences;
    for (const CheckLine& line : books_check_lines(check))
      if (line.difference) differences += line.text + "\n";
    ADD_FAILURE() << run << ": " << books_check_verdict(check) << "\n" << differences;
  }

  // The voucher of an employee's check of a date.
  long voucher_of(std::string_view number, const DateTime& date) const {
    std::vector<CheckHistoryRecord> checks = books().checks();
    for (std::size_t n = 0; n < checks.size(); ++n)
      if (checks[n].employee_number == number && checks[n].date == mm_dd_yy(date)) return static_cast<long>(n + 1);
    return 0;
  }

  // The failures so far.
  static int failures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  // The whole year, January 1991 to the quarter reports of January 1992.
  // The year stops after the first run whose books do not agree (each run
  // after it would only show the same difference again); false then.
  bool work_through_the_year() {
    for (int week = 1; week <= 52; ++week) {
      const int before = failures();
      if (week == kFirstEvansWeek) {
        suite->today(6, 3);
        suite->operate(hire_evans(), "hiring EVANS");
        if (books().counters().employees() != 6) {
          ADD_FAILURE() << "EVANS was not added\n" << suite->screen_text();
          return false;
        }
      }
      if (week == kReplacementWeek) {
        const long voucher = voucher_of("0002", friday(kVoidWeek));
        if (voucher == 0) {
          ADD_FAILURE() << "BAKER's check of " << date_text(friday(kVoidWeek)) << " is not in the history";
          return false;
        }
        void_check(5, 13, voucher);
      }
      if (week == kVacationWeek - 1) prepay(7, 10, "0001", "40", "V");
      if (week == kLastFoxWeek + 1) prepay(9, 18, "0005", "24", "T");
      if (week == 5) pay_bonus(1, 31);
      if (week == 9) pay_bonus(2, 28);
      if (HasFatalFailure() || failures() > before) return false;
      if (week == kLateRunWeek) {
        // CRUZ's vacation check of March 19 (week 12), then the run of
        // March 15 (week 11) that posts it.
        prepay(3, 19, "0003", "40", "V");
        pay_week(week, DateTime{1991, 3, 19});
      } else {
        pay_week(week);
      }
      if (HasFatalFailure() || failures() > before) return false;
      if (week == 13) print_quarter(1, 4, 1);
      if (week == 26) print_quarter(2, 7, 1);
      if (week == 39) print_quarter(3, 10, 1);
    }
    print_quarter(4, 1, 6, 1992);
    return !HasFatalFailure();
  }

  // The company's files on a memory file system where there is one: the
  // year makes some 3,500 all-or-nothing changes and printer closes, each
  // flushed to the disk, and the figures, not the disk, are what this test
  // is about (the kill tests see to the flushes).
  testing::ScopedEnv temp_folder{"TMPDIR", std::filesystem::is_directory("/dev/shm")
                                               ? std::optional<std::string>("/dev/shm")
                                               : std::nullopt};
  testing::TempHome home;
  testing::ScopedEnv lpt1{"PAY91_LPT1", std::nullopt}, lpt2{"PAY91_LPT2", std::nullopt};
  testing::ScopedEnv lpt1_failures{"PAY91_FAIL_LPT1", std::nullopt}, lpt2_failures{"PAY91_FAIL_LPT2", std::nullopt};
  testing::ScopedEnv disk_failures{"PAY91_FAIL_IO", std::nullopt};
  std::optional<Suite> suite;
  std::vector<double> printed_941_line_3;
  std::vector<double> de3_state_tax;
  std::vector<Form941Lines> quarter_941s;
  std::vector<De3Totals> quarter_de3s;
};

TEST_F(AYearOfPayrolls, TheBooksAgreeAfterEveryRunAndTheYearEndFormsAddUpTheQuarters) {
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(work_through_the_year()) << "the year stopped at the run above";
  ASSERT_EQ(printed_941_line_3.size(), 4u);

  // The books the check found agreeing have the fractions of a cent of a
  // real year: ADAMS's union dues of half cents, FOX's overtime.
  auto has_fraction = [](float amount) { return static_cast<float>(round_to_cents(amount)) != amount; };
  int half_cent_dues = 0, fractional_overtime = 0;
  for (const CheckHistoryRecord& check : books().checks()) {
    if (check.employee_number == "0001" && has_fraction(check.deductions[3])) ++half_cent_dues;
    if (check.employee_number == "0005" && has_fraction(check.overtime_earnings)) ++fractional_overtime;
  }
  EXPECT_GT(half_cent_dues, 10);
  EXPECT_GT(fractional_overtime, 10);

  // The year-end forms, January 6, 1992: W-2s, 1099s, W-3 and DE-43.
  CompanyFiles files = books();
  EmployeeRecords records = counted_employees(files);
  const SharedBlock& shared = suite->shared();
  const RetirementPlans plans = RetirementPlans::of(shared);
  // Each report from "Print year end reports", and back to the master
  // menu with Up from item 1 to "RETURN TO THE MAIN MENU".
  auto year_end_report = [&](int item, std::string_view after, const std::string& what) {
    return printed_by(menu_item(11) + downs(item - 1) + "{Ret}" + std::string(after) + "{Up}{Ret}", what);
  };
  const std::string w2s = year_end_report(1, "P", "the W-2s");
  EXPECT_EQ(w2s, job(w2_forms(shared, records))) << "the W-2s printed are the forms' own";
  const std::string forms_1099 = year_end_report(2, "P", "the 1099s");
  EXPECT_EQ(forms_1099, job(form_1099s(shared, records))) << "the 1099s printed are the forms' own";
  const std::string w3 = year_end_report(3, "", "the W-3");
  EXPECT_EQ(w3, job(w3_page(shared, records))) << "the W-3 printed is the form's own";
  const std::string de43 = year_end_report(4, "", "the DE-43");
  EXPECT_EQ(de43, job(de43_page(shared, records))) << "the DE-43 printed is the form's own";
  const std::string form_940 = year_end_report(5, "", "the 940");
  EXPECT_EQ(form_940, job(form_940_page(shared, records))) << "the 940 printed is the form's own";

  // The W-3's federal tax is the four 941s' line 3, as printed.
  W3Totals w3_figures = w3_totals(records, plans);
  double quarters_federal = 0;
  for (double line_3 : printed_941_line_3) quarters_federal += line_3;
  EXPECT_NEAR(w3_figures.federal_tax.dollars(), quarters_federal, 0.005)
      << "W-3 federal tax " << money(w3_figures.federal_tax.dollars()) << ", the four 941s' line 3 " << money(quarters_federal);
  std::vector<double> box_9 = amounts_on_line(w3, "   9. Federal Tax", 1);
  ASSERT_EQ(box_9.size(), 3u) << w3;
  EXPECT_NEAR(box_9[0], quarters_federal, 0.005) << "W-3 box 9 printed, against the four 941s' line 3";

  // The W-2s' boxes add up to the W-3's, computed and printed.
  struct Box {
    const char* name;
    double w2s = 0;
    double w3 = 0;
    double printed = 0;
  };
  std::vector<Box> boxes = {{"9 federal tax"},         {"10 wages"},          {"11 social security tax"},
                            {"12 social security wages"}, {"13 social security tips"}, {"14 Medicare wages"},
                            {"15 Medicare tax"}};
  int w2_count = 0;
  for (const EmployeeWithYearToDate& r : records) {
    if (!gets_w2(r)) continue;
    ++w2_count;
    W2Amounts a = w2_amounts(r, plans);
    const double values[] = {r.year_to_date.amount(Y::Federal, kYearTotal), a.wages - a.deferred,
                             a.fica.social_security_tax, a.fica.social_security_wages, a.fica.social_security_tips,
                             a.fica.medicare_wages, a.fica.medicare_tax};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i].w2s += values[i];
  }
  const double w3_values[] = {w3_figures.federal_tax.dollars(),         (w3_figures.wages - w3_figures.deferred()).dollars(),
                              w3_figures.social_security_tax.dollars(), w3_figures.social_security_wages.dollars(),
                              w3_figures.social_security_tips.dollars(), w3_figures.medicare_wages.dollars(), w3_figures.medicare_tax.dollars()};
  std::vector<double> box_12 = amounts_on_line(w3, "  12.  Fica Wages", 1);
  std::vector<double> box_15 = amounts_on_line(w3, "  15. Medicare Tax", 1);
  ASSERT_EQ(box_12.size(), 3u) << w3;
  ASSERT_EQ(box_15.size(), 3u) << w3;
  const double printed_values[] = {box_9[0], box_9[1], box_9[2], box_12[0], box_12[1], box_12[2], box_15[0]};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(boxes[i].w2s, w3_values[i], 0.005)
        << "box " << boxes[i].name << ": W-2s " << money(boxes[i].w2s) << ", W-3 " << money(w3_values[i]);
    EXPECT_NEAR(printed_values[i], w3_values[i], 0.005)
        << "box " << boxes[i].name << ": W-3 printed " << money(printed_values[i]) << ", computed "
        << money(w3_values[i]);
  }
  EXPECT_EQ(w2_count, 5) << "ADAMS, BAKER, CRUZ, FOX and EVANS; DIAZ gets a 1099";
  EXPECT_EQ(w3_figures.statements, 5);

  // CRUZ passed the social security wage base with her tips: her social
  // security wages and tips together are the base, her Medicare wages all
  // of her 63,400.00 (52 weeks and the vacation check of March), and her
  // social security tax the most there is.
  const EmployeeWithYearToDate& cruz = records[2];
  W2Amounts cruz_w2 = w2_amounts(cruz, plans);
  EXPECT_DOUBLE_EQ(cruz.year_to_date.amount(Y::Gross, kYearTotal), 52 * 1200.0 + 1000);
  EXPECT_NEAR(cruz_w2.fica.social_security_wages + cruz_w2.fica.social_security_tips, 53400, 0.005);
  EXPECT_NEAR(cruz_w2.fica.medicare_wages, 63400, 0.005);
  EXPECT_NEAR(cruz_w2.fica.social_security_tax, 3310.80, 0.005);
  EXPECT_NEAR(cruz.year_to_date.amount(Y::Sdi, kYearTotal), 317.67, 0.005) << "CRUZ's SDI stops at the most there is";
  EXPECT_NEAR(records[1].year_to_date.amount(Y::Sdi, kYearTotal), 317.67, 0.005) << "BAKER's too";
  // BAKER's 403 plan: 52 weeks of 45.00, the voided check's taken back.
  EXPECT_NEAR(records[1].year_to_date.deduction(3, kYearTotal), 52 * 45.0, 0.005);
  // EVANS was hired on the day the employee screen added her.
  EXPECT_EQ(std::string(records[5].employee.get(F::hire_month))
                .append(records[5].employee.get(F::hire_day))
                .append(records[5].employee.get(F::hire_year)),
            "06031991");
  // FOX's termination check set his termination date.
  EXPECT_EQ(std::string(records[4].employee.get(F::termination_month))
                .append(records[4].employee.get(F::termination_day))
                .append(records[4].employee.get(F::termination_year)),
            "09181991");
  // DIAZ's 1099 shows his year.
  EXPECT_NE(forms_1099.find(format_picture("#########.##", {26000.0})), std::string::npos) << forms_1099;

  // The DE-3s' state tax adds up to the DE-43's, quarter by quarter and in
  // the year, computed and printed.
  De43Totals de43_figures = de43_totals(records);
  double quarters_state = 0;
  for (int q = 1; q <= 4; ++q) {
    EXPECT_NEAR(de3_state_tax[static_cast<std::size_t>(q - 1)], de43_figures.quarters[static_cast<std::size_t>(q - 1)].dollars(),
                0.005)
        << "quarter " << q << " state tax: DE-3 " << money(de3_state_tax[static_cast<std::size_t>(q - 1)])
        << ", DE-43 " << money(de43_figures.quarters[static_cast<std::size_t>(q - 1)].dollars());
    quarters_state += de3_state_tax[static_cast<std::size_t>(q - 1)];
  }
  EXPECT_NEAR(de43_figures.year.dollars(), quarters_state, 0.005)
      << "DE-43 state tax " << money(de43_figures.year.dollars()) << ", the four DE-3s " << money(quarters_state);
  std::vector<double> de43_line_1 = amounts_on_line(de43, "   1. Total income tax withheld");
  ASSERT_EQ(de43_line_1.size(), 1u) << de43;
  EXPECT_NEAR(de43_line_1[0], quarters_state, 0.005) << "DE-43 line 1 printed, against the four DE-3s";

  // The other figures the quarters' returns and the year's forms share.
  double line_2 = 0, social_security = 0, medicare = 0, di_wages = 0, ui_wages = 0;
  for (const Form941Lines& q : quarter_941s) {
    line_2 += q.line_2;
    social_security += q.social_security_wages + q.social_security_tips;
    medicare += q.medicare_wages;
  }
  for (const De3Totals& q : quarter_de3s) {
    di_wages += q.di_wages;
    ui_wages += q.ui_wages;
  }
  double w2_sdi_wages = 0, sui_posted = 0, futa_posted = 0;
  std::array<double, 4> futa_posted_by_quarter{};
  for (const EmployeeWithYearToDate& r : records) {
    if (gets_w2(r)) w2_sdi_wages += w2_amounts(r, plans).sdi_wages;
    sui_posted += r.year_to_date.amount(Y::SuiWages, kYearTotal);
    futa_posted += r.year_to_date.amount(Y::FutaWages, kYearTotal);
    for (int q = 1; q <= 4; ++q) futa_posted_by_quarter[static_cast<std::size_t>(q - 1)] += r.year_to_date.amount(Y::FutaWages, q);
  }
  Form940Totals form_940_figures = form_940_totals(records, plans);
  struct Agreement {
    std::string what;
    double one, other;
  };
  std::vector<Agreement> agreements = {
      {"the four 941s' line 2 and the W-3's wages (box 10)", line_2, (w3_figures.wages - w3_figures.deferred()).dollars()},
      {"the four 941s' social security wages and tips and the W-3's (boxes 12 and 13)", social_security,
       (w3_figures.social_security_wages + w3_figures.social_security_tips).dollars()},
      {"the four 941s' Medicare wages and the W-3's (box 14)", medicare, w3_figures.medicare_wages.dollars()},
      {"the four DE-3s' DI wages and the W-2s' SDI wages", di_wages, w2_sdi_wages},
      {"the four DE-3s' UI wages and the SUI wages the runs posted", ui_wages, sui_posted},
      {"the 940's SUI wages and those the runs posted", form_940_figures.sui_wages.dollars(), sui_posted},
      {"the 940's taxable wages and the FUTA wages the runs posted", form_940_figures.taxable().dollars(), futa_posted},
      {"the FUTA wages the runs posted and five employees at the FUTA wage base", futa_posted, 5 * 7000.0},
  };
  for (int q = 1; q <= 4; ++q)
    agreements.push_back({"the 940's FUTA wages of quarter " + std::to_string(q) + " and those the runs posted",
                          form_940_figures.futa_wages[static_cast<std::size_t>(q - 1)].dollars(),
                          futa_posted_by_quarter[static_cast<std::size_t>(q - 1)]});
  for (const Agreement& a : agreements) EXPECT_NEAR(a.one, a.other, 0.005) << a.what << ": " << money(a.one) << " and " << money(a.other);
  // Line 1a: ADAMS, BAKER, CRUZ and FOX; EVANS from June; FOX to September.
  const int employees_of_quarter[] = {4, 5, 5, 4};
  for (int q = 1; q <= 4; ++q)
    EXPECT_EQ(quarter_941s[static_cast<std::size_t>(q - 1)].employees, employees_of_quarter[q - 1]) << "941 line 1a of quarter " << q;

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("A year of payrolls took %.2f s\n", seconds);
}

// CRUZ's termination check of March 28, after the first quarter's last
// run: a run of it alone on March 31 prints no check forms and posts it in
// the first quarter, whose 941 and DE-3 report it; the second quarter's do
// not, the books agree, and the journal books it on March 28.
TEST_F(AYearOfPayrolls, APrePaidCheckAfterTheQuartersLastRunIsReportedInItsQuarter) {
  pay_week(12);  // March 22
  ASSERT_FALSE(HasFailure());
  prepay(3, 28, "0003", "40", "T");
  const long voucher = books().counters().checks();
  const CheckHistoryRecord prepaid = books().check(voucher);
  ASSERT_EQ(prepaid.date, "03-28-91");

  suite->today(3, 31);
  suite->operate("{Ctrl-R}{F7}y", "the run of the pre-paid check alone");
  EXPECT_EQ(books().counters().prepaid_entries(), 0) << "the pre-paid check was not posted";
  EXPECT_EQ(books().counters().checks(), voucher) << "the run printed checks";
  expect_books_agree("the run of March 31");

  print_quarter(1, 4, 1);
  pay_week(14);  // April 5
  print_quarter(2, 7, 1);
  ASSERT_EQ(quarter_941s.size(), 2u);
  ASSERT_EQ(quarter_de3s.size(), 2u);

  // What each quarter's returns report against the checks dated in it, the
  // pre-paid check left out.
  std::array<double, 2> federal{}, state{};
  for (const CheckHistoryRecord& check : books().checks()) {
    if (check == prepaid || quarter_of_check(check) > 2) continue;
    federal[static_cast<std::size_t>(quarter_of_check(check) - 1)] += round_to_cents(check.federal);
    state[static_cast<std::size_t>(quarter_of_check(check) - 1)] += round_to_cents(check.state);
  }
  EXPECT_NEAR(quarter_941s[0].line_3, federal[0] + round_to_cents(prepaid.federal), 0.005) << "Q1 941 line 3";
  EXPECT_NEAR(quarter_de3s[0].state_tax, state[0] + round_to_cents(prepaid.state), 0.005) << "Q1 DE-3 state tax";
  EXPECT_NEAR(quarter_941s[1].line_3, federal[1], 0.005) << "Q2 941 line 3";
  EXPECT_NEAR(quarter_de3s[1].state_tax, state[1], 0.005) << "Q2 DE-3 state tax";
  EXPECT_GT(prepaid.federal, 0);
  EXPECT_GT(prepaid.state, 0);

  std::string journal = testing::TempHome::read_file(books().path(CompanyFile::payroll_journal));
  std::size_t march_28 = journal.find("\n1991-03-28 ");
  ASSERT_NE(march_28, std::string::npos) << journal;
  EXPECT_NE(journal.substr(march_28, journal.find("\n\n", march_28 + 1) - march_28)
                .find(journal_amount_text(-Cents::of(prepaid.net))),
            std::string::npos)
      << journal;
}

}  // namespace
}  // namespace pay91
