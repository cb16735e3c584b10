// The result of an operation with a NaN operand, the one rule both arithmetic paths share.
#pragma once

#include <optional>

namespace quorvel {

// Nothing when neither operand is a NaN. Otherwise the NaN the x87 unit gives: it quiets a
// signalling NaN as it loads it; of two NaNs it returns the one with the larger fraction, and
// on equal fractions the positive one.
std::optional<double> NanOperandResult(double first, double second);

}  // namespace quorvel
