/*
 * Stateless text helpers that each build and return a new string for a printed line.
 */
#include "lists/report_lines.h"

#include "common/numbers.h"

namespace pay91 {

std::string pad_to_column(std::string line, int column) {
  // Columns count from 1, so column 10 needs 9 characters before it; `column` must be at least 1.
  auto wanted = static_cast<std::size_t>(column - 1);
  if (line.size() < wanted) line.append(wanted - line.size(), ' ');
  return line;
}

std::string page_number_text(int page) { return number_text(page) + " "; }

std::string slashed_date(const Employee& e, EmployeeDate date) {
  DateFields f = date_fields(date);
  return std::string(e.get(f.month)) + "/" + std::string(e.get(f.day)) + "/" + std::string(e.get(f.year));
}

std::string up_to_double_blank(std::string_view text) {
  // Single blanks stay: "J Q  X" gives "J Q"; leading double blanks give an empty string.
  std::size_t pos = text.find("  ");
  return std::string(pos == std::string_view::npos ? text : text.substr(0, pos));
}

}  // namespace pay91
