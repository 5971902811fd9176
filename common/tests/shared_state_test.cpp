// The shared block's hand-over bytes, "DRIVE.FL" and the counters file.
#include <gtest/gtest.h>

#include <cmath>

#include "common/data/counters.h"
#include "common/drive_file.h"
#include "common/password.h"
#include "common/shared_block.h"
#include "platform/error.h"
#include "platform/files.h"
#include "tests/support/temp_home.h"
#include "tests/support/record_files.h"

namespace pay91 {
namespace {

// Fills each field with a value of its own, so that two fields swapped on the way would show.
// Texts hold a comma, quotes, a NUL and the character numbered i, which a format split at
// separators could not carry. Numbers are i + 0.1, so a number in the first place would be 1.1.
SharedBlock full_block() {
  SharedBlock b;
  int i = 0;
  for (const auto& f : shared_fields()) {
    ++i;
    if (auto s = std::get_if<std::string SharedBlock::*>(&f.member))
      b.*(*s) = std::string(f.name) + "," + std::string(1, static_cast<char>(i)) + std::string(1, '\0') + "\"x\"";
    else
      b.*std::get<double SharedBlock::*>(f.member) = i + 0.1;
  }
  return b;
}

// Positions count from 0, so f[32] is the thirty-third field. A field added or removed in front of
// one of these names shifts it and fails the test.
TEST(SharedBlock, HasTheThirtyThreeFieldsInOrder) {
  const auto& f = shared_fields();
  EXPECT_EQ(f[0].name, "report_employee_number");
  EXPECT_EQ(f[12].name, "function_code");
  EXPECT_EQ(f[21].name, "program_path");
  EXPECT_EQ(f[27].name, "deduction_name_1");
  EXPECT_EQ(f[32].name, "next_check_number");
}

TEST(SharedBlock, EveryFieldSurvivesTheHandOverBytes) {
  SharedBlock b = full_block();
  b.sui_rate = 0.034;  // a number that is not exact in binary
  EXPECT_EQ(decode_shared_block(encode_shared_block(b)), b);
  // A block with nothing filled in must also come back equal, so empty texts need their place in
  // the bytes too.
  EXPECT_EQ(decode_shared_block(encode_shared_block(SharedBlock{})), SharedBlock{});
}

TEST(SharedBlock, DamagedBytesAreAnInternalError) {
  std::string bytes = encode_shared_block(full_block());
  // No bytes at all, the last byte missing, one byte too many, and a start that breaks off. The
  // extra byte matters: decoding has to use up everything it is given.
  const std::vector<std::string> damaged = {std::string(), bytes.substr(0, bytes.size() - 1), bytes + "x",
                                             "PAY91-SHARED-1\nS9999:"};
  for (const std::string& bad : damaged) {
    try {
      decode_shared_block(bad);
      // Reached only if decoding did not throw.
      ADD_FAILURE() << "accepted damaged bytes";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kInternal);
    }
  }
}

TEST(DriveFile, ItemsAreSplitAtCommasAndLineEnds) {
  // Blanks before an item are dropped, and commas inside quotes do not split. The empty line gives
  // an empty item, while the last line end does not start a seventh one.
  auto items = read_items("C:\\PAY91\\\r\n  COL\r\n\"COM1:1200,N,8,1,\"\r\n\r\nA,B\r\n");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], "C:\\PAY91\\");
  EXPECT_EQ(items[1], "COL");
  EXPECT_EQ(items[2], "COM1:1200,N,8,1,");
  EXPECT_EQ(items[3], "");
  EXPECT_EQ(items[4], "A");
  EXPECT_EQ(items[5], "B");
}

TEST(DriveFile, ReadsWritesAndRefusesAShortFile) {
  testing::TempHome home;
  DriveFile file{"C:\\PAY91\\", "C:\\PAY91\\", "COL", "LPT1:", "COM2: 300,E,7,2,", kEdition, "", kDriveFileReserved};
  auto path = home.path() / "DRIVE.FL";
  write_drive_file(path, file);
  // Only the item with commas is put in quotes, since reading would split it otherwise. The empty
  // password still takes a line; without it "******" would be read in its place.
  EXPECT_EQ(testing::TempHome::read_file(path),
            "C:\\PAY91\\\r\nC:\\PAY91\\\r\nCOL\r\nLPT1:\r\n\"COM2: 300,E,7,2,\"\r\n"
            "SINGLE-COMPANY VERSION 1.05\r\n\r\n******\r\n");
  DriveFile back = read_drive_file(path);
  EXPECT_EQ(back.check_printer, "COM2: 300,E,7,2,");
  EXPECT_EQ(back.password, "");
  EXPECT_EQ(back.reserved, "******");

  // Three items where eight are needed.
  home.write_file(path, "C:\\PAY91\\\r\nC:\\PAY91\\\r\nCOL\r\n");
  try {
    read_drive_file(path);
    ADD_FAILURE() << "a short file was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kInputPastEnd);
  }
}

TEST(Counters, NewFileReadsAsZeroAndFieldsAreRightJustified) {
  testing::TempHome home;
  auto key = home.path() / "000001.KEY";
  create_counters_file(key);
  // Four records of 12 characters, each with two counters of 6.
  EXPECT_EQ(testing::TempHome::read_file(key), std::string(48, ' '));
  EXPECT_EQ(read_counters(key, 1).first, 0);
  write_counters(key, 1, 3, 7);
  // Writes only the first counter of record 2; the second stays blank.
  write_counter(key, 2, 12);
  // Counters given as texts keep their leading zeros in the file, though "00123" reads back as the
  // number 123.
  write_counter_texts(key, 4, "10", "00123");
  EXPECT_EQ(testing::TempHome::read_file(key), std::string("     3     7") + "    12      " +
                                                  std::string(12, ' ') + "    10 00123");
  EXPECT_EQ(read_counters(key, 4).second, 123);
  create_counters_file(key);  // an existing file is kept
  EXPECT_EQ(read_counters(key, 1).second, 7);
}

TEST(Counters, ANumberTooLargeForItsFieldIsRefused) {
  testing::TempHome home;
  auto key = home.path() / "000001.KEY";
  // 100000 has six digits and would fill the field to its last character, but is already refused.
  EXPECT_THROW(write_counters(key, 1, 100000, 1), RuntimeError);
  // The number is refused before the file is created, so no empty or half-written file stays
  // behind.
  EXPECT_FALSE(file_exists(key));
}

TEST(Password, HashesAreSaltedAndOlderPlainLinesStillWork) {
  std::string a = password_line("Secret1");
  std::string b = password_line("Secret1");
  // Each call takes a new salt, so equal passwords give different lines and can be checked only
  // through password_matches().
  EXPECT_NE(a, b);
  // rfind() from position 0 looks at the start of the text only. "$y$" is the prefix of yescrypt
  // hashes.
  EXPECT_EQ(a.rfind("$y$", 0), 0u);
  EXPECT_EQ(a.find("Secret1"), std::string::npos);
  EXPECT_TRUE(password_matches("Secret1", a));
  EXPECT_FALSE(password_matches("secret1", a));
  EXPECT_FALSE(password_matches("", a));
  // A line that is not a hash is compared as it stands, with upper and lower case kept apart.
  EXPECT_TRUE(password_matches("OLDPASS", "OLDPASS"));
  EXPECT_FALSE(password_matches("oldpass", "OLDPASS"));
  // No password is stored as an empty line, not as the hash of an empty text.
  EXPECT_EQ(password_line(""), "");
  EXPECT_TRUE(is_password_hash(a));
  EXPECT_FALSE(is_password_hash("$notahash"));
}

}  // namespace
}  // namespace pay91
