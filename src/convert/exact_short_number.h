// Shortcuts for the value of a scanned number with few significant digits and a small power of
// ten, where the result of the fixed procedure is provably the nearest double and is computed
// directly on integers (the reasoning stands above each case in exact_short_number.cpp).
#pragma once

#include <optional>

#include "convert/scan_number.h"

namespace quorvel {

// What NumberFromScan gives, when the number is one of the shortcut's cases; nothing otherwise.
std::optional<double> ExactShortNumber(const ScannedNumber& number);

}  // namespace quorvel
