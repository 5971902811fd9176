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

constexpr std::string_view kCheckLine =
    R"( \                 \ \      \ \   \ ########.## #######.## ######.## ######.## ######.## ######.## ########.##   ########.##   \  \)";
constexpr std::string_view kPayLine1 =
    R"(\  \  \                 \ \      \ \   \   ####.##   ####.##   ####.## #######.## ########.## #####.## #####.## #####.##            )";
constexpr std::string_view kPayLine2 =
    R"(      \                           \\   \#######.## ######.## ######.## #######.## ########.## #####.## #####.## #####.## ########.##)";
constexpr std::string_view kCompLine1 =
    R"(\  \  \  \  \                    \  \   \  \      \   ########.## ########.## ########.## ########.## #######.## #######.##   \  \)";
const std::string kCompLine2 = std::string(102, ' ') + "#######.## #######.##";

constexpr std::string_view kCheckRule =
    R"(                                    ----------- ---------- --------- --------- --------- --------- -----------   -----------)";
constexpr std::string_view kCheckSubtotals =
    R"(                      SUB-TOTALS    ########.## #######.## ######.## ######.## ######.## ######.## ########.##   ########.##)";
constexpr std::string_view kPayRule =
    R"(                                        ---------- --------- --------- ---------- ----------- -------- -------- -------- -----------)";
constexpr std::string_view kPaySubtotals1 =
    R"(                                           ####.##   ####.##   ####.## #######.## ########.## #####.## #####.## #####.##            )";
constexpr std::string_view kPaySubtotals2 =
    R"(                 SUB-TOTALS             #######.## ######.## ######.## #######.## ########.## #####.## #####.## #####.## ########.##)";
constexpr std::string_view kCompRule =
    R"(                                                      ----------- ----------- ----------- ----------- ---------- ----------)";
constexpr std::string_view kCompSubtotals =
    R"(                                        SUB-TOTALS    ########.## ########.## ########.## ########.## #######.## #######.##)";

// ---- the figures of a check and their totals ------------------------------

// What a check shows besides its own fields.
struct CheckFigures {
  float deductions = 0;  // 1 to 4 together
  float union_dues = 0;  // deduction 4 of a union member
  float tips_and_meals = 0;
};

CheckFigures figures(const RegisterCheck& c) {
  const CheckHistoryRecord& k = c.check;
  CheckFigures f;
  f.deductions = k.deductions[0] + k.deductions[1] + k.deductions[2] + k.deductions[3];
  f.union_dues = c.employee.is_union_member() ? k.deductions[3] : 0.0f;
  f.tips_and_meals = k.tips + k.meals;
  return f;
}

// A figure of the check history in whole cents, as it was written.
double cents(float amount) { return round_to_cents(amount); }

struct Totals {
  long checks = 0;
  double regular_hours = 0, overtime_hours = 0, double_time_hours = 0;
  double gross = 0, bonus = 0, union_dues = 0, tips = 0, meals = 0;
  double regular = 0, overtime = 0, double_time = 0;
  double federal = 0, fica = 0, state = 0, sdi = 0, deductions = 0, net = 0;
  std::array<double, 4> each_deduction{};

  void add(const RegisterCheck& c) {
    const CheckHistoryRecord& k = c.check;
    CheckFigures f = figures(c);
    ++checks;
    regular_hours += k.regular_hours;
    overtime_hours += k.overtime_hours;
    double_time_hours += k.double_time_hours;
    gross += cents(k.gross);
    bonus += cents(k.commission);
    union_dues += cents(f.union_dues);
    tips += cents(k.tips);
    meals += cents(k.meals);
    regular += cents(k.regular_earnings);
    overtime += cents(k.overtime_earnings);
    double_time += cents(k.double_time_earnings);
    federal += cents(k.federal);
    fica += cents(k.fica);
    state += cents(k.state);
    sdi += cents(k.sdi);
    for (std::size_t d = 0; d < 4; ++d) {
      deductions += cents(k.deductions[d]);
      each_deduction[d] += cents(k.deductions[d]);
    }
    net += cents(k.net);
  }
};

// ---- the printed register -------------------------------------------------

constexpr int kPageFull = 54;  // a check finding this many lines used opens a page

// SMITH, J Q: the last name, the first letter of the first name, the
// middle initial.
std::string register_name(const Employee& e) {
  return rtrim(e.get(F::last_name)) + ", " + e.get(F::first_name).substr(0, 1) + " " + e.get(F::middle_initial);
}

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
  RegisterPrinter(ReportPrinter& printer, const RegisterRequest& request, const RegisterCompany& company)
      : which_(request.which), layout_(layout(request.which)), company_(company),
        title_(std::string(layout_.title) + request.begin + " TO " + request.end),
        totals_title_(std::string(layout_.totals_title) + request.begin + " TO " + request.end), out_(printer) {}

  void print(const std::vector<RegisterCheck>& checks) {
    out_.setup_codes();
    for (const RegisterCheck& c : checks) check(c);
    if (printed_any_) subtotals();
    grand_totals_page();
    out_.end_page(LineEnd::none);
  }

 private:
  void check(const RegisterCheck& c) {
    if (which_ == Register::workers_comp && c.employee.is_1099_payee()) return;
    std::string key = group_key(which_, c.check);
    if (printed_any_ && key != previous_key_) {
      subtotals();
      group_ = Totals{};
    }
    if (!page_open_ || out_.lines_on_page() >= kPageFull) page_heading();
    detail(c);
    if (c.check.void_mark == 'N') {
      group_.add(c);
      grand_.add(c);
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

  void detail(const RegisterCheck& c) {
    const CheckHistoryRecord& k = c.check;
    CheckFigures f = figures(c);
    bool voided = k.void_mark == 'Y';
    std::string void_mark = voided ? "VOID" : "    ";
    switch (which_) {
      case Register::checks:
        out_.line(format_picture(kCheckLine, {register_name(c.employee), k.date, k.check_number, k.gross, k.federal,
                                              k.fica, k.state, k.sdi, f.tips_and_meals, f.deductions, k.net,
                                              void_mark}));
        return;
      case Register::individual_pay:
        out_.line(format_picture(kPayLine1, {k.employee_number, register_name(c.employee), k.date, k.check_number,
                                             k.regular_hours, k.overtime_hours, k.double_time_hours, k.gross,
                                             k.commission, f.union_dues, k.tips, k.meals}));
        out_.line(format_picture(kPayLine2, {voided ? "(THIS CHECK HAS BEEN VOIDED)" : "", voucher_text(c.voucher),
                                             k.regular_earnings, k.overtime_earnings, k.double_time_earnings,
                                             k.federal, k.fica, k.state, k.sdi, f.deductions, k.net}));
        return;
      case Register::workers_comp:
        out_.line(format_picture(kCompLine1, {k.workers_comp_code, k.employee_number,
                                              register_name(c.employee).substr(0, 19), k.check_number, k.date,
                                              k.gross, k.regular_earnings, k.overtime_earnings,
                                              k.double_time_earnings, k.tips, k.commission, void_mark}));
        out_.line(format_picture(kCompLine2, {k.meals, f.union_dues}));
        return;
    }
  }

  void subtotals() {
    const Totals& t = group_;
    switch (which_) {
      case Register::checks:
        out_.line(kCheckRule);
        out_.line(format_picture(kCheckSubtotals, {t.gross, t.federal, t.fica, t.state, t.sdi, t.tips + t.meals,
                                                   t.deductions, t.net}));
        break;
      case Register::individual_pay:
        out_.line(kPayRule);
        out_.line(format_picture(kPaySubtotals1, {t.regular_hours, t.overtime_hours, t.double_time_hours, t.gross,
                                                  t.bonus, t.union_dues, t.tips, t.meals}));
        out_.line(format_picture(kPaySubtotals2, {t.regular, t.overtime, t.double_time, t.federal, t.fica, t.state,
                                                  t.sdi, t.deductions, t.net}));
        break;
      case Register::workers_comp:
        out_.line(kCompRule);
        out_.line(format_picture(kCompSubtotals, {t.gross, t.regular, t.overtime, t.double_time, t.tips, t.bonus}));
        out_.line(format_picture(kCompLine2, {t.meals, t.union_dues}));
        break;
    }
    out_.line();
  }

  // ---- grand totals page

  void amount_line(std::string_view picture, double value) { out_.line(format_picture(picture, {value})); }
  void empty_lines(int n) {
    for (int i = 0; i < n; ++i) out_.line();
  }
  // A box: the rule, the lines, the rule.
  void box(std::string_view rule, std::initializer_list<std::pair<std::string_view, double>> lines) {
    out_.line(rule);
    for (const auto& [picture, value] : lines) amount_line(picture, value);
    out_.line(rule);
  }
  void deductions_box(int indent) {
    std::string blanks(static_cast<std::size_t>(indent), ' ');
    std::string rule = blanks + "|-------------------------------|";
    out_.line(rule);
    for (std::size_t d = 0; d < 4; ++d)
      out_.line(blanks + "| " + company_.deduction_names[d] + ": " +
                format_picture("#########.##", {grand_.each_deduction[d]}) + " |");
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
        box("                                 |---------------------|",
            {{"                                 |  TIPS: #########.## |", t.tips},
             {"                                 | MEALS: #########.## |", t.meals}});
        out_.line();
        deductions_box(23);
        out_.line();
        out_.line("                                         -------------");
        amount_line("                           TOTAL NET PAY: #########.##", t.net);
        return;
      case Register::individual_pay:
        out_.line(format_picture("      NUMBER OF CHECKS:        #####", {t.checks}));
        out_.line();
        out_.line(format_picture("         REGULAR HOURS:   #######.##      REG EARNINGS: ########.##",
                                 {t.regular_hours, t.regular}));
        out_.line(format_picture("        OVERTIME HOURS:   #######.##       OT EARNINGS: ########.##",
                                 {t.overtime_hours, t.overtime}));
        out_.line(format_picture("      DOUBLETIME HOURS:   #######.##       DT EARNINGS: ########.##",
                                 {t.double_time_hours, t.double_time}));
        out_.line();
        amount_line("                     GROSS WAGES: #########.##", t.gross);
        out_.line();
        box("                   |---------------------------|",
            {{"                   | FEDERAL TAX: #########.## |", t.federal},
             {"                   |        FICA: #########.## |", t.fica},
             {"                   |   STATE TAX: #########.## |", t.state},
             {"                   |         SDI: #########.## |", t.sdi}});
        out_.line();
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
  const Layout& layout_;
  const RegisterCompany& company_;
  std::string title_;
  std::string totals_title_;
  ReportPrinter& out_;
  Totals group_;
  Totals grand_;
  bool page_open_ = false;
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

std::string year_month_day(std::string_view d) {
  std::string date = left_justify(d, 8);
  return date.substr(6, 2) + date.substr(0, 2) + date.substr(3, 2);
}

RegisterRequest RegisterRequest::from(Register which, const SharedBlock& s) {
  return {which, s.check_date, s.period_end_date, s.report_employee_number};
}

bool RegisterRequest::selects(const CheckHistoryRecord& check) const {
  std::string date = year_month_day(check.date);
  if (date < year_month_day(begin) || date > year_month_day(end)) return false;
  double wanted = text_value(employee_number);
  return wanted == 0 || wanted == text_value(check.employee_number);
}

std::string register_key(Register which, const CheckHistoryRecord& k) {
  switch (which) {
    case Register::checks: return sort_key(k.check_number);
    case Register::individual_pay: return sort_key(k.employee_number + year_month_day(k.date));
    case Register::workers_comp: break;
  }
  return sort_key(k.workers_comp_code + k.employee_number + year_month_day(k.date) + k.check_number);
}

long select_checks(const RegisterRequest& request, const CompanyReader& files, SortFile& sort) {
  long count = files.counters().checks();
  for (long r = 1; r <= count; ++r) {
    CheckHistoryRecord check = files.check(r);
    if (request.selects(check)) sort.append({register_key(request.which, check), r});
  }
  return sort.size();
}

void sort_by_key(SortFile& sort) {
  shell_sort(
      sort.size(), [&](long i, long k) { return sort.key(i) > sort.key(k); },
      [&](long i, long k) { sort.exchange(i, k); });
}

std::vector<RegisterCheck> sorted_checks(const SortFile& sort, const CompanyReader& files) {
  std::vector<std::string> numbers = files.employee_numbers();
  std::vector<RegisterCheck> checks;
  for (long n = 1; n <= sort.size(); ++n) {
    RegisterCheck c;
    c.voucher = sort.read(n).check_record;
    c.check = files.check(c.voucher);
    for (std::size_t e = 0; e < numbers.size(); ++e) {
      if (numbers[e] != c.check.employee_number) continue;
      c.employee = files.employee(static_cast<long>(e) + 1);
      break;
    }
    checks.push_back(std::move(c));
  }
  return checks;
}

RegisterCompany RegisterCompany::from(const SharedBlock& s, std::string today) {
  return {s.company_owners,
          s.company_name,
          {s.deduction_name_1, s.deduction_name_2, s.deduction_name_3, s.deduction_name_4},
          std::move(today)};
}

void print_period_register(ReportPrinter& printer, const RegisterRequest& request,
                           const std::vector<RegisterCheck>& checks, const RegisterCompany& company) {
  RegisterPrinter(printer, request, company).print(checks);
}

}  // namespace pay91
