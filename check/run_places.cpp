/*
 * Rebuilds, from the check history and the liability weeks, an ordered list of places where
 * payroll runs may have happened, and ranks for each block and reversal the places that could have
 * posted it. Data goes one way: blocks_of groups the checks, runs_without_checks uses those blocks
 * to find the remaining pay dates, run_places merges both, and reversal_choices reads the result.
 * The functions share no state; places are passed around as indices into RunPlaces::runs, so that
 * order must stay fixed once choices are made.
 */
#include "check/run_places.h"

#include <algorithm>
#include <optional>
#include <set>

#include "common/numbers.h"
#include "common/quarter.h"
#include "common/tax_year.h"
#include "common/text.h"

namespace pay91 {

std::string quarter_text(int quarter) { return "Q" + std::to_string(quarter); }

// Fates are matched to checks by index. A change of date or a falling employee number starts a
// block; an equal number does not. Employees 1, 3, 2 on one date give the blocks 1, 3 and 2.
std::vector<Block> blocks_of(const std::vector<CheckHistoryRecord>& checks, const std::vector<CheckFate>& fates) {
  std::vector<Block> blocks;
  double last_employee = 0;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    if (!is_posted(fates[i].state)) continue;
    double employee = text_value(checks[i].employee_number);
    if (blocks.empty() || blocks.back().date != fates[i].date || employee < last_employee)
      blocks.push_back({fates[i].date, {}});
    blocks.back().checks.push_back(i);
    last_employee = employee;
  }
  return blocks;
}

std::vector<std::string> runs_without_checks(const TaxLiability& tax, const std::vector<Block>& blocks,
                                             std::vector<std::string>& problems) {
  std::set<std::string> dates_of_checks;
  for (const Block& b : blocks) dates_of_checks.insert(b.date);
  std::vector<std::string> runs;
  for (int q = 1; q <= TaxLiability::kQuarters; ++q)
    for (int w = 1; w <= TaxLiability::kWeeks; ++w) {
      const std::string& pay_date = tax.week_pay_date(w, q);
      if (is_blank(pay_date)) continue;
      // The week holds only month and day, so the tax year is added before the date is checked
      // against its week and quarter.
      std::optional<std::string> date = tax_year_check_date(pay_date + "-" + std::string(tax_year_2));
      if (!date || deposit_calendar(*date).quarter != q || deposit_calendar(*date).week != w) {
        problems.push_back(".TAX: WEEK " + std::to_string(w) + " OF " + quarter_text(q) + " HOLDS THE PAY DATE \"" +
                           pay_date + "\" OUTSIDE IT");
        continue;
      }
      if (!dates_of_checks.contains(*date)) runs.push_back(*date);
    }
  // run_places merges in one forward pass and needs this order; text order is date order because
  // all dates share one year.
  std::sort(runs.begin(), runs.end());
  return runs;
}

RunPlaces run_places(const std::vector<Block>& blocks, const std::vector<std::string>& checkless,
                     std::size_t surely_a_run) {
  RunPlaces p;
  std::size_t next_checkless = 0;
  // The extra pass at blocks.size() takes in the dates left after the last block.
  for (std::size_t b = 0; b <= blocks.size(); ++b) {
    // A run without checks made before the first block of a later date.
    while (next_checkless < checkless.size() && (b == blocks.size() || checkless[next_checkless] < blocks[b].date)) {
      p.runs.push_back({checkless[next_checkless++], true});
      p.likely_run.push_back(true);
    }
    if (b == blocks.size()) break;
    p.block_place.push_back(p.runs.size());
    // A place of checks is a run only when it posts something.
    p.runs.push_back({blocks[b].date, false});
    p.likely_run.push_back(blocks[b].checks.size() > 1);
  }
  p.block_choices.resize(blocks.size());
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::size_t own = p.block_place[b];
    // The next block of several (a likely run that is a place of checks).
    std::size_t end = own + 1;
    while (end < p.runs.size() && !(p.likely_run[end] && !p.runs[end].always)) ++end;
    // With places 0 single, 1 without checks, 2 single, 3 of several, block 0 gets 1, 3, 0, 2.
    std::vector<std::size_t>& choices = p.block_choices[b];
    if (blocks[b].checks.size() >= surely_a_run) {
      choices.push_back(own);
      continue;
    }
    std::vector<std::size_t> later, others;
    for (std::size_t r = own + 1; r < std::min(end + 1, p.runs.size()); ++r) (p.likely_run[r] ? later : others).push_back(r);
    if (p.likely_run[own]) choices.push_back(own);
    choices.insert(choices.end(), later.begin(), later.end());
    if (!p.likely_run[own]) choices.push_back(own);
    choices.insert(choices.end(), others.begin(), others.end());
  }
  return p;
}

std::vector<std::size_t> reversal_choices(const RunPlaces& p, std::size_t place, bool prepaid) {
  std::vector<std::size_t> choices;
  if (prepaid) choices.push_back(place);
  for (std::size_t r = place + 1; r < p.runs.size(); ++r)
    if (p.likely_run[r]) choices.push_back(r);
  for (std::size_t r = place + 1; r < p.runs.size(); ++r)
    if (!p.likely_run[r]) choices.push_back(r);
  // Without a later place the list would be empty for a check not pre-paid.
  if (choices.empty()) choices.push_back(place);
  return choices;
}

}  // namespace pay91
