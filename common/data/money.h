#pragma once
// Money as the tax module rounds it and writes it into record fields.
#include <compare>
#include <cstddef>
#include <optional>
#include <string>

namespace pay91 {

// The amount rounded to a whole number of cents. 100 x amount + 0.5 is
// first brought to the nearest multiple of 1/65536 and then cut to its
// integer part, so a fraction that falls short of half a cent by less than
// 1/131072 of a cent counts as a half: products of the single-precision
// rates meant to end in exactly half a cent round up (10.00 x 0.0765 gives
// 0.77). Halves round up, also for negative amounts (-1.005 gives -1.00).
// The result is the double nearest to its whole number of cents, so it
// compares equal to the same amount read from a text.
[[nodiscard]] double round_to_cents(double amount);

// The single a file keeps of an amount it stores rounded to cents (a
// deduction of ".YTD", the liabilities of ".TAX", the totals of ".DPT"):
// the amount rounded to cents, then the nearest single. Below 131,072 a
// single holds every cent; above it the single's step is 1/64, at 262,144
// 1/32, and so on.
[[nodiscard]] float single_of_cents(double amount);
// The amounts whose every cent a single holds lie below this.
inline constexpr float kSingleHoldsCentsBelow = 131072;

// The text in which a computed amount is written into a text field: the
// amount rounded to cents in the general number format (a blank or "-",
// no leading zero, no trailing zeros, no point for whole dollars), cut two
// characters after the point. 12.5 gives " 12.5", 0.25 " .25", 100 " 100".
[[nodiscard]] std::string amount_text(double amount);

// amount_text right-justified in a field of `width` characters. A positive
// amount one character too wide loses its leading blank ("123456.78" in
// nine characters); an amount that still does not fit is error 6
// (overflow) rather than a number cut short.
[[nodiscard]] std::string amount_field_text(double amount, std::size_t width);

// A whole number of cents: the type of every sum that must agree with
// another (a printed total with its lines, the journal's postings with
// each other, the year's forms with the quarters'). It is made only from
// an amount rounded to cents (Cents::of, as round_to_cents rounds), so
// that a sum of Cents is the sum of the figures as they were printed or
// stored: 104.935 three
// times is 104.94 three times, 314.82, never the 314.81 of the unrounded
// sum. It does not turn into a double by itself; dollars() gives the
// double nearest to it, equal to round_to_cents of the amount it came
// from. Doubles stay inside the pay computation.
class Cents {
 public:
  constexpr Cents() = default;
  // Error 6 (overflow) for an amount beyond any sum of cents (see holds).
  [[nodiscard]] static Cents of(double amount);
  // The amount rounded to cents when it is a Cents: below about 9 x 10^16
  // dollars; else nothing.
  static std::optional<Cents> held(double amount);
  static bool holds(double amount) { return held(amount).has_value(); }

  constexpr long long count() const { return count_; }
  double dollars() const { return static_cast<double>(count_) / 100.0; }

  // Sums and products beyond a long long of cents are error 6 (overflow),
  // as for an amount beyond them.
  constexpr Cents operator-() const { return Cents() - *this; }
  constexpr Cents& operator+=(Cents o) {
    if (__builtin_add_overflow(count_, o.count_, &count_)) overflow();
    return *this;
  }
  constexpr Cents& operator-=(Cents o) {
    if (__builtin_sub_overflow(count_, o.count_, &count_)) overflow();
    return *this;
  }
  friend constexpr Cents operator+(Cents a, Cents b) { return a += b; }
  friend constexpr Cents operator-(Cents a, Cents b) { return a -= b; }
  friend constexpr Cents operator*(long long n, Cents c) {
    long long product = 0;
    if (__builtin_mul_overflow(n, c.count_, &product)) overflow();
    return Cents(product);
  }
  friend constexpr auto operator<=>(Cents, Cents) = default;

 private:
  constexpr explicit Cents(long long count) : count_(count) {}
  [[noreturn]] static void overflow();
  long long count_ = 0;
};

}  // namespace pay91
