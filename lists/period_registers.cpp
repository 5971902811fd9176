/*
 * Selects the checks of a period from the check history, sorts them and prints one of three
 * registers with group subtotals and a grand totals page. select_checks() makes the sort records,
 * sort_by_key() orders them, and sorted_checks() joins each with its check and employee for
 * print_period_register(). Sort records point to checks by a record number counted from 1, which
 * the joining step turns back into an index. The register is printed in a single pass with running
 * totals, so the checks must arrive sorted. Amounts are rounded to the cent before they are added.
 */
#include "lists/period_registers.h"

#include <array>

#include "common/data/money.h"
#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "lists/report_lines.h"
#include "lists/shell_sort.h"

namespace pay91 {

namespace {

using F = EmployeeField;

// ---- the layouts ----------------------------------------------------------

struct Layout {
  std::string_view printing_message;
  std::string_view title;        // followed by the period
  std::string_view totals_title;  // on the grand totals page
  int width;                      // of the page, for the centred title
  std::string_view columns[2];
  int totals_indent;        // of the title on the grand totals page
  int totals_title_gap;     // empty lines after it
};

// Each layout is a static object, so the reference RegisterPrinter keeps and the text
// printing_message() returns stay valid after the call.
const Layout& layout(Register which) {
  static const Layout checks{
      "PRINTING CHECK REGISTER, PLEASE WAIT...",
      "CHECK REGISTER FROM ",
      "CHECK REGISTER FROM ",
      131,
      {R"(                                                                                            TIPS &       DED'S)",
       R"( NAME                  DATE   CHK #       GROSS        FWT      FICA       SWT       SDI    MEALS         1-4            NET   VOID)"},
      18,
      3};
  static const Layout individual{
      "PRINTING INDIVIDUAL PAY REGISTER, PLEASE WAIT...",
      "INDIVIDUAL PAY RECORD FROM ",
      "INDIVIDUAL PAY REGISTER FROM ",
      132,
      {R"(EMP#  NAME                  DATE   CHK #      -- HOURS / EARN ---           GROSS       BONUS    UNION     TIPS    MEALS)",
       R"(                                   VCHR #   REG       OT        DT            FWT        FICA      SWT      SDI  DED 1-4         NET)"},
      15,
      3};
  static const Layout comp{
      "PRINTING WORKERS COMPENSATION REGISTER, PLEASE WAIT...",
      "WORKERS COMPENSATION REGISTER FROM ",
      "WORKERS COMPENSATION REGISTER FROM ",
      131,
      {R"(W/C   EMP.                          CHK.    CHK.                       REGULAR     OVERTIME   DOUBLE TIME   TIPS      BONUS       )",
       R"(CODE  NO.   NAME                    NO.     DATE            GROSS       WAGES       WAGES       WAGES       MEALS     UNION   VOID)"},
      12,
      2};
  switch (which) {
    case Register::checks: return checks;
    case Register::individual_pay: return individual;
    case Register::workers_comp: break;
  }
  return comp;
}

// The fields of a picture are filled in order by the format() calls in detail() and subtotals(),
// so the values there have to be listed in the same sequence as the fields here.
const Picture kCheckLine{
    R"( \                 \ \      \ \   \ ########.## #######.## ######.## ######.## ######.## ######.## ########.##   ########.##   \  \)"};
const Picture kPayLine1{
    R"(\  \  \                 \ \      \ \   \   ####.##   ####.##   ####.## #######.## ########.## #####.## #####.## #####.##            )"};
const Picture kPayLine2{
    R"(      \                           \\   \#######.## ######.## ######.## #######.## ########.## #####.## #####.## #####.## ########.##)"};
const Picture kCompLine1{
    R"(\  \  \  \  \                    \  \   \  \      \   ########.## ########.## ########.## ########.## #######.## #######.##   \  \)"};
// The 102 blanks put meals and union dues under the tips and bonus columns of the first line. The
// subtotals use this picture too.
const Picture kCompLine2{std::string(102, ' ') + "#######.## #######.##"};

constexpr std::string_view kCheckRule =
    R"(                                    ----------- ---------- --------- --------- --------- --------- -----------   -----------)";
const Picture kCheckSubtotals{
    R"(                      SUB-TOTALS    ########.## #######.## ######.## ######.## ######.## ######.## ########.##   ########.##)"};
constexpr std::string_view kPayRule =
    R"(                                        ---------- --------- --------- ---------- ----------- -------- -------- -------- -----------)";
const Picture kPaySubtotals1{
    R"(                                           ####.##   ####.##   ####.## #######.## ########.## #####.## #####.## #####.##            )"};
const Picture kPaySubtotals2{
    R"(                 SUB-TOTALS             #######.## ######.## ######.## #######.## ########.## #####.## #####.## #####.## ########.##)"};
constexpr std::string_view kCompRule =
    R"(                                                      ----------- ----------- ----------- ----------- ---------- ----------)";
const Picture kCompSubtotals{
    R"(                                        SUB-TOTALS    ########.## ########.## ########.## ########.## #######.## #######.##)"};

// ---- the figures of a check and their totals ------------------------------

// An amount as its line prints it: the single rounded as its picture
// rounds it (on its seven-digit decimal form, common/picture.h), so that
// every subtotal and total is the sum of the figures printed above it, to
// the cent.
Cents printed_cents(float amount) {
  if (amount == 0) return {};
  // With two decimals printed_units() counts hundredths: 1234 units are divided to 12.34 and then
  // kept as Cents, so later additions bring in no rounding of their own.
  return Cents::of(static_cast<double>(printed_units({amount, true}, 2)) / 100.0);
}
PictureValue money(Cents cents) { return cents.dollars(); }

// The figures of a check as its lines print them, and their sums.
struct Figures {
  long regular_hours = 0, overtime_hours = 0, double_time_hours = 0;
  // tips_and_meals is rounded from the unrounded sum and can differ by a cent from tips plus
  // meals: 1.004 and 1.004 print as 1.00 each, but together as 2.01.
  Cents gross, bonus, union_dues, tips, meals, tips_and_meals;
  Cents regular, overtime, double_time;
  Cents federal, fica, state, sdi, deductions, net;
  // Each deduction as a line would print it (the grand totals page).
  std::array<Cents, 4> each_deduction{};

  static Figures of(const RegisterCheck& c) {
    const CheckHistoryRecord& k = c.check;
    Figures f;
    f.regular_hours = k.regular_hours;
    f.overtime_hours = k.overtime_hours;
    f.double_time_hours = k.double_time_hours;
    f.gross = printed_cents(k.gross);
    f.bonus = printed_cents(k.commission);
    // Union dues are the fourth deduction shown again, not an extra amount. With deductions of 5,
    // 0, 0 and 20 a member has 20.00 here and 25.00 in deductions; a non-member has 0.00 here and
    // still 25.00 there.
    f.union_dues = printed_cents(c.employee.union_member ? k.deductions[3] : 0.0f);
    f.tips = printed_cents(k.tips);
    f.meals = printed_cents(k.meals);
    f.tips_and_meals = printed_cents(k.tips + k.meals);
    f.regular = printed_cents(k.regular_earnings);
    f.overtime = printed_cents(k.overtime_earnings);
    f.double_time = printed_cents(k.double_time_earnings);
    f.federal = printed_cents(k.federal);
    f.fica = printed_cents(k.fica);
    f.state = printed_cents(k.state);
    f.sdi = printed_cents(k.sdi);
    f.deductions = printed_cents(k.deductions[0] + k.deductions[1] + k.deductions[2] + k.deductions[3]);
    for (std::size_t d = 0; d < 4; ++d) f.each_deduction[d] = printed_cents(k.deductions[d]);
    f.net = printed_cents(k.net);
    return f;
  }

  // A figure added to the struct needs a line here as well as in of(); without it the subtotals
  // and grand totals would stay at zero for it.
  Figures& operator+=(const Figures& f) {
    regular_hours += f.regular_hours;
    overtime_hours += f.overtime_hours;
    double_time_hours += f.double_time_hours;
    gross += f.gross;
    bonus += f.bonus;
    union_dues += f.union_dues;
    tips += f.tips;
    meals += f.meals;
    tips_and_meals += f.tips_and_meals;
    regular += f.regular;
    overtime += f.overtime;
    double_time += f.double_time;
    federal += f.federal;
    fica += f.fica;
    state += f.state;
    sdi += f.sdi;
    deductions += f.deductions;
    for (std::size_t d = 0; d < 4; ++d) each_deduction[d] += f.each_deduction[d];
    net += f.net;
    return *this;
  }
};

struct Totals : Figures {
  long checks = 0;

  void add(const Figures& f) {
    ++checks;
    *this += f;
  }
};

// ---- the printed register -------------------------------------------------

constexpr int kPageFull = 54;  // a check finding this many lines used opens a page

// SMITH, J Q: the last name, the first letter of the first name, the
// middle initial.
std::string register_name(const Employee& e) {
  return rtrim(e.get(F::last_name)) + ", " + std::string(e.get(F::first_name).substr(0, 1)) + " " +
         std::string(e.get(F::middle_initial));
}

// The value that checks between two subtotals share: the month digits of the date, the employee
// number or the compensation code. It is compared with the previous check alone, so in the check
// register, which is sorted by check number, a month that comes back after another month starts a
// new group.
std::string group_key(Register which, const CheckHistoryRecord& k) {
  switch (which) {
    case Register::checks: return k.date.substr(0, 2);
    case Register::individual_pay: return k.employee_number;
    case Register::workers_comp: break;
  }
  return k.workers_comp_code;
}

std::string voucher_text(long voucher) { return right_justify(ltrim(number_text(static_cast<double>(voucher))), 5); }

// Every page of a register starts with a line holding a form feed, the
// first one too: its page number is one less than the report printer's.
class RegisterPrinter {
 public:
  // Builds both titles once, as the layout's title, the beginning, TO and the end of the period.
  // The request is needed just here, while the company is kept by reference and has to outlive
  // this object.
  RegisterPrinter(ReportPrinter& printer, const RegisterRequest& request, const RegisterCompany& company)
      : which_(request.which), layout_(layout(request.which)), company_(company),
        title_(std::string(layout_.title) + request.begin + " TO " + request.end),
        totals_title_(std::string(layout_.totals_title) + request.begin + " TO " + request.end), out_(printer) {}

  void print(const std::vector<RegisterCheck>& checks) {
    out_.setup_codes();
    for (const RegisterCheck& c : checks) check(c);
    // check() prints subtotals when the next group begins, so the last group gets its own here. If
    // no check was printed, the grand totals page still follows, with zeros.
    if (printed_any_) subtotals();
    grand_totals_page();
    out_.end_page(LineEnd::none);
  }

 private:
  void check(const RegisterCheck& c) {
    // Contractors leave before the key is compared, so they neither open a group nor count in a
    // total.
    if (which_ == Register::workers_comp && c.employee.contractor) return;
    std::string key = group_key(which_, c.check);
    // The old group's subtotals go out before a possible page heading, so they stay on the page
    // where that group ended.
    if (printed_any_ && key != previous_key_) {
      subtotals();
      group_ = Totals{};
    }
    // Tested once per check, before its lines. A check that finds 53 lines used still prints on
    // that page, with both lines if it has two, and so do the subtotals that may follow.
    if (!page_open_ || out_.lines_on_page() >= kPageFull) page_heading();
    Figures f = Figures::of(c);
    detail(c, f);
    // A voided check is printed but adds nothing, so a group of voided checks alone ends in
    // subtotals of zero.
    if (c.check.void_mark == 'N') {
      group_.add(f);
      grand_.add(f);
    }
    previous_key_ = key;
    printed_any_ = true;
  }

  // The page's ten lines after its form feed.
  void page_heading() {
    out_.end_page();
    page_open_ = true;
    out_.line();
    out_.line(pad_to_column(company_.owners, 110) + "DATE:  " + company_.today);
    out_.line(pad_to_column(company_.name, 110) + "PAGE: " + page_number_text(out_.page() - 1));
    out_.line();
    out_.centred_in(layout_.width, title_);
    out_.line();
    out_.line(layout_.columns[0]);
    out_.line(layout_.columns[1]);
    out_.line(std::string(static_cast<std::size_t>(layout_.width), '-'));
    out_.line();
  }

  void detail(const RegisterCheck& c, const Figures& f) {
    const CheckHistoryRecord& k = c.check;
    bool voided = k.void_mark == 'Y';
    std::string void_mark = voided ? "VOID" : "    ";
    switch (which_) {
      case Register::checks:
        out_.line(kCheckLine.format({c.employee.name, k.date, k.check_number, money(f.gross), money(f.federal),
                                     money(f.fica), money(f.state), money(f.sdi), money(f.tips_and_meals),
                                     money(f.deductions), money(f.net), void_mark}));
        return;
      case Register::individual_pay:
        out_.line(kPayLine1.format({k.employee_number, c.employee.name, k.date, k.check_number, f.regular_hours,
                                    f.overtime_hours, f.double_time_hours, money(f.gross), money(f.bonus),
                                    money(f.union_dues), money(f.tips), money(f.meals)}));
        // The second line of a pay entry repeats no name or date, so the void note takes their
        // place; the voucher number stands under the check number.
        out_.line(kPayLine2.format({voided ? "(THIS CHECK HAS BEEN VOIDED)" : "", voucher_text(c.voucher),
                                    money(f.regular), money(f.overtime), money(f.double_time), money(f.federal),
                                    money(f.fica), money(f.state), money(f.sdi), money(f.deductions),
                                    money(f.net)}));
        return;
      case Register::workers_comp:
        out_.line(kCompLine1.format({k.workers_comp_code, k.employee_number, c.employee.name.substr(0, 19),
                                     k.check_number, k.date, money(f.gross), money(f.regular), money(f.overtime),
                                     money(f.double_time), money(f.tips), money(f.bonus), void_mark}));
        out_.line(kCompLine2.format({money(f.meals), money(f.union_dues)}));
        return;
    }
  }

  // Prints the sums of the current group and leaves them as they are; check() clears them when it
  // starts the next group. There is no test for a full page here.
  void subtotals() {
    const Totals& t = group_;
    switch (which_) {
      case Register::checks:
        out_.line(kCheckRule);
        out_.line(kCheckSubtotals.format({money(t.gross), money(t.federal), money(t.fica), money(t.state),
                                          money(t.sdi), money(t.tips_and_meals), money(t.deductions),
                                          money(t.net)}));
        break;
      case Register::individual_pay:
        out_.line(kPayRule);
        out_.line(kPaySubtotals1.format({t.regular_hours, t.overtime_hours, t.double_time_hours, money(t.gross),
                                         money(t.bonus), money(t.union_dues), money(t.tips), money(t.meals)}));
        out_.line(kPaySubtotals2.format({money(t.regular), money(t.overtime), money(t.double_time),
                                         money(t.federal), money(t.fica), money(t.state), money(t.sdi),
                                         money(t.deductions), money(t.net)}));
        break;
      case Register::workers_comp:
        out_.line(kCompRule);
        out_.line(kCompSubtotals.format({money(t.gross), money(t.regular), money(t.overtime), money(t.double_time),
                                         money(t.tips), money(t.bonus)}));
        out_.line(kCompLine2.format({money(t.meals), money(t.union_dues)}));
        break;
    }
    out_.line();
  }

  // ---- grand totals page

  void amount_line(std::string_view picture, Cents value) { out_.line(format_picture(picture, {money(value)})); }
  void empty_lines(int n) {
    for (int i = 0; i < n; ++i) out_.line();
  }
  // A box: the rule, the lines, the rule.
  void box(std::string_view rule, std::initializer_list<std::pair<std::string_view, Cents>> lines) {
    // Each row picture holds one amount field and its own frame characters, so the rule passed in
    // has to have the same indent and width as the rows.
    out_.line(rule);
    for (const auto& [picture, value] : lines) amount_line(picture, value);
    out_.line(rule);
  }
  // Nothing pads the deduction names here, so the right edge lines up with the rule only when all
  // four names have the length it allows for.
  void deductions_box(int indent) {
    std::string blanks(static_cast<std::size_t>(indent), ' ');
    std::string rule = blanks + "|-------------------------------|";
    out_.line(rule);
    for (std::size_t d = 0; d < 4; ++d)
      out_.line(blanks + "| " + company_.deduction_names[d] + ": " +
                format_picture("#########.##", {money(grand_.each_deduction[d])}) + " |");
    out_.line(rule);
  }

  void grand_totals_page() {
    const Totals& t = grand_;
    out_.text("\f");
    out_.reset_codes(LineEnd::line);
    out_.line();
    out_.line(pad_to_column("     " + company_.owners, 60) + "DATE: " + company_.today);
    out_.line(pad_to_column("     " + company_.name, 60) + format_picture("PAGE: ###", {out_.page()}));
    empty_lines(2);
    out_.line(std::string(static_cast<std::size_t>(layout_.totals_indent), ' ') + totals_title_);
    empty_lines(layout_.totals_title_gap);
    out_.line("                         * * * GRAND TOTALS PAGE * * *");
    empty_lines(5);
    switch (which_) {
      case Register::checks:
        out_.line(format_picture("                        NUMBER OF CHECKS:        #####", {t.checks}));
        out_.line();
        amount_line("                             GROSS WAGES: #########.##", t.gross);
        out_.line();
        box("                           |---------------------------|",
            {{"                           | FEDERAL TAX: #########.## |", t.federal},
             {"                           |        FICA: #########.## |", t.fica},
             {"                           |   STATE TAX: #########.## |", t.state},
             {"                           |         SDI: #########.## |", t.sdi}});
        out_.line();
        // Tips and meals are rounded and summed apart here, so together they can be some cents
        // away from the joint column of the detail lines.
        box("                                 |---------------------|",
            {{"                                 |  TIPS: #########.## |", t.tips},
             {"                                 | MEALS: #########.## |", t.meals}});
        out_.line();
        deductions_box(23);
        out_.line();
        out_.line("                                         -------------");
        // Summed from the net of each check, not worked out from the gross and the boxes above it.
        amount_line("                           TOTAL NET PAY: #########.##", t.net);
        return;
      case Register::individual_pay:
        out_.line(format_picture("      NUMBER OF CHECKS:        #####", {t.checks}));
        out_.line();
        out_.line(format_picture("         REGULAR HOURS:   #######.##      REG EARNINGS: ########.##",
                                 {t.regular_hours, money(t.regular)}));
        out_.line(format_picture("        OVERTIME HOURS:   #######.##       OT EARNINGS: ########.##",
                                 {t.overtime_hours, money(t.overtime)}));
        out_.line(format_picture("      DOUBLETIME HOURS:   #######.##       DT EARNINGS: ########.##",
                                 {t.double_time_hours, money(t.double_time)}));
        out_.line();
        amount_line("                     GROSS WAGES: #########.##", t.gross);
        out_.line();
        box("                   |---------------------------|",
            {{"                   | FEDERAL TAX: #########.## |", t.federal},
             {"                   |        FICA: #########.## |", t.fica},
             {"                   |   STATE TAX: #########.## |", t.state},
             {"                   |         SDI: #########.## |", t.sdi}});
        out_.line();
        // For union members the union row shows an amount that is also in the fourth deduction
        // below, so adding up the boxes would count it twice.
        box("                         |---------------------|",
            {{"                         |  TIPS: #########.## |", t.tips},
             {"                         | BONUS: #########.## |", t.bonus},
             {"                         | UNION: #########.## |", t.union_dues},
             {"                         | MEALS: #########.## |", t.meals}});
        out_.line();
        deductions_box(15);
        out_.line();
        amount_line("                   TOTAL NET PAY: #########.##", t.net);
        return;
      case Register::workers_comp:
        out_.line(format_picture("                        NUMBER OF CHECKS:        #####", {t.checks}));
        out_.line();
        amount_line("                             GROSS WAGES: #########.##", t.gross);
        out_.line();
        box("                     |---------------------------------|",
            {{"                     |REGULAR TIME WAGES: #########.## |", t.regular},
             {"                     |   OVER TIME WAGES: #########.## |", t.overtime},
             {"                     | DOUBLE TIME WAGES: #########.## |", t.double_time}});
        out_.line();
        box("                                 |---------------------|",
            {{"                                 | BONUS: #########.## |", t.bonus},
             {"                                 |  TIPS: #########.## |", t.tips},
             {"                                 | MEALS: #########.## |", t.meals},
             {"                                 | UNION: #########.## |", t.union_dues}});
        return;
    }
  }

  Register which_;
  // Declared before the titles because the constructor builds them from it, and members are
  // initialised in the order of their declaration.
  const Layout& layout_;
  const RegisterCompany& company_;
  std::string title_;
  std::string totals_title_;
  ReportPrinter& out_;
  Totals group_;
  Totals grand_;
  bool page_open_ = false;
  // Holds a group key only once printed_any_ is true; check() tests that flag first, so the empty
  // start value does not count as a change of group.
  std::string previous_key_;
  bool printed_any_ = false;
};

}  // namespace

std::optional<Register> register_of(int function_code) {
  for (Register which : {Register::checks, Register::individual_pay, Register::workers_comp})
    if (function_code == static_cast<int>(which)) return which;
  return std::nullopt;
}

std::string_view printing_message(Register which) { return layout(which).printing_message; }

// Turns MM-DD-YY into YYMMDD, so that comparing text compares dates: 03-15-89 becomes 890315.
// Positions past the end read as blanks, so an empty date gives six blanks, which sort before any
// digit. The year comes from positions 6 and 7, which suits a two-digit year only.
std::string year_month_day(std::string_view d) {
  auto at = [&](std::size_t i) { return i < d.size() ? d[i] : ' '; };
  return {at(6), at(7), at(0), at(1), at(3), at(4)};
}

// Filled by position: check_date and period_end_date of the shared block give the two ends of the
// period, and report_employee_number the employee asked for.
RegisterRequest RegisterRequest::from(Register which, const SharedBlock& s) {
  return {which, s.check_date, s.period_end_date, s.report_employee_number};
}

namespace {

// The selection of a request, its period turned into YYMMDD once.
class PeriodSelection {
 public:
  explicit PeriodSelection(const RegisterRequest& r)
      : begin_(year_month_day(r.begin)), end_(year_month_day(r.end)), employee_(text_value(r.employee_number)) {}

  // Both ends of the period are included. With bounds of 890301 and 890331 a check of 890331 is
  // taken and one of 890401 is not. A period whose end sorts before its beginning takes none.
  bool selects(const CheckHistoryRecord& check) const {
    std::string date = year_month_day(check.date);
    if (date < begin_ || date > end_) return false;
    // Zero stands for all employees; otherwise the two numbers are compared by value, not as text.
    return employee_ == 0 || employee_ == text_value(check.employee_number);
  }

 private:
  std::string begin_, end_;
  double employee_;
};

}  // namespace

bool RegisterRequest::selects(const CheckHistoryRecord& check) const { return PeriodSelection(*this).selects(check); }

// Sets the order each register is printed in: by check number, by employee and date, or by
// compensation code, employee, date and check number. The last two start with the value
// group_key() returns, which brings the checks of a group together; a change in one has to be
// followed in the other.
std::string register_key(Register which, const CheckHistoryRecord& k) {
  switch (which) {
    case Register::checks: return sort_key(k.check_number);
    case Register::individual_pay: return sort_key(k.employee_number + year_month_day(k.date));
    case Register::workers_comp: break;
  }
  return sort_key(k.workers_comp_code + k.employee_number + year_month_day(k.date) + k.check_number);
}

std::vector<SortRecord> select_checks(const RegisterRequest& request, const std::vector<CheckHistoryRecord>& history) {
  const PeriodSelection selection(request);
  std::vector<SortRecord> selected;
  // Record numbers start at 1: history[0] becomes record 1, and sorted_checks() takes the one off
  // again.
  for (std::size_t i = 0; i < history.size(); ++i)
    if (selection.selects(history[i]))
      selected.emplace_back(register_key(request.which, history[i]), static_cast<long>(i) + 1);
  return selected;
}

// Sorts in place. The shell sort works on positions 1 to n, and at() maps them to the vector, so
// position 1 is element 0. A shell sort need not keep equal keys in their order of arrival, so two
// checks of one employee and date in the individual pay register may change places.
void sort_by_key(std::vector<SortRecord>& records) {
  auto at = [&](long n) -> SortRecord& { return records[static_cast<std::size_t>(n - 1)]; };
  shell_sort(
      static_cast<long>(records.size()), [&](long i, long k) { return at(i).sorts_after(at(k)); },
      [&](long i, long k) { std::swap(at(i), at(k)); });
}

RegisterEmployee RegisterEmployee::of(const Employee& e) {
  return {register_name(e), e.is_union_member(), e.is_1099_payee()};
}

RegisterEmployees::RegisterEmployees(const std::vector<Employee>& employees) : blank_(RegisterEmployee::of(Employee{})) {
  employees_.reserve(employees.size());
  for (const Employee& e : employees) {
    // try_emplace() leaves an existing entry alone, so of two records with one number the first is
    // used. The position is noted before push_back(), while size() is still the index of the
    // coming element.
    first_of_number_.try_emplace(std::string(e.get(F::employee_number)), employees_.size());
    employees_.push_back(RegisterEmployee::of(e));
  }
}

RegisterEmployees RegisterEmployees::read(const CompanyReader& files) { return RegisterEmployees(files.employees()); }

// The number is looked up as text, so it has to match exactly, leading zeros included; one that is
// not found gets the blank employee. The reference points into this object and is valid as long as
// it lives.
const RegisterEmployee& RegisterEmployees::of(const std::string& employee_number) const {
  auto it = first_of_number_.find(employee_number);
  return it == first_of_number_.end() ? blank_ : employees_[it->second];
}

// Keeps the order of the sorted records. The record number also goes into the result as the
// voucher number that the individual pay register prints.
std::vector<RegisterCheck> sorted_checks(const std::vector<SortRecord>& sorted,
                                         const std::vector<CheckHistoryRecord>& history,
                                         const RegisterEmployees& employees) {
  std::vector<RegisterCheck> checks;
  checks.reserve(sorted.size());
  for (const SortRecord& record : sorted) {
    // at() throws for a record number outside the history; 0 is caught too, as it turns into a
    // huge index.
    const CheckHistoryRecord& check = history.at(static_cast<std::size_t>(record.check_record - 1));
    checks.push_back({record.check_record, check, employees.of(check.employee_number)});
  }
  return checks;
}

// The deduction names go in the order of each_deduction, so deductions_box() finds name and amount
// under one index.
RegisterCompany RegisterCompany::from(const SharedBlock& s, std::string today) {
  return {s.company_owners,
          s.company_name,
          {s.deduction_name_1, s.deduction_name_2, s.deduction_name_3, s.deduction_name_4},
          std::move(today)};
}

// Uses a new RegisterPrinter for each call, so the totals and the page state start afresh.
void print_period_register(ReportPrinter& printer, const RegisterRequest& request,
                           const std::vector<RegisterCheck>& checks, const RegisterCompany& company) {
  RegisterPrinter(printer, request, company).print(checks);
}

}  // namespace pay91
