#include "convert/four_to_eight_places.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "convert/wide_powers_of_ten.h"
#include "numeric/double_or_none.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;

}  // namespace

// Why the result is the procedure's, for 1 <= N <= 2^53 and P = -k, 4 <= k <= 8. Let
// q = N / 10^k, the value whether or not N carries trailing zeros.
//
// q lies far from every halfway point. Let E = floor(log2 q); q <= 2^53 / 10^k, so
// E <= 53 - 3.32 k and F = 53 - E > k. A halfway point within [2^E, 2^(E+1)] is h = (2 j + 1) / 2^F
// for an integer j, and
//   q - h = (N 2^F - (2 j + 1) 10^k) / (10^k 2^F) = 2^k (N 2^(F-k) - (2 j + 1) 5^k) / (10^k 2^F).
// The bracket is even minus odd, so at least 1 in magnitude: |q - h| >= 2^(E - 53) / 5^k
// >= 2^(E - 71.58) (5^8 < 2^18.58). The halfway points just outside that binade lie 2^(E-54)
// below 2^E and 2^(E-52) above 2^(E+1), farther still. q is never a halfway point.
//
// The procedure's result is the double nearest to q. It scales N exactly (N <= 2^53 has no bit
// in the 16 low significand bits it clears), and its scaled value is y = q (1 + D) with
// |D| < 2^-74.2 (the reasoning of NearestFarFromHalfway, trailing zeros included), so
// |y - q| < 2^(E + 1 - 74.2), less than the distance from q to any halfway point: y lies on
// q's side of each, inside the normal range (q >= 10^-8), and RoundToDouble gives its nearest
// double, q's.
//
// The computation here finds that double. The wide table gives 10^P as T × 2^g with
// 2^127 <= T < 2^128, a relative error in (-2^-127, 0]. With c = the leading zeros of N and
// n = N × 2^c (2^63 <= n < 2^64), z = floor(n × T / 2^64), computed exactly as n × (T's high
// word) plus the high word of n × (T's low word); 2^126 <= z < 2^128, and the floor takes less
// than a relative 2^-126. So z × 2^(64 - c + g) = q (1 + r) with |r| < 2^-125.4, less than
// 2^(E + 1 - 125.4) from q: no halfway point lies between them, and z is none. With z' = z shifted
// up until its top bit is bit 127 and e = 191 - c + g - (that shift), z' × 2^(e - 127) is that
// value; its top 54 bits rounded half up to 53 are the nearest double's significand at exponent
// e (the bits below the 54th are not all zero when the 54th is 1, as z is no halfway point), and
// one carried to 2^53 is the next binade's 2^52.
DoubleOrNone NearestOfFourToEightPlaces(bool negative, std::uint64_t n_value, std::int64_t p) {
  if (p < kSmallestFourToEightPlacesPower || p > kLargestFourToEightPlacesPower || n_value == 0 ||
      n_value > kTwoToThe53) {
    return std::nullopt;
  }
  const WidePowerOfTen power = WidePowerOfTenFor(static_cast<int>(p));
  const int c = std::countl_zero(n_value);
  const std::uint64_t n = n_value << c;
  const auto high = static_cast<std::uint64_t>(power.significand >> 64);
  const auto low = static_cast<std::uint64_t>(power.significand);
  const Uint128 z = Uint128{n} * high + ((Uint128{n} * low) >> 64);

  const int top_zero = static_cast<int>(z >> 127) == 0 ? 1 : 0;
  const auto top_54 = static_cast<std::uint64_t>((z << top_zero) >> (128 - 54));
  std::uint64_t significand = (top_54 >> 1) + (top_54 & 1);
  std::int32_t exponent = 191 - c + power.exponent - top_zero;
  if (significand == kTwoToThe53) {
    significand >>= 1;
    ++exponent;
  }
  return IeeeDouble::Normal(negative, exponent, significand).ToDouble();
}

}  // namespace quorvel
