/*
 * Supplies whole employee records, stores them as a company's files, and builds the key script
 * that types them in. One table of fields feeds both the raw record bytes and the Employee made
 * from it, so the two describe the same employee. write_employee_files goes through change_books,
 * while EmployeeKeys extends its script call by call and tracks the field the cursor is on.
 */
#include "tests/support/employees.h"

#include "tests/support/books.h"

#include <algorithm>
#include <stdexcept>


namespace pay91::testing {

namespace {
using F = EmployeeField;
}  // namespace

// Each row gives the field's first position, counted from 1, and its text padded to full width.
// The rows leave no gaps: the last name starts at 7 and takes 15 places, so the first name starts
// at 22. The last row starts at 275 with 7 places, which makes 281 bytes in all.
const std::vector<EmployeeBytes>& filled_employee_fields() {
  static const std::vector<EmployeeBytes> fields = {
      {1, F::employee_number, "0012"},
      {5, F::department, "01"},
      {7, F::last_name, "SMITH          "},
      {22, F::first_name, "JOHN      "},
      {32, F::middle_initial, "Q"},
      {33, F::address, "123 ELM STREET           "},
      {58, F::city, "SAN DIEGO           "},
      {78, F::state, "CA"},
      {80, F::zip, "92101     "},
      {90, F::social_security_number, "123456789"},
      {99, F::exemption_status, "M"},
      {100, F::exemptions, " 2"},
      {102, F::pay_rate_1, "  12.50"},
      {109, F::pay_rate_2, "  18.75"},
      {116, F::pay_type_1, "H"},
      {117, F::pay_type_2, "U"},
      {118, F::workers_comp_code, "8810"},
      {122, F::deduction_1, "   1.00"},
      {129, F::deduction_2, "   2.00"},
      {136, F::deduction_3, "   3.00"},
      {143, F::deduction_4, "   4.00"},
      {150, F::balance_3, "  300.00"},
      {158, F::balance_4, "  400.00"},
      {166, F::pay_frequency, "B"},
      {167, F::area_code, "619"},
      {170, F::telephone_exchange, "555"},
      {173, F::telephone_number, "1234"},
      {177, F::job_title, "CLERK          "},
      {192, F::contractor_1099, "1"},
      {193, F::birth_month, "01"},
      {195, F::birth_day, "02"},
      {197, F::birth_year, "1950"},
      {201, F::spouse_birth_month, "03"},
      {203, F::spouse_birth_day, "04"},
      {205, F::spouse_birth_year, "1952"},
      {209, F::anniversary_month, "05"},
      {211, F::anniversary_day, "06"},
      {213, F::anniversary_year, "1975"},
      {217, F::spouse_first_name, "MARY      "},
      {227, F::hire_month, "07"},
      {229, F::hire_day, "08"},
      {231, F::hire_year, "1985"},
      {235, F::raise_month, "09"},
      {237, F::raise_day, "10"},
      {239, F::raise_year, "1990"},
      {243, F::termination_month, "11"},
      {245, F::termination_day, "12"},
      {247, F::termination_year, "1991"},
      {251, F::withhold_fica, "N"},
      {252, F::withhold_sdi, "U"},
      {253, F::automatic_check, "Y"},
      {254, F::federal_tax_to_add, "   5.00"},
      {261, F::state_tax_to_add, "   6.00"},
      {268, F::federal_tax_override, "   7.00"},
      {275, F::state_tax_override, "   8.00"},
  };
  return fields;
}

std::string filled_employee_bytes() {
  std::string bytes;
  // The positions are not consulted here, so the bytes come out right only while the table stays
  // in record order and every text keeps its padding.
  for (const EmployeeBytes& f : filled_employee_fields()) bytes += f.bytes;
  return bytes;
}

Employee filled_employee() {
  Employee e;
  // The texts already carry their padding, so set is enough for numeric fields too.
  for (const EmployeeBytes& f : filled_employee_fields()) e.set(f.field, f.bytes);
  return e;
}

Employee named_employee(std::string_view number, std::string_view last, std::string_view first,
                        std::string_view initial) {
  Employee e;
  e.set(F::employee_number, number);
  e.set(F::last_name, last);
  e.set(F::first_name, first);
  e.set(F::middle_initial, initial);
  return e;
}

void write_employee_files(const Program& program, const std::vector<Employee>& employees) {
  change_books(program, [&](Change& change) {
    long record = 0;
    long highest = 0;
    for (const Employee& e : employees) {
      ++record;
      change.put_employee(record, e);
      change.put_working_employee(record, e);
      // The highest number need not be the last one: employees 5, 12 and 7 give a count of 3 and a
      // highest of 12. An empty list gives 0 for both.
      highest = std::max(highest, static_cast<long>(e.employee_number()));
    }
    // Starts from the counters already there, so that only the employee figures are replaced.
    Counters counts = change.counters();
    counts.set_employees(record, highest);
    change.put_counters(counts);
  });
}

EmployeeKeys& EmployeeKeys::go(EmployeeField field) {
  // Field positions start at 1, and 0 marks an unknown cursor position, from which the number of
  // steps cannot be counted.
  if (current_ == 0) throw std::logic_error("the cursor's field is not known");
  int target = field_index(field);
  // Moves only downwards and wraps from the last field to the first: with 10 fields, going from 9
  // to 2 passes 10 and 1 and takes three {Down}. The target must lie between 1 and count_, or the
  // loop would not end.
  for (int i = current_; i != target; i = i % count_ + 1) script_ += "{Down}";
  current_ = target;
  return *this;
}

// In a field 4 places wide, "0012" gets no {Ret} but "12" does. Either way the cursor is then
// counted as being on the next field, or on the first after the last.
EmployeeKeys& EmployeeKeys::set(EmployeeField field, std::string_view text) {
  go(field);
  script_ += "{Esc}";
  script_ += text;
  // A field typed to its last place is left by itself.
  if (text.size() < field_width(field)) script_ += "{Ret}";
  current_ = current_ % count_ + 1;
  return *this;
}

// The script is not interpreted, so the caller must say where it leaves the cursor. Passing 0
// makes go and set throw until another call gives a position.
EmployeeKeys& EmployeeKeys::keys(std::string_view script, int now_on) {
  script_ += script;
  current_ = now_on;
  return *this;
}

}  // namespace pay91::testing
