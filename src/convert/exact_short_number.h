// Shortcuts for the value N × 10^P of a scanned number, where the result of the fixed procedure
// is provably the nearest double and is computed directly on integers: exactly for a small N and
// a small power of ten, from a 128-bit product elsewhere when it lies far from a halfway point
// (the reasoning stands above each case).
#pragma once

#include <optional>

#include "convert/number_from_scan.h"

namespace quorvel {

// What NumberFromIntegerAndPower gives for N >= 1 and P, when they are one of the shortcut's
// cases; nothing otherwise. An N below 2^64 may carry trailing zeros (P lowered by as many); a
// larger one must be exactly IntegerOfDigits' N.
std::optional<double> ExactShortNumber(bool negative, const IntegerAndPower& integer);

}  // namespace quorvel
