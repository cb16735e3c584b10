// Shortcuts for the value of a scanned number of at most 19 significant digits, where the result
// of the fixed procedure is provably the nearest double and is computed directly on integers:
// exactly for few digits and a small power of ten, from a 128-bit product elsewhere when it lies
// far from a halfway point (the reasoning stands above each case).
#pragma once

#include <optional>

#include "convert/scan_number.h"

namespace quorvel {

// What NumberFromScan gives, when the number is one of the shortcut's cases; nothing otherwise.
std::optional<double> ExactShortNumber(const ScannedNumber& number);

}  // namespace quorvel
