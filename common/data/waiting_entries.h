#pragma once
// The entries that wait for the next payroll run, named as the operator is
// told of them: the regular entries of ".PAY", and the pre-paid checks and
// the reversals of voided checks of ".PRE". Until a run posts them none of
// them is in the year-to-date figures, the tax liability record or the
// returns.
#include <optional>
#include <string>
#include <vector>

#include "common/data/company_files.h"

namespace pay91 {

enum class WaitingKind { regular, prepaid, reversal };

struct WaitingEntry {
  WaitingKind kind = WaitingKind::regular;
  PayrollEntry entry;
  std::string employee;  // number and last name, "0003 CRUZ"
};

// The entries the counters file counts, those of ".PAY" first, each file
// in record order.
std::vector<WaitingEntry> waiting_entries(const CompanyReader& files);

// "REGULAR ENTRY FOR 0001 ADAMS", "PRE-PAID CHECK 01044 FOR 0003 CRUZ",
// "REVERSAL OF A VOIDED CHECK FOR 0002 BAKER". With the check the entry
// stands for (the pre-paid check as printed, the voided check of a
// reversal), its number and date: "PRE-PAID CHECK 01044 OF 03-28-91 FOR
// 0003 CRUZ", "REVERSAL OF CHECK 01030 OF 03-15-91 FOR 0002 BAKER".
std::string waiting_entry_text(const WaitingEntry& waiting, const std::optional<CheckHistoryRecord>& check = {});

// True when the void entry takes this check off again: the entry carries
// the check's employee and its gross, federal tax, FICA, state tax and SDI
// to the cent.
bool reverses_check(const PayrollEntry& reversal, const CheckHistoryRecord& check);

// The voided checks of the history that the void entry would take off, in
// voucher order.
std::vector<CheckHistoryRecord> checks_reversed_by(const std::vector<CheckHistoryRecord>& checks,
                                                   const PayrollEntry& reversal);

}  // namespace pay91
