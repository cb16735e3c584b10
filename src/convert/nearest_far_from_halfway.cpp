#include "convert/nearest_far_from_halfway.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "convert/wide_powers_of_ten.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

// Below the 53 bits of a double's significand, the 75 low bits of a 128-bit value: the halfway
// point lies at 2^74 of them. A value closer to it than 2^55 of these units is left alone.
constexpr int kDroppedBits = 128 - 53;
constexpr Uint128 kDroppedMask = (Uint128{1} << kDroppedBits) - 1;
constexpr Uint128 kHalfway = Uint128{1} << (kDroppedBits - 1);
constexpr Uint128 kSafeDistance = Uint128{1} << 55;
constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;
constexpr std::int32_t kSmallestExponent = -1021;
constexpr std::int32_t kSmallestSubnormalExponent = -1075;
constexpr std::int32_t kBelowHalfTheSmallestSubnormal = -1077;
constexpr std::int32_t kInfiniteExponent = 1024;

// The same for E < -1021, where the doubles near x are the multiples of 2^-1074 (the subnormal
// numbers, then those of exponent -1022, with the same spacing): the result's bits are simply
// that multiple, a carry into the next binade included. In units of 2^(E - 127) the spacing is
// 2^d with d = -947 - E (75 for E = -1022, 128 for E = -1075), the halfway points sit where z's
// low d bits would be exactly 2^(d - 1), and the double nearest to z is z's bits above the low
// d, plus one when those are above 2^(d - 1).
//
// The procedure's y is the same as above (the extended exponent reaches far below these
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
std::optional<double> SmallNearestFarFromHalfway(bool negative, Uint128 z, std::int32_t exponent) {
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

}  // namespace

// x = M × 2^t × 10^P exactly, M < 2^64: the value the fixed procedure scales, which is N itself
// when N has at most 64 bits and otherwise N with all but its top 64 bits cleared (NumberFromScan
// clears the low 16 of the 80 significand bits before scaling; for P = 0 it clears nothing,
// which matters only for an N of more than 64 bits, and the callers pass none with P = 0). The
// procedure scales that value by one table factor per non-zero octal digit of its power of ten:
// at most three for a power within +-511, none for 0. A caller may also pass an M below 2^64
// that still carries z trailing zeros (t = 0), with P lowered by z: x is the same value, the
// procedure scales M / 10^z by 10^(P + z), and since z <= 19 and P lies within -350 to 310 here,
// P + z stays within +-511 and everything below holds unchanged. Each product is its exact
// counterpart times (1 + d), |d| < 2^-75.8 (see the bound in exact_short_number.cpp: the limb
// products left out, 2^-75.99; the rounding to 80 bits, 2^-80; the factor's own rounding, 2^-80).
// So the procedure's value y = x (1 + D) with |D| < (1 + 2^-75.8)^3 - 1 < 2^-74.2, and
// RoundToDouble gives the double nearest to y when y is in the normal range and not a halfway
// point; a value past the largest double's upper halfway point becomes infinity, as it does here.
//
// Here x is approximated by z: M = n × 2^-c with c = the leading zeros of M, so that
// 2^63 <= n < 2^64, and z = floor(n T / 2^64) for the cut power T of 10^P (relative error below
// 2^-127), shifted up once more if its bit 127 is 0. With E = 191 - c + (T's exponent) -
// (z's shift) + t, z × 2^(E - 127) lies in [2^E, 2^(E+1)) and equals x times (1 + r'),
// |r'| < 2^-125.4 (the cut of T, and the floor of a value of at least 2^126).
//
// In units of 2^(E - 127), |y - z| < (2^-74.2 + 2^-125.4) × 2^128 < 2^54. The halfway points
// inside [2^E, 2^(E+1)] sit where z's low 75 bits would be exactly 2^74; the one below 2^E is
// 2^73 units below it and the one above 2^(E+1) 2^75 units above it. When z's low 75 bits are
// farther than 2^55 from 2^74, no halfway point lies between y and z, so the double nearest to
// y, RoundToDouble's result, is the double nearest to z: its top 53 bits, plus one when the
// low 75 bits are above 2^74. E >= -1021 keeps y within the normal range; smaller values follow
// below.
std::optional<double> NearestFarFromHalfway(bool negative, std::uint64_t m, std::int32_t t,
                                            std::int64_t p) {
  if (p < kSmallestWidePowerOfTen || p > kLargestWidePowerOfTen) return std::nullopt;
  const WidePowerOfTen wide = WidePowerOfTenFor(static_cast<int>(p));
  const int c = std::countl_zero(m);
  const std::uint64_t n = m << c;
  const auto high = static_cast<std::uint64_t>(wide.significand >> 64);
  const auto low = static_cast<std::uint64_t>(wide.significand);
  Uint128 z = Uint128{n} * high + ((Uint128{n} * low) >> 64);
  const int z_shift = static_cast<int>(z >> 127) == 0 ? 1 : 0;
  z <<= z_shift;
  std::int32_t exponent = 191 - c + wide.exponent - z_shift + t;
  if (exponent < kSmallestExponent) return SmallNearestFarFromHalfway(negative, z, exponent);

  // Within kSafeDistance of the halfway point exactly when dropped - (kHalfway - kSafeDistance),
  // taken modulo 2^128, is at most 2 × kSafeDistance; outside it the low 75 bits are above the
  // halfway point exactly when their top bit is 1. Neither test is a jump on which side of the
  // halfway point the value lies, which is as likely one as the other.
  const Uint128 dropped = z & kDroppedMask;
  if (dropped - (kHalfway - kSafeDistance) <= 2 * kSafeDistance) return std::nullopt;
  const auto above_halfway = static_cast<std::uint64_t>(z >> (kDroppedBits - 1)) & 1;
  std::uint64_t significand = static_cast<std::uint64_t>(z >> kDroppedBits) + above_halfway;
  if (significand == kTwoToThe53) {
    significand >>= 1;
    ++exponent;
  }
  if (exponent >= kInfiniteExponent) return IeeeDouble::Infinity(negative).ToDouble();
  return IeeeDouble::Normal(negative, exponent, significand).ToDouble();
}

}  // namespace quorvel
