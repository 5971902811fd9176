// The start of WEDIT: a request it does not know ends the program.
#include "review/review_program.h"

#include <gtest/gtest.h>

#include "review/tests/review_company.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

TEST(ReviewDispatch, ARequestOutsideOneToFourEndsTheProgram) {
  for (double request : {0.0, 5.0, 9.0, 1.5}) {
    testing::ReviewCompany company;
    company.block.function_code = request;
    testing::ProgramFixture f(company.block, ProgramNumber::review, 41);
    Outcome out = f.run(run_review);
    EXPECT_EQ(out.kind, Outcome::Kind::ended) << request;
    EXPECT_EQ(out.status, 0) << request;
  }
}

}  // namespace
}  // namespace pay91
