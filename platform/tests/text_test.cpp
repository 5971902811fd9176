// The text helpers every floor shares: lines, fields, words and blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace pay91 {
namespace {

using Texts = std::vector<std::string>;

// Each case pairs a text with the exact lines expected, so the empty text (no lines) stays
// distinct from a lone CR LF (one empty line).
TEST(TextHelpers, SplitLinesTakesCrLfAndLfEndsAndALastLineWithoutOne) {
  struct Case {
    std::string text;
    Texts lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"ONE\r\nTWO\nTHREE", {"ONE", "TWO", "THREE"}},
      {"ONE\n\nTHREE\n", {"ONE", "", "THREE"}},
      // Only the CR of a line end goes.
      {"A\rB\r\r\nC\r", {"A\rB\r", "C"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

TEST(TextHelpers, SplitKeepsEveryFieldAndWordsOnlyTheWords) {
  // An empty text has one empty field but no words, so the two helpers can't be exchanged.
  EXPECT_EQ(split("", ','), Texts{""});
  // The separator at the end opens a last empty field: three commas make four fields.
  EXPECT_EQ(split("9600,,8,", ','), (Texts{"9600", "", "8", ""}));
  EXPECT_EQ(split("W 000001.EMP 0 5", ' '), (Texts{"W", "000001.EMP", "0", "5"}));
  EXPECT_EQ(words(""), Texts{});
  EXPECT_EQ(words(" \t "), Texts{});
  EXPECT_EQ(words("  COPY\tA:*.*  C: "), (Texts{"COPY", "A:*.*", "C:"}));
}

TEST(TextHelpers, TrimTakesBlanksAndTabsFromBothEndsOnly) {
  EXPECT_EQ(trim(" \tLPT1: \t"), "LPT1:");
  EXPECT_EQ(trim("  A  B  "), "A  B");
  EXPECT_EQ(trim(" \t "), "");
  // CR is not among the default blanks; the next case has to name it to have it removed.
  EXPECT_EQ(trim("ECHO\r"), "ECHO\r");
  EXPECT_EQ(trim("\r ECHO \r", " \t\r"), "ECHO");
  EXPECT_EQ(ltrim("  A B  "), "A B  ");
  EXPECT_EQ(upper_case("copy a:*.dat ä"), "COPY A:*.DAT ä");
}

}  // namespace
}  // namespace pay91
