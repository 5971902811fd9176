/*
 * Makes the text lines of pay stubs, check bodies and the alignment pattern for the printer's
 * forms. The stub and the body are built from a check and the shared block: amounts go through
 * number pictures kept for the whole run, and the lines collect in one buffer that reaches the
 * receiver only when the last line is finished. Both print the check number found in the shared
 * block and leave it unchanged, so the caller must set it beforehand. The net is also spelled out
 * in words for the body, which limits the amounts a body can carry.
 */
#include "tax/check_printing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

using F = EmployeeField;
using E = EntryField;

constexpr std::string_view kStubTestLine =
    "  *** THIS LINE SHOULD BE RIGHT BELOW THE PERFORATION ON THE CHECK STUB ***";
constexpr std::string_view kCheckTestLine =
    "                               *** THIS LINE SHOULD BE PRINTED ON THE CHECK ***";
// VOID in block letters between two stars.
constexpr std::array<std::string_view, 6> kVoidBanner = {
    "       #   #           #    #   ####      #    #####           #   #",
    "        # #            #    #  #    #     #    #    #           # #",
    "      #######          #    #  #    #     #    #    #         #######",
    "        # #            #    #  #    #     #    #    #           # #",
    "       #   #            #  #   #    #     #    #    #          #   #",
    "                         ##     ####      #    #####",
};

// The index is the digit itself. The empty entry for 0 lets a round number such as 20 add nothing
// after its tens.
constexpr std::array<std::string_view, 10> kOnes = {"",     "ONE", "TWO",   "THREE", "FOUR",
                                                    "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
// Entries 0 and 1 are empty because 10 to 19 come from kTeens, where the index is the number less
// 10.
constexpr std::array<std::string_view, 10> kTens = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                                    "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
constexpr std::array<std::string_view, 10> kTeens = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                                     "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};

// The first amount refused: from here on the hundred thousands would no longer be a single digit,
// and kOnes has no entry for more.
constexpr double kWordsLimit = 1000000;

std::string_view ones(long n) { return kOnes[static_cast<std::size_t>(n)]; }
std::string_view tens(long n) { return kTens[static_cast<std::size_t>(n)]; }
std::string_view teens(long n) { return kTeens[static_cast<std::size_t>(n - 10)]; }

// The pictures of the stub and the check body, each cut once for all the
// checks printed.
struct CheckPictures {
  Picture rate_1{"PAY RATE 1: ####.##"};
  Picture regular_hours{"REG-HOURS  ###.##            PAY RATE 2: ####.##      CHECK NUMBER: "};
  Picture overtime_hours{"OT-HOURS   ###.##"};
  Picture double_time_hours{"DT-HOURS   ###.##"};
  Picture gross{"                      GROSS  ######.##                   ######.##"};
  // Starts at the dash because stub_lines puts REG or VAC before it, which brings the label to the
  // same ten columns as OT-EARN below.
  Picture earnings{"-EARN  ######.##   FD-TAX ######.##                   ######.##"};
  Picture overtime{"OT-EARN   ######.##   FICA   ######.##                   ######.##"};
  Picture double_time{"DT-EARN   ######.##   ST-TAX ######.##                   ######.##"};
  Picture commission{"BONUS/COMM #####.##   SDI    ######.##                   ######.##"};
  Picture tips{"TIPS      ######.##   TIPS   ######.##                   ######.##"};
  Picture meals{"MEALS     ######.##   MEALS  ######.##                   ######.##"};
  Picture deduction_1{"  ######.##                            "};
  Picture deduction_2{"  ######.##                "};
  Picture prepaid_net{"  ######.##    * PRE-PAID *  #######.##"};
  Picture net{"  ######.##                  #######.##"};
  Picture deduction_4{"  ######.##                NOT  NEGOTIABLE"};
  Picture amount{"\\        \\        **$#######.##"};
  Picture cents{" DOLLARS AND ##/100 CENTS"};
};

const CheckPictures& pictures() {
  // Built at the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const CheckPictures cut;
  return cut;
}

void check_words_range(double amount) {
  // The words are built from the amount in whole cents.
  double cents = std::round(amount * 100) / 100;
  if (!(cents >= 0 && cents < kWordsLimit))
    throw RuntimeError(err::kIllegalFunctionCall,
                       "a check for " + number_text(amount) + " cannot be written out in words");
}

// The exemption status and the number of exemptions as the stub shows
// them, eight characters and two digits: " SINGLE-01". An exempt employee
// shows " EXEMPT-"; a status the system does not know shows no name.
void append_status(std::string& line, const Employee& employee) {
  std::string_view name;
  // Only the first character decides, so the stored field must not be empty.
  switch (employee.get(F::exemption_status).front()) {
    case 'S': name = " SINGLE-"; break;
    case 'M': name = "MARRIED-"; break;
    case 'H': name = "   HEAD-"; break;
    case 'E': name = " EXEMPT-"; break;
    default: name = "        "; break;
  }
  line.append(name).append(zero_pad(employee.exemptions(), 2));
}

void append_company_line(std::string& line, const SharedBlock& shared) {
  // Only the first five characters tell whether there are owners; a name that starts after five
  // blanks counts as none, and the company name then stands alone.
  std::string owners = left_justify(shared.company_owners, 5);
  if (is_blank(owners.substr(0, 5))) {
    line += shared.company_name;
    return;
  }
  line.append(shared.company_owners).append(6, ' ').append(shared.company_name);
}

void append_employee_line(std::string& line, const CheckData& check, const SharedBlock& shared) {
  const Employee& e = check.employee;
  std::string first = e.trimmed(F::first_name);
  std::string last = e.trimmed(F::last_name);
  std::size_t names = first.size() + last.size();
  line.append("EMP # ").append(e.get(F::employee_number)).append(3, ' ').append(first).append(" ");
  line.append(e.get(F::middle_initial)).append(" ").append(last).append(" ");
  append_status(line, e);
  // Fills the names up to 25 characters so that the check date keeps its column: JOHN and SAMPLE
  // have 10, so 15 blanks follow. The comparison must come before the subtraction, which is
  // unsigned and would wrap for longer names; those push the date to the right.
  line.append(" ").append(names < 25 ? 25 - names : 0, ' ').append("   CHECK DATE: ").append(shared.check_date);
}

// The payee as the check body names him: first name, the middle initial
// and its blank only when there is one, and the last name as stored.
void append_payee_name(std::string& line, const Employee& e) {
  line.append(e.trimmed(F::first_name)).append(" ");
  std::string initial = e.trimmed(F::middle_initial);
  if (!initial.empty()) line.append(initial).append(" ");
  line.append(e.get(F::last_name));
}

double hours(const PayrollEntry& entry, E column_1, E column_2) {
  return entry.number(column_1) + entry.number(column_2);
}

double year_total(const YearToDate& ytd, YtdAmount amount) { return ytd.amount(amount, kYearTotal); }

void append_deduction_label(std::string& line, const SharedBlock& shared, int k) {
  line.append(12, ' ').append(right_justify(shared.deduction_name(k), 15));
}

// Makes the lines of a stub or a check body one after the other in one
// string, and hands them on once all are made: a line that cannot be made
// leaves the check unprinted.
class LineMaker {
 public:
  explicit LineMaker(CheckLines& out) : out_(out) { text_.reserve(kMostLines * 96); }
  // What the line being made is appended to.
  std::string& line() { return text_; }
  // Ends the line being made; the next starts empty.
  void done() { ends_.at(count_++) = text_.size(); }
  // Ending a line to which nothing was appended records the same end twice, which hand_on turns
  // into an empty line.
  void empty_lines(int count) {
    for (int i = 0; i < count; ++i) done();
  }
  // Cuts the buffer at the recorded ends: ends 0, 12 and 12 give an empty line, one of 12
  // characters and another empty one. Text not closed by done() is not handed on. The views point
  // into this object's buffer, so a receiver that keeps a line must copy it. Nothing is reset, so
  // a second call would hand the same lines on again.
  void hand_on() {
    std::size_t start = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      out_.take(std::string_view(text_).substr(start, ends_[i] - start));
      start = ends_[i];
    }
  }

 private:
  // Room for the longer of the two forms. Since done() stores through at(), a line too many throws
  // instead of writing past the array.
  static constexpr std::size_t kMostLines = std::max(kLinesPerStub, kLinesPerCheckBody);
  CheckLines& out_;
  std::string text_;
  std::array<std::size_t, kMostLines> ends_{};
  std::size_t count_ = 0;
};

// The lines gathered, for a caller that wants them all.
class GatheredLines final : public CheckLines {
 public:
  void take(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace

std::string five_digit_check_number(double number) {
  std::string text = zero_pad(number, 5);
  // zero_pad does not cut a longer number, so the step from 99999 to 100000 ends here as an
  // overflow.
  if (text.size() > 5) throw RuntimeError(err::kOverflow, "check number " + text + " has more than five digits");
  return text;
}

std::string next_check_number_after(std::string_view number) {
  return five_digit_check_number(text_value(number) + 1);
}

std::vector<std::string> alignment_pattern_lines(bool check_forms) {
  std::vector<std::string> lines{""};
  lines.emplace_back(kStubTestLine);
  lines.resize(kLinesPerStub);
  if (!check_forms) return lines;
  lines.resize(lines.size() + 10);
  for (std::string_view banner : kVoidBanner) lines.emplace_back(banner);
  lines.emplace_back(kCheckTestLine);
  lines.resize(kLinesPerStub + kLinesPerCheckBody);
  return lines;
}

void stub_lines(const CheckData& check, const SharedBlock& shared, CheckProgram program, CheckLines& out) {
  const Employee& e = check.employee;
  const PayrollEntry& entry = check.entry;
  const PayComputation& c = check.computation;
  const YearToDate& ytd = check.year_to_date;
  const CheckPictures& p = pictures();
  std::string_view earnings = entry.field(E::check_kind) == "V" ? "VAC" : "REG";
  const Picture& net_picture = program == CheckProgram::main_program ? p.prepaid_net : p.net;
  LineMaker make(out);
  // This is the buffer of the whole stub, not of one line: append to it, but never clear or assign
  // it, or the ends already recorded no longer fit.
  std::string& line = make.line();
  make.empty_lines(1);
  append_company_line(line, shared);
  make.done();
  line.append(shared.company_address).append(6, ' ').append(shared.company_city_state_zip);
  make.done();
  make.empty_lines(1);
  append_employee_line(line, check, shared);
  make.done();
  line.append(" SS # ").append(social_security_text(e)).append(12, ' ');
  p.rate_1.format_to(line, {e.pay_rate(1)});
  line.append("     PERIOD ENDING: ").append(shared.period_end_date);
  make.done();
  p.regular_hours.format_to(line, {hours(entry, E::regular_hours_1, E::regular_hours_2), e.pay_rate(2)});
  line.append(shared.next_check_number);
  make.done();
  p.overtime_hours.format_to(line, {hours(entry, E::overtime_hours_1, E::overtime_hours_2)});
  make.done();
  p.double_time_hours.format_to(line, {hours(entry, E::double_time_hours_1, E::double_time_hours_2)});
  line.append("            ..CURRENT..                  ..Y.T.D..");
  make.done();
  p.gross.format_to(line, {c.gross, year_total(ytd, YtdAmount::Gross)});
  make.done();
  line.append(earnings);
  p.earnings.format_to(line, {c.regular, c.federal, year_total(ytd, YtdAmount::Federal)});
  make.done();
  p.overtime.format_to(line, {c.overtime, c.fica, year_total(ytd, YtdAmount::Fica)});
  make.done();
  p.double_time.format_to(line, {c.double_time, c.state, year_total(ytd, YtdAmount::State)});
  make.done();
  p.commission.format_to(line, {c.commission, c.sdi, year_total(ytd, YtdAmount::Sdi)});
  make.done();
  // Tips are given twice, once in the earnings column and once in the current column beside the
  // taxes; meals below are handled the same way.
  p.tips.format_to(line, {c.tips, c.tips, year_total(ytd, YtdAmount::Tips)});
  make.done();
  p.meals.format_to(line, {c.meals, c.meals, year_total(ytd, YtdAmount::Meals)});
  make.done();
  append_deduction_label(line, shared, 1);
  p.deduction_1.format_to(line, {c.deduction(1)});
  make.done();
  append_deduction_label(line, shared, 2);
  p.deduction_2.format_to(line, {c.deduction(2)});
  line.append("*** NET PAY ***");
  make.done();
  append_deduction_label(line, shared, 3);
  net_picture.format_to(line, {c.deduction(3), c.net});
  make.done();
  append_deduction_label(line, shared, 4);
  p.deduction_4.format_to(line, {c.deduction(4)});
  make.done();
  make.empty_lines(1);
  make.hand_on();
}

void check_body_lines(const CheckData& check, const SharedBlock& shared, CheckLines& out) {
  const Employee& e = check.employee;
  const CheckPictures& p = pictures();
  // An amount that cannot be spelled throws here, before any line of the body is made.
  AmountInWords words = amount_in_words(check.computation.net);
  LineMaker make(out);
  std::string& line = make.line();
  make.empty_lines(5);
  line.append(66, ' ').append(shared.next_check_number);
  make.done();
  make.empty_lines(4);
  line.append(43, ' ');
  p.amount.format_to(line, {shared.check_date, check.computation.net});
  make.done();
  line.append(4, ' ').append(words.words);
  p.cents.format_to(line, {words.cents});
  make.done();
  make.empty_lines(1);
  line.append(8, ' ');
  append_payee_name(line, e);
  make.done();
  line.append(8, ' ').append(e.get(F::address));
  make.done();
  line.append(8, ' ').append(e.trimmed(F::city)).append(", ").append(e.get(F::state)).append(2, ' ');
  line.append(e.get(F::zip));
  make.done();
  make.empty_lines(5);
  make.hand_on();
}

std::vector<std::string> stub_lines(const CheckData& check, const SharedBlock& shared, CheckProgram program) {
  GatheredLines gathered;
  stub_lines(check, shared, program, gathered);
  // A member is not moved by a plain return, so without std::move the whole vector would be
  // copied.
  return std::move(gathered.lines);
}

std::vector<std::string> check_body_lines(const CheckData& check, const SharedBlock& shared) {
  GatheredLines gathered;
  check_body_lines(check, shared, gathered);
  return std::move(gathered.lines);
}

AmountInWords amount_in_words(double amount) {
  check_words_range(amount);
  // The total is rounded to cents before it is split, so 1.999 becomes 200 cents, that is 2 and
  // 00, and never 1 and 100.
  long long cents_total = std::llround(amount * 100);
  long x = static_cast<long>(cents_total / 100);
  AmountInWords result;
  result.cents = static_cast<int>(cents_total % 100);
  std::string& words = result.words;

  // Each step takes its digits off x and leaves the rest. For 123456 this adds ONE HUNDRED and
  // leaves 23456; the thousands are then 23, giving TWENTY THREE THOUSAND, and 456 gives FOUR
  // HUNDRED and FIFTY SIX.
  long hundred_thousands = x / 100000;
  x -= hundred_thousands * 100000;
  if (hundred_thousands > 0) words += std::string(ones(hundred_thousands)) + " HUNDRED ";

  long thousands = x / 1000;  // 0 to 99
  long thousands_digit = (x % 10000) / 1000;
  x %= 1000;
  // Even hundred thousands still need the word: 200000 has no thousands left after TWO HUNDRED,
  // and without this line it would read as 200.
  if (thousands == 0 && hundred_thousands > 0) words += "THOUSAND ";
  if (thousands > 0 && thousands < 10) words += std::string(ones(thousands_digit)) + " THOUSAND ";
  if (thousands >= 10 && thousands < 20) words += std::string(teens(thousands)) + " THOUSAND ";
  if (thousands >= 20)
    words += std::string(tens(thousands / 10)) + " " + std::string(ones(thousands_digit)) + " THOUSAND ";

  long hundreds = x / 100;
  x -= hundreds * 100;
  if (hundreds > 0) words += std::string(ones(hundreds)) + " HUNDRED ";

  long units = x % 10;
  // With x at 0 none of the three cases applies, so an amount below one dollar leaves the words
  // empty.
  if (x > 0 && x < 10) words += std::string(ones(units)) + " ";
  if (x >= 10 && x < 20) words += std::string(teens(x)) + " ";
  if (x >= 20) words += std::string(tens(x / 10)) + " " + std::string(ones(units));
  return result;
}

}  // namespace pay91
