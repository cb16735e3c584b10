/*
 * Gives zeros, infinities and NaNs a fixed DecimalExpansion, each text padded out with '0'
 * characters, and returns nothing for other finite doubles.
 */
#include "convert/special_values.h"

#include <string_view>

#include "numeric/ieee_double.h"

namespace quorvel {
namespace {

// The text padded with "0" as DecimalExpansion holds its digits.
DecimalExpansion PaddedExpansion(std::string_view text, std::int32_t point_position,
                                 bool negative) {
  DecimalExpansion expansion;
  expansion.negative = negative;
  expansion.point_position = point_position;
  expansion.digits.fill('0');
  text.copy(expansion.digits.data(), text.size());
  return expansion;
}

}  // namespace

std::optional<DecimalExpansion> ExpandSpecialValue(std::uint64_t bits) {
  const IeeeDouble number{bits};
  // Both +0 and -0 come out as an unsigned "0".
  if (number.Magnitude() == 0) return PaddedExpansion("0", 0, false);
  if (number.IsFinite()) return std::nullopt;
  if (number.IsInfinity()) return PaddedExpansion("1#INF", 1, number.Negative());

  // Only the default NaN's bits (sign and quiet bit set, other fraction bits clear) give 1#IND,
  // which is always marked negative; every other NaN gives 1#QNAN with its own sign.
  const std::uint64_t quiet = bits | IeeeDouble::kQuietBit;
  if (quiet == IeeeDouble::kDefaultNanBits) return PaddedExpansion("1#IND", 1, true);
  return PaddedExpansion("1#QNAN", 1, number.Negative());
}

}  // namespace quorvel
