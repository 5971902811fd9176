#pragma once
// Money as the tax module rounds it and writes it into record fields.
#include <cstddef>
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
double round_to_cents(double amount);

// The single a file keeps of an amount it stores rounded to cents (a
// deduction of ".YTD", the liabilities of ".TAX", the totals of ".DPT"):
// the amount rounded to cents, then the nearest single. Below 131,072 a
// single holds every cent; above it the single's step is 1/64, at 262,144
// 1/32, and so on.
float single_of_cents(double amount);

// The text in which a computed amount is written into a text field: the
// amount rounded to cents in the general number format (a blank or "-",
// no leading zero, no trailing zeros, no point for whole dollars), cut two
// characters after the point. 12.5 gives " 12.5", 0.25 " .25", 100 " 100".
std::string amount_text(double amount);

// amount_text right-justified in a field of `width` characters. A positive
// amount one character too wide loses its leading blank ("123456.78" in
// nine characters); an amount that still does not fit is error 6
// (overflow) rather than a number cut short.
std::string amount_field_text(double amount, std::size_t width);

}  // namespace pay91
