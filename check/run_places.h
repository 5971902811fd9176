#pragma once
// The runs that posted the checks, as CHECK finds them again from the
// check history and ".TAX", and the runs each check may have been posted
// by: where a pre-paid check or a reversal could belong to more than one
// run, the reconciliation settles it by the run with which the files agree.
//
// The checks a run printed follow one another in the check history, all of
// the run's date, in the order of the employees' numbers: a block. So do
// pre-paid checks made on one day; a check alone in its block is taken for
// a pre-paid one, posted by the next run, a larger block for a run, unless
// the files agree better otherwise. ".TAX" names the days of the runs that
// printed no check (the latest run of each week). Blocks and those runs
// are the places of the runs, in the order they were made.
#include <cstddef>
#include <string>
#include <vector>

#include "check/check_fates.h"
#include "check/replay.h"
#include "common/data/check_history.h"
#include "common/data/tax_liability.h"

namespace pay91 {

// The name CHECK gives a quarter: "Q1" to "Q4".
std::string quarter_text(int quarter);

struct Block {
  std::string date;  // MM-DD-YYYY
  std::vector<std::size_t> checks;
};

// The blocks of the posted checks, in the order of the check history.
std::vector<Block> blocks_of(const std::vector<CheckHistoryRecord>& checks, const std::vector<CheckFate>& fates);

// The pay dates of ".TAX" (MM-DD-YYYY) that no posted check accounts for:
// runs of pre-paid checks or reversals alone. A date outside its week is a
// difference.
std::vector<std::string> runs_without_checks(const TaxLiability& tax, const std::vector<Block>& blocks,
                                             std::vector<std::string>& problems);

// The places of the runs, and where the checks of each block may have been
// posted. A block of at least half as many checks as there are employees
// (and at least two) is surely a run.
struct RunPlaces {
  std::vector<ReplayRun> runs;
  std::vector<std::size_t> block_place;  // of each block
  std::vector<bool> likely_run;          // by place: a run without checks, or a block of several
  // By block, the likeliest first: its own place for a block of several;
  // for a check alone the runs after it up to the next block of several,
  // then its own place; then the other places up to there.
  std::vector<std::vector<std::size_t>> block_choices;
};

RunPlaces run_places(const std::vector<Block>& blocks, const std::vector<std::string>& checkless,
                     std::size_t surely_a_run);

// The places that may have posted the reversal of a check posted at
// `place`: the likely runs after it, the likeliest first, then any other
// place after it; first the check's own place when it was taken up as a
// pre-paid check (voided before its run). At least the check's own place.
std::vector<std::size_t> reversal_choices(const RunPlaces& places, std::size_t place, bool prepaid);

}  // namespace pay91
