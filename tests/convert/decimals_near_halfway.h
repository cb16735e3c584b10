// Decimals of k places, N / 10^k with N <= 2^53, as near a halfway point between two doubles as
// such a number can lie: 2^(E-53) / 5^k for E = floor(log2 of it), the distance the proofs of the
// short decimals rest on. The nearest double comes with each, worked out here from the halfway
// point, not by any conversion.
#pragma once

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/uint128.h"

namespace quorvel::test {

struct DecimalNearHalfway {
  std::uint64_t n;
  int places;                  // k: the value is N / 10^k
  std::uint64_t nearest_bits;  // of the double nearest to N / 10^k, which is no halfway point
};

// q = N / 10^k in [2^E, 2^(E+1)) and a halfway point h = (2 j + 1) / 2^F there, F = 53 - E > k:
// q - h = (N 2^(F-k) - (2 j + 1) 5^k) / (5^k 2^F), and the bracket can be +1 or -1 exactly when
// N 2^(F-k) is 1 more or 1 less than a multiple of 5^k (that multiple is then odd). The doubles
// beside h are j and j + 1 units of 2^(E-52); q lies on the side of the bracket's sign.
// `count` numbers for each binade E from -k (the first whose N reach 5^k) to the last below 2^53,
// each side of a halfway point in turn, from random starting points.
inline std::vector<DecimalNearHalfway> DecimalsNearHalfwayPoints(int places, int count,
                                                                 std::mt19937_64& random) {
  std::uint64_t five_to_k = 1;
  std::uint64_t ten_to_k = 1;
  for (int i = 0; i < places; ++i) {
    five_to_k *= 5;
    ten_to_k *= 10;
  }
  const std::uint64_t largest_n = std::uint64_t{1} << 53;
  std::vector<DecimalNearHalfway> found;
  for (int e = -places;; ++e) {
    // N from ceil(2^E 10^k) to ceil(2^(E+1) 10^k) - 1.
    const auto ceil_scaled = [&](int exponent) {
      if (exponent >= 0) return Uint128{ten_to_k} << exponent;
      const Uint128 divisor = Uint128{1} << -exponent;
      return (Uint128{ten_to_k} + divisor - 1) / divisor;
    };
    const Uint128 low = ceil_scaled(e);
    if (low > largest_n) break;
    const Uint128 high = ceil_scaled(e + 1) - 1;
    const int f_less_k = 53 - e - places;
    // The inverse of 2^(F-k) modulo 5^k: (5^k + 1) / 2 is that of 2, and 5^k is below 2^21.
    std::uint64_t inverse = 1;
    for (int i = 0; i < f_less_k; ++i) inverse = inverse * ((five_to_k + 1) / 2) % five_to_k;
    for (int i = 0; i < count; ++i) {
      const int side = i % 2 == 0 ? 1 : -1;
      const std::uint64_t residue = side == 1 ? inverse : five_to_k - inverse;
      const Uint128 start = low + Uint128{random()} % (high - low + 1);
      const std::uint64_t step =
          (residue + five_to_k - static_cast<std::uint64_t>(start % five_to_k)) % five_to_k;
      const Uint128 n = start + step;
      if (n > high || n > largest_n) continue;
      const Uint128 shifted = n << f_less_k;
      const Uint128 odd = (side == 1 ? shifted - 1 : shifted + 1) / five_to_k;  // 2 j + 1
      const auto j = static_cast<std::uint64_t>(odd >> 1);
      if (j < (std::uint64_t{1} << 52) || j >= (std::uint64_t{1} << 53)) continue;
      const std::uint64_t significand = side == 1 ? j + 1 : j;
      // The significand's bit 52 adds one to the exponent field, hence E + 1022.
      const int field = e + 1022;
      found.push_back({static_cast<std::uint64_t>(n), places,
                       (static_cast<std::uint64_t>(field) << 52) + significand});
    }
  }
  return found;
}

}  // namespace quorvel::test
