#include "common/data/run_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "common/numbers.h"
#include "common/text.h"

namespace pay91 {

namespace {
bool is_whole_up_to(double x, double highest) { return !std::signbit(x) && x <= highest && x == std::floor(x); }
}  // namespace

double run_order_key(EntryFile which, const PayrollEntry& entry) {
  double employee = text_value(entry.employee_number);
  if (which == EntryFile::prepaid) return employee;
  const double check = entry.number(EntryField::check_number);
  // Whole numbers that fit their widths: the digits side by side read as
  // the employee number's hundred thousands and the check number.
  if (is_whole_up_to(employee, 9999) && is_whole_up_to(check, 99999)) return employee * 100000 + check;
  return text_value(zero_pad(employee, 4) + zero_pad(check, 5));
}

namespace {

// The reference numbers (from 1) in the run's order of entries whose keys
// are `keys`, in record order.
std::vector<long> order_of_keys(const std::vector<double>& keys) {
  std::vector<long> order(keys.size());
  std::iota(order.begin(), order.end(), 1L);
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
  });
  return order;
}

}  // namespace

std::vector<long> run_order(EntryFile which, const std::vector<PayrollEntry>& entries) {
  std::vector<double> keys;
  keys.reserve(entries.size());
  for (const PayrollEntry& entry : entries) keys.push_back(run_order_key(which, entry));
  return order_of_keys(keys);
}

// Each file's entries are parsed straight into their places and put in
// the run's order there, by swaps along the cycles of the order.
std::vector<OrderedEntry> entries_in_run_order(const CompanyReader& files) {
  const Counters counters = files.counters();
  std::vector<OrderedEntry> out;
  out.reserve(static_cast<std::size_t>(std::max(counters.prepaid_entries(), 0L) + std::max(counters.pay_entries(), 0L)));
  for (EntryFile which : {EntryFile::prepaid, EntryFile::pay}) {
    const std::size_t first = out.size();
    std::vector<double> keys;
    files.for_each_entry(which, [&](long reference, PayrollEntry&& entry) {
      keys.push_back(run_order_key(which, entry));
      out.push_back({which, reference, std::move(entry)});
    });
    // Place k takes the entry of reference order[k]; `from` follows each
    // cycle of the order once.
    std::vector<long> order = order_of_keys(keys);
    for (std::size_t k = 0; k < order.size(); ++k) {
      std::size_t at = k;
      for (auto from = static_cast<std::size_t>(order[at] - 1); from != k; from = static_cast<std::size_t>(order[at] - 1)) {
        std::swap(out[first + at], out[first + from]);
        order[at] = static_cast<long>(at) + 1;
        at = from;
      }
      order[at] = static_cast<long>(at) + 1;
    }
  }
  return out;
}

}  // namespace pay91
