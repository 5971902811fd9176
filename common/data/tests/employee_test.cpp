// The employee record: where every field lies in the 281 bytes, the
// record in memory, and reading and writing ".EMP" / ".WRK".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/data/employee.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/employees.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using F = EmployeeField;

// Runs the body and hands back the number of the RuntimeError it throws, or -1 when it returns
// normally, so a missing error shows up as a wrong number. An exception of another type is not
// caught here and fails the test.
template <typename Body>
int error_number(Body&& body) {
  try {
    body();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

TEST(EmployeeRecord, EveryFieldAtItsBytes) {
  std::string bytes = testing::filled_employee_bytes();
  ASSERT_EQ(bytes.size(), kEmployeeRecordLength);
  Employee e = Employee::from_record(Record(bytes, kEmployeeRecordLength));
  for (const testing::EmployeeBytes& p : testing::filled_employee_fields()) {
    SCOPED_TRACE(field_index(p.field));
    // The search starts at the expected offset and finds the first match at or after it, so the
    // numbers agree only if the value begins exactly there. A value not found gives npos, which
    // the cast and the + 1 turn into 0, and no 1-based position equals that.
    EXPECT_EQ(p.first_byte, static_cast<int>(bytes.find(p.bytes, static_cast<std::size_t>(p.first_byte - 1))) + 1);
    EXPECT_EQ(layout_of(p.field).bytes.offset, static_cast<std::size_t>(p.first_byte - 1));
    EXPECT_EQ(e.get(p.field), p.bytes);
  }
  // Comparing the whole record also covers bytes that the loop's fields might leave out.
  EXPECT_EQ(e.to_record().bytes(), bytes);
}

TEST(EmployeeRecord, EditorKindsOfTheFields) {
  struct Case {
    FieldKind kind;
    std::vector<F> fields;
  };
  const Case table[] = {
      {FieldKind::integer, {F::exemptions, F::area_code, F::telephone_exchange, F::telephone_number, F::employee_number}},
      {FieldKind::amount,
       {F::pay_rate_1, F::pay_rate_2, F::deduction_1, F::deduction_2, F::deduction_3, F::deduction_4, F::balance_3,
        F::balance_4, F::federal_tax_to_add, F::state_tax_to_add, F::federal_tax_override, F::state_tax_override}},
      {FieldKind::yes_no, {F::withhold_fica, F::automatic_check}},
      {FieldKind::month, {F::birth_month, F::spouse_birth_month, F::anniversary_month, F::hire_month, F::raise_month,
                          F::termination_month}},
      {FieldKind::day, {F::birth_day, F::spouse_birth_day, F::anniversary_day, F::hire_day, F::raise_day,
                        F::termination_day}},
      {FieldKind::year, {F::birth_year, F::spouse_birth_year, F::anniversary_year, F::hire_year, F::raise_year,
                         F::termination_year}},
  };
  // Counts the fields named in the table. Together with the text fields counted below they must
  // make up the full field count, so a field that gets another kind without being added to the
  // table makes the sum fall short.
  std::size_t not_text = 0;
  for (const Case& c : table) {
    for (F f : c.fields) {
      SCOPED_TRACE(field_index(f));
      EXPECT_EQ(layout_of(f).kind, c.kind);
      ++not_text;
    }
  }
  // Every other field is text, the withhold-SDI flag among them (it takes U).
  std::size_t text = 0;
  for (const EmployeeFieldLayout& l : employee_layout())
    if (l.kind == FieldKind::text) ++text;
  EXPECT_EQ(text + not_text, static_cast<std::size_t>(kEmployeeFieldCount));
  EXPECT_EQ(layout_of(F::withhold_sdi).kind, FieldKind::text);
}

TEST(EmployeeRecord, AnyBytesSurviveTheRoundTrip) {
  std::string bytes(kEmployeeRecordLength, ' ');
  // The pattern runs from 1 to 251 and then starts again, so it has no zero byte but many control
  // characters and bytes above 127, which a round trip through text handling could change.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251 + 1);
  EXPECT_EQ(Employee::from_record(Record(bytes, kEmployeeRecordLength)).to_record().bytes(), bytes);
}

TEST(EmployeeRecord, ValuesAlwaysFillTheirField) {
  Employee e;
  EXPECT_EQ(e.get(F::last_name), std::string(15, ' '));
  EXPECT_TRUE(e.is_blank(F::employee_number));
  EXPECT_EQ(e.number(F::pay_rate_1), 0);

  e.set(F::last_name, "SMITH");
  EXPECT_EQ(e.get(F::last_name), "SMITH          ");
  EXPECT_EQ(e.trimmed(F::last_name), "SMITH");
  e.set(F::city, "LA CANADA FLINTRIDGE SPRINGS");
  EXPECT_EQ(e.get(F::city), "LA CANADA FLINTRIDGE");  // cut to 20
  EXPECT_EQ(e.get(F::city).size(), 20u);
  e.set_right(F::pay_rate_1, "12.50");
  EXPECT_EQ(e.get(F::pay_rate_1), "  12.50");
  EXPECT_EQ(e.number(F::pay_rate_1), 12.5);
  // Field number 28 and the name contractor_1099 reach the same field, for writing and for
  // reading.
  e.set(28, "1");
  EXPECT_EQ(e.get(F::contractor_1099), "1");
  EXPECT_EQ(e.value(28), "1");
}

// A text stored into a field changes that field's bytes alone, whatever
// it is a view of: another field, or the field itself (the same bytes
// moved right or left).
TEST(EmployeeRecord, AStoredTextChangesItsFieldAloneEvenWhenItViewsTheRecord) {
  struct Case {
    const char* name;
    void (*store)(Employee&);
    EmployeeField field;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"another field", [](Employee& e) { e.set(F::city, e.get(F::last_name)); }, F::city,
       "SMITHERSON-JON      "},
      {"its own text, right-justified",
       [](Employee& e) { e.set_right(F::last_name, trim(e.get(F::last_name), " ")); }, F::last_name,
       " SMITHERSON-JON"},
      {"its own text, left-justified",
       [](Employee& e) { e.set(F::pay_rate_1, trim(e.get(F::pay_rate_1), " ")); }, F::pay_rate_1, "12.50  "},
      {"a longer text, cut", [](Employee& e) { e.set(F::state, "CALIFORNIA"); }, F::state, "CA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Employee e;
    e.set(F::last_name, "SMITHERSON-JON");
    e.set_right(F::pay_rate_1, "12.50");
    e.set(F::first_name, "WILLIAM");
    e.set(F::state, "NV");
    std::string expected = e.to_record().bytes();
    expected.replace(layout_of(c.field).bytes.offset, field_width(c.field), c.expected);
    c.store(e);
    EXPECT_EQ(e.to_record().bytes(), expected);
    EXPECT_EQ(e.number(F::pay_rate_1), 12.5);
  }
}

// The figures are read once, when a text is stored, and the text stays as
// it was typed: "12.5" and "12.50" read alike and write back as they came;
// a blank override is none, "0.00" is an override of 0; a text beyond any
// number is error 6 when it is used, not when the record is read.
TEST(EmployeeRecord, TypedFiguresBesideTheTexts) {
  Employee e;
  e.set_right(F::pay_rate_1, "12.5");
  e.set_right(F::pay_rate_2, "12.50");
  e.set_right(F::federal_tax_override, "0.00");
  e.set_right(F::balance_3, "-40.25");
  e.set(F::exemptions, "3");
  EXPECT_EQ(e.pay_rate(1), 12.5);
  EXPECT_EQ(e.pay_rate(2), 12.5);
  EXPECT_EQ(e.get(F::pay_rate_1), "   12.5");
  EXPECT_EQ(e.get(F::pay_rate_2), "  12.50");
  EXPECT_EQ(e.federal_tax_override(), 0.0);
  EXPECT_EQ(e.state_tax_override(), std::nullopt);
  EXPECT_EQ(e.balance(3), -40.25);
  EXPECT_EQ(e.exemptions(), 3);

  e.set_right(F::pay_rate_1, "9.75");  // a value stored anew is read anew
  EXPECT_EQ(e.pay_rate(1), 9.75);

  std::string bytes = e.to_record().bytes();
  bytes.replace(layout_of(F::deduction_1).bytes.offset, 7, " 1E+999");
  Employee read = Employee::from_record(Record(bytes, kEmployeeRecordLength));
  EXPECT_EQ(read.to_record().bytes(), bytes);
  EXPECT_EQ(read.pay_rate(2), 12.5);
  EXPECT_EQ(error_number([&] { read.deduction(1); }), err::kOverflow);
}

// A text field keeps no figure beside its text, but its number is still
// the value of its text when asked for; a text beyond any number is error 6
// then, and the record reads and writes back as it came.
TEST(EmployeeRecord, ATextFieldReadsAsANumberOnlyWhenAsked) {
  struct Case {
    EmployeeField field;
    const char* text;
    double number;
  };
  const std::vector<Case> cases{
      {F::department, "07", 7},       {F::zip, "90210-1234", 90210},
      {F::social_security_number, "012345678", 12345678},
      {F::last_name, "SMITH", 0},     {F::withhold_fica, "Y", 0},
      {F::first_name, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Employee e;
    e.set(c.field, c.text);
    EXPECT_EQ(e.number(c.field), c.number);
    EXPECT_EQ(Employee::from_record(e.to_record()).number(c.field), c.number);
  }
  Employee e;
  e.set(F::address, "1E999 MAIN ST");
  Employee read = Employee::from_record(e.to_record());
  EXPECT_EQ(read.to_record().bytes(), e.to_record().bytes());
  EXPECT_EQ(error_number([&] { read.number(F::address); }), err::kOverflow);
}

TEST(EmployeeRecord, FlagsAsTheTaxesReadThem) {
  struct Case {
    const char* contractor;
    const char* fica;
    const char* sdi;
    bool is_1099, withholds_fica, futa, withholds_sdi, sui;
    SdiCoverage coverage;
  };
  const Case cases[] = {
      {" ", "Y", "Y", false, true, true, true, true, SdiCoverage::disability_and_unemployment},
      {" ", "N", "N", false, false, false, false, false, SdiCoverage::none},
      // FUTA wages count unless the flag says N; FICA is withheld only for Y.
      {" ", " ", "U", false, false, true, false, true, SdiCoverage::unemployment_only},
      {" ", "Y", " ", false, true, true, false, false, SdiCoverage::unknown},
      // A 1099 payee has neither FUTA nor SUI wages whatever the flags say.
      {"1", "Y", "Y", true, true, false, true, false, SdiCoverage::disability_and_unemployment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("1099 \"") + c.contractor + "\" FICA \"" + c.fica + "\" SDI \"" + c.sdi + "\"");
    Employee e;
    e.set(F::contractor_1099, c.contractor);
    e.set(F::withhold_fica, c.fica);
    e.set(F::withhold_sdi, c.sdi);
    EXPECT_EQ(e.is_1099_payee(), c.is_1099);
    EXPECT_EQ(e.withholds_fica(), c.withholds_fica);
    EXPECT_EQ(e.counts_futa_wages(), c.futa);
    EXPECT_EQ(e.withholds_sdi(), c.withholds_sdi);
    EXPECT_EQ(e.counts_sui_wages(), c.sui);
    EXPECT_EQ(e.sdi_coverage(), c.coverage);
  }
}

TEST(EmployeeRecord, PayTypesOfBothRates) {
  Employee e;
  const std::pair<const char*, PayType> cases[] = {
      {"S", PayType::salary}, {"H", PayType::hourly}, {"U", PayType::union_rate}, {" ", PayType::none}};
  for (const auto& [letter, type] : cases) {
    e.set(F::pay_type_2, letter);
    EXPECT_EQ(e.pay_type(2), type) << letter;
    EXPECT_EQ(e.is_union_member(), type == PayType::union_rate) << letter;
  }
}

TEST(EmployeeRecord, NumberedGroupsOfFields) {
  EXPECT_EQ(pay_rate_field(2), F::pay_rate_2);
  EXPECT_EQ(pay_type_field(1), F::pay_type_1);
  EXPECT_EQ(deduction_field(4), F::deduction_4);
  EXPECT_EQ(balance_field(3), F::balance_3);
  EXPECT_EQ(date_fields(EmployeeDate::last_raise).day, F::raise_day);
  EXPECT_EQ(date_fields(EmployeeDate::termination).year, F::termination_year);
  // Each group takes only its own numbers: deductions stop at 4, and balance 2 is refused although
  // balance 3 exists. A wrong number raises an error instead of reaching a neighbouring field.
  EXPECT_EQ(error_number([] { deduction_field(5); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(error_number([] { balance_field(2); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(error_number([] { employee_field(56); }), err::kSubscriptOutOfRange);
}

}  // namespace
}  // namespace pay91
