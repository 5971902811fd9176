// CONVERT names the files in an older record size and changes nothing.
#include <gtest/gtest.h>

#include "convert/convert.h"
#include "platform/drives.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using namespace testing;

TEST(Convert, EachRequestCodeNamesItsFiles) {
  struct Case {
    double code;
    std::vector<std::string> names;
  };
  // Codes 0 and 6 lie just outside the known ones and must name nothing. Codes 4 and 5 name the
  // same file, so the sizes checked below are what tells them apart.
  const Case cases[] = {
      {1, {"C:\\PAY91\\000001.CHK"}},
      {2, {"C:\\PAY91\\000001.YTD"}},
      {3, {"C:\\PAY91\\000001.CHK", "C:\\PAY91\\000001.YTD"}},
      {4, {"C:\\PAY91\\000001.SET"}},
      {5, {"C:\\PAY91\\000001.SET"}},
      {0, {}},
      {6, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const auto& f : older_format_files(c.code, "C:\\PAY91\\")) names.push_back(f.name);
    EXPECT_EQ(names, c.names) << c.code;
  }
  EXPECT_EQ(older_format_files(4, "C:\\PAY91\\").at(0).older_size, "a 272-byte record");
  EXPECT_EQ(older_format_files(5, "C:\\PAY91\\").at(0).older_size, "a 278-byte record");
}

TEST(Convert, TellsTheOperatorAndLeavesTheFilesAlone) {
  TempHome home;
  SharedBlock block = loaded_company_block();
  install(home, block);
  // Ten records of 72 bytes and four of 438, so both files have a length that fits the older
  // sizes.
  std::string old_checks(720, 'x'), old_ytd(4 * 438, 'y');
  home.write_file(host_path("C:\\PAY91\\000001.CHK"), old_checks);
  home.write_file(host_path("C:\\PAY91\\000001.YTD"), old_ytd);
  block.function_code = 3;
  ProgramFixture f(block, ProgramNumber::convert, 40);
  // Answers the wait for a key; without it the run would not get to its end.
  f.type("x");
  // run() hands back the way the program ended as an Outcome, so the test can go on after it.
  Outcome o = f.run(run_convert);
  EXPECT_EQ(o.kind, Outcome::Kind::ended);
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\000001.CHK")), old_checks);
  EXPECT_EQ(TempHome::read_file(host_path("C:\\PAY91\\000001.YTD")), old_ytd);
  // Counting the files shows that none was added or removed, such as a copy or a work file; the
  // comparisons above only cover the contents.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(host_path("C:\\PAY91"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 4u);  // DRIVE.FL, the counters and the two data files
}

TEST(Convert, TheScreenNamesTheFilesAndWhatMustBeDone) {
  SharedBlock block = loaded_company_block();
  block.function_code = 5;
  ProgramFixture f(block, ProgramNumber::convert, 40);
  try {
    // No key was typed, so the script runs out at the wait for a key. That is wanted: after a key
    // the program clears the screen, and there would be no text left to check.
    f.run(run_convert);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_TRUE(f.shows("C:\\PAY91\\000001.SET  (company settings)")) << f.text();
  EXPECT_TRUE(f.shows("holds a 278-byte record; this release uses a 333-byte record."));
  EXPECT_TRUE(f.shows("They must be converted before the payroll system can use them."));
  EXPECT_TRUE(f.shows("Nothing has been changed"));
  EXPECT_TRUE(f.shows("Press any key to return to dos...."));
}

}  // namespace
}  // namespace pay91
