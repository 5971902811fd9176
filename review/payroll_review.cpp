/*
 * Lists the payroll entries page by page and ends by handing over to the main program.
 * review_payroll_input puts the entries of both files into one list, looks up the employee of
 * each, has four text lines built from the two and draws them at the next slot of the page. An
 * employee that is not found travels on as a null pointer, which the line builders and the blink
 * test accept.
 */
#include "review/payroll_review.h"

#include <algorithm>
#include <optional>

#include "common/light_bar.h"
#include "common/numbers.h"
#include "common/picture.h"
#include "common/text.h"
#include "review/review_screen.h"

namespace pay91 {

namespace {

using E = EntryField;
using F = EmployeeField;

constexpr int kEntriesPerPage = 3;
constexpr int kFirstEntryRow = 11;  // under the rule of row 10
// Slots 0 to 2 start at rows 11, 16 and 21; the last one's four lines end at row 24, directly
// above the bar, so a taller entry would run into it.
constexpr int kRowsPerEntry = 5;    // four lines and an empty one
constexpr int kBarRow = 25;

constexpr std::array<std::string_view, 4> kColumnHeadings = {
    "REF #  EMP #  DEPT FIRST     LAST       REG #1    OT      DT  TEMP RTE  PERM RTE",
    "       %COMM  COMM AMT    TIPS    MEALS REG #2    OT      DT  TEMP RTE  PERM RTE",
    "       FREQ    JOB    CHECK#     V/T      DED1    DED2    DED3    DED4  GROSS ─┐",
    "       FD-TAX     FICA  ST-TAX      SDI          <──────────── OVERRIDES ──────┘",
};

// The bar under a full page and the bar under the last one.
constexpr std::array<BarItem, 3> kPageBar = {{
    {" VIEW NEXT PAGE ", kBarRow, 10},
    {" RETURN TO MAIN MENU ", kBarRow, 31},
    {" MODIFY PAYROLL ", kBarRow, 55},
}};
// The bar's choice counts its items from 1. Returning is 2 here but 1 on the last page's bar, so a
// choice has to be compared with the enum of its own bar.
enum PageBarItem { view_next_page = 1, page_return = 2, page_modify = 3 };
constexpr std::array<BarItem, 2> kLastPageBar = {{
    {" RETURN TO MAIN MENU ", kBarRow, 20},
    {" MODIFY PAYROLL ", kBarRow, 45},
}};
enum LastPageBarItem { last_return = 1, last_modify = 2 };

// A numeric entry field in its picture; a blank field shows as blanks of
// the picture's width, and so do the earnings a void entry carries for the
// run in fields 4, 5 and 9 (binary, no rates).
std::string shown(const PayrollEntry& entry, E f, std::string_view picture) {
  bool carried = entry.is_void() && (f == E::temporary_rate_1 || f == E::permanent_rate_1 || f == E::temporary_rate_2);
  if (carried || entry.is_blank(f)) return std::string(display_length(picture), ' ');
  return format_picture(picture, {entry.number(f)});
}

// Nine columns, a space and ten make 20, the length of kMissingEmployeeText, so the figures after
// the name stay in place for a missing employee too.
std::string name_columns(const Employee* employee) {
  if (!employee) return std::string(kMissingEmployeeText);
  return left_justify(employee->get(F::first_name), 9) + " " + left_justify(employee->get(F::last_name), 10);
}

void draw_page_heading(Program& program, bool waiting) {
  review_title(program, "REVIEW PAYROLL INPUT", 26);
  Screen& s = program.screen;
  if (waiting) {
    program.heading();
    program.centre_text(4, kWaitingHeading[0]);
    program.normal();
    program.centre_text(5, kWaitingHeading[1]);
  }
  for (std::size_t i = 0; i < kColumnHeadings.size(); ++i) {
    s.locate(6 + static_cast<int>(i), 1);
    s.print(kColumnHeadings[i]);
  }
  s.locate(10, 1);
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  s.print(rule);
}

void show_entry(Program& program, int slot, const std::array<std::string, 4>& lines, const Employee* employee) {
  Screen& s = program.screen;
  int row = kFirstEntryRow + slot * kRowsPerEntry;
  const ColourPair& h = program.colours.highlight;
  s.colour(review_line_blinks(employee) ? h.fg + 16 : h.fg, h.bg);
  s.locate(row, 1);
  s.print(lines[0]);
  program.normal();
  for (int i = 1; i < 4; ++i) {
    s.locate(row + i, 1);
    s.print(lines[static_cast<std::size_t>(i)]);
  }
}

// The request is stored before hand_over, which does not come back. Without modify_payroll the
// function code stays as it was.
[[noreturn]] void back_to_main(Program& program, bool modify_payroll) {
  if (modify_payroll) program.shared.function_code = request::main_program::kModifyPayrollData;
  hand_over(main_program_file(program.shared));
}

}  // namespace

std::vector<long> review_order(const std::vector<PayrollEntry>& entries) {
  std::vector<long> order;
  for (std::size_t i = 0; i < entries.size(); ++i) order.push_back(static_cast<long>(i + 1));
  // Numbers are compared by value, so "0012" and "  12" count as one employee and the stable sort
  // leaves them in file order: 0012, 0003, "  12", 0007 give 2, 4, 1, 3.
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    return text_value(entries[static_cast<std::size_t>(a - 1)].employee_number) <
           text_value(entries[static_cast<std::size_t>(b - 1)].employee_number);
  });
  return order;
}

namespace {

// The four lines of an entry with the reference column given.
std::array<std::string, 4> entry_lines(const std::string& reference_column, const PayrollEntry& e,
                                       const Employee* employee) {
  std::string department(employee ? employee->get(F::department) : "  ");
  // The first two lines both spend 40 columns before their hours and rates (4+3+4+4+2+2+20+1 and
  // 6+8+8+9+9), then 7+8+8+8+9 on them, so the second set stands under the first. A changed width
  // has to be matched in the other line and in kColumnHeadings.
  return {
      reference_column + "   " + e.employee_number + "    " + department + "  " +
          name_columns(employee) + " " + shown(e, E::regular_hours_1, "###.## ") +
          shown(e, E::overtime_hours_1, " ###.## ") + shown(e, E::double_time_hours_1, " ###.## ") +
          shown(e, E::temporary_rate_1, "####.## ") + shown(e, E::permanent_rate_1, " ####.## "),
      std::string(6, ' ') + shown(e, E::commission_percent, "####.## ") + shown(e, E::commission_base, "#####.##") +
          shown(e, E::tips, "#####.## ") + shown(e, E::meals, "#####.## ") + shown(e, E::regular_hours_2, "###.## ") +
          shown(e, E::overtime_hours_2, " ###.## ") + shown(e, E::double_time_hours_2, " ###.## ") +
          shown(e, E::temporary_rate_2, "####.## ") + shown(e, E::permanent_rate_2, " ####.## "),
      std::string(7, ' ') + "  " + e.field(E::alternate_frequency) + "    " + e.field(E::workers_comp_code) +
          "     " + e.field(E::check_number) + "      " + e.field(E::check_kind) + "    " +
          shown(e, E::deduction_1_override, "####.## ") + shown(e, E::deduction_2_override, "####.## ") +
          shown(e, E::deduction_3_override, "####.## ") + shown(e, E::deduction_4_override, "####.## ") +
          shown(e, E::gross_override, "#####.## "),
      std::string(5, ' ') + shown(e, E::federal_override, "#####.## ") + shown(e, E::fica_override, "#####.## ") +
          shown(e, E::state_override, "####.## ") + shown(e, E::sdi_override, "#####.## "),
  };
}

}  // namespace

std::array<std::string, 4> review_entry_lines(long reference, const PayrollEntry& entry, const Employee* employee) {
  return entry_lines(format_picture("####", {reference}), entry, employee);
}

std::array<std::string, 4> waiting_entry_lines(const PayrollEntry& entry, const Employee* employee) {
  // Both marks are four characters, the width of the "####" reference, so the columns after them
  // do not shift.
  return entry_lines(entry.is_void() ? "VOID" : "PRE ", entry, employee);
}

bool review_line_blinks(const Employee* employee) {
  return employee && (employee->pay_type(1) == PayType::salary || employee->pay_type(2) == PayType::salary);
}

void review_payroll_input(Program& program) {
  const CompanyReader& files = program.books().files();
  // The regular entries, then those of ".PRE", each file in employee order.
  struct Shown {
    EntryFile file;
    // The position in its own file, from 1; kept because the sorted list no longer tells it.
    long reference;
    PayrollEntry entry;
  };
  std::vector<Shown> shown_entries;
  for (EntryFile which : {EntryFile::pay, EntryFile::prepaid}) {
    std::vector<PayrollEntry> entries = files.entries(which);
    for (long reference : review_order(entries))
      shown_entries.push_back({which, reference, entries[static_cast<std::size_t>(reference - 1)]});
  }
  // The empty list is tested first, since front() needs an element. With no regular entries the
  // first page already carries the waiting heading.
  draw_page_heading(program, !shown_entries.empty() && shown_entries.front().file == EntryFile::prepaid);
  int slot = 0;
  for (std::size_t i = 0; i < shown_entries.size(); ++i) {
    const Shown& shown = shown_entries[i];
    const bool waiting = shown.file == EntryFile::prepaid;
    std::optional<Employee> employee;
    if (long record = files.find_employee(text_value(shown.entry.employee_number))) employee = files.employee(record);
    const Employee* known = employee ? &*employee : nullptr;
    show_entry(program, slot,
               waiting ? waiting_entry_lines(shown.entry, known) : review_entry_lines(shown.reference, shown.entry, known),
               known);
    const bool last = i + 1 == shown_entries.size();
    // The entries of ".PRE" start a page of their own.
    const bool waiting_next = !last && !waiting && shown_entries[i + 1].file == EntryFile::prepaid;
    // The slot is counted first, for every entry. The bar comes up when three are drawn or the
    // waiting entries begin next: one regular entry followed by two waiting ones pages after the
    // first. The last entry skips it even on a full page, which leaves the closing bar to the end
    // of the function and keeps i + 1 below within the list.
    if ((++slot < kEntriesPerPage && !waiting_next) || last) continue;
    int item = LightBar(program, kPageBar).choose();
    if (item != view_next_page) back_to_main(program, item == page_modify);
    draw_page_heading(program, shown_entries[i + 1].file == EntryFile::prepaid);
    slot = 0;
  }
  // An empty list comes straight here, under the bare heading.
  back_to_main(program, LightBar(program, kLastPageBar).choose() == last_modify);
}

}  // namespace pay91
