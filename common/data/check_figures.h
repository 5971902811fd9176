#pragma once
// The figures of a check, one type from the pay computation to the W-2:
// the pay computation finds them (PayComputation is a CheckFigures), the
// check history record keeps them as singles, the year-to-date record adds
// them up by quarter and gives a period's back as CheckFigures, CHECK
// replays them and the W-2 is figured from the year's. Sums that must
// agree with their lines are CheckTotals, in whole cents.
#include <array>
#include <cstddef>
#include <string_view>

#include "common/data/money.h"

namespace pay91 {

// The figures by their index. The first sixteen are the singles of a check
// history record; the first eleven, gross to deduction 4, are what the
// year-to-date record keeps of a check besides the FUTA and SUI wages.
enum class CheckFigure : std::size_t {
  gross,
  federal,
  fica,
  state,
  sdi,
  tips,
  meals,
  deduction_1,
  deduction_2,
  deduction_3,
  deduction_4,
  regular,
  overtime,
  double_time,
  net,
  commission,
  futa_wages,
  sui_wages,
};
inline constexpr std::size_t kCheckFigureCount = 18;
inline constexpr std::size_t kRecordedFigureCount = 16;

constexpr std::size_t index_of(CheckFigure f) { return static_cast<std::size_t>(f); }
constexpr CheckFigure check_figure(std::size_t index) { return static_cast<CheckFigure>(index); }
// Deduction 1 to 4; any other number is error 9.
CheckFigure deduction_figure(int k);
// The name CHECK gives a figure: "GROSS", "STATE TAX", "DEDUCTION 1" ...
std::string_view figure_name(CheckFigure f);
// Error 9 for a number that is no figure.
[[noreturn]] void check_figure_out_of_range(CheckFigure f);

struct CheckFigures {
  double regular = 0;  // earnings at regular, overtime and double time
  double overtime = 0;
  double double_time = 0;
  double commission = 0;
  double tips = 0;
  double meals = 0;
  double gross = 0;
  double federal = 0;
  double fica = 0;
  double state = 0;
  double sdi = 0;
  std::array<double, 4> deductions{};  // deductions 1 to 4
  double net = 0;
  double futa_wages = 0;  // taxable wages of the period
  double sui_wages = 0;

  // The indexed view.
  double& operator[](CheckFigure f);
  double operator[](CheckFigure f) const { return const_cast<CheckFigures&>(*this)[f]; }

  double deduction(int k) const { return (*this)[deduction_figure(k)]; }
  double total_deductions() const { return deductions[0] + deductions[1] + deductions[2] + deductions[3]; }

  bool operator==(const CheckFigures&) const = default;
};

inline double& CheckFigures::operator[](CheckFigure f) {
  switch (f) {
    case CheckFigure::gross: return gross;
    case CheckFigure::federal: return federal;
    case CheckFigure::fica: return fica;
    case CheckFigure::state: return state;
    case CheckFigure::sdi: return sdi;
    case CheckFigure::tips: return tips;
    case CheckFigure::meals: return meals;
    case CheckFigure::deduction_1: return deductions[0];
    case CheckFigure::deduction_2: return deductions[1];
    case CheckFigure::deduction_3: return deductions[2];
    case CheckFigure::deduction_4: return deductions[3];
    case CheckFigure::regular: return regular;
    case CheckFigure::overtime: return overtime;
    case CheckFigure::double_time: return double_time;
    case CheckFigure::net: return net;
    case CheckFigure::commission: return commission;
    case CheckFigure::futa_wages: return futa_wages;
    case CheckFigure::sui_wages: return sui_wages;
  }
  check_figure_out_of_range(f);
}

// The figures of any number of checks in whole cents: each figure of each
// check rounded to cents as its line prints it, then added, so that a total
// is the sum of its lines. The total deductions are the sum of each
// check's total deductions rounded to cents, as a check's line shows them.
class CheckTotals {
 public:
  // The figures of one check in cents.
  static CheckTotals of(const CheckFigures& check);
  void add(const CheckFigures& check) { *this += of(check); }

  Cents operator[](CheckFigure f) const { return cents_[index_of(f)]; }
  Cents& operator[](CheckFigure f) { return cents_[index_of(f)]; }
  Cents deduction(int k) const { return (*this)[deduction_figure(k)]; }
  Cents total_deductions() const { return total_deductions_; }
  Cents overtime_and_double_time() const { return (*this)[CheckFigure::overtime] + (*this)[CheckFigure::double_time]; }

  CheckTotals& operator+=(const CheckTotals& other);
  friend CheckTotals operator+(CheckTotals a, const CheckTotals& b) { return a += b; }

 private:
  std::array<Cents, kCheckFigureCount> cents_{};
  Cents total_deductions_;
};

}  // namespace pay91
