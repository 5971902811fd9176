#pragma once
// The department file ".DPT": the totals of every department since the
// file was started, 46-byte records. Record 1 holds the number of
// departments as a single in bytes 3-6 (the rest blank); records 2
// onwards, in ascending order of department code, each hold the code (2)
// and eleven singles.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/data/check_figures.h"
#include "common/record.h"

namespace pay91 {

inline constexpr std::size_t kDepartmentRecordLength = 46;

// The totals of a department record, in record order.
enum class DepartmentAmount : int {
  regular,
  overtime,  // overtime and double time together
  gross,
  federal,
  fica,
  state,
  sdi,
  tips,
  meals,
  deductions,  // deductions 1 to 4 together
  net,
};
inline constexpr int kDepartmentAmounts = 11;

struct DepartmentTotals {
  static constexpr std::size_t kLength = kDepartmentRecordLength;

  std::string code = "  ";
  std::array<float, kDepartmentAmounts> amounts{};

  float amount(DepartmentAmount a) const { return amounts[static_cast<std::size_t>(a)]; }
  float& amount(DepartmentAmount a) { return amounts[static_cast<std::size_t>(a)]; }

  Record to_record() const;
  static DepartmentTotals from_record(const Record& record);
  bool operator==(const DepartmentTotals&) const = default;
};

// A department total of checks, in cents: the overtime is overtime and
// double time together, the deductions the checks' total deductions.
Cents department_amount(const CheckTotals& checks, DepartmentAmount a);
// A department's stored total after the checks are added: the sum rounded
// to cents, as a single (single_of_cents).
float department_total_after(float stored, Cents added);

// Record 1: the number of departments.
Record department_count_record(long count);
long department_count(const Record& first_record);

// The records of the whole file for the departments in the order given:
// the count record, then one record each.
std::vector<Record> department_file_records(const std::vector<DepartmentTotals>& departments);

}  // namespace pay91
