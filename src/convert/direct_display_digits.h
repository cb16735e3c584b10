// The 13 shown digits computed on integers, without writing the 17-digit text first. Each
// function gives, as one integer, exactly the digits and point position that
// RoundForDisplay(ExpandFiniteNumber(bits)) gives for the numbers it accepts; the reasoning
// stands in direct_display_digits.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "convert/decimal_expansion.h"
#include "convert/display_rounding.h"

namespace quorvel {

// A whole number 1 <= |v| < 10^13: its own decimal digits. Nothing for any other double.
std::optional<DisplayInteger> WholeNumberDigits(std::uint64_t bits);

// A finite number from about 10^-301 up whose 13 shown digits the 64-bit cut of |v| × 10^j
// decides (all but about one in 50000, those whose 18 digits lie next to a turning point of the
// two roundings): those digits from one product, without the extended arithmetic. Nothing for
// the others, for zeros, infinities and NaNs.
std::optional<DisplayInteger> DigitsFarFromTurningPoint(std::uint64_t bits);

// The 17 digits rounded to 13 on the integer: the first 13 digits, plus one when the 14th is
// 5 or more, 10^13 becoming 10^12 at the next point position.
DisplayInteger RoundSeventeenToThirteen(const SeventeenDigits& seventeen);

}  // namespace quorvel
