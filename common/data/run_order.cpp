#include "common/data/run_order.h"

#include <algorithm>
#include <numeric>

#include "common/numbers.h"
#include "common/text.h"

namespace pay91 {

double run_order_key(EntryFile which, const PayrollEntry& entry) {
  double employee = text_value(entry.employee_number);
  if (which == EntryFile::prepaid) return employee;
  return text_value(zero_pad(employee, 4) + zero_pad(entry.number(EntryField::check_number), 5));
}

std::vector<long> run_order(EntryFile which, const std::vector<PayrollEntry>& entries) {
  std::vector<double> keys;
  keys.reserve(entries.size());
  for (const PayrollEntry& entry : entries) keys.push_back(run_order_key(which, entry));
  std::vector<long> order(entries.size());
  std::iota(order.begin(), order.end(), 1L);
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
  });
  return order;
}

std::vector<OrderedEntry> entries_in_run_order(const CompanyReader& files) {
  std::vector<OrderedEntry> out;
  for (EntryFile which : {EntryFile::prepaid, EntryFile::pay}) {
    std::vector<PayrollEntry> entries = files.entries(which);
    for (long reference : run_order(which, entries))
      out.push_back({which, reference, entries[static_cast<std::size_t>(reference - 1)]});
  }
  return out;
}

}  // namespace pay91
