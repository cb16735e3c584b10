// The 13 shown digits computed on integers, without writing the 17-digit text first. Each
// function gives exactly what RoundForDisplay(ExpandFiniteNumber(bits)) gives for the numbers it
// accepts; the reasoning stands in direct_display_digits.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "convert/decimal_expansion.h"
#include "convert/display_rounding.h"

namespace quorvel {

// A whole number 1 <= |v| < 10^13: its own decimal digits. Nothing for any other double.
std::optional<DisplayDigits> WholeNumberDigits(std::uint64_t bits);

// The 17 digits rounded to 13 on the integer: the first 13 digits, plus one when the 14th is
// 5 or more, 10^13 becoming 10^12 at the next point position.
DisplayDigits RoundSeventeenToThirteen(const SeventeenDigits& seventeen);

}  // namespace quorvel
