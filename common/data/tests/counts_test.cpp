// The counts of ".KEY" and of ".DPT" as numbers: a field no count can be
// is error 63, never a number made up of it.
#include <gtest/gtest.h>

#include <utility>

#include "common/data/counters.h"
#include "common/data/department.h"
#include "platform/error.h"

namespace pay91 {
namespace {

// A blank field is a count of 0, a sign is kept, and a fraction is dropped, not rounded: "  7.9"
// reads as 7.
TEST(Counts, AFieldNoCountCanBeIsError63) {
  const std::pair<const char*, long> sound[] = {{"    12", 12}, {"      ", 0}, {"   -3", -3}, {"  7.9", 7}};
  for (const auto& [text, count] : sound) {
    Counters c;
    c.record(counters::kChecks).first = text;
    EXPECT_EQ(c.checks(), count) << text;
  }
  // The bad text goes into both halves of the checks record and the second half of the employees
  // record, so that each of the three reads below meets it.
  for (const char* text : {" 9E+99", "-9E+99", "1D+300"}) {
    Counters c;
    c.record(counters::kChecks).first = text;
    c.record(counters::kChecks).second = text;
    c.record(counters::kEmployees).second = text;
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto read : {+[](const Counters& k) { return k.checks(); }, +[](const Counters& k) { return k.last_check_number(); },
                      +[](const Counters& k) { return k.highest_employee_number(); }}) {
      try {
        read(c);
        ADD_FAILURE() << "\"" << text << "\" read as a count";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::kBadRecordNumber) << text;
      }
    }
  }
}

TEST(Counts, ADepartmentCountASingleCannotHoldAsAWholeNumberIsError63) {
  EXPECT_EQ(department_count(department_count_record(20)), 20);
  // The first two are whole but too large, -1 is below zero, and 2.5 has a fraction.
  for (float n : {1e30f, 1.7e38f, -1.0f, 2.5f}) {
    Record record(kDepartmentRecordLength);
    record.set_single({2, 4}, n);
    try {
      department_count(record);
      ADD_FAILURE() << n << " read as a count of departments";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kBadRecordNumber) << n;
    }
  }
}

}  // namespace
}  // namespace pay91
