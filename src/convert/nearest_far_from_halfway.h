// The double nearest to N × 10^P from a 128-bit product, taken only where it lies far enough from
// every halfway point between two doubles that the fixed procedure's own error cannot move its
// result. Inline, so that its callers keep their operands and its result in registers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/wide_powers_of_ten.h"
#include "numeric/double_or_none.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {

namespace nearest_far_from_halfway_detail {

// NearestFarFromHalfway's result below the normal range, from z shifted to have its top bit at
// 127 and its exponent E < -1021.
DoubleOrNone SmallNearestFarFromHalfway(bool negative, Uint128 z, std::int32_t exponent);

}  // namespace nearest_far_from_halfway_detail

// What NumberFromScan gives when the value its scaling starts from is M × 2^t (1 <= M < 2^64,
// t >= 0) and the power of ten is P, provided M × 2^t × 10^P lies far enough from a halfway
// point (between two doubles, subnormal ones included, or between zero and the smallest one)
// and not within a factor of two below 2^-1075; nothing otherwise (also for P outside -350 to
// 310). With t = 0, M may also be that value times 10^z and P lowered by z (trailing zeros the
// procedure would remove first).
//
// x = M × 2^t × 10^P exactly, M < 2^64: the value the fixed procedure scales, which is N itself
// when N has at most 64 bits and otherwise N with all but its top 64 bits cleared (NumberFromScan
// clears the low 16 of the 80 significand bits before scaling; for P = 0 it clears nothing,
// which matters only for an N of more than 64 bits, and NearestFarFromHalfwayOfWideN passes
// none with P = 0). The procedure scales that value by one table factor per non-zero octal
// digit of its power of ten: at most three for a power within +-511, none for 0. A caller may
// also pass an M below 2^64 that still carries z trailing zeros (t = 0), with P lowered by z: x
// is the same value, the procedure scales M / 10^z by 10^(P + z), and since z <= 19 and P lies
// within -350 to 310 here, P + z stays within +-511 and everything below holds unchanged. Each
// product is its exact counterpart times (1 + d), |d| < 2^-75.8 (the bound in
// extended_product.h, for a factor that is the exact power rounded to 80 bits).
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
// low 75 bits are above 2^74. E >= -1021 keeps y within the normal range; smaller values go to
// SmallNearestFarFromHalfway.
//
// z is kept in two words, H above and L below, and its shift by u (0 or 1) is done on them. z's
// low 75 bits are H's low 11 and L. The 20 bits of them above the low 55, W = (H mod 2^11) × 2^9
// + floor(L / 2^55), are 2^19 - 1, 2^19 or 2^19 + 1 for every value from 2^74 - 2^55 to
// 2^74 + 2^55, so leaving those three to the full procedure leaves it every value within 2^55 of
// the halfway point (and some a little farther, which it rounds the same). The nearest double's
// significand is then H's top 53 bits plus H's bit 10, the top bit of the low 75. Written as the
// exponent field one below E's, plus that significand (its bit 52 set), it raises the field by
// one; a significand carried to 2^53 raises it by one more: the next binade's 2^52, and from
// E = 1023 the bits of infinity, as the procedure gives.
inline DoubleOrNone NearestFarFromHalfway(bool negative, std::uint64_t m, std::int32_t t,
                                          std::int64_t p) {
  const auto index = static_cast<std::uint64_t>(p - kSmallestWidePowerOfTen);
  if (index > static_cast<std::uint64_t>(kLargestWidePowerOfTen - kSmallestWidePowerOfTen)) {
    return std::nullopt;
  }
  const WidePowerOfTen power = WidePowerOfTenFor(static_cast<int>(p));
  const int c = std::countl_zero(m);
  const std::uint64_t n = m << c;
  const Uint128 z = Uint128{n} * static_cast<std::uint64_t>(power.significand >> 64) +
                    ((Uint128{n} * static_cast<std::uint64_t>(power.significand)) >> 64);
  const auto high = static_cast<std::uint64_t>(z >> 64);
  const auto low = static_cast<std::uint64_t>(z);
  const std::uint64_t u = (high >> 63) ^ 1;
  const std::int32_t exponent = 191 - c + power.exponent - static_cast<std::int32_t>(u) + t;
  if (exponent < -1021) {
    return nearest_far_from_halfway_detail::SmallNearestFarFromHalfway(
        negative, z << static_cast<int>(u), exponent);
  }
  const std::uint64_t top = (high << u) | ((low >> 63) & u);
  const std::uint64_t below = low << u;
  const std::uint64_t window = ((top & 0x7FF) << 9) | (below >> 55);
  if (window - ((std::uint64_t{1} << 19) - 1) <= 2) return std::nullopt;
  const std::uint64_t sign = IeeeDouble::Zero(negative).bits;
  if (exponent > 1023) return IeeeDouble{sign | IeeeDouble::kInfinityBits}.ToDouble();
  const std::uint64_t significand = (top >> 11) + ((top >> 10) & 1);
  const auto field = static_cast<std::uint64_t>(exponent + IeeeDouble::kExponentBias - 1);
  return IeeeDouble{sign | ((field << IeeeDouble::kFractionBits) + significand)}.ToDouble();
}

// NearestFarFromHalfway for an N of 2^64 or more (below 2^80, exactly as IntegerOfDigits forms
// it) and P other than 0: the value the procedure scales is N with all but its top 64 bits
// cleared, M × 2^t with M those 64 bits and t the number of bits below them. For P = 0 the
// procedure rounds N itself, every bit of it, and this gives nothing; nothing for N < 2^64.
inline DoubleOrNone NearestFarFromHalfwayOfWideN(bool negative, Uint128 n, std::int64_t p) {
  if (static_cast<std::uint64_t>(n >> 64) == 0 || p == 0) return std::nullopt;
  const int cleared = 64 - CountLeadingZeros(n);
  return NearestFarFromHalfway(negative, static_cast<std::uint64_t>(n >> cleared), cleared, p);
}

}  // namespace quorvel
