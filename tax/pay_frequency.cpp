#include "tax/pay_frequency.h"

#include <array>
#include <string>

#include "platform/error.h"

namespace pay91 {

namespace {

struct Frequency {
  char letter;
  int periods;
};

// The screens offer D, W, B, S, M and A; Q is known only here.
constexpr std::array<Frequency, 7> kFrequencies = {{
    {'D', 260},
    {'W', 52},
    {'B', 26},
    {'S', 24},
    {'M', 12},
    {'Q', 4},
    {'A', 1},
}};

}  // namespace

int pay_periods(char frequency) {
  for (const Frequency& f : kFrequencies)
    if (f.letter == frequency) return f.periods;
  throw RuntimeError(err::kIllegalFunctionCall,
                     std::string("pay frequency \"") + frequency + "\" is not known");
}

}  // namespace pay91
