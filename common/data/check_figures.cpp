#include "common/data/check_figures.h"

#include <string>

#include "platform/error.h"

namespace pay91 {

namespace {

using C = CheckFigure;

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

double& CheckFigures::operator[](CheckFigure f) {
  switch (f) {
    case C::gross: return gross;
    case C::federal: return federal;
    case C::fica: return fica;
    case C::state: return state;
    case C::sdi: return sdi;
    case C::tips: return tips;
    case C::meals: return meals;
    case C::deduction_1: return deductions[0];
    case C::deduction_2: return deductions[1];
    case C::deduction_3: return deductions[2];
    case C::deduction_4: return deductions[3];
    case C::regular: return regular;
    case C::overtime: return overtime;
    case C::double_time: return double_time;
    case C::net: return net;
    case C::commission: return commission;
    case C::futa_wages: return futa_wages;
    case C::sui_wages: return sui_wages;
  }
  throw RuntimeError(err::kSubscriptOutOfRange, "check figure " + std::to_string(index_of(f)));
}

void CheckTotals::add(const CheckFigures& check) {
  for (std::size_t i = 0; i < kCheckFigureCount; ++i) cents_[i] += Cents::of(check[check_figure(i)]);
  total_deductions_ += Cents::of(check.total_deductions());
}

CheckTotals& CheckTotals::operator+=(const CheckTotals& other) {
  for (std::size_t i = 0; i < kCheckFigureCount; ++i) cents_[i] += other.cents_[i];
  total_deductions_ += other.total_deductions_;
  return *this;
}

}  // namespace pay91
