// The picture formatter: every printed line with fields goes through it, so
// each rule is checked on the pictures the reports and forms really use.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/picture.h"
#include "platform/error.h"

namespace pay91 {
namespace {

// Table-driven checks of format_picture: a row holds a picture, the values for its fields and the
// whole printed text, and check_table compares them row by row. Refusals go the other way, through
// error_number, which turns a thrown RuntimeError into its number. One test has no expected texts:
// it feeds random pictures and looks at nothing but the kind of error that comes out. The tests
// share no state, so a new rule is normally just a new row.
struct Case {
  std::string picture;
  std::vector<PictureValue> values;
  std::string expected;
};

// EXPECT_EQ lets the remaining rows run after a mismatch. Since all rows fail on the same source
// line, the trace with the picture is what tells them apart. An exception from format_picture is
// not caught here and ends the table at that row.
void check_table(const std::vector<Case>& table) {
  for (const Case& c : table) {
    SCOPED_TRACE("picture \"" + c.picture + "\"");
    EXPECT_EQ(format_picture(c.picture, c.values), c.expected);
  }
}

// Gives -1 when the picture is formatted without an error, so a missing refusal shows up as an
// ordinary mismatch. The formatted text is dropped, and exceptions other than RuntimeError pass
// through to the test.
int error_number(const std::string& picture, const std::vector<PictureValue>& values) {
  try {
    format_picture(picture, values);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return -1;
}

TEST(PictureNumbers, DigitPositionsAndPoint) {
  check_table({
      {"#", {7}, "7"},
      {"###", {42}, " 42"},
      {"###", {0}, "  0"},
      {"####.##", {0.0}, "   0.00"},
      {".##", {0.0}, ".00"},
      {".##", {0.25}, ".25"},
      {"#.##", {0.5}, "0.50"},
      {"###.##", {0.05}, "  0.05"},
      {"####.##", {12.5}, "  12.50"},
      {"######.##", {1234.56}, "  1234.56"},
      {"##", {2.5}, " 3"},
      {"###.", {12.0}, " 12."},
      {"PAY RATE 1: ####.##", {8.75}, "PAY RATE 1:    8.75"},
      // Whole cents in a field of cents, up to fifteen digits of them;
      // beyond, the fifteen significant digits are printed.
      {"######.##", {-0.0}, "     0.00"},
      {"##.##", {123.45}, "%123.45"},
      {"##############.##", {9999999999999.99}, " 9999999999999.99"},
      {"##############.##", {-999999999999.99}, " -999999999999.99"},
      {"##############.##", {12345678901234.56}, "12345678901234.60"},
  });
}

TEST(PictureNumbers, RoundsHalvesAwayFromZeroOnTheDecimalForm) {
  check_table({
      // 2.675 is 2.67499999999999982236431605997495353221893310546875 in
      // binary; its 15-digit decimal form is exactly 2.675.
      {"#.##", {2.675}, "2.68"},
      {"##.##", {-2.675}, "-2.68"},
      {"#.##", {1.005}, "1.01"},
      {"####.##", {1234.565}, "1234.57"},
      {"##.#", {0.05}, " 0.1"},
      {"##.#", {-0.05}, "-0.1"},
      {"###", {-2.5}, " -3"},
      {"##.##", {9.995}, "10.00"},
      {"##.##", {99.995}, "%100.00"},
      {"#.##", {0.1 + 0.2}, "0.30"},
      {"##.##", {0.004}, " 0.00"},
      // A single keeps seven digits: 0.1f is 0.100000001490116... in
      // binary and prints from its decimal form 0.1000000.
      {"#.##########", {0.1f}, "0.1000000000"},
      {"#.##########", {0.1}, "0.1000000000"},
      {"#####.##", {2.675f}, "    2.68"},
      {"#########.##", {1234567.0f}, "  1234567.00"},
      // Fifteen digits for a double: further digits are not in the value.
      {"#.##################", {1.0 / 3.0}, "0.333333333333333000"},
      // More leading zeros than most numbers have.
      {"#.##############################", {1e-25}, "0.000000000000000000000000100000"},
  });
}

// A plus in front, or a plus or minus behind, adds a position for the sign, so "##.##-" keeps all
// five of its positions for the number: -12.345 gives "12.35-". A trailing minus prints a blank
// for a positive value. In front of a field a minus is plain text, as "WEEK-##" with 3 gives
// "WEEK- 3".
TEST(PictureNumbers, MinusSign) {
  check_table({
      {"####.##", {-12.5}, " -12.50"},
      {"###.##", {-0.5}, " -0.50"},
      // No digit position to spare: the leading zero goes first.
      {"#.##", {-0.5}, "-.50"},
      {"##", {-5}, "-5"},
      // A minus sign takes a digit position: -2.675 needs five of "#.##"'s four.
      {"#.##", {-2.675}, "%-2.68"},
      {"##", {-10}, "%-10"},
      // A value that rounds to zero has no sign.
      {"##.##", {-0.001}, " 0.00"},
      {"###", {-0.4}, "  0"},
      {"+###", {5}, "  +5"},
      {"+###", {-5}, "  -5"},
      {"+##", {0}, " +0"},
      {"###+", {5}, "  5+"},
      {"###+", {-5}, "  5-"},
      {"###-", {5}, "  5 "},
      {"###-", {-5}, "  5-"},
      {"##.##-", {-12.345}, "12.35-"},
      // "+" or "-" that does not touch a field is text.
      {"SUI RATE   ##.#% + ##.#% TRAINING", {3.4, 0.1},
       "SUI RATE    3.4% +  0.1% TRAINING"},
      {"WEEK-## #####.##", {3, 1500.5}, "WEEK- 3  1500.50"},
  });
}

// A comma among the digit positions, or right before the point, turns on grouping and counts as a
// position itself. "########,.##" is therefore 12 wide, and 3200 prints as the 8 characters
// "3,200.00" behind four blanks. Grouping follows rounding, so 999.999 gains a comma as
// "1,000.00". In "###, ###" the comma ends the digits without a point or digit after it and is
// text.
TEST(PictureNumbers, ThousandsSeparators) {
  check_table({
      {"########,.##", {3200}, "    3,200.00"},
      {"########,.##", {1234567.891}, "1,234,567.89"},
      {"########,.##", {999.999}, "    1,000.00"},
      {"########,.##", {-1234.5}, "   -1,234.50"},
      {"########,.##", {0.0}, "        0.00"},
      {"#,###", {1234}, "1,234"},
      {"#######,.##", {12345678.0}, "%12,345,678.00"},
      {" ########,.##", {1000000}, " 1,000,000.00"},
      // A comma away from the digits is text.
      {"in excess of $7,000  #######,.##", {250.0}, "in excess of $7,000       250.00"},
      {"###, ###", {1, 2}, "  1,   2"},
  });
}

// The stars and dollar signs count towards the width and can hold digits: 12345678.9 needs 12
// characters with its dollar, so one star is left of the 13 positions. 1234567890.12 takes 13
// without the dollar, 14 with it, and overflows. A minus sign goes in front of the floating
// dollar, as in " -$12.50".
TEST(PictureNumbers, AsteriskFillAndFloatingDollar) {
  check_table({
      // The check amount: 13 positions, dollar sign against the digits.
      {"**$#######.##", {1234.56}, "*****$1234.56"},
      {"**$#######.##", {0.5}, "********$0.50"},
      {"**$#######.##", {1000000.0}, "**$1000000.00"},
      {"**$#######.##", {12345678.9}, "*$12345678.90"},
      {"**$#######.##", {1234567890.12}, "%$1234567890.12"},
      {"**$##,###.##", {1234.5}, "***$1,234.50"},
      {"**###.##", {12.5}, "***12.50"},
      {"**##", {-3}, "**-3"},
      {"$$###.##", {12.5}, "  $12.50"},
      {"$$###.##", {-12.5}, " -$12.50"},
      {"$$#", {5}, " $5"},
      // Stars and dollars not in front of digit positions are text.
      {"*** NET PAY ***", {}, "*** NET PAY ***"},
      {"  ######.##                *** NET PAY ***", {15.0},
       "      15.00                *** NET PAY ***"},
      {"$$ and ** ##", {4}, "$$ and **  4"},
  });
}

// An overflowing field pushes the rest of the line to the right instead of losing digits: the text
// " END" still follows "%12345.00". The digits after the point keep the number the picture asks
// for.
TEST(PictureNumbers, TooWideIsPrintedInFullAfterPercent) {
  check_table({
      {"##.##", {123.456}, "%123.46"},
      {"#", {10}, "%10"},
      {".##", {1.5}, "%1.50"},
      {"TOTAL ###.## END", {12345.0}, "TOTAL %12345.00 END"},
      {"###", {1e20}, "%100000000000000000000"},
  });
}

TEST(PictureTexts, BackslashFieldsCutAndPad) {
  check_table({
      {"\\\\", {"AB"}, "AB"},
      {"\\\\", {"A"}, "A "},
      {"\\\\", {"ABC"}, "AB"},
      {"\\  \\", {"HRLY"}, "HRLY"},
      {"\\  \\", {"SAL"}, "SAL "},
      {"\\  \\", {"VOIDED"}, "VOID"},
      {"\\  \\", {""}, "    "},
      {"\\        \\        **$#######.##", {"03-15-1991", 1234.56},
       "03-15-1991        *****$1234.56"},
      // Characters, not bytes.
      {"\\  \\", {"\xc3\xa9t\xc3\xa9s"}, "\xc3\xa9t\xc3\xa9s"},
      {"\\ \\", {"\xc3\xa9t\xc3\xa9s"}, "\xc3\xa9t\xc3\xa9"},
  });
}

// An empty text differs between the two fields: "!" still fills its one position with a blank,
// while "&" prints nothing.
TEST(PictureTexts, OneCharacterAndWholeText) {
  check_table({
      {"!", {"MARRIED"}, "M"},
      {"!", {""}, " "},
      {"&", {"ANY LENGTH AT ALL"}, "ANY LENGTH AT ALL"},
      {"&", {""}, ""},
      {"[&] [!]", {"ABC", "XYZ"}, "[ABC] [X]"},
  });
}

// An underscore makes the next character text: "_#### " prints one "#" and leaves a field of
// three, so 12 gives "# 12 ". With nothing after it, the underscore prints itself. The point in
// ".008" is text because no digit position follows it.
TEST(PictureLiterals, OtherCharactersAndEscapes) {
  check_table({
      {"GROSS: ###.## (%)", {1.5}, "GROSS:   1.50 (%)"},
      {"_#### ", {12}, "# 12 "},
      {"__ _\\ _!_&", {}, "_ \\ !&"},
      {"Sec. 125  ##", {3}, "Sec. 125   3"},
      {".008 ##.##", {1.0}, ".008  1.00"},
      {"DUE _", {}, "DUE _"},
  });
}

// Text is printed up to the next field that lacks a value. With three values "A ## B ## C" runs
// once in full, starts over for the 3 and stops before its second field, leaving "A  3 B ". When
// the values run out exactly at the end of the picture it is not started again, so "###" with
// three values adds nothing after the third.
TEST(PictureValues, PictureIsReusedAndStopsAtTheFirstFieldWithoutValue) {
  check_table({
      {"###", {1, 2, 3}, "  1  2  3"},
      {" #####.##   ", {10.0, 20.0}, "    10.00       20.00   "},
      {"## x ", {1, 2}, " 1 x  2 x "},
      {"A ## B ## C", {1, 2, 3}, "A  1 B  2 CA  3 B "},
      {"A ## B ## C", {1}, "A  1 B "},
      {"A ## B", {}, "A "},
      {"\\ \\-\\\\-\\  \\", {"123", "45", "6789"}, "123-45-6789"},
  });
}

// Reusing the picture until the values are spent would not end if it has no field to take one, so
// the values are ignored here. A backslash without a partner, and signs, stars, dollars, points or
// commas without a digit position, count as text.
TEST(PictureValues, PicturesWithoutFieldsPrintTheirTextOnce) {
  check_table({
      {"", {}, ""},
      {"", {1, "A"}, ""},
      {"NO FIELDS HERE", {}, "NO FIELDS HERE"},
      {"NO FIELDS HERE", {1, 2}, "NO FIELDS HERE"},
      {"\\", {"X"}, "\\"},
      {"\\ ", {}, "\\ "},
      {"AB \\ CD", {"X"}, "AB \\ CD"},
      {"_", {}, "_"},
      {"+", {1}, "+"},
      {"$$", {1}, "$$"},
      {"**", {1}, "**"},
      {"**$", {1}, "**$"},
      {".", {1}, "."},
      {",", {1}, ","},
      {"-", {1}, "-"},
  });
}

// Values are not converted: the text "12.50" is refused by a number field even though it reads as
// a number. In the last row the first field has already taken its text when the second one
// refuses, and the call still ends in the error.
TEST(PictureValues, WrongKindOfValueIsTypeMismatch) {
  EXPECT_EQ(error_number("###.##", {"12.50"}), err::kTypeMismatch);
  EXPECT_EQ(error_number("\\  \\", {12.5}), err::kTypeMismatch);
  EXPECT_EQ(error_number("!", {1}), err::kTypeMismatch);
  EXPECT_EQ(error_number("& ##", {"A", "B"}), err::kTypeMismatch);
}

// The limit is being finite, not being large: 1e20 in "###" is printed in full behind a percent
// sign, while infinity and NaN have no digits to print.
TEST(PictureValues, NonFiniteNumberIsOverflow) {
  EXPECT_EQ(error_number("###.##", {std::numeric_limits<double>::infinity()}), err::kOverflow);
  EXPECT_EQ(error_number("###.##", {std::numeric_limits<double>::quiet_NaN()}), err::kOverflow);
}

// A figure as its field prints it, for totals of printed figures: the
// digits of the field, whichever the number, single or double. A single
// whose seven digits end in a half cent (104.945f is 104.944999694... in
// binary) prints and counts the cent above.
TEST(PictureValues, PrintedUnitsAreTheDigitsTheFieldPrints) {
  std::mt19937_64 random(1991);
  std::uniform_real_distribution<double> any(-2e6, 2e6);
  std::vector<PictureValue::Number> numbers = {{104.945f, true}, {102.465f, true}, {-0.005, false}, {0.0, false}};
  for (int n = 0; n < 20000; ++n) {
    numbers.push_back({any(random), false});
    numbers.push_back({static_cast<float>(any(random)), true});
    numbers.push_back({static_cast<double>(static_cast<float>(static_cast<long>(any(random)) / 1000.0)), true});
  }
  for (const PictureValue::Number& number : numbers)
    for (int decimals = 0; decimals <= 3; ++decimals) {
      PictureValue value = number.single ? PictureValue(static_cast<float>(number.value)) : PictureValue(number.value);
      std::string printed = format_picture("################" + std::string(decimals > 0, '.') +
                                               std::string(static_cast<std::size_t>(decimals), '#'),
                                           {value});
      std::string digits;
      for (char c : printed)
        if (c == '-' || (c >= '0' && c <= '9')) digits += c;
      ASSERT_EQ(printed_units(number, decimals), std::stoll(digits)) << printed << " " << number.single;
    }
  EXPECT_EQ(printed_units({104.945f, true}, 2), 10495);
  try {
    printed_units({1e30, false}, 2);
    FAIL() << "a number of 32 digits was counted";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
}

// Any picture at all is formatted or refused with a type mismatch: random
// mixtures of the picture characters never crash the formatter.
TEST(PictureValues, AnyPictureIsSafe) {
  const std::string alphabet = "#.,*$+-\\ !&_%A";
  // The fixed seed gives the same sequence on each run, so a picture that fails can be reproduced.
  std::mt19937 random(1991);
  std::uniform_int_distribution<std::size_t> length(0, 24), pick(0, alphabet.size() - 1);
  // The sets cover no values, fewer and more values than fields, both kinds, and a mix of
  // integers, doubles and a single. All numbers are finite, so an overflow error would be a
  // failure here too.
  const std::vector<std::vector<PictureValue>> value_sets = {
      {}, {1234.565}, {-0.5, 7}, {"TEXT"}, {"A", "BC", 1e18, -3.25f}, {0, 0, 0, 0, 0}};
  for (int n = 0; n < 20000; ++n) {
    std::string picture;
    // A length of 0 is drawn as well, so the empty picture is among those tried.
    for (std::size_t k = length(random); k > 0; --k) picture += alphabet[pick(random)];
    for (const auto& values : value_sets) {
      try {
        format_picture(picture, values);
      } catch (const RuntimeError& e) {
        // The assertion stops at the first bad picture and prints it, ready to become a row in one
        // of the tables above. Exceptions of another type are not caught and fail the test.
        ASSERT_EQ(e.number(), err::kTypeMismatch) << "picture \"" << picture << "\"";
      }
    }
  }
}

// The lines of the reports and forms, filled as the programs fill them.
TEST(PictureReports, PicturesOfTheForms) {
  // Columns line up because field widths are exact: the name field of 18 positions cuts "A VERY
  // LONG NAME THAT IS CUT" to "A VERY LONG NAME T". The arrow "-->" and the "%" after a rate stay
  // text. The field of month 2 is 11 positions wide against 12 for months 1 and 3, which is why
  // its amount has two blanks in front.
  check_table({
      {" DOLLARS AND ##/100 CENTS", {56}, " DOLLARS AND 56/100 CENTS"},
      {" DOLLARS AND ##/100 CENTS", {5}, " DOLLARS AND  5/100 CENTS"},
      {"REG-HOURS  ###.##            PAY RATE 2: ####.##      CHECK NUMBER: ", {80.0, 0.0},
       "REG-HOURS   80.00            PAY RATE 2:    0.00      CHECK NUMBER: "},
      {"CALCULATIONS: ###) GROSS ######.## --> NET ######.##", {3, 512.34, 400.0},
       "CALCULATIONS:   3) GROSS    512.34 --> NET    400.00"},
      {"   \\         \\    \\                \\        ##     ########.##",
       {"123-45-6789", "SMITH  J", 13, 5432.1},
       "   123-45-6789    SMITH  J                  13         5432.10"},
      {"\\         \\    \\                \\       ##     #######,.##",
       {"123-45-6789", "A VERY LONG NAME THAT IS CUT", 9, 12345.6},
       "123-45-6789    A VERY LONG NAME T        9       12,345.60"},
      {"          \\ \\-\\\\-\\  \\", {"555", "12", "3456"}, "          555-12-3456"},
      {"          \\ \\-\\\\-\\  \\                    ######.## \\  \\ ",
       {"555", "12", "3456", 9.5, "HRLY"},
       "          555-12-3456                         9.50 HRLY "},
      {"  #######.## #######.##  \\\\        #######.## #######.##  \\\\-SDI  ",
       {512.0, 25000.0, "CA", 225.0, 25000.0, "CA"},
       "      512.00   25000.00  CA            225.00   25000.00  CA-SDI  "},
      {"  \\                                \\ \\\\ #######.##               ", {"100 MAIN ST", "D ", 1500.0},
       "  100 MAIN ST                        D     1500.00               "},
      {"SUI RATE   ##.#% + ##.#% TRAINING", {3.4, 0.1}, "SUI RATE    3.4% +  0.1% TRAINING"},
      {"    Liability for month 1 ########,.## Month 2#######,.## Month 3########,.##",
       {1234.5, 12345.67, 0.0},
       "    Liability for month 1     1,234.50 Month 2  12,345.67 Month 3        0.00"},
      {"   E. UI contributions   #.#%                                 E   ########,.##",
       {3.4, 1234.5},
       "   E. UI contributions   3.4%                                 E       1,234.50"},
      {"PAGE: ###", {2}, "PAGE:   2"},
  });
}

}  // namespace
}  // namespace pay91
