#pragma once
// Voiding a check of the check history: the check is marked voided and a
// reversal entry is queued in the pre-paid entry file ".PRE", from which the
// next payroll run takes the check's amounts back out of the year-to-date
// figures.
//
// The mark, the reversal entry and its count in ".KEY" are one change of
// the books: they land together or not at all, and every figure of the
// reversal is checked against its field before anything is written. A check
// that is already voided is never reversed again.
#include "common/data/books.h"
#include "common/data/change.h"
#include "common/data/check_history.h"
#include "common/data/payroll_entry.h"

namespace pay91 {

// The pre-paid entry that reverses a check. Every entry field starts blank;
// fields 1 to 3 hold minus the check's regular, overtime and double-time
// hours; fields 4, 5 and 9 the check's regular, overtime and double-time
// pay as paid, each a binary single in the field's last four characters
// behind three blanks; field 11 "100.00" and field 12 the check's
// commission; fields 13, 14 its tips and meals, 16 its workers' comp code,
// 17 its check number (for the review and the payroll journal; the run
// reverses the check by its figures), 19 its gross, 20 to 23 its taxes and
// 24 to 27 its deductions. Bytes
// 175-180 carry the check's department and code, byte 181 the void mark.
//
// A figure whose text does not fit its field, or whose negation would not
// fit it when the payroll run reverses the entry, is error 6 (overflow):
// no check can be voided into an entry the run would refuse.
PayrollEntry reversal_entry(const CheckHistoryRecord& check);

// Why a voucher number cannot be voided.
enum class VoidRefusal {
  none,
  invalid_voucher,  // not a check of the history: below 1, above the count, not whole
  already_voided,
};

// Whether the voucher's check can be voided, as the books stand.
VoidRefusal void_refusal(const CompanyReader& files, double voucher);

struct VoidResult {
  VoidRefusal refusal = VoidRefusal::none;
  long reference = 0;  // the reversal entry's number in ".PRE"
};

// Voids the check of the voucher within a change: the check marked "Y" and
// its reversal entry appended to ".PRE" and counted. A refused voucher
// changes nothing.
VoidResult void_check(Change& change, long voucher);

// The same as one change of the books, committed whole.
VoidResult void_check(Books& books, long voucher);

}  // namespace pay91
