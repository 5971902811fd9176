// The payroll run as a whole: a small company run from start to posting.
#include <gtest/gtest.h>

#include <fstream>

#include "run/tests/run_fixture.h"

namespace pay91::testing {
namespace {

TEST(PayrollRunExplore, Dump) {
  RunCompany company;
  company.add_employees({hourly_employee("0001", "SMITH", "FAY", "", "10.00"),
                         hourly_employee("0002", "JONES", "AL", "B", "12.00")});
  company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
  company.add_entry(EntryFile::pay, hours_entry("0002", "35"));
  Outcome out = company.run("yPy");
  std::ofstream("/tmp/run_report.txt") << company.report();
  std::ofstream("/tmp/run_checks.txt") << company.checks();
  std::ofstream("/tmp/run_screen.txt") << company.screen_text();
  EXPECT_EQ(out.kind, Outcome::Kind::handed_over) << company.screen_text() << company.shared.error_number;
}

}  // namespace
}  // namespace pay91::testing
