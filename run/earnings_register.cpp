/*
 * Lays out the earnings register as text lines, which the caller prints. register_heading_lines
 * gives the eight lines on top of a page, register_block_lines the twelve of one entry; there
 * begin_line starts a line with the report prefix and an append function fills it in place, its
 * amounts through one shared set of pictures. The columns line up because texts and blanks are
 * counted to fixed widths, so a changed width must be followed in the neighbouring lines.
 */
#include "run/earnings_register.h"

#include "common/picture.h"
#include "common/text.h"

namespace pay91 {

namespace {

using F = EmployeeField;
using E = EntryField;

// A negative count gives no blanks; cast without the test, it would become a huge size.
std::string blanks(long n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

// The rule under a heading and a block.
constexpr std::size_t kRuleWidth = 131;

std::string dashes() { return std::string(kRuleWidth, '-'); }

// The register's exemption status text: "   SINGLE-" and the exemptions
// as two digits. An exempt employee shows "   EXEMPT-"; a status the
// system does not know shows no name.
std::string exemption_text(const Employee& e) {
  // Each name is ten characters wide with its dash, as are the blanks for an unknown status, so
  // the two digits stand in the same column for every status.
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

// Unlike the first rate, a second one that is neither salary nor hourly shows as union. The three
// texts are seven characters wide, which keeps the voucher number in its column.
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

// A register line is about 140 characters wide.
constexpr std::size_t kLineCapacity = 160;

// A new line of the register, begun with the report line prefix.
std::string& begin_line(std::vector<std::string>& lines, const std::string& prefix) {
  // The reference holds only until the vector outgrows its capacity, so a line must be filled
  // before the next is begun unless the caller has reserved room.
  std::string& line = lines.emplace_back();
  line.reserve(prefix.size() + kLineCapacity);
  line += prefix;
  return line;
}

void append_blanks(std::string& line, long n) { line.append(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

// An amount, or blanks of the field's width when it is 0.
void append_unless_zero(std::string& line, const Picture& picture, double amount, std::size_t blank_width) {
  // The test is for exactly 0: an amount that would merely round to 0.00 still goes through the
  // picture.
  if (amount == 0)
    line.append(blank_width, ' ');
  else
    picture.format_to(line, {amount});
}

void append_name_line(std::string& line, const RegisterEntry& b) {
  const Employee& e = b.employee;
  std::string first = rtrim(e.get(F::first_name)), last = rtrim(e.get(F::last_name));
  std::string address = rtrim(e.get(F::address)), city = rtrim(e.get(F::city));
  line.append("EMP # ").append(e.get(F::employee_number));
  append_blanks(line, 5);
  line.append(first).append(" ").append(e.get(F::middle_initial)).append(" ").append(last);
  // First and last name share 25 columns: JOHN SMITH takes 9 and gets 16 blanks. Longer names get
  // none, and the address moves to the right instead of being cut.
  append_blanks(line, 25 - static_cast<long>(last.size() + first.size()));
  line.append(address).append("  ").append(city).append(", ").append(e.get(F::state)).append("  ");
  line.append(e.get(F::zip));
  // Address and city share 45 columns in the same way, which keeps the pay frequency in place
  // behind them.
  append_blanks(line, 45 - static_cast<long>(city.size() + address.size()));
  line.append("   PAY FREQ: ").append(register_frequency_name(b.computation.pay_frequency));
}

void append_employee_line(std::string& line, const RegisterEntry& b) {
  const Employee& e = b.employee;
  const RegisterPictures& p = pictures();
  line.append("DEPT:   ").append(e.get(F::department)).append(" SSN: ").append(social_security_text(e));
  line.append(exemption_text(e)).append(" EXEMPTION(S)");
  p.rate_1.format_to(line, {e.pay_rate(1)});
  line.append(rate_type_1(e));
  p.rate_2.format_to(line, {e.pay_rate(2)});
  line.append(rate_type_2(e)).append("  VOUCHER NUMBER: ");
  if (b.voucher)
    p.voucher.format_to(line, {*b.voucher});
  else
    line.append("VOID");
}

void append_hours_line(std::string& line, const PayrollEntry& entry) {
  const RegisterPictures& p = pictures();
  line.append("HRS  ");
  // Hours at both pay rates are added into one column: 40 at the first rate and 5 at the second
  // show as 45.00.
  p.regular_hours.format_to(line, {entry.number(E::regular_hours_1) + entry.number(E::regular_hours_2)});
  p.other_hours.format_to(line, {entry.number(E::overtime_hours_1) + entry.number(E::overtime_hours_2)});
  p.other_hours.format_to(line, {entry.number(E::double_time_hours_1) + entry.number(E::double_time_hours_2)});
}

void append_amounts_line(std::string& line, const RegisterEntry& b) {
  const PayComputation& c = b.computation;
  const RegisterPictures& p = pictures();
  p.earnings.format_to(line, {c.regular, c.overtime, c.double_time});
  // The commission base of the entry decides, not the computed commission: with a base entered, a
  // commission of 0 still prints as a figure; without one, nine blanks hold the column.
  if (b.entry.number(E::commission_base) == 0)
    line.append(9, ' ');
  else
    p.commission.format_to(line, {c.commission});
  p.taxes.format_to(line, {c.gross, c.federal, c.fica, c.state, c.sdi});
  // The blanks are as wide as the picture: two spaces, five digits, the point and two decimals
  // make 10.
  append_unless_zero(line, p.tips_or_meals, c.tips, 10);
  append_unless_zero(line, p.tips_or_meals, c.meals, 10);
  p.deductions_and_net.format_to(line, {c.total_deductions(), c.net});
}

// The quarter's line (deductions 1 and 2 of the check in front) or the
// year's (deductions 3 and 4).
void append_period_line(std::string& line, const RegisterEntry& b, int period) {
  const YearToDate& y = b.year_to_date;
  const RegisterPictures& p = pictures();
  const int first_deduction = period == kYearTotal ? 3 : 1;
  (period == kYearTotal ? p.year : p.quarter)
      .format_to(line, {b.computation.deduction(first_deduction), b.computation.deduction(first_deduction + 1),
                        y.amount(YtdAmount::Gross, period), y.amount(YtdAmount::Federal, period),
                        y.amount(YtdAmount::Fica, period), y.amount(YtdAmount::State, period),
                        y.amount(YtdAmount::Sdi, period)});
  append_unless_zero(line, p.period_tips, y.amount(YtdAmount::Tips, period), 10);
  append_unless_zero(line, p.period_meals, y.amount(YtdAmount::Meals, period), 9);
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
  // Both titles are 31 characters wide; with the 21 blanks behind them the owners start after 52
  // characters, right above the company name.
  std::string title = kind == RegisterKind::current ? "     CURRENT EARNINGS REGISTER " : "     PRE PAID EARNINGS REGISTER";
  // The title must stay the second line, as kRegisterHeadingRetriedLine picks it by its index.
  return {"",
          p + title + blanks(21) + s.company_owners + blanks(20) + s.check_date,
          p + blanks(52) + s.company_name,
          "",
          p + blanks(52) + s.company_address,
          p + blanks(52) + s.company_city_state_zip,
          "",
          p + dashes()};
}

// Gives twelve lines for any entry, so five blocks under the eight heading lines make a full page
// of 68 lines.
std::vector<std::string> register_block_lines(const RegisterEntry& b, const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  std::vector<std::string> lines;
  lines.reserve(12);
  lines.emplace_back();
  append_name_line(begin_line(lines, p), b);
  append_employee_line(begin_line(lines, p), b);
  begin_line(lines, p) += "          REG     O/T     D/T  -BONUS-  -GROSS-  -FED-TAX-   -FICA-     -SWT-    -SDI-    -TIPS-   "
                          "-MEALS- -DED 1 to 4- -NET PAY-";
  append_hours_line(begin_line(lines, p), b.entry);
  append_amounts_line(begin_line(lines, p), b);
  append_period_line(begin_line(lines, p), b, b.quarter);
  append_period_line(begin_line(lines, p), b, kYearTotal);
  lines.emplace_back();
  const YearToDate& y = b.year_to_date;
  // The two extra lines appear when deduction 3 or 4 has a year total or the employee has a
  // balance for it; otherwise two empty lines take their place and the block keeps its height.
  if (y.deduction(3, kYearTotal) != 0 || y.deduction(4, kYearTotal) != 0 || b.employee.balance(3) != 0 ||
      b.employee.balance(4) != 0) {
    pictures().year_deductions.format_to(begin_line(lines, p), {y.deduction(3, kYearTotal), y.deduction(4, kYearTotal)});
    // These are the balances after this check, while the test above looks at the ones in the
    // employee record.
    pictures().balances.format_to(begin_line(lines, p), {b.computation.new_balance_3, b.computation.new_balance_4});
  } else {
    lines.emplace_back();
    lines.emplace_back();
  }
  begin_line(lines, p).append(kRuleWidth, '-');
  return lines;
}

}  // namespace pay91
