// The wide powers of ten where the short exact path takes them, p = -8 to 22, against a direct
// computation: 10^p moved up to 128 bits for p >= 0, floor(2^s / 10^-p) with 128 bits for p < 0.
#include "convert/wide_powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "numeric/uint128.h"

namespace quorvel {
namespace {

TEST(WidePowersOfTenTest, WholePowersAreExact) {
  Uint128 power = 1;
  for (int p = 0; p <= 22; ++p, power *= 10) {
    const WidePowerOfTen wide = WidePowerOfTenFor(p);
    const int zeros = CountLeadingZeros(power);
    EXPECT_EQ(wide.significand, power << zeros) << p;
    EXPECT_EQ(wide.exponent, -zeros) << p;
  }
}

// floor(2^s / 10^i) by binary long division, s = 127 + the bit length of 10^i.
TEST(WidePowersOfTenTest, ShortNegativePowersAreTheQuotientsCut) {
  std::uint64_t divisor = 10;
  for (int i = 1; i <= 8; ++i, divisor *= 10) {
    const int shift = 127 + static_cast<int>(std::bit_width(divisor));
    Uint128 quotient = 0;
    std::uint64_t remainder = 1;
    for (int bit = 0; bit < shift; ++bit) {
      remainder *= 2;
      quotient <<= 1;
      if (remainder >= divisor) {
        remainder -= divisor;
        quotient |= 1;
      }
    }
    const WidePowerOfTen wide = WidePowerOfTenFor(-i);
    EXPECT_EQ(wide.significand, quotient) << -i;
    EXPECT_EQ(wide.exponent, -shift) << -i;
  }
}

}  // namespace
}  // namespace quorvel
