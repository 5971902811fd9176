// Compute gross from net: the search for the gross and its screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/picture.h"
#include "common/text.h"
#include "main/gross_from_net.h"
#include "tests/support/program_fixture.h"

namespace pay91 {
namespace {

using testing::ProgramFixture;

// lround takes the product to the nearest whole cent, halves away from zero, so amounts that a
// double cannot hold exactly are compared as integers: 369.51 becomes 36951 even if the product
// falls a hair short.
long cents(double amount) { return std::lround(amount * 100); }

// Gross less the four taxes, in cents.
long net_cents_of(const GrossFromNet& r) {
  // Each amount is rounded to cents before the subtraction, the way a reader adds up printed
  // figures: a gross of 109.46 gives 10946 - 0 - 837 - 0 - 109 = 10000. Rounding the difference
  // once at the end could hide a cent that does not add up.
  return cents(r.gross) - cents(r.federal) - cents(r.fica) - cents(r.state) - cents(r.sdi);
}

struct Search {
  GrossFromNet result;
  std::vector<GrossFromNet> trials;
};

Search search(double net, char status, std::string_view exemptions, char frequency) {
  Search s;
  s.result = search_gross_from_net(net, status, exemptions, frequency,
                                   [&s](const GrossFromNet& trial) { s.trials.push_back(trial); });
  return s;
}

// ---------------------------------------------------------------- search

TEST(GrossFromNetSearch, NetOfZeroIsFoundAtTheFirstTrial) {
  Search s = search(0, 'S', " 1", 'W');
  // With a net of 0 the bounds, the net and twice the net, coincide, so the first midpoint is
  // already the answer.
  ASSERT_EQ(s.trials.size(), 1u);
  EXPECT_EQ(s.result.iterations, 1);
  EXPECT_EQ(s.result.gross, 0);
  EXPECT_EQ(s.result.federal + s.result.fica + s.result.state + s.result.sdi, 0);
  EXPECT_EQ(s.result.net, 0);
}

TEST(GrossFromNetSearch, HalvesBetweenTheNetAndTwiceTheNet) {
  Search s = search(100.00, 'E', "  ", 'W');
  ASSERT_GE(s.trials.size(), 3u);
  // 150.00 nets 137.03, too much: the upper bound drops half a cent below it.
  EXPECT_EQ(cents(s.trials[0].gross), 15000);
  EXPECT_EQ(cents(s.trials[0].net), 13703);
  // The bounds are now 100.00 and 149.995; their middle, 124.9975, is tried as 125.00.
  EXPECT_EQ(cents(s.trials[1].gross), 12500);
  for (std::size_t i = 0; i < s.trials.size(); ++i) EXPECT_EQ(s.trials[i].iterations, static_cast<int>(i) + 1);
  EXPECT_EQ(s.result.iterations, static_cast<int>(s.trials.size()));
  EXPECT_EQ(cents(s.trials.back().net), 10000);
}

TEST(GrossFromNetSearch, ExemptStatusPaysOnlyFicaAndSdi) {
  GrossFromNet r = search_gross_from_net(100.00, 'E', " 3", 'W');
  EXPECT_EQ(cents(r.gross), 10946);
  EXPECT_EQ(r.federal, 0);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(cents(r.fica), 837);
  EXPECT_EQ(cents(r.sdi), 109);
  EXPECT_EQ(cents(r.net), 10000);
}

TEST(GrossFromNetSearch, FindsTheWeeklyWorkedExamples) {
  struct Case {
    double net;
    char status;
    const char* exemptions;
    long gross, federal, fica, state, sdi;
  };
  // The taxes and the net of each row add up to the gross. In the first, 50000 - 7082 - 3825 -
  // 1642 - 500 = 36951, the net of 369.51 that is sought.
  const Case cases[] = {
      {369.51, 'S', " 1", 50000, 7082, 3825, 1642, 500},
      {399.26, 'M', " 2", 50000, 5236, 3825, 513, 500},
  };
  for (const Case& c : cases) {
    GrossFromNet r = search_gross_from_net(c.net, c.status, c.exemptions, 'W');
    SCOPED_TRACE(c.net);
    EXPECT_EQ(cents(r.gross), c.gross);
    EXPECT_EQ(cents(r.federal), c.federal);
    EXPECT_EQ(cents(r.fica), c.fica);
    EXPECT_EQ(cents(r.state), c.state);
    EXPECT_EQ(cents(r.sdi), c.sdi);
    EXPECT_EQ(cents(r.net), cents(c.net));
  }
}

TEST(GrossFromNetSearch, LargeGrossesStopAtTheAnnualMaximums) {
  struct Case {
    double net;
    char status;
  };
  // Up to the widest net the field holds when the operator leaves it with F7.
  const Case cases[] = {{60000, 'E'}, {60000, 'S'}, {150000, 'E'}, {150000, 'S'}, {99999999, 'M'}};
  for (const Case& c : cases) {
    GrossFromNet r = search_gross_from_net(c.net, c.status, " 1", 'W');
    SCOPED_TRACE(c.net);
    // The figures below hold above 53400, where social security has reached its maximum: 6.2
    // percent of 53400 is 3310.80. With a smaller gross they would not apply, so the test stops
    // here.
    ASSERT_GT(r.gross, 53400);
    EXPECT_EQ(cents(r.sdi), 31767);
    // Medicare has a ceiling of its own: at 125000 it reaches 0.0145 * 125000 = 1812.50, and
    // 3310.80 + 1812.50 gives the 5123.30 expected from there on.
    if (r.gross < 125000) {
      // Social security fixed at 3310.80, Medicare still on the whole gross.
      EXPECT_NEAR(r.fica, 3310.80 + 0.0145 * r.gross, 0.011);
    } else {
      EXPECT_EQ(cents(r.fica), 512330);
    }
    // No expected federal or state tax is listed for these nets; the sum to the cent checks the
    // two together.
    EXPECT_EQ(net_cents_of(r), cents(c.net));
    EXPECT_LE(r.iterations, kGrossFromNetMaxTrials);
  }
  GrossFromNet exempt = search_gross_from_net(150000, 'E', "  ", 'W');
  EXPECT_EQ(cents(exempt.gross), 15544097);  // 150000 + 5123.30 + 317.67
}

// Every whole-cent net is reached by a trial, so the federal tax has nothing
// to take up; whatever the inputs, the figures net the amount to the cent.
TEST(GrossFromNetSearch, EveryNetIsReachedToTheCent) {
  struct Inputs {
    char status;
    const char* exemptions;
    char frequency;
  };
  const Inputs inputs[] = {{'S', "  ", 'W'}, {'S', " 1", 'B'}, {'M', " 2", 'S'}, {'M', "10", 'M'},
                           {'H', " 1", 'W'}, {'H', "99", 'A'}, {'E', "  ", 'W'}, {'E', " 5", 'M'}};
  for (const Inputs& in : inputs) {
    // The step of 251 cents shares no factor with 100, so the nets pass through every ending from
    // .00 to .99 while 1993 searches per row cover the range up to 5000.00.
    for (long net_cents = 0; net_cents <= 500000; net_cents += 251) {
      // Adding 100 and dropping the first digit keeps the leading zero of the cents: 502 gives "5"
      // and "102" cut to "02", so 5.02 and not 5.2.
      double net = std::stod(std::to_string(net_cents / 100) + "." + std::to_string(100 + net_cents % 100).substr(1));
      Search s = search(net, in.status, in.exemptions, in.frequency);
      SCOPED_TRACE(std::string(1, in.status) + in.exemptions + in.frequency + " " + std::to_string(net));
      // The last trial is checked as well as the result, since a tax adjusted after the search
      // could make the result come out right when no trial had reached the net.
      ASSERT_EQ(cents(s.trials.back().net), net_cents);
      ASSERT_EQ(cents(s.result.net), net_cents);
      ASSERT_EQ(net_cents_of(s.result), net_cents);
      ASSERT_GE(s.result.federal, 0);
      ASSERT_GE(s.result.state, 0);
      ASSERT_LE(s.result.iterations, kGrossFromNetMaxTrials);
    }
  }
}

// A net typed with a fraction of a cent is sought as the cents it rounds to.
// Sought as typed, no trial could reach it, and the federal tax of an exempt
// employee would have to take up a cent: a withholding of -0.01.
TEST(GrossFromNetSearch, FractionOfACentIsSoughtAsTheCentsItRoundsTo) {
  // The first net lies past the half cent; the other two stand on it and go up, so 0.065 is sought
  // as 0.07.
  const std::pair<double, long> cases[] = {{100.008, 10001}, {100.015, 10002}, {0.065, 7}};
  for (auto [net, wanted] : cases) {
    Search s = search(net, 'E', "  ", 'W');
    SCOPED_TRACE(net);
    EXPECT_EQ(cents(s.trials.back().net), wanted);
    EXPECT_EQ(cents(s.result.net), wanted);
    EXPECT_EQ(s.result.federal, 0);
    EXPECT_EQ(net_cents_of(s.result), wanted);
  }
}

// ---------------------------------------------------------------- screen

std::unique_ptr<ProgramFixture> run_screen(const std::string& keys, SharedBlock block = testing::loaded_company_block()) {
  auto f = std::make_unique<ProgramFixture>(std::move(block));
  f->type(keys);
  EXPECT_TRUE(f->run_until_keys_run_out(compute_gross_from_net));
  return f;
}

TEST(GrossFromNetScreen, ShowsTheFormWithTheCompanyPayCycle) {
  SharedBlock block = testing::loaded_company_block();
  // B differs from the W that the loaded block brings, so the B on row 13 has to come from this
  // setting.
  block.company_pay_cycle = "B";
  auto f = run_screen("", block);
  EXPECT_EQ(f->row(1), "                          ┌──────────────────────────┐");
  EXPECT_EQ(f->row(2), "                          │   COMPUTE NET TO GROSS   │");
  EXPECT_EQ(f->row(10), "           Enter net to pay:");
  EXPECT_EQ(f->row(11), "   Marital status (M/S/H/E):");
  EXPECT_EQ(f->row(12), "       Number of exemptions:");
  EXPECT_EQ(f->row(13), "Pay frequency (D/W/B/S/M/A):   B");
  EXPECT_EQ(ltrim(f->row(25)), "F7: Process Data  F4: Abandon Entry");
  EXPECT_EQ(f->screen.row(), 10);
  EXPECT_EQ(f->screen.col(), 31);
}

TEST(GrossFromNetScreen, ShowsTheSearchAndTheBreakdown) {
  auto f = run_screen("100{Down}E{F7}");
  // Trial 13 is the last: the range of 100.00 between the net and twice the net, halved 13 times,
  // is about a cent wide.
  EXPECT_EQ(f->row(15), "             CALCULATIONS:  13) GROSS    109.46 --> NET    100.00");
  EXPECT_EQ(f->row(16), "");
  EXPECT_EQ(f->row(17), "           GROSS    F/W TAX    FICA     S/W TAX     SDI     NET PAY");
  EXPECT_EQ(f->row(18), "         --------- --------- --------- --------- --------- ---------");
  EXPECT_EQ(f->row(19), "            109.46      0.00      8.37      0.00      1.09    100.00");
  EXPECT_EQ(f->row(20), "");
  EXPECT_EQ(f->row(21), "                          STRIKE ANY KEY WHEN READY...█");
  const Cell& block = f->screen.cell(21, 55);
  EXPECT_TRUE(block.blink);
  EXPECT_EQ(f->row(23), "        IF YOU ARE GOING TO USE THESE FIGURES, ENTER THEM AS OVERRIDES.");
  // The text starts in column 9; column 8 is the blank before it and already has the colours of
  // the strip.
  const Cell& reminder = f->screen.cell(23, 8);
  EXPECT_EQ(reminder.fg, 0);
  EXPECT_EQ(reminder.bg, 11);
  EXPECT_FALSE(f->screen.image().cursor_visible);
}

// The breakdown shows the cents the net was figured from. Here the FICA is
// 14.7549999..., which counts as 14.76: printed as it stands it would read
// 14.75 and the line would not add up to the net.
TEST(GrossFromNetScreen, TheBreakdownAddsUpToTheNet) {
  auto f = run_screen("176.19{Down}E{F7}");
  std::istringstream line(f->row(19));
  double gross = 0, federal = 0, fica = 0, state = 0, sdi = 0, net = 0;
  line >> gross >> federal >> fica >> state >> sdi >> net;
  EXPECT_EQ(cents(fica), 1476);
  EXPECT_EQ(cents(net), 17619);
  EXPECT_EQ(cents(gross) - cents(federal) - cents(fica) - cents(state) - cents(sdi), cents(net));
}

TEST(GrossFromNetScreen, NetAndExemptionsOfZeroAreAccepted) {
  // The status field is one letter wide and passes the cursor on by itself, so the 0 after S lands
  // in the exemptions without a {Down}.
  auto f = run_screen("0{Down}S0{F7}");
  EXPECT_EQ(f->row(15), "             CALCULATIONS:   1) GROSS      0.00 --> NET      0.00");
}

TEST(GrossFromNetScreen, RefusesEachFieldWithItsMessage) {
  struct Case {
    const char* keys;
    const char* message;
    int row, col;
  };
  // The expected column is 31 for a number and 32 for a single letter. The {Esc} in the last case
  // empties the frequency, which the company's pay cycle had filled in.
  const Case cases[] = {
      {"-5{Down}X{F7}", "NET MUST BE GREATER THAN 0", 10, 31},  // the first failure only
      {"100{F7}", "INVALID EXEMPTION STATUS", 11, 32},
      {"100{Down}X{F7}", "INVALID EXEMPTION STATUS", 11, 32},
      {"100{Down}S-1{F7}", "EXEMPTIONS MUST BE GREATER THAN 0", 12, 31},
      {"100{Down}S1{Down}D{F7}", "INVALID PAY FREQUENCY", 13, 32},
      {"100{Down}S1{Down}Q{F7}", "INVALID PAY FREQUENCY", 13, 32},
      {"100{Down}S1{Down}{Esc}{F7}", "INVALID PAY FREQUENCY", 13, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto f = run_screen(c.keys);
    EXPECT_EQ(ltrim(f->row(24)), c.message);
    EXPECT_TRUE(f->screen.cell(24, 41).blink);
    EXPECT_EQ(f->screen.row(), c.row);
    EXPECT_EQ(f->screen.col(), c.col);
    EXPECT_EQ(f->row(15), "");
    EXPECT_EQ(f->terminal.beeps(), 1);
  }
}

TEST(GrossFromNetScreen, ACorrectedFormIsComputed) {
  // The refusal leaves the cursor on the frequency, so W replaces D without any movement between
  // fields.
  auto f = run_screen("100{Down}S1{Down}D{F7}W{F7}");
  EXPECT_EQ(f->row(24), "");
  GrossFromNet weekly = search_gross_from_net(100, 'S', " 1", 'W');
  EXPECT_NE(f->row(19).find(format_picture("######.##", {weekly.gross})), std::string::npos);
}

TEST(GrossFromNetScreen, StartsOverWithEmptyFieldsAfterAKey) {
  // The x answers the prompt to strike a key. The frequency then goes back from the typed M to the
  // company's W.
  auto f = run_screen("100.008{Down}E5{Down}M{F7}x");
  EXPECT_EQ(f->row(10), "           Enter net to pay:");
  EXPECT_EQ(f->row(11), "   Marital status (M/S/H/E):");
  EXPECT_EQ(f->row(12), "       Number of exemptions:");
  EXPECT_EQ(f->row(13), "Pay frequency (D/W/B/S/M/A):   W");
  for (int r = 14; r <= 24; ++r) EXPECT_EQ(f->row(r), "") << r;
}

TEST(GrossFromNetScreen, F4LeavesTheScreen) {
  for (const char* keys : {"{F4}", "100{Down}E{F4}", "100{Down}E{F7}x{F4}"}) {
    SCOPED_TRACE(keys);
    ProgramFixture f(testing::loaded_company_block());
    f.type(keys);
    Outcome outcome = f.run(compute_gross_from_net);
    EXPECT_EQ(outcome.kind, Outcome::Kind::ended);
    // The whole script was used up, so it was the F4 at its end and no earlier key that ended the
    // program.
    EXPECT_TRUE(f.terminal.script_done());
  }
}

}  // namespace
}  // namespace pay91
