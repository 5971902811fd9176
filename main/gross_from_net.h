#pragma once
// Compute gross from net: the gross pay that leaves a wanted net after
// federal tax, FICA, state tax and SDI of a single pay period, with no
// year-to-date figures, deductions, tips or meals. A calculator only: it
// reads and writes no files; the operator enters the figures as overrides
// on a payroll entry to use them.
#include <functional>
#include <string_view>

#include "common/program.h"

namespace pay91 {

// The search gives up after this many trials.
inline constexpr int kGrossFromNetMaxTrials = 100;

// One trial of the search, or its result. Every amount is a whole number of
// cents: the cents the net is figured from, so that gross less the four
// taxes is the net to the cent.
struct GrossFromNet {
  int iterations = 0;  // the number of this trial, 1 to 100
  double gross = 0;
  double federal = 0;
  double fica = 0;
  double state = 0;
  double sdi = 0;
  double net = 0;
};

// Called with every trial as it is made.
using GrossTrialShown = std::function<void(const GrossFromNet&)>;

// Searches the gross between the net and twice the net by halving: a trial
// whose net falls short raises the lower bound to half a cent above its
// gross, one whose net is over lowers the upper bound to half a cent below
// it, and the search ends when a trial hits the net, when the bounds cross
// or after 100 trials. The last trial is the result; whatever its net still
// differs from the wanted one is taken up by the federal tax, so the result
// always nets the wanted amount to the cent. Status "E" has neither federal
// nor state tax. The status, exemptions and frequency are those the screen
// accepts (S, M, H, E; not negative; W, B, S, M, A).
GrossFromNet search_gross_from_net(double net, char status, std::string_view exemptions_text,
                                   char frequency, const GrossTrialShown& show_trial = {});

// The "COMPUTE NET TO GROSS" screen: asks for the net, the marital status,
// the number of exemptions and the pay frequency (the company's pay cycle
// to begin with), shows every trial of the search on row 15 and then the
// breakdown, waits for a key and starts over with empty fields. Returns
// when the operator abandons the form with F4.
void compute_gross_from_net(Program& program);

}  // namespace pay91
