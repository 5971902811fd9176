/*
 * Builds a small payroll company for tests, from figures written by hand through to its files in
 * memory. sample_employees passes each person with four quarters of figures to employee_record,
 * which joins the employee's fields to a year-to-date record whose totals are added up here, not
 * typed in. put_employees turns such records into file bytes, and record_bytes cuts them out again
 * by record number, so the order of the employees decides where each one is found.
 */
#include "quarter/tests/sample_company.h"

#include "common/text.h"

namespace pay91::testing {

namespace {

using A = YtdAmount;
using F = EmployeeField;

// Quarters 1 to 3 alike, nothing in quarter 4.
std::array<QuarterFigures, 4> three_alike(const QuarterFigures& q) { return {q, q, q, QuarterFigures{}}; }

}  // namespace

// Pads names and addresses to 35 characters and the two employer numbers to 15, while the
// deduction names are filled up on the left. The company number is the one liability_with gives
// its record, so a change here needs the same change there.
SharedBlock sample_block() {
  SharedBlock b;
  b.company_number = "000001";
  b.company_owners = left_justify("JOHN AND MARY SAMPLE", 35);
  b.company_name = left_justify("SAMPLE HARDWARE", 35);
  b.company_address = left_justify("100 MAIN STREET", 35);
  b.company_city_state_zip = left_justify("SAN DIEGO, CA 92101", 35);
  b.federal_employer_id = left_justify("95-1234567", 15);
  b.state_employer_number = left_justify("123-4567-8", 15);
  b.company_pay_cycle = "W";
  b.sui_rate = 0.034;
  b.training_tax_rate = 0.001;
  b.deduction_name_1 = right_justify("MEDICAL", 15);
  b.deduction_name_2 = right_justify("UNION DUES", 15);
  b.deduction_name_3 = right_justify("403 PLAN", 15);
  b.deduction_name_4 = right_justify("401K", 15);
  b.printer_setup_codes = std::string(1, '\x0f');
  b.printer_reset_codes = std::string(1, '\x12');
  b.program_path = "C:\\PAY91\\";
  b.data_path = "C:\\PAY91\\";
  b.display_type = "COL";
  b.report_printer = "LPT1:";
  b.check_printer = "LPT2:";
  return b;
}

// The address is the same for everyone. A person listed with five values takes the defaults of
// Person for the three flags: FICA "Y", SDI "Y" and a blank contractor mark.
Employee sample_person(const Person& p) {
  Employee e;
  e.set(F::employee_number, p.number);
  e.set(F::last_name, p.last);
  e.set(F::first_name, p.first);
  e.set(F::middle_initial, p.initial);
  e.set(F::social_security_number, p.ssn);
  e.set(F::address, "12 OAK STREET");
  e.set(F::city, "SAN DIEGO");
  e.set(F::state, "CA");
  e.set(F::zip, "92101");
  e.set(F::withhold_fica, p.fica);
  e.set(F::withhold_sdi, p.sdi);
  e.set(F::contractor_1099, p.contractor);
  return e;
}

// Fills the four quarters and adds each one into the year total as it goes, so the totals follow
// any change to a quarter. Weeks worked are stored by quarter only.
YearToDate year_to_date_of(const std::array<QuarterFigures, 4>& quarters) {
  YearToDate ytd;
  // Has to come before the loop: the year totals of the deductions are read there before they are
  // first written, so they need a number to start from.
  ytd.zero_blank_deductions();
  for (int q = 1; q <= 4; ++q) {
    const QuarterFigures& f = quarters[static_cast<std::size_t>(q - 1)];
    const std::array<std::pair<A, double>, 9> amounts = {{{A::Gross, f.gross},
                                                          {A::Federal, f.federal},
                                                          {A::State, f.state},
                                                          {A::Sdi, f.sdi},
                                                          {A::Fica, f.fica},
                                                          {A::Tips, f.tips},
                                                          {A::Meals, f.meals},
                                                          {A::FutaWages, f.futa},
                                                          {A::SuiWages, f.sui}}};
    for (const auto& [amount, value] : amounts) {
      ytd.set_amount(amount, q, value);
      // Counts on the total starting at zero in a fresh record. For Adams the gross total runs
      // 18000, 36000, 54000 and stays there in the empty quarter 4.
      ytd.set_amount(amount, kYearTotal, ytd.amount(amount, kYearTotal) + value);
    }
    ytd.set_weeks_worked(q, f.weeks);
    ytd.set_deduction(3, q, f.deduction_3);
    ytd.set_deduction(4, q, f.deduction_4);
    ytd.set_deduction(3, kYearTotal, ytd.deduction(3, kYearTotal) + f.deduction_3);
    ytd.set_deduction(4, kYearTotal, ytd.deduction(4, kYearTotal) + f.deduction_4);
  }
  return ytd;
}

EmployeeWithYearToDate employee_record(long record, const Person& person,
                                       const std::array<QuarterFigures, 4>& quarters) {
  return {record, sample_person(person), year_to_date_of(quarters)};
}

EmployeeRecords sample_employees() {
  EmployeeRecords r;
  // The record number is the place in the list counted from 1, so the order of the calls numbers
  // the employees.
  auto add = [&](const Person& p, const std::array<QuarterFigures, 4>& q) {
    r.push_back(employee_record(static_cast<long>(r.size()) + 1, p, q));
  };
  // Tipped, past the social security wage base in quarter 3.
  QuarterFigures adams{18000, 2700, 900, 180, 1369.35, 500, 100, 7000, 7000, 13, 0, 0};
  std::array<QuarterFigures, 4> adams_year = three_alike(adams);
  // With the 180 of quarter 1 this makes 317.67, the amount Baker reaches in quarter 1 alone, so
  // quarter 3 has none left.
  adams_year[1].sdi = 137.67;
  // Quarter 1 already holds 7000 of these wages; none of the employees goes above 7000 for the
  // year.
  adams_year[1].futa = adams_year[1].sui = 0;
  adams_year[2].sdi = 0;
  // The year's FICA comes to 1369.35 + 1369.35 + 1350.75 = 4089.45, which is 6.2% of 53400 plus
  // 1.45% of 53700, the year's gross less meals.
  adams_year[2].fica = 1350.75;
  adams_year[2].futa = adams_year[2].sui = 0;
  add({"0001", "ADAMS", "ANN", "M", "111223333"}, adams_year);
  // Past the Medicare base in quarter 3, with a 403 plan.
  QuarterFigures baker{45000, 9000, 3000, 317.67, 3289.50, 0, 0, 7000, 7000, 13, 2000, 0};
  std::array<QuarterFigures, 4> baker_year = three_alike(baker);
  baker_year[1].sdi = baker_year[2].sdi = 0;
  // 6.2% of the 10400 left up to 53400 plus 1.45% of 43000, the quarter's gross less the plan:
  // 644.80 + 623.50.
  baker_year[1].fica = 1268.30;
  // 1.45% of 39000, what is left up to 125000 after 86000 in the first two quarters.
  baker_year[2].fica = 565.50;
  baker_year[1].futa = baker_year[1].sui = baker_year[2].futa = baker_year[2].sui = 0;
  add({"0002", "BAKER", "ROBERT", "B", "222334444"}, baker_year);
  // Tips of 100 with a 403 plan that keeps the wages below the base.
  QuarterFigures cruz{18000, 2000, 700, 165, 1262.25, 0, 0, 7000, 7000, 13, 1500, 0};
  std::array<QuarterFigures, 4> cruz_year = three_alike(cruz);
  cruz_year[1].sdi = 152.67;
  cruz_year[2].sdi = 0;
  // Gross of 54000 less the plan's 4500 and these tips leaves 49400.
  cruz_year[2].tips = 100;
  cruz_year[1].futa = cruz_year[1].sui = cruz_year[2].futa = cruz_year[2].sui = 0;
  add({"0003", "CRUZ", "CARLOS", "", "333445555"}, cruz_year);
  // A 401 plan in deduction 4; UI only.
  QuarterFigures diaz{6000, 600, 120, 0, 459, 0, 0, 0, 0, 13, 0, 300};
  // Listed four times because three_alike would leave quarter 4 empty.
  std::array<QuarterFigures, 4> diaz_year = {diaz, diaz, diaz, diaz};
  diaz_year[0].futa = diaz_year[0].sui = 6000;
  diaz_year[1].futa = diaz_year[1].sui = 1000;
  add({"0004", "DIAZ", "DORA", "D", "444556666", "Y", "U"}, diaz_year);
  // Neither FICA nor UI nor SDI, with a 403 plan.
  QuarterFigures evans{3000, 300, 60, 0, 0, 0, 0, 0, 0, 13, 200, 0};
  add({"0005", "EVANS", "EDWARD", "E", "555667777", "N", "N"}, {evans, evans, evans, evans});
  // 1099 payees.
  std::array<QuarterFigures, 4> fox_year{};
  // One cent short of the 600 that gets_1099 asks for; the two payments of 300 to Gray reach it
  // exactly.
  fox_year[2].gross = 599.99;
  add({"0006", "FOX", "FAY", "", "666778888", "N", "N", "1"}, fox_year);
  std::array<QuarterFigures, 4> gray_year{};
  gray_year[1].gross = gray_year[2].gross = 300;
  add({"0007", "GRAY", "GUS", "G", "777889999", "N", "N", "1"}, gray_year);
  // Four more subject to SDI; the last one hired in quarter 3.
  QuarterFigures hill{5000, 500, 100, 50, 382.50, 0, 0, 5000, 5000, 13, 0, 0};
  std::array<QuarterFigures, 4> hill_year = three_alike(hill);
  hill_year[1].futa = hill_year[1].sui = 2000;
  hill_year[2].futa = hill_year[2].sui = 0;
  hill_year[2].weeks = 14;
  add({"0008", "HILL", "HAL", "H", "888990000"}, hill_year);
  QuarterFigures irwin{4000, 400, 80, 40, 306, 0, 0, 4000, 4000, 13, 0, 0};
  std::array<QuarterFigures, 4> irwin_year = three_alike(irwin);
  irwin_year[1].futa = irwin_year[1].sui = 3000;
  irwin_year[2].futa = irwin_year[2].sui = 0;
  add({"0009", "IRWIN", "IDA", "I", "999001111"}, irwin_year);
  QuarterFigures jones{3000, 300, 30, 30, 229.50, 0, 0, 3000, 3000, 13, 0, 0};
  std::array<QuarterFigures, 4> jones_year = three_alike(jones);
  jones_year[2].futa = jones_year[2].sui = 1000;
  add({"0010", "JONES", "JAY", "J", "101112222"}, jones_year);
  QuarterFigures king{2500, 250, 25, 25, 191.25, 0, 0, 2500, 2500, 13, 0, 0};
  std::array<QuarterFigures, 4> king_year = three_alike(king);
  king_year[2].futa = king_year[2].sui = 2000;
  king_year[2].weeks = 7;
  // Built without add because the termination date has to be set before the record joins the list.
  // The record number is therefore given by hand and must stay one more than the ten records
  // already there.
  EmployeeWithYearToDate king_record = employee_record(11, {"0011", "KING", "KIM", "K", "121314444"}, king_year);
  king_record.employee.set(F::termination_month, "08");
  king_record.employee.set(F::termination_day, "15");
  king_record.employee.set(F::termination_year, "1991");
  r.push_back(king_record);
  std::array<QuarterFigures, 4> lopez_year{};
  lopez_year[2] = {1000, 100, 10, 10, 76.50, 0, 0, 1000, 1000, 4, 0, 0};
  add({"0012", "LOPEZ", "LEE", "L", "131415555"}, lopez_year);
  return r;
}

// Relies on the last employee added being subject to SDI in quarter 3. Anyone added after Lopez
// would be dropped in place of Lopez.
EmployeeRecords seven_sdi_employees() {
  EmployeeRecords r = sample_employees();
  r.pop_back();
  return r;
}

// All entries go into the one quarter given. A week listed twice keeps its last entry, and weeks
// not listed stay as the new record has them.
TaxLiability liability_with(int quarter, const std::vector<WeekEntry>& weeks) {
  TaxLiability t = TaxLiability::new_record("000001");
  for (const WeekEntry& w : weeks) {
    t.week_pay_date(w.week, quarter) = std::string(w.pay_date);
    t.week_liability(w.week, quarter) = w.liability;
  }
  return t;
}

// Records count from 1 and lie end to end: with a length of 100, record 3 starts at byte 200. A
// record past the end, or in a file not held, reads as all blanks, and a short last record is
// filled up with blanks, so the result has the full length either way.
std::string MemoryFiles::record_bytes(CompanyFile file, long n) const {
  std::size_t length = file_spec(file).record_length;
  std::string all = contents(file);
  std::size_t offset = static_cast<std::size_t>(n - 1) * length;
  std::string bytes = offset < all.size() ? all.substr(offset, length) : std::string();
  bytes.resize(length, ' ');
  return bytes;
}

// A file not held gives an empty string and so a size of 0; only exists tells it from a file that
// is held but empty.
std::string MemoryFiles::contents(CompanyFile file) const {
  auto it = files.find(file);
  return it == files.end() ? std::string() : it->second;
}

// Replaces these three files whole and leaves the others alone. Records are laid down in list
// order, whatever record number each carries, so the same position in both files belongs to the
// same employee. The count is given separately and need not match the number of records.
void MemoryFiles::put_employees(const EmployeeRecords& records, long counted) {
  std::string employees, ytd;
  for (const auto& r : records) {
    employees += r.employee.to_record().bytes();
    ytd += r.year_to_date.bytes();
  }
  files[CompanyFile::employees] = employees;
  files[CompanyFile::year_to_date] = ytd;
  Counters counters;
  counters.set_employees(counted, counted);
  std::string key;
  for (int n = 1; n <= kCountersRecords; ++n) key += counters.record(n).to_record().bytes();
  files[CompanyFile::counters] = key;
}

}  // namespace pay91::testing
