#include "run/earnings_register.h"

#include "common/picture.h"
#include "common/text.h"

namespace pay91 {

namespace {

using F = EmployeeField;
using E = EntryField;

std::string blanks(long n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

std::string dashes() { return std::string(131, '-'); }

// The register's exemption status text: "   SINGLE-" and the exemptions
// as two digits. An exempt employee shows "   EXEMPT-"; a status the
// system does not know shows no name.
std::string exemption_text(const Employee& e) {
  std::string name;
  switch (e.get(F::exemption_status).front()) {
    case 'S': name = "   SINGLE-"; break;
    case 'M': name = "  MARRIED-"; break;
    case 'H': name = "     HEAD-"; break;
    case 'E': name = "   EXEMPT-"; break;
    default: name = blanks(10); break;
  }
  return name + zero_pad(e.exemptions(), 2);
}

std::string rate_type_1(const Employee& e) { return e.pay_type(1) == PayType::salary ? " SAL  " : " HRLY "; }

std::string rate_type_2(const Employee& e) {
  switch (e.pay_type(2)) {
    case PayType::salary: return " SAL   ";
    case PayType::hourly: return " HRLY  ";
    default: return " UNION ";
  }
}

// The pictures of a register block, each cut once for all the blocks.
struct RegisterPictures {
  Picture voucher{"####"};
  Picture rate_1{"  PAY RATE1: #####.## "};
  Picture rate_2{"  PAY RATE2: #####.## "};
  Picture regular_hours{" ####.## "};
  Picture other_hours{"####.## "};
  Picture commission{"######.##"};
  Picture earnings{"AMT ######.## ####.## ####.##"};
  Picture taxes{"######.## #######.## #####.## ######.##   ###.##"};
  Picture tips_or_meals{"  #####.##"};
  Picture deductions_and_net{"  ######.##  #######.##"};
  Picture quarter{"DED-1 ####.##   DED-2 ####.##    QTR #######.## #######.## #####.## ######.##   ###.##"};
  Picture year{"DED-3 ####.##   DED-4 ####.##    YTD #######.## #######.## #####.## ######.##   ###.##"};
  Picture period_tips{"  #####.## "};
  Picture period_meals{" #####.##"};
  Picture year_deductions{"YTD-3#####.##   YTD-4#####.##"};
  Picture balances{"BAL-3#####.##   BAL-4#####.##"};
};

const RegisterPictures& pictures() {
  static const RegisterPictures cut;
  return cut;
}

// An amount, or blanks of the field's width when it is 0.
std::string unless_zero(const Picture& picture, double amount, std::size_t blank_width) {
  return amount == 0 ? blanks(static_cast<long>(blank_width)) : picture.format({amount});
}

std::string name_line(const RegisterEntry& b, const std::string& prefix) {
  const Employee& e = b.employee;
  std::string first = rtrim(e.get(F::first_name)), last = rtrim(e.get(F::last_name));
  std::string address = rtrim(e.get(F::address)), city = rtrim(e.get(F::city));
  return prefix + "EMP # " + std::string(e.get(F::employee_number)) + blanks(5) + first + " " + std::string(e.get(F::middle_initial)) + " " +
         last + blanks(25 - static_cast<long>(last.size() + first.size())) + address + "  " + city + ", " +
         std::string(e.get(F::state)) + "  " + std::string(e.get(F::zip)) + blanks(45 - static_cast<long>(city.size() + address.size())) +
         "   PAY FREQ: " + register_frequency_name(b.computation.pay_frequency);
}

std::string employee_line(const RegisterEntry& b, const std::string& prefix) {
  const Employee& e = b.employee;
  const RegisterPictures& p = pictures();
  std::string voucher = b.voucher ? p.voucher.format({*b.voucher}) : "VOID";
  return prefix + "DEPT:   " + std::string(e.get(F::department)) + " SSN: " + social_security_text(e) + exemption_text(e) +
         " EXEMPTION(S)" + p.rate_1.format({e.pay_rate(1)}) + rate_type_1(e) + p.rate_2.format({e.pay_rate(2)}) +
         rate_type_2(e) + "  VOUCHER NUMBER: " + voucher;
}

std::string hours_line(const PayrollEntry& entry, const std::string& prefix) {
  const RegisterPictures& p = pictures();
  return prefix + "HRS  " + p.regular_hours.format({entry.number(E::regular_hours_1) + entry.number(E::regular_hours_2)}) +
         p.other_hours.format({entry.number(E::overtime_hours_1) + entry.number(E::overtime_hours_2)}) +
         p.other_hours.format({entry.number(E::double_time_hours_1) + entry.number(E::double_time_hours_2)});
}

std::string amounts_line(const RegisterEntry& b, const std::string& prefix) {
  const PayComputation& c = b.computation;
  const RegisterPictures& p = pictures();
  std::string commission = b.entry.number(E::commission_base) == 0 ? blanks(9) : p.commission.format({c.commission});
  return prefix + p.earnings.format({c.regular, c.overtime, c.double_time}) + commission +
         p.taxes.format({c.gross, c.federal, c.fica, c.state, c.sdi}) + unless_zero(p.tips_or_meals, c.tips, 10) +
         unless_zero(p.tips_or_meals, c.meals, 10) + p.deductions_and_net.format({c.total_deductions(), c.net});
}

// The quarter's line (deductions 1 and 2 of the check in front) or the
// year's (deductions 3 and 4).
std::string period_line(const RegisterEntry& b, const std::string& prefix, int period) {
  const YearToDate& y = b.year_to_date;
  const RegisterPictures& p = pictures();
  const int first_deduction = period == kYearTotal ? 3 : 1;
  return prefix +
         (period == kYearTotal ? p.year : p.quarter)
             .format({b.computation.deduction(first_deduction), b.computation.deduction(first_deduction + 1),
                      y.amount(YtdAmount::Gross, period), y.amount(YtdAmount::Federal, period),
                      y.amount(YtdAmount::Fica, period), y.amount(YtdAmount::State, period),
                      y.amount(YtdAmount::Sdi, period)}) +
         unless_zero(p.period_tips, y.amount(YtdAmount::Tips, period), 10) +
         unless_zero(p.period_meals, y.amount(YtdAmount::Meals, period), 9);
}

}  // namespace

std::string register_frequency_name(char frequency) {
  switch (frequency) {
    case 'W': return "WEEKLY      ";
    case 'B': return "BI-WEEKLY   ";
    case 'S': return "SEMI-MONTHLY";
    case 'M': return "MONTHLY     ";
    case 'A': return "ANNUALLY    ";
    default: return "";
  }
}

std::vector<std::string> register_heading_lines(RegisterKind kind, const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  std::string title = kind == RegisterKind::current ? "     CURRENT EARNINGS REGISTER " : "     PRE PAID EARNINGS REGISTER";
  return {"",
          p + title + blanks(21) + s.company_owners + blanks(20) + s.check_date,
          p + blanks(52) + s.company_name,
          "",
          p + blanks(52) + s.company_address,
          p + blanks(52) + s.company_city_state_zip,
          "",
          p + dashes()};
}

std::vector<std::string> register_block_lines(const RegisterEntry& b, const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  std::vector<std::string> lines = {
      "",
      name_line(b, p),
      employee_line(b, p),
      p + "          REG     O/T     D/T  -BONUS-  -GROSS-  -FED-TAX-   -FICA-     -SWT-    -SDI-    -TIPS-   "
          "-MEALS- -DED 1 to 4- -NET PAY-",
      hours_line(b.entry, p),
      amounts_line(b, p),
      period_line(b, p, b.quarter),
      period_line(b, p, kYearTotal),
      "",
  };
  const YearToDate& y = b.year_to_date;
  if (y.deduction(3, kYearTotal) != 0 || y.deduction(4, kYearTotal) != 0 || b.employee.balance(3) != 0 ||
      b.employee.balance(4) != 0) {
    lines.push_back(p + pictures().year_deductions.format({y.deduction(3, kYearTotal), y.deduction(4, kYearTotal)}));
    lines.push_back(p + pictures().balances.format({b.computation.new_balance_3, b.computation.new_balance_4}));
  } else {
    lines.push_back("");
    lines.push_back("");
  }
  lines.push_back(p + dashes());
  return lines;
}

}  // namespace pay91
