// Shortcuts for the value N × 10^P of a scanned number, where the result of the fixed procedure
// is provably the nearest double and is computed directly on integers: exactly for a small N and
// a small power of ten, from a 128-bit product elsewhere when it lies far from a halfway point
// (the reasoning stands above each case).
#pragma once

#include <cstdint>

#include "numeric/double_or_none.h"
#include "numeric/uint128.h"

namespace quorvel {

// What NumberFromIntegerAndPower gives for N >= 1 and P, when they are one of the shortcut's
// cases; nothing otherwise. An N below 2^64 may carry trailing zeros (P lowered by as many); a
// larger one must be exactly IntegerOfDigits' N.
// N and P come as separate values so that they pass in registers.
DoubleOrNone ExactShortNumber(bool negative, Uint128 n, std::int64_t p);

}  // namespace quorvel
