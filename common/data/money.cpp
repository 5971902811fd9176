#include "common/data/money.h"

#include <cmath>
#include <string>

#include "common/binary.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

// floor(x), without a call into the maths library for the amounts of a
// payroll: the integer part towards zero, one less for a negative x that
// had a fraction. Beyond 2^52 every double is whole already.
double whole_part(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::floor(x);
  auto truncated = static_cast<double>(static_cast<long long>(x));
  return truncated > x ? truncated - 1 : truncated;
}

// 100 x amount + 0.5, brought to the nearest multiple of 1/65536, then cut
// to its integer part. Scaling by a power of two is exact, so this is exact
// for every amount below 2^36 cents.
double whole_cents(double amount) {
  double y = 100.0 * amount + 0.5;
  double sixty_five_thousandths = whole_part(y * 65536.0 + 0.5);
  return whole_part(sixty_five_thousandths / 65536.0);
}

// The text cut two characters after its decimal point, if it has one.
std::string cut_after_cents(std::string text) {
  std::size_t point = text.find('.');
  if (point != std::string::npos && text.size() > point + 3) text.resize(point + 3);
  return text;
}

}  // namespace

double round_to_cents(double amount) { return whole_cents(amount) / 100.0; }

namespace {
// Whole cents within the range of a long long.
bool within_cents(double cents) { return std::fabs(cents) < 9.0e18; }
}  // namespace

std::optional<Cents> Cents::held(double amount) {
  double cents = whole_cents(amount);
  if (!within_cents(cents)) return std::nullopt;
  return Cents(static_cast<long long>(cents));
}

Cents Cents::of(double amount) {
  double cents = whole_cents(amount);
  if (!within_cents(cents))
    throw RuntimeError(err::kOverflow, "amount " + std::to_string(amount) + " beyond any sum of cents");
  return Cents(static_cast<long long>(cents));
}

void Cents::overflow() { throw RuntimeError(err::kOverflow, "a sum of cents beyond a long long"); }

float single_of_cents(double amount) { return to_single(round_to_cents(amount)); }

std::string amount_text(double amount) {
  return cut_after_cents(number_text(round_to_cents(amount)));
}

std::string amount_field_text(double amount, std::size_t width) {
  std::string text = amount_text(amount);
  if (text.size() == width + 1 && text.front() == ' ') text.erase(0, 1);
  if (text.size() > width)
    throw RuntimeError(err::kOverflow,
                       "amount " + text + " does not fit a field of " + std::to_string(width));
  return right_justify(text, width);
}

}  // namespace pay91
