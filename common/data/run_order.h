#pragma once
// The order in which the payroll run takes the waiting entries, and with it
// every replay of them (the working copies of the entry screens): the
// pre-paid file first, then the regular file; within a file ascending by a
// numeric key, equal keys keeping their record order. A pre-paid entry's
// key is its employee number; a regular entry's is its employee number
// followed by its check number field as five zero-padded digits, read as
// one number (employee 12 with check number 345 is 1200345).
#include <vector>

#include "common/data/company_files.h"
#include "common/data/payroll_entry.h"

namespace pay91 {

double run_order_key(EntryFile which, const PayrollEntry& entry);

// The reference numbers (from 1) of the entries in the run's order.
std::vector<long> run_order(EntryFile which, const std::vector<PayrollEntry>& entries);

// Both files in the run's order: every waiting entry with its file and
// reference number.
struct OrderedEntry {
  EntryFile file;
  long reference;
  PayrollEntry entry;
};
std::vector<OrderedEntry> entries_in_run_order(const CompanyReader& files);

}  // namespace pay91
