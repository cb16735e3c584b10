#include "convert/nearest_far_from_halfway.h"

#include <array>
#include <bit>
#include <cstddef>

#include "convert/wide_powers_of_ten.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

constexpr std::array<std::uint64_t, kWidePowerStep> kSmallPowersOfTen = [] {
  std::array<std::uint64_t, kWidePowerStep> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// Below the 53 bits of a double's significand, the 75 low bits of a 128-bit value: the halfway
// point lies at 2^74 of them. A value closer to it than 2^55 of these units is left alone.
constexpr int kDroppedBits = 128 - 53;
constexpr Uint128 kDroppedMask = (Uint128{1} << kDroppedBits) - 1;
constexpr Uint128 kHalfway = Uint128{1} << (kDroppedBits - 1);
constexpr Uint128 kSafeDistance = Uint128{1} << 55;
constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;
constexpr std::int32_t kSmallestExponent = -1021;
constexpr std::int32_t kInfiniteExponent = 1024;

// floor(a × b / 2^128), exactly, from four 64 × 64-bit products.
Uint128 HighProduct(Uint128 a, Uint128 b) {
  const auto a_low = static_cast<std::uint64_t>(a);
  const auto a_high = static_cast<std::uint64_t>(a >> 64);
  const auto b_low = static_cast<std::uint64_t>(b);
  const auto b_high = static_cast<std::uint64_t>(b >> 64);
  const Uint128 low_low = Uint128{a_low} * b_low;
  const Uint128 low_high = Uint128{a_low} * b_high;
  const Uint128 high_low = Uint128{a_high} * b_low;
  const Uint128 middle =
      (low_low >> 64) + static_cast<std::uint64_t>(low_high) + static_cast<std::uint64_t>(high_low);
  return Uint128{a_high} * b_high + (low_high >> 64) + (high_low >> 64) + (middle >> 64);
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
// Here x is approximated by z: P = 16 q + r with 0 <= r < 16, a = M × 10^r (exact, below
// 2^114), a' = a shifted up until bit 127 is its top bit, and z = floor(a' T / 2^128) for the
// cut power T of 10^(16 q) (relative error below 2^-127), shifted up once more if its bit 127 is
// 0. With E = 255 - (a's shift) + (T's exponent) - (z's shift) + t, z × 2^(E - 127) lies in
// [2^E, 2^(E+1)) and equals x times (1 + r'), |r'| < 2^-125.4 (the cut of T, and the floor of a
// value of at least 2^126).
//
// In units of 2^(E - 127), |y - z| < (2^-74.2 + 2^-125.4) × 2^128 < 2^54. The halfway points
// inside [2^E, 2^(E+1)] sit where z's low 75 bits would be exactly 2^74; the one below 2^E is
// 2^73 units below it and the one above 2^(E+1) 2^75 units above it. When z's low 75 bits are
// farther than 2^55 from 2^74, no halfway point lies between y and z, so the double nearest to
// y, RoundToDouble's result, is the double nearest to z: its top 53 bits, plus one when the
// low 75 bits are above 2^74. E >= -1021 keeps y within the normal range.
std::optional<double> NearestFarFromHalfway(bool negative, std::uint64_t m, std::int32_t t,
                                            std::int64_t p) {
  if (p < kSmallestWidePower || p > kLargestWidePower) return std::nullopt;
  const auto power = static_cast<int>(p);
  // Division rounding toward minus infinity, so that r is never negative.
  const int q = (power - (power < 0 ? kWidePowerStep - 1 : 0)) / kWidePowerStep;
  const int r = power - q * kWidePowerStep;
  const WidePowerOfTen& wide = WidePowerOfTenFor(q);

  const Uint128 a = Uint128{m} * kSmallPowersOfTen[static_cast<std::size_t>(r)];
  const int a_shift = CountLeadingZeros(a);
  Uint128 z = HighProduct(a << a_shift, wide.significand);
  const int z_shift = static_cast<int>(z >> 127) == 0 ? 1 : 0;
  z <<= z_shift;
  std::int32_t exponent = 255 - a_shift + wide.exponent - z_shift + t;
  if (exponent < kSmallestExponent) return std::nullopt;

  const Uint128 dropped = z & kDroppedMask;
  const Uint128 distance = dropped > kHalfway ? dropped - kHalfway : kHalfway - dropped;
  if (distance <= kSafeDistance) return std::nullopt;
  std::uint64_t significand =
      static_cast<std::uint64_t>(z >> kDroppedBits) + (dropped > kHalfway ? 1 : 0);
  if (significand == kTwoToThe53) {
    significand >>= 1;
    ++exponent;
  }
  if (exponent >= kInfiniteExponent) return IeeeDouble::Infinity(negative).ToDouble();
  return IeeeDouble::Normal(negative, exponent, significand).ToDouble();
}

}  // namespace quorvel
