#include "convert/exact_short_number.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/nearest_far_from_halfway.h"
#include "convert/number_from_scan.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;
constexpr int kDigitsIn64Bits = 19;
constexpr std::int64_t kLargestExactPower = 22;
constexpr std::int64_t kLargestReciprocalPower = 8;

constexpr std::array<std::uint64_t, kLargestExactPower + 1> kPowersOfFive = [] {
  std::array<std::uint64_t, kLargestExactPower + 1> powers{};
  powers[0] = 1;
  for (std::size_t p = 1; p < powers.size(); ++p) powers[p] = powers[p - 1] * 5;
  return powers;
}();

// floor(2^53 / 5^p) for p = 0 to 22: N × 5^p <= 2^53 exactly when N is at most this.
constexpr std::array<std::uint64_t, kLargestExactPower + 1> kLargestFactorOfFivePowers = [] {
  std::array<std::uint64_t, kLargestExactPower + 1> largest{};
  for (std::size_t p = 0; p < largest.size(); ++p) largest[p] = kTwoToThe53 / kPowersOfFive[p];
  return largest;
}();

// R_k = floor(2^s_k / 10^k) with s_k = 127 + (the bit length of 10^k), so that
// 2^127 < R_k < 2^128; index k = 1 to 8. Found by binary long division at compile time.
struct Reciprocal {
  Uint128 value;
  std::int32_t shift;  // s_k
};

constexpr Reciprocal ReciprocalOfPowerOfTen(int k) {
  std::uint64_t divisor = 1;
  for (int i = 0; i < k; ++i) divisor *= 10;
  const int shift = 127 + static_cast<int>(std::bit_width(divisor));
  Uint128 quotient = 0;
  std::uint64_t remainder = 1;  // 2^0, doubled once for each quotient bit below it
  for (int i = 0; i < shift; ++i) {
    remainder *= 2;
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  return {quotient, shift};
}

constexpr std::array<Reciprocal, kLargestReciprocalPower + 1> kReciprocals = [] {
  std::array<Reciprocal, kLargestReciprocalPower + 1> reciprocals{};
  for (int k = 1; k <= kLargestReciprocalPower; ++k) {
    reciprocals[static_cast<std::size_t>(k)] = ReciprocalOfPowerOfTen(k);
  }
  return reciprocals;
}();

// m × 2^binary_power exactly, for 1 <= m <= 2^53 and a result in the normal range. Only 2^53
// itself has 54 bits; it is shifted down, dropping a zero.
double ExactDouble(bool negative, std::uint64_t m, std::int32_t binary_power) {
  constexpr int kSignificandBits = IeeeDouble::kFractionBits + 1;
  const auto length = static_cast<int>(std::bit_width(m));
  const std::uint64_t significand =
      length <= kSignificandBits ? m << (kSignificandBits - length) : m >> 1;
  return IeeeDouble::Normal(negative, length - 1 + binary_power, significand).ToDouble();
}

// The double nearest to N / 10^k, for 1 <= N <= 2^53 and 1 <= k <= 8, on integers only.
//
// n = N × 2^c with c = the leading zeros of N, so 2^63 <= n < 2^64, and
// z = floor(n × R_k / 2^64), computed exactly as n × (R_k's high word) plus the high word of
// n × (R_k's low word); 2^126 <= z < 2^128. Then q = N / 10^k and z × 2^(64 - c - s_k) differ
// by a relative 2^-125.4 at most: R_k is 2^s_k / 10^k less a fraction below 1 of more than
// 2^127, and the floor takes less than 1 of more than 2^126. With z' = z shifted up until its
// top bit is bit 127, q = z' × 2^(e - 127) (1 + r), |r| < 2^-125.4, e = 191 - c - s_k - (the
// shift), and the top 54 bits of z' rounded half up to 53 are the nearest double of z'.
//
// That is also the nearest double of q, because no halfway point between two doubles lies
// between q and z' × 2^(e - 127): the proof of ExactShortNumber shows that q lies at least
// 2^(E - 71.58) from every halfway point, E = floor(log2 q), far more than 2^(E + 1 - 125.4).
double NearestQuotient(bool negative, std::uint64_t n_value, std::int64_t k) {
  const Reciprocal& reciprocal = kReciprocals[static_cast<std::size_t>(k)];
  const int c = std::countl_zero(n_value);
  const std::uint64_t n = n_value << c;
  const auto high = static_cast<std::uint64_t>(reciprocal.value >> 64);
  const auto low = static_cast<std::uint64_t>(reciprocal.value);
  const Uint128 z = Uint128{n} * high + ((Uint128{n} * low) >> 64);

  const int top_zero = static_cast<int>(z >> 127) == 0 ? 1 : 0;
  const auto top_54 = static_cast<std::uint64_t>((z << top_zero) >> (128 - 54));
  std::uint64_t significand = (top_54 >> 1) + (top_54 & 1);
  std::int32_t exponent = 191 - c - reciprocal.shift - top_zero;
  if (significand == kTwoToThe53) {
    significand >>= 1;
    ++exponent;
  }
  return IeeeDouble::Normal(negative, exponent, significand).ToDouble();
}

}  // namespace

// For a number of at most 24 collected digits whose digits up to the last non-zero one number 1
// to 19, NumberFromScan does not round a 25th digit, removes the trailing zeros, and works on
// N = significant_value (exact, below 10^19) and P = adjustment + (the trailing zeros) ±
// exponent; the cases below take N <= 2^53 and -8 <= P <= 22, far inside +-5200. The 80-bit
// significand of N has at most 54 significant bits, so clearing its low 16 bits before the
// scaling changes nothing: the scaling starts from N exactly.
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
// So y rounds to the double nearest to q, which NearestQuotient computes without the extended
// product; q is never a halfway point, so no tie rule enters.
//
// Every other number goes to NearestFarFromHalfway, which takes it when it lies far from a
// halfway point and leaves the rest to the full procedure: with at most 19 significant digits
// as N itself, with more (N up to 10^24, from IntegerOfDigits as NumberFromScan forms it) as
// the top 64 bits of N that the scaling keeps, except for P = 0, where no bit is cleared.
std::optional<double> ExactShortNumber(const ScannedNumber& number) {
  const int significant = number.significant_count;
  if (significant == 0) return std::nullopt;
  if (significant > kDigitsIn64Bits || number.digit_count == ScannedNumber::kMaxDigits) {
    const IntegerAndPower integer = IntegerOfDigits(number);
    if (integer.p == 0) return std::nullopt;
    const int length = 128 - CountLeadingZeros(integer.n);
    const int cleared = length > 64 ? length - 64 : 0;
    return NearestFarFromHalfway(number.negative, static_cast<std::uint64_t>(integer.n >> cleared),
                                 cleared, integer.p);
  }
  const std::uint64_t n = number.significant_value;
  const std::int64_t p = number.adjustment + (number.digit_count - significant) +
                         (number.exponent_negative ? -number.exponent : number.exponent);
  if (n <= kTwoToThe53) {
    if (p == 0) return ExactDouble(number.negative, n, 0);
    if (p > 0 && p <= kLargestExactPower &&
        n <= kLargestFactorOfFivePowers[static_cast<std::size_t>(p)]) {
      return ExactDouble(number.negative, n * kPowersOfFive[static_cast<std::size_t>(p)],
                         static_cast<std::int32_t>(p));
    }
    if (p < 0 && p >= -kLargestReciprocalPower) return NearestQuotient(number.negative, n, -p);
  }
  return NearestFarFromHalfway(number.negative, n, 0, p);
}

}  // namespace quorvel
