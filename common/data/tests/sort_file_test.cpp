// The sort work file of the period registers: its records, and that it
// lives exactly as long as the run that made it.
#include <gtest/gtest.h>

#include "common/binary.h"
#include "common/data/sort_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary home of its own, and the sort file lies directly in it. The members
// are initialised in the order they are declared, so home must stay above folder and path.
class SortFileTest : public ::testing::Test {
 protected:
  testing::TempHome home;
  fs::path folder = home.path();
  fs::path path = home.path() / "000001.SRT";
};

// A record takes 25 bytes: a key of 19 characters, four bytes for the check record number and the
// line end. The five-character key is right-aligned behind 14 spaces, and it is read back with
// them.
TEST_F(SortFileTest, RecordsOfTheKeyTheCheckRecordNumberAndALineEnd) {
  SortFile sort(folder);
  sort.append({"00104", 7});
  sort.append({"8810000191020100104", 12});
  EXPECT_EQ(read_file(path), std::string(14, ' ') + "00104" + mbf_bytes(7) + "\r\n" + "8810000191020100104" +
                                 mbf_bytes(12) + "\r\n");
  EXPECT_EQ(sort.size(), 2);
  EXPECT_EQ(sort.read(1), (SortRecord{std::string(14, ' ') + "00104", 7}));
  sort.exchange(1, 2);
  EXPECT_EQ(sort.read(1), (SortRecord{"8810000191020100104", 12}));
  EXPECT_EQ(sort.key(2), std::string(14, ' ') + "00104");
  EXPECT_EQ(sort.read(2).check_record, 7);
}

// Twenty characters are one more than the key field holds. The failing read(1) afterwards shows
// that the refused append left no partial record.
TEST_F(SortFileTest, AKeyLongerThanItsFieldIsAnErrorNotCut) {
  SortFile sort(folder);
  try {
    sort.append({std::string(20, '1'), 1});
    FAIL() << "a key of 20 characters was taken";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kIllegalFunctionCall);
  }
  EXPECT_THROW(sort.read(1), RuntimeError);
}

// The destructor removes the file: first at the plain end of the scope, then while the exception
// unwinds the stack.
TEST_F(SortFileTest, TheFileIsGoneAfterTheRunAlsoWhenItFailed) {
  {
    SortFile sort(folder);
    EXPECT_TRUE(fs::exists(path));
    sort.append({"1", 1});
  }
  EXPECT_FALSE(fs::exists(path));
  try {
    SortFile sort(folder);
    sort.append({"1", 1});
    throw RuntimeError(err::kDiskFull);
  } catch (const RuntimeError&) {
  }
  EXPECT_FALSE(fs::exists(path));
}

// The 50 leftover bytes would count as two records of 25 if the constructor opened the file
// without emptying it.
TEST_F(SortFileTest, AFileLeftBehindByAKilledRunIsReplaced) {
  home.write_file(path, std::string(50, 'X'));
  SortFile sort(folder);
  EXPECT_EQ(sort.size(), 0);
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(file_spec(CompanyFile::sort).record_length, kSortRecordLength);
}

}  // namespace
}  // namespace pay91
