#include "convert/exact_short_number.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/nearest_far_from_halfway.h"
#include "convert/wide_powers_of_ten.h"
#include "numeric/double_or_none.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;
constexpr std::int64_t kSmallestShortPower = -8;
constexpr std::int64_t kLargestShortPower = 22;
constexpr std::size_t kShortPowerCount = kLargestShortPower - kSmallestShortPower + 1;

// 10^p as a 128-bit significand T_p with 2^127 <= T_p < 2^128 and a shift s_p, for p = -8 to
// 22: for p >= 0, T_p = 10^p × 2^s_p exactly, s_p = 128 - (the bit length of 10^p); for p < 0,
// T_p = floor(2^s_p / 10^-p), s_p = 127 + (the bit length of 10^-p), a fraction below 1 short
// of 2^s_p × 10^p. These are the wide table's entries, with s_p = -(its exponent): for p >= 0
// its 128 top bits of 10^p (at most 74 bits long) are 10^p moved up, exact; for p < 0 its top
// bits of floor(2^1408 / 10^-p) are floor(2^s_p / 10^-p), as floor(floor(a / b) / c) =
// floor(a / (b × c)) for positive integers (wide_powers_of_ten_test checks them against a
// direct computation).
struct ShortPower {
  Uint128 significand;  // T_p
  std::int32_t shift;   // s_p
};

constexpr ShortPower ShortPowerOfTen(std::int64_t p) {
  const WidePowerOfTen power = WidePowerOfTenFor(static_cast<int>(p));
  return {power.significand, -power.exponent};
}

// The largest N each power takes: 2^53 for p <= 0, floor(2^53 / 5^p) for p > 0, so that
// N × 5^p <= 2^53.
constexpr std::array<std::uint64_t, kShortPowerCount> kLargestShortN = [] {
  std::array<std::uint64_t, kShortPowerCount> largest{};
  std::uint64_t power_of_five = 1;
  for (std::size_t i = 0; i < kShortPowerCount; ++i) {
    largest[i] = kTwoToThe53 / power_of_five;
    if (static_cast<std::int64_t>(i) + kSmallestShortPower >= 0) power_of_five *= 5;
  }
  return largest;
}();

// The double nearest to q = N × 10^p for 1 <= N <= kLargestShortN and -8 <= p <= 22, on
// integers only (the reasoning stands above ExactShortNumber).
//
// n = N × 2^c with c = the leading zeros of N, so 2^63 <= n < 2^64, and
// z = floor(n × T_p / 2^64), computed exactly as n × (T_p's high word) plus the high word of
// n × (T_p's low word); 2^126 <= z < 2^128. With z' = z shifted up until its top bit is bit 127
// and e = 191 - c - s_p - (that shift), z' × 2^(e - 127) is z × 2^(64 - c - s_p), and the top
// 54 bits of z' rounded half up to 53 give the result.
double NearestOfShortPower(bool negative, std::uint64_t n_value, std::int64_t p) {
  const ShortPower power = ShortPowerOfTen(p);
  const int c = std::countl_zero(n_value);
  const std::uint64_t n = n_value << c;
  const auto high = static_cast<std::uint64_t>(power.significand >> 64);
  const auto low = static_cast<std::uint64_t>(power.significand);
  const Uint128 z = Uint128{n} * high + ((Uint128{n} * low) >> 64);

  const int top_zero = static_cast<int>(z >> 127) == 0 ? 1 : 0;
  const auto top_54 = static_cast<std::uint64_t>((z << top_zero) >> (128 - 54));
  std::uint64_t significand = (top_54 >> 1) + (top_54 & 1);
  std::int32_t exponent = 191 - c - power.shift - top_zero;
  if (significand == kTwoToThe53) {
    significand >>= 1;
    ++exponent;
  }
  return IeeeDouble::Normal(negative, exponent, significand).ToDouble();
}

}  // namespace

// N and P are those NumberFromIntegerAndPower works on (IntegerOfDigits forms them: the 25th
// digit rounded into the 24th, trailing zeros removed, P = adjustment ± exponent). The short
// cases take N <= 2^53 and -8 <= P <= 22, far inside +-5200, and NearestOfShortPower gives the
// double nearest to q = N × 10^P, which is also the procedure's result (shown below).
//
// The caller may pass N' = N × 10^z and P' = P - z instead, N' below 2^64 with trailing zeros
// the procedure removes first. The same value q is then rounded, and whenever N', P' meet the
// conditions of a short case, so do N and P: N <= N' <= 2^53 and P >= P' >= -8; for P > 0,
// N × 5^P = N' × 10^P' / 2^P, which is N' × 5^P' / 2^z <= 2^53 when P' >= 0 and below N' <= 2^53
// when P' < 0, and P <= 22 follows from 5^P <= 2^53. The reasoning for NearestOfShortPower
// below uses only N' <= kLargestShortN[P'], so it holds for N', P' as they come. The rest goes
// to NearestFarFromHalfway, which allows such an N' too.
//
// The 80-bit significand of N has at most 54 significant bits, so clearing its low 16 bits
// before the scaling changes nothing: the scaling starts from N exactly.
//
// P = 0. The result is RoundToDouble(N): N <= 2^53 has at most 53 significant bits, so the
// rounding drops only zeros, and the result is N exactly.
//
// 0 < P <= 22 and N × 5^P <= 2^53. P in octal has the digits d0 (0 to 7) and d1 (0 to 2), so
// the scaling multiplies by 10^d0 and by 10^(8 d1), both exact in 80 bits (5^8 < 2^19 and
// 5^16 < 2^38). Every running value is N × 10^j with j <= P, and every product is exact: let
// a and b be the odd parts of the two operands, so a × b divides N × 5^P <= 2^53 and
// bits(a) + bits(b) <= bits(a b) + 1 <= 55. An operand with an odd part of L bits has its low
// 80 - L significand bits zero, so its lowest non-zero limb is floor((80 - L) / 16); for the
// two operands these sum to more than (160 - 55) / 16 - 2 = 4.56, so to 5 or more. Hence every
// limb product with i + j <= 3 is zero, the accumulator is the exact product / 2^64, its low
// 16 bits are zero (the product has 105 trailing zero bits), and nothing is rounded. The final
// value N × 5^P × 2^P has at most 53 significant bits and RoundToDouble keeps it exactly.
//
// For 0 <= P <= 22 NearestOfShortPower is exact as well: n × T_P = N × 5^P × 2^(c + P + s_P) is
// at least 2^190 and its odd part N × 5^P is at most 2^53, so it has at least 136 trailing zero
// bits and the floor by 2^64 drops none; z' then holds q in its top 54 bits with a 0 as the
// 54th (only 2^53 itself has 54 bits), so nothing is rounded and the result is q.
//
// -8 <= P < 0, k = -P. The scaling is one product by the factor for 10^-k (k = 8 is octal 10:
// the factor 10^-8 alone). That product is within a relative 2^-75.8 of q = N / 10^k: the limb
// products with i + j <= 3 that MultiplyExtended leaves out are at most 1, 2, 3 and 4 values
// below 2^32 at bits 0, 16, 32 and 48, less than 2^82 (1 + 2^-16), against an exact product of
// at least 2^158 (-2^-75.99 relative at most); the rounding of the normalised accumulator to 80
// bits moves it by at most 2^15 of at least 2^95 (2^-80), and the factor is 10^-k rounded to 80
// bits (2^-80). q >= 10^-8 lies far inside the normal range, and so does y. RoundToDouble
// then gives the double nearest to that product y (away from a
// halfway point it rounds to nearest, and a carry into the next binade is still the nearest).
// It is also the double nearest to q when no halfway point lies between y and q:
//   Let E = floor(log2 q); q <= 2^53 / 10^k, so E <= 53 - 3.32 k and F = 53 - E > k. A
//   halfway point within [2^E, 2^(E+1)] is h = (2 j + 1) / 2^F for an integer j, and
//   q - h = (N 2^F - (2 j + 1) 10^k) / (10^k 2^F) = 2^k (N 2^(F-k) - (2 j + 1) 5^k) / (10^k 2^F).
//   The bracket is even minus odd, so at least 1 in magnitude: |q - h| >= 2^E / (2^53 5^k)
//   >= 2^(E - 71.58) (5^8 < 2^18.58). The halfway points just outside that binade lie 2^(E-54)
//   below 2^E and 2^(E-52) above 2^(E+1), farther still. And |y - q| < 2^-75.8 q < 2^(E - 74.8).
// So y rounds to the double nearest to q; q is never a halfway point, so no tie rule enters.
//
// For -8 <= P < 0 NearestOfShortPower finds that double too: q and z × 2^(64 - c - s_P) differ
// by a relative 2^-125.4 at most (T_P is 2^s_P / 10^k less a fraction below 1 of more than
// 2^127, and the floor takes less than 1 of more than 2^126), so q = z' × 2^(e - 127) (1 + r),
// |r| < 2^-125.4, and no halfway point lies between them: q lies at least 2^(E - 71.58) from
// every one, far more than 2^(E + 1 - 125.4). The top 54 bits of z' rounded half up are
// therefore the nearest double of q.
//
// Every other number goes to NearestFarFromHalfway, which takes it when it lies far from a
// halfway point and leaves the rest to the full procedure: an N below 2^64 as N itself (its
// significand has no bit in the low 16 that the scaling clears), a larger one (up to 10^24,
// exactly as IntegerOfDigits forms it) as the top 64 bits of N that the scaling keeps, except
// for P = 0, where no bit is cleared.
DoubleOrNone ExactShortNumber(bool negative, Uint128 wide_n, std::int64_t p) {
  if (static_cast<std::uint64_t>(wide_n >> 64) != 0) {
    if (p == 0) return std::nullopt;
    const int cleared = 64 - CountLeadingZeros(wide_n);
    return NearestFarFromHalfway(negative, static_cast<std::uint64_t>(wide_n >> cleared), cleared,
                                 p);
  }
  const auto n = static_cast<std::uint64_t>(wide_n);
  if (p >= kSmallestShortPower && p <= kLargestShortPower &&
      n <= kLargestShortN[static_cast<std::size_t>(p - kSmallestShortPower)]) {
    return NearestOfShortPower(negative, n, p);
  }
  return NearestFarFromHalfway(negative, n, 0, p);
}

}  // namespace quorvel
