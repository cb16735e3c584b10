// The double nearest to N × 10^P for the numbers people type most, such as "12.5", "-3", "0.25"
// or "4e6": N up to 2^53 and P from -3 to 22, from a single 64 × 64-bit product. Inline, so that
// the text's scan hands N and P over in registers.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/wide_powers_of_ten.h"
#include "numeric/double_or_none.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {

inline constexpr std::int64_t kSmallestShortDecimalPower = -3;
inline constexpr std::int64_t kLargestShortDecimalPower = 22;

namespace short_decimal_detail {

inline constexpr std::size_t kCount = kLargestShortDecimalPower - kSmallestShortDecimalPower + 1;
inline constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;

// 10^p as a 64-bit factor F_p (2^63 <= F_p < 2^64) and an exponent g_p, with the largest N the
// power takes (see ShortDecimal):
//   p >= 0: F_p × 2^g_p = 10^p exactly. 5^p < 2^52 for p <= 22, so 10^p has at most 52
//     significant bits, and the wide table's 128 top bits of it (exact) have a zero low word.
//   p < 0, k = -p: F_p = ceil(2^-g_p / 10^k), the wide table's top 64 bits of floor(2^s / 10^k)
//     plus one (floor(floor(a / b) / c) = floor(a / (b c)), and 2^s / 10^k is no integer), so
//     10^p <= F_p × 2^g_p < 10^p (1 + 2^-63).
//   largest N: floor(2^53 / 5^p) for p > 0, 2^53 otherwise.
struct Factor {
  std::uint64_t significand;  // F_p
  std::int32_t exponent;      // g_p
  std::uint64_t largest_n;
};

constexpr std::array<Factor, kCount> MakeFactors() {
  std::array<Factor, kCount> factors{};
  std::uint64_t power_of_five = 1;
  for (std::size_t i = 0; i < kCount; ++i) {
    const auto p = static_cast<std::int64_t>(i) + kSmallestShortDecimalPower;
    const WidePowerOfTen wide = WidePowerOfTenFor(static_cast<int>(p));
    const auto high = static_cast<std::uint64_t>(wide.significand >> 64);
    factors[i] = {p < 0 ? high + 1 : high, wide.exponent + 64, kTwoToThe53 / power_of_five};
    if (p >= 0 && static_cast<std::uint64_t>(wide.significand) != 0) factors[i] = {};
    if (p >= 0) power_of_five *= 5;
  }
  return factors;
}

inline constexpr std::array<Factor, kCount> kFactors = MakeFactors();
static_assert(std::all_of(kFactors.begin(), kFactors.end(),
                          [](const Factor& f) { return (f.significand >> 63) == 1; }),
              "every factor has its top bit set (and the exact ones a zero low word)");

}  // namespace short_decimal_detail

// The double nearest to q = N × 10^P when 1 <= N <= 2^53, -3 <= P <= 22 and, for P > 0,
// N × 5^P <= 2^53; nothing otherwise. N may carry trailing zeros that the procedure removes first
// (N × 10^z with P lowered by z), which leave q as it is.
//
// That double is the procedure's result. With E = floor(log2 q), the procedure's scaled value is
// y = q (1 + D), |D| < 2^-74.2 (the reasoning of NearestFarFromHalfway, trailing zeros included;
// N <= 2^53 has no bit among the low 16 that it clears), so |y - q| < 2^(E - 73.2), and q lies
// farther than that from every halfway point: for P >= 0 q is a double itself (below), at least
// 2^(E-54) from the nearest one; for P < 0 more than 2^(E-60) (below). So y lies on q's side of
// each, inside the normal range, and RoundToDouble gives q's nearest double.
//
// With c = the leading zeros of N and n = N × 2^c (2^63 <= n < 2^64), the product
// R = n × F_P (below 2^128, at least 2^126) is moved up once more when its bit 127 is 0
// (u = 1, else u = 0), so that R' = R × 2^u has its top bit at 127; then
// R' × 2^(g_P - c - u) = q (1 + r) with 0 <= r < 2^-63, and with e = 127 + g_P - c - u,
// R' / 2^127 × 2^e lies in [2^e, 2^(e+1)).
//
// P >= 0: r = 0 and q = N × 5^P × 2^P has an odd part of at most 2^53, so at most 53
//   significant bits (54 only for q = 2^53, whose odd part is 1): R' holds q in its top 54 bits
//   with a 0 as the 54th, and the top 53 are q exactly.
// P < 0, k = -P <= 3: q = N / 10^k is at most 2^53 / 10, so with E = floor(log2 q) the halfway
//   points between the doubles of [2^E, 2^(E+1)] are h = (2 j + 1) / 2^F for integers j, with
//   F = 53 - E > k. Then q - h = 2^k (N 2^(F-k) - (2 j + 1) 5^k) / (10^k 2^F), and the bracket,
//   even minus odd, is at least 1 in magnitude: |q - h| >= 2^(E-53) / 5^k >= 2^(E-53) / 125 >
//   2^(E-60). The halfway points just outside that binade lie 2^(E-54) below 2^E and 2^(E-52)
//   above 2^(E+1), farther still. And 0 <= q r < 2^(E+1) 2^-63 = 2^(E-62). So no halfway point
//   lies between q and R' × 2^(g_P - c - u), and neither is one: both round to the same double.
// Either way the top 54 bits of R', rounded half up to 53, are the nearest double's significand
// at exponent e; a carry to 2^53 is the next binade's 2^52 at e + 1, which adding the significand
// to the exponent field (rather than setting its bits) gives as it stands. q lies between 10^-3
// and 2^53 × 10^22, far inside the normal range.
//
// R' is R's high word H moved up by u, with R's low word below: its top 54 bits are the top 54 of
// H × 2^u (u <= 1 leaves 63 bits of H in place), so only H is needed. The rounding half up is
// (t + 1) / 2 for the top 54 bits t.
inline DoubleOrNone ShortDecimal(bool negative, std::uint64_t n, std::int64_t p) {
  using short_decimal_detail::kFactors;
  const auto index = static_cast<std::uint64_t>(p - kSmallestShortDecimalPower);
  if (index >= kFactors.size()) return std::nullopt;
  const auto& factor = kFactors[static_cast<std::size_t>(index)];
  if (n > factor.largest_n) return std::nullopt;
  const int c = std::countl_zero(n);
  const auto high = static_cast<std::uint64_t>((Uint128{n << c} * factor.significand) >> 64);
  const auto u = static_cast<int>(high >> 63) ^ 1;
  const std::uint64_t significand = (((high << u) >> (64 - 54)) + 1) >> 1;
  // The significand's bit 52 adds one to the exponent field, hence the bias less one.
  const auto field =
      static_cast<std::uint64_t>(127 + factor.exponent - c - u + IeeeDouble::kExponentBias - 1);
  const std::uint64_t sign = static_cast<std::uint64_t>(negative) << 63;
  return std::bit_cast<double>(sign | ((field << IeeeDouble::kFractionBits) + significand));
}

}  // namespace quorvel
