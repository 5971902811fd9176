// The employee, anniversary and birthday lists as whole pages, from the
// sample company (lists/tests/sample_company.cpp): BAKER, ADAMS JANE A
// (terminated, anniversary in March, a union rate), ADAMS JANE B (1099,
// spouse's birthday in March), ZIMMER (letters outside the known ones,
// a first name of nine letters). Today is 03-15-1991.
#include <gtest/gtest.h>

#include "common/text.h"
#include "lists/employee_lists.h"
#include "lists/tests/sample_company.h"
#include "tests/support/builders.h"
#include "tests/support/golden.h"

namespace pay91 {
namespace {

using F = EmployeeField;

std::vector<Employee> in_name_order(const std::vector<Employee>& employees) {
  std::vector<std::string> keys;
  for (const Employee& e : employees) keys.push_back(name_key(e));
  std::vector<Employee> sorted;
  for (long n : name_order(keys)) sorted.push_back(employees[static_cast<std::size_t>(n - 1)]);
  return sorted;
}

ListCompany sample_list_company() { return ListCompany::from(testing::lists_block(), testing::kToday); }

// The list as printed for the sample company's block.
std::string printed(EmployeeList which, const std::vector<Employee>& by_name, bool with_terminated = true,
                    const ListCompany& company = sample_list_company()) {
  return testing::printed_listing(testing::lists_block(), [&](ReportPrinter& printer) {
    print_employee_list(printer, which, by_name, company, with_terminated);
  });
}

void expect_page(const std::string& printed, const std::string& name) {
  testing::expect_golden("lists/tests/golden/" + name, printed);
}

TEST(NameOrder, ShellSortOfTheKeysWithItsOrderOfEqualNames) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<long> order;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{"A"}, {1}},
      {{"C", "B", "A"}, {3, 2, 1}},
      {{"A", "A"}, {1, 2}},
      // The gap of 2 carries the second A over the first one.
      {{"B", "A", "A", "Z"}, {3, 2, 1, 4}},
      {{"D", "A", "C", "A", "B"}, {2, 4, 5, 3, 1}},
      // Byte order: a blank sorts before the letters.
      {{"SMITHSON       ", "SMITH          "}, {2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(name_order(c.keys), c.order) << ::testing::PrintToString(c.keys);
}

TEST(EmployeeList, AllEmployeesIncludingTheTerminatedOne) {
  expect_page(printed(EmployeeList::by_last_name, in_name_order(testing::sample_employees())), "employee_list_all.txt");
}

TEST(EmployeeList, WithoutTerminatedEmployees) {
  expect_page(printed(EmployeeList::by_last_name, in_name_order(testing::sample_employees()), false), "employee_list_active.txt");
}

TEST(EmployeeList, NoEmployeesGiveOnlyTheControlStringsAndTheFormFeed) {
  EXPECT_EQ(printed(EmployeeList::by_last_name, {}), "<15><18><12>");
}

// 13 employees: the page holds 12, the thirteenth opens page 2 after a
// line with a form feed.
TEST(EmployeeList, TheThirteenthEmployeeStartsPageTwo) {
  std::vector<Employee> employees;
  for (int i = 1; i <= 13; ++i)
    employees.push_back(testing::hourly_employee(zero_pad(i, 4), "NAME" + zero_pad(i, 2), "PAT"));
  std::string listing = printed(EmployeeList::by_last_name, employees);
  std::size_t page_2 = listing.find("PAGE:  2 ");
  ASSERT_NE(page_2, std::string::npos) << listing;
  EXPECT_EQ(listing.find("PAGE:  3 "), std::string::npos);
  std::string before = listing.substr(0, page_2);
  EXPECT_NE(before.find("NAME12, PAT"), std::string::npos);
  EXPECT_EQ(before.find("NAME13, PAT"), std::string::npos);
  // The page ends with a line holding a form feed; the heading of page 2
  // follows after its two empty lines.
  EXPECT_NE(before.find("\n<12>\n\n\nJOHN AND MARY SAMPLE"), std::string::npos) << before;
  EXPECT_NE(listing.find("NAME13, PAT", page_2), std::string::npos);
}

// The third line of an employee's block: city, social security number,
// pay frequency, status, last raise, deductions 2 and 4.
std::string third_line_of(const std::string& listing, const std::string& name) {
  std::size_t block = listing.find("\n" + name + " ");
  if (block == std::string::npos) return "no block of " + name;
  std::vector<std::string> lines = split_lines(listing.substr(block + 1));
  return lines.size() < 3 ? "a block cut short" : lines[2];
}

// The company pays bi-weekly: BOB, of no pay frequency of his own, is paid
// so; CAROL keeps her weekly pay.
TEST(EmployeeList, BlankPayFrequencyTakesTheCompanysPayCycle) {
  ListCompany company = sample_list_company();
  company.pay_cycle = "B";
  std::string listing = printed(EmployeeList::by_last_name,
                                {testing::hourly_employee("0001", "BAKER", "BOB"),
                                 testing::hourly_employee("0002", "CARTER", "CAROL").with(F::pay_frequency, "W")},
                                true, company);
  const std::string blanks_and_dashes = ",                                      -  -             ";
  const std::string status_to_deductions = "     SINGLE- 1          /  /              0.00              0.00";
  EXPECT_EQ(third_line_of(listing, "BAKER, BOB"), blanks_and_dashes + "BI-WEEKLY" + status_to_deductions) << listing;
  EXPECT_EQ(third_line_of(listing, "CARTER, CAROL"), blanks_and_dashes + "WEEKLY   " + status_to_deductions) << listing;
}

TEST(AnniversaryList, EmployeesWithTheirAnniversaryThisMonthTerminatedOrNot) {
  expect_page(printed(EmployeeList::anniversaries, in_name_order(testing::sample_employees())), "anniversary_list.txt");
}

TEST(BirthdayList, EmployeesAndSpousesWithTheirBirthdayThisMonth) {
  expect_page(printed(EmployeeList::birthdays, in_name_order(testing::sample_employees())), "birthday_list.txt");
}

// A heading is printed when an employee's turn comes on a fresh page, even
// when nobody on that page has a birthday this month.
TEST(BirthdayList, NobodyToListStillPrintsTheHeadingOfThePage) {
  Employee e = testing::hourly_employee("0001", "BAKER", "BOB").with(F::birth_month, "07");
  std::string listing = printed(EmployeeList::birthdays, {e});
  EXPECT_NE(listing.find("BIRTHDAY LISTING FOR THE MONTH OF MARCH"), std::string::npos);
  EXPECT_EQ(listing.find("BAKER"), std::string::npos);
  EXPECT_EQ(listing.substr(listing.size() - 4), "<12>");
  EXPECT_EQ(printed(EmployeeList::birthdays, {}), "<18><12>");
}

}  // namespace
}  // namespace pay91
