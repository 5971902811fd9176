/*
 * Numbers, names and rounds the figures of a check: a figure's index picks its name here and its
 * place in CheckTotals, where amounts are added as whole cents.
 */
#include "common/data/check_figures.h"

#include <string>

#include "platform/error.h"

namespace pay91 {

namespace {

using C = CheckFigure;

// In the order of CheckFigure; a name too few would still compile and leave the last one empty.
constexpr std::array<std::string_view, kCheckFigureCount> kNames = {
    "GROSS",       "FEDERAL",     "FICA",    "STATE TAX", "SDI",         "TIPS", "MEALS",
    "DEDUCTION 1", "DEDUCTION 2", "DEDUCTION 3", "DEDUCTION 4", "REGULAR", "OVERTIME", "DOUBLE TIME",
    "NET",         "COMMISSION",  "FUTA WAGES",  "SUI WAGES"};

}  // namespace

CheckFigure deduction_figure(int k) {
  if (k < 1 || k > 4) throw RuntimeError(err::kSubscriptOutOfRange, "deduction " + std::to_string(k));
  return check_figure(index_of(C::deduction_1) + static_cast<std::size_t>(k - 1));
}

std::string_view figure_name(CheckFigure f) { return kNames.at(index_of(f)); }

void check_figure_out_of_range(CheckFigure f) {
  throw RuntimeError(err::kSubscriptOutOfRange, "check figure " + std::to_string(index_of(f)));
}

CheckTotals CheckTotals::of(const CheckFigures& check) {
  CheckTotals cents;
  for (std::size_t i = 0; i < kCheckFigureCount; ++i) cents.cents_[i] = Cents::of(check[check_figure(i)]);
  // Rounded from the sum, not added from cents_: four deductions of 0.004 are 0 cents each but 2
  // in total.
  cents.total_deductions_ = Cents::of(check.total_deductions());
  return cents;
}

CheckTotals& CheckTotals::operator+=(const CheckTotals& other) {
  for (std::size_t i = 0; i < kCheckFigureCount; ++i) cents_[i] += other.cents_[i];
  total_deductions_ += other.total_deductions_;
  return *this;
}

}  // namespace pay91
