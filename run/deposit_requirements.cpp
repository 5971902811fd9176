/*
 * Builds the tax deposit pages of a run: a box of state amounts by month, a list of federal
 * liability by week with due notes, and a page of messages saying what to deposit and by when. The
 * amounts come ready from TaxLiability and DepositOutcome; the code here compares them with the
 * deposit limits, works out due months and years, and lays out the text. Months are counted within
 * the quarter, 1 to 3, and turned into calendar months when a name is needed. The message page is
 * filled with blank lines to a fixed length, which depends on each message reporting its own line
 * count.
 */
#include "run/deposit_requirements.h"

#include <array>
#include <cmath>

#include "common/data/money.h"
#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "run/company_reports.h"
#include "run/earnings_register.h"

namespace pay91 {

namespace {

// Indexed by calendar month from 1. Entry 13 is the January after December, so a due month can be
// worked out as month plus one without wrapping; any index past it throws.
constexpr std::array<std::string_view, 14> kMonthNames = {
    "",     "JANUARY", "FEBRUARY",  "MARCH",   "APRIL",    "MAY",      "JUNE",
    "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER", "JANUARY"};
constexpr std::array<std::string_view, 5> kOrdinals = {"", "1st", "2nd", "3rd", "4th"};
constexpr std::array<std::string_view, 5> kFutaDueDates = {"", "04/30/", "07/31/", "10/31/", "01/31/"};

std::string month_name(int index) { return std::string(kMonthNames.at(static_cast<std::size_t>(index))); }
std::string ordinal(int quarter) { return std::string(kOrdinals.at(static_cast<std::size_t>(quarter))); }
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The two digits of the year after a due month: the following year for the
// January after a December check date.
std::string due_year(const DepositCalendar& cal, int month_index) {
  // A check date in year 88 gives "88" for months 1 to 12 and "89" for month 13.
  return zero_pad(month_index == 13 ? (cal.year + 1) % 100 : cal.year, 2);
}

std::string futa_due_date(const DepositCalendar& cal) {
  // The fourth quarter's tax is due in the following January, so its date takes the next year; the
  // other three fall due in the year of the check date.
  return std::string(kFutaDueDates.at(static_cast<std::size_t>(cal.quarter))) +
         zero_pad(cal.quarter == 4 ? (cal.year + 1) % 100 : cal.year, 2);
}

std::vector<std::string> state_box(const TaxLiability& r, int q, const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  // The tax liability keeps unemployment wages and not the tax, so row 3 multiplies them by this
  // rate, training tax included.
  double sui_rate = combined_sui_rate(s);
  auto months = [&](std::string_view picture, auto value) {
    return p + format_picture(picture, {value(1), value(2), value(3)});
  };
  // The $350.00 in the heading is plain text and does not follow deposit::kState, which decides
  // the message on the next page; a change of the limit has to reach both.
  return {
      "",
      p + "           ** STATE TAX DEPOSIT DUE IF SWT-AMT EXCEEDS $350.00 **",
      p + "           *                MONTH-1      MONTH-2      MONTH-3   *",
      p + "           *                                                    *",
      months("           * 1)       SWT   ####.##      ####.##      ####.##   *",
             [&](int k) { return r.month_state_tax(k, q); }),
      months("           * 2)   DIS-INS   ####.##      ####.##      ####.##   *",
             [&](int k) { return r.month_sdi(k, q); }),
      months("           * 3)       SUI   ####.##      ####.##      ####.##   *",
             [&](int k) { return static_cast<double>(r.month_sui_wages(k, q)) * sui_rate; }),
      p + "           *                                                    *",
      p + "           ******************************************************",
      "",
  };
}

std::vector<std::string> federal_heading(const SharedBlock& s) {
  const std::string& p = s.report_line_prefix;
  return {p + blanks(5) + "* FEDERAL DEPOSITS *               * MONTHLY *         * 3-DAY *   ",
          p + blanks(5) + "    (AMOUNT OF         DATE       DEPOSIT AMOUNT     DEPOSIT AMOUNT",
          p + blanks(5) + "     LIABILITY)"};
}

std::string week_line(const TaxLiability& r, int j, const DepositCalendar& cal, const SharedBlock& s) {
  int q = cal.quarter;
  std::string line = s.report_line_prefix + format_picture("WEEK-## #####.##", {j, r.week_liability(j, q)}) +
                     blanks(11) + r.week_pay_date(j, q);
  // The 13 weeks of the quarter run down the page and the monthly column is fitted beside them: a
  // month's title stands next to week 2, 6 or 10 and its amount one line lower. The remaining
  // weeks get blanks.
  switch (j) {
    case 1: case 4: case 5: case 8: case 9: case 12: case 13:
      line += blanks(19);
      // The three-day column has one entry for the whole quarter, printed beside week 1 with the
      // check date after it.
      if (j == 1 && r.federal_undeposited(q) >= deposit::kThreeDay)
        line += format_picture("       ######,.##", {r.federal_undeposited(q)}) + s.printer_setup_codes + "  " +
                s.check_date + s.printer_reset_codes;
      break;
    case 2: case 6: case 10:
      line += blanks(10) + (j == 2 ? "1ST MONTH" : j == 6 ? "2ND MONTH" : "3RD MONTH");
      break;
    default: {  // weeks 3, 7 and 11: the months of the quarter
      // Weeks 3, 7 and 11 give months 1, 2 and 3.
      int k = (j + 1) / 4;
      double liability = r.month_federal_liability(k, q);
      line += blanks(9) + format_picture("#######.##", {r.month_federal_liability(k, q)});
      // For months 1 and 2 the due note waits until the following month has a liability. Testing
      // for month 3 first keeps the code from asking for a fourth month of the quarter.
      bool next_has_liability = k == 3 || r.month_federal_liability(k + 1, q) > 0;
      // The due month is the one after the month of the liability: quarter 2, month 1 gives 5,
      // MAY, for April's tax; quarter 4, month 3 gives 13, the next JANUARY.
      if (liability > deposit::kMonthly && liability < deposit::kThreeDay && next_has_liability)
        line += "   DUE BY " + month_name(3 * q - 3 + k + 1) + " 15th";
      break;
    }
  }
  return line;
}

// The "IMPORTANT" page's messages; `counted` is the line counter of the
// page.
std::vector<std::string> important_messages(const TaxLiability& r, const DepositOutcome& o, const SharedBlock& s,
                                            int& counted) {
  const DepositCalendar& cal = o.calendar;
  int q = cal.quarter, m = cal.month;
  std::string A = deposit_amount_text(o.federal), T = deposit_amount_text(o.state), I = deposit_amount_text(o.sdi);
  std::string TI = deposit_amount_text(o.state + o.sdi), FU = deposit_amount_text(o.futa_tax);
  // The limits are tested on the printed amounts read back as numbers, so a fraction of a cent
  // that the text does not show cannot bring up a message.
  double a = text_value(A), t = text_value(T), fu = text_value(FU);
  const std::string& date = s.check_date;
  std::vector<std::string> lines = {
      "                          * * * IMPORTANT * * *",
      "",
      "",
      "PLEASE PAY CLOSE ATTENTION TO THIS PAGE, IT CONTAINS YOUR FEDERAL AND STATE",
      "DEPOSIT REQUIREMENTS AS OF " + date + ".",
      "",
  };
  // The count is given by hand and must equal the number of strings, closing blank line included;
  // a wrong one changes the length of the page.
  auto add = [&](std::initializer_list<std::string> more, int count) {
    lines.insert(lines.end(), more);
    counted += count;
  };
  if (a > deposit::kMonthly && a < deposit::kThreeDay && !o.over_3000) {
    // The month after the check date's: in quarter 2, month 1 this is 5, MAY, while the last line
    // of the message names month 3 * q + m - 3, which is 4, APRIL.
    int due = 3 * q + m - 2;
    add({"A DEPOSIT OF " + A + " IS DUE BY " + month_name(due) + " 15th, 19" + due_year(cal, due) +
             ".  USE A DEPOSIT COUPON FROM",
         "YOUR BLUE BOOK.  MARK THE OVALS FOR THE 941, THE " + ordinal(q) + " QUARTER, AND FILL IN THE",
         "AMOUNTS IN THE APPROPRIATE BOXES.  TAKE THE COUPON AND YOUR CHECK TO THE BANK.",
         "DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST PAYROLL FOR " + month_name(3 * q + m - 3) + ".", ""},
        5);
  }
  // Needs o.over_3000 where the message above needs it unset, so the two cannot both appear. In
  // month 2 the deposit is due by the end of the quarter, in month 3 by the 15th of the month
  // after it; for quarter 4 that is month 13, and due_year moves to the next year.
  if (m > 1 && a < deposit::kThreeDay && r.month_federal_liability(m, q) > 0 && o.over_3000) {
    std::string second = "FROM YOUR BLUE BOOK.  MARK THE OVALS FOR THE 941, THE " + ordinal(q) + " QUARTER, AND FILL";
    std::string third = "IN THE AMOUNTS IN THE APPROPRIATE BOXES.  TAKE THE COUPON AND YOUR CHECK TO";
    if (m == 2)
      add({"A DEPOSIT OF " + A + " IS DUE BY THE END OF " + month_name(3 * q) + ", 19" + due_year(cal, 3 * q) +
               ".  USE A DEPOSIT COUPON",
           second, third, "THE BANK.  YOU MUST DEPOSIT THIS AMOUNT IF IT AND THE REST OF YOUR TOTAL",
           "FEDERAL TAXES TO THE END OF THIS QUARTER WILL NOT EXCEED $3000.", ""},
          6);
    else
      add({"A DEPOSIT OF " + A + " IS DUE BY " + month_name(3 * q + 1) + " 15th, 19" + due_year(cal, 3 * q + 1) +
               ".  USE A DEPOSIT COUPON",
           second, third, "THE BANK.  DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST PAYROLL FOR",
           month_name(3 * q) + ".", ""},
          6);
  }
  if (a > deposit::kThreeDay)
    add({"LAST PAY DATE WAS " + date + ".  A DEPOSIT OF " + A + " IS DUE WITHIN THREE",
         "BANKING DAYS.  USE A DEPOSIT COUPON FROM YOUR BLUE BOOK.  MARK THE OVALS FOR",
         "THE 941, THE " + ordinal(q) + " QUARTER, AND FILL IN THE AMOUNTS IN THE APPROPRIATE BOXES.",
         "TAKE THE COUPON AND YOUR CHECK TO THE BANK.", ""},
        5);
  // A federal amount over the three-day limit brings up the state message as well, even when the
  // state tax alone is under its own limit.
  if (t > deposit::kState || a > deposit::kThreeDay)
    add({"LAST PAY DATE WAS " + date + ".  A DEPOSIT OF " + T + " SWT AND " + I + " SDI IS DUE",
         "WITHIN THREE BANKING DAYS.  USE A DEPOSIT COUPON FROM YOUR WHITE BOOK.  IN",
         "COLUMN #1 MARK THE DATE PAYROLL WAS PAID (" + date + ".)  IN COLUMN #2 MARK",
         "THE PAY PERIOD.  IN BOX A ENTER THE SDI AMOUNT (" + I + ") IN BOX B ENTER THE",
         "STATE WITHHOLDING AMOUNT (" + T + ")  ENTER THE TOTAL (" + TI + ") IN THE LAST BOX.",
         "SEND THE COUPON AND YOUR CHECK TO THE EMPLOYMENT DEVELOPMENT DEPARTMENT.",
         "THERE IS A MAILING LABEL IN THE BACK OF YOUR COUPON BOOK.", ""},
        8);
  if (fu > deposit::kFuta)
    add({"A FUTA DEPOSIT OF " + FU + " IS DUE BY " + futa_due_date(cal) + " USE A DEPOSIT COUPON FROM YOUR",
         "BLUE BOOK.  MARK THE OVALS FOR 940 AND THE " + ordinal(q) + " QUARTER.  TAKE THE COUPON AND",
         "YOUR CHECK TO THE BANK.  DO NOT MAKE THIS DEPOSIT UNLESS THIS IS YOUR LAST",
         "PAYROLL FOR " + month_name(3 * q) + ".", ""},
        5);
  lines.push_back("SUI PAYMENTS ARE NOT REQUIRED UNTIL QUARTER END AND ARE PAID WITH YOUR DE-3.");
  // No message was added, so the page says so. Counting these three lines keeps the filler below
  // right.
  if (counted == 0) {
    lines.push_back("");
    lines.push_back("THERE ARE NO OTHER SPECIAL DEPOSIT REQUIREMENTS AS OF " + date + ".");
    lines.push_back("");
    counted = 3;
  }
  return lines;
}

}  // namespace

std::string deposit_amount_text(double amount) {
  std::string text = number_text(round_to_cents(amount));
  // A leading blank is removed so that the amount can stand inside a sentence.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  std::size_t point = text.find('.');
  // A whole amount has no point, so 1200 becomes "1200.00"; 1234.5 has one decimal and the loop
  // below adds a zero, giving "1234.50".
  if (point == std::string::npos) return text + ".00";
  while (text.size() - point < 3) text += '0';
  return text;
}

std::vector<std::string> print_deposit_requirements(const TaxLiability& r, const DepositOutcome& o,
                                                    const SharedBlock& s) {
  std::vector<std::string> lines = state_box(r, o.calendar.quarter, s);
  for (std::string& line : federal_heading(s)) lines.push_back(std::move(line));
  for (int j = 1; j <= TaxLiability::kWeeks; ++j) lines.push_back(week_line(r, j, o.calendar, s));
  for (const std::string* company : {&s.company_owners, &s.company_name, &s.company_address, &s.company_city_state_zip})
    lines.push_back(blanks(45) + *company);
  lines.push_back("");
  lines.push_back("");
  lines.push_back(s.printer_setup_codes + s.printer_reset_codes);
  lines.push_back(s.printer_reset_codes + std::string(kFormFeed));

  // important_messages adds to this count, so it has to start at 0 and be final before the filler
  // is worked out.
  int counted = 0;
  std::vector<std::string> important = important_messages(r, o, s, counted);
  // The page always comes to 43 lines: 6 of heading, the counted lines, the SUI line and 36 less
  // the counted lines in blanks. At most 19 lines can be counted (6 federal, 8 state, 5 FUTA), so
  // the filler never runs out.
  for (int i = 0; i < 5 + 31 - counted; ++i) important.emplace_back();
  // The message page is indented by 0.65 of the report prefix's length, rounded to whole blanks: a
  // prefix of 20 characters gives 13.
  std::string indent = blanks(static_cast<std::size_t>(std::lround(0.65 * static_cast<double>(s.report_line_prefix.size()))));
  for (std::string& line : important) lines.push_back(indent + line);
  return lines;
}

}  // namespace pay91
