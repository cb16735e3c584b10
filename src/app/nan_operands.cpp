/*
 * Works on raw bit patterns: each operand is quieted by setting its quiet bit, then the lone NaN,
 * the larger-fraction one, or both ANDed is returned.
 */
#include "app/nan_operands.h"

#include <cstdint>

#include "numeric/ieee_double.h"

namespace quorvel {

std::optional<double> NanOperandResult(double first, double second) {
  const IeeeDouble a = IeeeDouble::Of(first);
  const IeeeDouble b = IeeeDouble::Of(second);
  if (!a.IsNan() && !b.IsNan()) return std::nullopt;
  const IeeeDouble quiet_a{a.bits | IeeeDouble::kQuietBit};
  const IeeeDouble quiet_b{b.bits | IeeeDouble::kQuietBit};
  if (!b.IsNan()) return quiet_a.ToDouble();
  if (!a.IsNan()) return quiet_b.ToDouble();
  if (quiet_a.Fraction() != quiet_b.Fraction()) {
    return (quiet_a.Fraction() > quiet_b.Fraction() ? quiet_a : quiet_b).ToDouble();
  }
  // Equal fractions leave only the sign differing, so the AND clears it unless both are negative.
  return IeeeDouble{quiet_a.bits & quiet_b.bits}.ToDouble();
}

}  // namespace quorvel
