/*
 * Prints three employee reports: the full list by last name, and the anniversaries and birthdays
 * of the current month. employees_by_name reads and sorts the employees; print_employee_list takes
 * their order as given, sends the printer its codes and runs one of three loops. In each loop
 * ListPages decides from the printer's own line count when a heading is due and when a page ends,
 * so a page is ended only between entries. The full list also carries label texts from one
 * employee to the next, which makes its output depend on the printing order.
 */
#include "lists/employee_lists.h"

#include <array>
#include <functional>

#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "lists/report_lines.h"
#include "lists/shell_sort.h"

namespace pay91 {

namespace {

using F = EmployeeField;

// Tested only after a whole entry, so a page may run past it. In the employee list 12 heading
// lines and 11 entries of 4 lines make 56; a twelfth is still printed and the page ends at 60.
constexpr int kLastLineOfPage = 57;  // a page ends once more lines are used

// Page control of the three lists: the heading (12 lines) when an
// employee's turn comes on a fresh page, and a line with a form feed once
// an entry took the page past its last line.
class ListPages {
 public:
  using Heading = std::function<void(int page)>;
  ListPages(ReportPrinter& printer, Heading heading) : printer_(printer), heading_(std::move(heading)) {}

  // The loops call this for each employee before they decide whether to skip that one. A month in
  // which nobody matches therefore still gets a heading, a company without employees gets none,
  // and after a full page a heading can stand alone.
  void employee_turn() {
    if (printer_.lines_on_page() == 0) heading_(printer_.page());
  }
  void entry_printed() {
    if (printer_.lines_on_page() > kLastLineOfPage) printer_.end_page();
  }

 private:
  ReportPrinter& printer_;
  Heading heading_;
};

// The date and page lines of a heading, with their texts from `column`.
void company_lines(ReportPrinter& out, const ListCompany& company, int column, int page) {
  out.line(pad_to_column(company.owners, column) + "DATE:  " + company.today);
  out.line(pad_to_column(company.name, column) + "PAGE: " + page_number_text(page));
}

// ---- employee list ---------------------------------------------------------

constexpr int kEmployeeListWidth = 132;

void employee_list_heading(ReportPrinter& out, const ListCompany& company, int page) {
  out.line();
  out.line();
  company_lines(out, company, 110, page);
  out.line();
  out.centred_in(kEmployeeListWidth, "EMPLOYEE LISTING BY LAST NAME");
  out.line();
  out.line();
  out.line("LASTNAME, FIRSTNAME M.I.            EMP. NO.            PAY RATE #1   1099             HIRE DATE         W/C CODE       PHONE NUMBER");
  out.line("STREET ADDRESS                      DEPT. NO.           PAY RATE #2   JOB TITLE        BIRTH DATE        DEDUCTION #1   DEDUCTION #3");
  out.line("CITY, STATE  ZIP CODE               SOCIAL SECURITY #   PAY FREQ.     STATUS           LAST RAISE DATE   DEDUCTION #2   DEDUCTION #4");
  out.line(std::string(kEmployeeListWidth, '-'));
}

// Texts that a letter outside the known ones leaves as the previous
// employee had them.
struct CarriedTexts {
  std::array<std::string, 2> rate_label;  // pay rates 1 and 2
  std::string pay_frequency;
  std::string status;
};

// rate must be 1 or 2, as it picks the slot in rate_label. The label is a reference into carried,
// so what is set here is also what the next employee starts from.
std::string rate_text(const Employee& e, int rate, CarriedTexts& carried) {
  std::string& label = carried.rate_label[static_cast<std::size_t>(rate - 1)];
  switch (e.pay_type(rate)) {
    case PayType::salary: label = "SAL. "; break;
    case PayType::hourly: label = "HR.  "; break;
    case PayType::union_rate: label = "UNION"; break;
    case PayType::none: break;
  }
  // Comes after the switch, so that a zero rate wins over the pay type. "NONE " is carried as
  // well: a following employee with PayType::none and a rate other than zero is shown with it.
  if (e.pay_rate(rate) == 0) label = "NONE ";
  return label + std::string(e.get(pay_rate_field(rate)));
}

// A blank field takes the company's cycle. A letter that matches no line leaves the previous
// employee's text, or an empty one at the start of the list. The five texts are all 12 characters
// wide.
std::string pay_frequency_text(const Employee& e, const std::string& company_cycle, CarriedTexts& carried) {
  std::string_view letter = e.is_blank(F::pay_frequency) ? company_cycle : e.get(F::pay_frequency);
  if (letter == "W") carried.pay_frequency = "WEEKLY      ";
  if (letter == "B") carried.pay_frequency = "BI-WEEKLY   ";
  if (letter == "S") carried.pay_frequency = "SEMI-MONTHLY";
  if (letter == "M") carried.pay_frequency = "MONTHLY     ";
  if (letter == "A") carried.pay_frequency = "ANNUAL      ";
  return carried.pay_frequency;
}

// Only the status word can be carried over from the previous employee; the exemptions after it are
// read from this one.
std::string status_text(const Employee& e, CarriedTexts& carried) {
  std::string_view letter = e.get(F::exemption_status);
  if (letter == "S") carried.status = "SINGLE-";
  if (letter == "M") carried.status = "MARRIED-";
  if (letter == "H") carried.status = "HEAD-";
  if (letter == "E") carried.status = "EXEMPT-";
  return carried.status + std::string(e.get(F::exemptions));
}

// SMITH, JOHN Q (or "SMITH, JOHN " without a middle initial).
std::string listed_name(const Employee& e) {
  std::string name = up_to_double_blank(e.get(F::last_name)) + ", " + up_to_double_blank(e.get(F::first_name));
  return name + (e.is_blank(F::middle_initial) ? " " : " " + std::string(e.get(F::middle_initial)));
}

std::string city_line(const Employee& e) {
  return up_to_double_blank(e.get(F::city)) + ", " + std::string(e.get(F::state)) + " " + std::string(e.get(F::zip));
}

// The second number starts 18 characters after the first, 6 for its picture and 12 blanks, so a
// pair placed at column 106 has its second deduction at 124.
std::string deductions_text(const Employee& e, int first, int second) {
  return format_picture("###.##            ###.##",
                        {e.deduction(first), e.deduction(second)});
}

std::string phone_text(const Employee& e) {
  return "(" + std::string(e.get(F::area_code)) + ") " + std::string(e.get(F::telephone_exchange)) + "-" +
         std::string(e.get(F::telephone_number));
}

// A line of texts at their print positions.
struct Placed {
  int column;
  std::string_view text;
};
// The line grows from left to right, so the texts must come in rising column order. They are
// views: a string made for the call lives only to the end of the calling statement, so a Placed
// must not be kept beyond it.
std::string placed_line(std::initializer_list<Placed> texts) {
  std::string line;
  for (const Placed& t : texts) line = pad_to_column(std::move(line), t.column).append(t.text);
  return line;
}

// Prints three lines and a blank one. Building them updates carried, so it must run once for each
// printed employee, in printing order.
void employee_list_entry(ReportPrinter& out, const Employee& e, const ListCompany& company, CarriedTexts& carried) {
  std::string_view comp = e.is_blank(F::workers_comp_code) ? "----" : e.get(F::workers_comp_code);
  out.line(placed_line({{1, listed_name(e)},
                        {37, e.get(F::employee_number)},
                        {57, rate_text(e, 1, carried)},
                        {71, e.is_1099_payee() ? "YES" : "NO "},
                        {88, slashed_date(e, EmployeeDate::hire)},
                        {108, comp},
                        {118, phone_text(e)}}));
  out.line(placed_line({{1, e.get(F::address)},
                        {37, e.get(F::department)},
                        {57, rate_text(e, 2, carried)},
                        {71, e.get(F::job_title)},
                        {88, slashed_date(e, EmployeeDate::birth)},
                        {106, deductions_text(e, 1, 3)}}));
  out.line(placed_line({{1, city_line(e)},
                        {37, social_security_text(e)},
                        {57, pay_frequency_text(e, company.pay_cycle, carried)},
                        {71, status_text(e, carried)},
                        {88, slashed_date(e, EmployeeDate::last_raise)},
                        {106, deductions_text(e, 2, 4)}}));
  out.line();
}

// ---- anniversary and birthday lists ----------------------------------------

constexpr int kAnniversaryWidth = 75;
constexpr int kBirthdayWidth = 74;

// Stays text because the employees' month fields are compared with it as text: "03" would not
// match "3".
std::string current_month(const ListCompany& company) { return company.today.substr(0, 2); }

// width centres the title and rule is the number of dashes; the anniversary list uses 75 and 69.
// With three column lines the heading has 12 lines, like that of the employee list.
void month_list_heading(ReportPrinter& out, const ListCompany& company, int page, int width, std::string_view title,
                        std::initializer_list<std::string_view> columns, int rule) {
  out.line();
  out.line();
  company_lines(out, company, 50, page);
  out.line();
  out.centred_in(width, std::string(title) + month_name(static_cast<int>(text_value(current_month(company)))));
  out.line();
  for (std::string_view c : columns) out.line(c);
  out.line(std::string(static_cast<std::size_t>(rule), '-'));
  out.line();
}

// The first name up to and with the first blank of its first double blank.
std::string first_name_and_blank(const Employee& e) {
  // "JOHN" followed by blanks gives "JOHN " because pos + 1 keeps one of them. A field without a
  // double blank is used whole.
  std::string_view first = e.get(F::first_name);
  std::size_t pos = first.find("  ");
  return std::string(pos == std::string_view::npos ? first : first.substr(0, pos + 1));
}

void anniversary_entry(ReportPrinter& out, const Employee& e) {
  out.line(first_name_and_blank(e) + " & [ " + up_to_double_blank(e.get(F::spouse_first_name)) + " ]   " +
           std::string(e.get(F::last_name)));
  out.line(e.get(F::address));
  out.line(std::string(e.get(F::city)) + " " + std::string(e.get(F::state)) + "    " + std::string(e.get(F::zip)) +
           "   " + std::string(e.get(F::job_title)) + "  " + slashed_date(e, EmployeeDate::anniversary));
  out.line();
}

// A name followed by periods up to column 59, a blank and the date.
std::string dotted(std::string name, const std::string& date) {
  // A name of 20 characters gets 39 periods, and its date starts at column 61. A name of 59 or
  // more is neither cut nor dotted, and its date moves to the right.
  if (name.size() < 59) name.append(59 - name.size(), '.');
  return name + " " + date;
}

// The caller has checked that at least one of the two matches. When only the spouse does, the
// employee's name stands without periods or date, and the dated line below it is the spouse's,
// under the employee's last name.
void birthday_entry(ReportPrinter& out, const Employee& e, bool employee_matches, bool spouse_matches) {
  std::string name = rtrim(e.get(F::first_name));
  if (!e.is_blank(F::middle_initial)) name += " " + std::string(e.get(F::middle_initial));
  name += " " + rtrim(e.get(F::last_name));
  out.line(employee_matches ? dotted(name, slashed_date(e, EmployeeDate::birth)) : name);
  if (spouse_matches)
    out.line(dotted("  " + rtrim(e.get(F::spouse_first_name)) + " " + rtrim(e.get(F::last_name)) + " (SPOUSE)",
                    slashed_date(e, EmployeeDate::spouse_birth)));
  out.line(e.get(F::address));
  std::string city = rtrim(e.get(F::city)) + ", " + std::string(e.get(F::state)) + "  " + rtrim(e.get(F::zip));
  out.line(pad_to_column(city, 43) + std::string(e.get(F::job_title)));
  out.line();
}

void employee_list(ReportPrinter& out, const std::vector<Employee>& by_name, const ListCompany& company,
                   bool with_terminated) {
  ListPages pages(out, [&](int page) { employee_list_heading(out, company, page); });
  CarriedTexts carried;
  for (const Employee& e : by_name) {
    pages.employee_turn();
    // A filled termination month marks the employee as terminated. The skip leaves carried alone,
    // so a carried label comes from the last employee printed, not the last one read.
    if (!with_terminated && !e.is_blank(F::termination_month)) continue;
    employee_list_entry(out, e, company, carried);
    pages.entry_printed();
  }
  // Ends the codes that print_employee_list set up for this list; the other two lists begin with
  // reset_codes and have nothing to undo.
  out.reset_codes();
}

void anniversary_list(ReportPrinter& out, const std::vector<Employee>& by_name, const ListCompany& company) {
  ListPages pages(out, [&](int page) {
    month_list_heading(out, company, page, kAnniversaryWidth, "ANNIVERSARY LISTING FOR THE MONTH OF ",
                       {"NAME & [SPOUSE]", "STREET ADDRESS                             JOB          ANNIVERSARY",
                        "CITY                STATE   ZIP           TITLE             DATE"},
                       69);
  });
  std::string month = current_month(company);
  for (const Employee& e : by_name) {
    pages.employee_turn();
    if (e.get(F::anniversary_month) != month) continue;
    anniversary_entry(out, e);
    pages.entry_printed();
  }
}

void birthday_list(ReportPrinter& out, const std::vector<Employee>& by_name, const ListCompany& company) {
  ListPages pages(out, [&](int page) {
    month_list_heading(out, company, page, kBirthdayWidth, "BIRTHDAY LISTING FOR THE MONTH OF ",
                       {"NAME", "STREET ADDRESS",
                        "CITY, STATE, ZIP                           POSITION         BIRTH DATE"},
                       kBirthdayWidth);
  });
  std::string month = current_month(company);
  for (const Employee& e : by_name) {
    pages.employee_turn();
    bool employee_matches = e.get(F::birth_month) == month;
    bool spouse_matches = e.get(F::spouse_birth_month) == month;
    if (!employee_matches && !spouse_matches) continue;
    birthday_entry(out, e, employee_matches, spouse_matches);
    pages.entry_printed();
  }
}

}  // namespace

// The last name keeps its trailing blanks, so a shorter name sorts first, "LEE  " before "LEEDS",
// and the first name counts only when the last names are equal.
std::string name_key(const Employee& e) { return std::string(e.get(F::last_name)) + std::string(e.get(F::first_name)); }

// Gives record numbers from 1 in sorted order: the keys B, C, A give 3, 1, 2. It sorts a copy, so
// the caller's keys stay as they are. A Shell sort does not promise to keep equal names in record
// order.
std::vector<long> name_order(const std::vector<std::string>& keys) {
  std::vector<std::string> key = keys;
  std::vector<long> record(keys.size());
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<long>(i) + 1;
  auto at = [](long n) { return static_cast<std::size_t>(n - 1); };
  // Both callbacks get positions from 1, which at() turns into indexes. A key and its record
  // number must be swapped together, or the result would no longer name the right records.
  shell_sort(
      static_cast<long>(keys.size()), [&](long i, long k) { return key[at(i)] > key[at(k)]; },
      [&](long i, long k) {
        std::swap(key[at(i)], key[at(k)]);
        std::swap(record[at(i)], record[at(k)]);
      });
  return record;
}

std::vector<Employee> employees_by_name(const CompanyReader& files) {
  std::vector<Employee> employees = files.employees();
  std::vector<std::string> keys;
  keys.reserve(employees.size());
  for (const Employee& e : employees) keys.push_back(name_key(e));
  std::vector<Employee> sorted;
  sorted.reserve(employees.size());
  // Each record number comes up once, so no employee is moved from twice. The keys are separate
  // strings and do not suffer from the moves.
  for (long n : name_order(keys)) sorted.push_back(std::move(employees[static_cast<std::size_t>(n - 1)]));
  return sorted;
}

ListCompany ListCompany::from(const SharedBlock& s, std::string today) {
  // Filled by position, so the values must stay in the order of ListCompany's members.
  return {s.company_owners, s.company_name, s.company_pay_cycle, std::move(today)};
}

std::string month_name(int month) {
  static const std::array<const char*, 12> names = {"JANUARY  ", "FEBRUARY ", "MARCH    ", "APRIL    ",
                                                    "MAY      ", "JUNE     ", "JULY     ", "AUGUST   ",
                                                    "SEPTEMBER", "OCTOBER  ", "NOVEMBER ", "DECEMBER "};
  // Nine blanks, as wide as each month name, keep the heading's title at the same length for a
  // month out of range.
  if (month < 1 || month > 12) return std::string(9, ' ');
  return names[static_cast<std::size_t>(month - 1)];
}

// Compares the code with the known lists instead of casting it, so an unknown code gives nullopt
// and not an EmployeeList without a meaning.
std::optional<EmployeeList> employee_list_of(int function_code) {
  for (EmployeeList list : {EmployeeList::by_last_name, EmployeeList::anniversaries, EmployeeList::birthdays})
    if (function_code == static_cast<int>(list)) return list;
  return std::nullopt;
}

std::string_view printing_message(EmployeeList which) {
  switch (which) {
    case EmployeeList::by_last_name: return "PRINTING EMPLOYEE LIST BY LAST NAME, PLEASE WAIT...";
    case EmployeeList::anniversaries: return "PRINTING ANNIVERSARY LIST, PLEASE WAIT...";
    case EmployeeList::birthdays: break;
  }
  return "PRINTING BIRTHDAY LIST, PLEASE WAIT...";
}

void print_employee_list(ReportPrinter& printer, EmployeeList which, const std::vector<Employee>& by_name,
                         const ListCompany& company, bool with_terminated,
                         const std::function<void()>& before_each_try) {
  // The step may be tried more than once, so it holds only what can be repeated: the caller's
  // hook, which may be empty, and the printer codes. The report lines come after it.
  printer.until_taken([&] {
    if (before_each_try) before_each_try();
    if (which == EmployeeList::by_last_name)
      printer.setup_codes();
    else
      printer.reset_codes();
  });
  switch (which) {
    case EmployeeList::by_last_name: employee_list(printer, by_name, company, with_terminated); break;
    case EmployeeList::anniversaries: anniversary_list(printer, by_name, company); break;
    case EmployeeList::birthdays: birthday_list(printer, by_name, company); break;
  }
  // Runs for all three lists, even when the last entry has just ended its page or no employee was
  // printed.
  printer.end_page(LineEnd::none);
}

}  // namespace pay91
