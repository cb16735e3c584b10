#include "convert/nearest_far_from_halfway.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "numeric/double_or_none.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel::nearest_far_from_halfway_detail {
namespace {

constexpr std::int32_t kSmallestSubnormalExponent = -1075;
constexpr std::int32_t kBelowHalfTheSmallestSubnormal = -1077;

}  // namespace

// NearestFarFromHalfway's result for E < -1021 (its reasoning stands in the header), where the
// doubles near x are the multiples of 2^-1074 (the subnormal numbers, then those of exponent
// -1022, with the same spacing): the result's bits are simply
// that multiple, a carry into the next binade included. In units of 2^(E - 127) the spacing is
// 2^d with d = -947 - E (75 for E = -1022, 128 for E = -1075), the halfway points sit where z's
// low d bits would be exactly 2^(d - 1), and the double nearest to z is z's bits above the low
// d, plus one when those are above 2^(d - 1).
//
// The procedure's y is the same as there (the extended exponent reaches far below these
// values), within 2^54 units of z. RoundToDouble gives y's nearest multiple of 2^-1074 but for
// one thing: below 2^-1022 it first cuts y's significand to the bits of weight 2^-1118 and up,
// so that a y above a halfway point by less than 2^-1118 counts as the tie and goes toward zero.
// 2^-1118 is 2^(-991 - E) units. So z must lie farther than 2^54 + 2^(-991 - E) units from every
// halfway point; 2^s with s = max(55, -990 - E) is that far, and s < d - 1. Halfway points of
// neighbouring cells lie 2^d units away, farther still.
//
// Below E = -1076, x and y lie below 2^-1076 (1 + 2^-74), under the halfway point 2^-1075, and
// both round to zero. For E = -1076 the value may lie just below that halfway point: it is left
// to the full procedure.
DoubleOrNone SmallNearestFarFromHalfway(bool negative, Uint128 z, std::int32_t exponent) {
  const std::uint64_t sign = IeeeDouble::Zero(negative).bits;
  if (exponent < kBelowHalfTheSmallestSubnormal) return IeeeDouble{sign}.ToDouble();
  if (exponent < kSmallestSubnormalExponent) return std::nullopt;
  const int dropped_bits = -947 - exponent;
  const int safe_bits = std::max(55, -990 - exponent);
  const Uint128 dropped = z & (~Uint128{0} >> (128 - dropped_bits));
  const Uint128 halfway = Uint128{1} << (dropped_bits - 1);
  const Uint128 safe_distance = Uint128{1} << safe_bits;
  if (dropped - (halfway - safe_distance) <= 2 * safe_distance) return std::nullopt;
  const auto kept = dropped_bits == 128 ? 0 : static_cast<std::uint64_t>(z >> dropped_bits);
  const auto above_halfway = static_cast<std::uint64_t>(z >> (dropped_bits - 1)) & 1;
  return IeeeDouble{sign | (kept + above_halfway)}.ToDouble();
}

}  // namespace quorvel::nearest_far_from_halfway_detail
