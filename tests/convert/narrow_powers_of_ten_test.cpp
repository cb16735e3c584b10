// The 64-bit cut powers of ten: exact where the power is an integer, and each entry ten times
// the one before it within the cuts.
#include "convert/narrow_powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "numeric/uint128.h"

namespace quorvel {
namespace {

TEST(NarrowPowersOfTenTest, WholePowersAreTheirTop64Bits) {
  Uint128 power = 1;
  for (int j = 0; j <= 27; ++j, power *= 10) {
    const NarrowPowerOfTen& cut = NarrowPowerOfTenFor(j);
    const int length = 128 - CountLeadingZeros(power);
    EXPECT_EQ(cut.exponent, length - 64) << j;
    const Uint128 top = cut.exponent >= 0 ? power >> cut.exponent : power << -cut.exponent;
    EXPECT_EQ(cut.significand, static_cast<std::uint64_t>(top)) << j;
  }
}

// c × 2^g <= 10^j < (c + 2) × 2^g for 10^j = 1 / 10^i, checked as c × 10^i <= 2^-g.
TEST(NarrowPowersOfTenTest, NegativePowersAreCutFromBelow) {
  Uint128 reciprocal = 10;
  for (int i = 1; i <= 18; ++i, reciprocal *= 10) {
    const NarrowPowerOfTen& cut = NarrowPowerOfTenFor(-i);
    const Uint128 scale = Uint128{1} << -cut.exponent;
    EXPECT_LE(Uint128{cut.significand} * reciprocal, scale) << -i;
    EXPECT_GT(Uint128{cut.significand + 2} * reciprocal, scale) << -i;
  }
}

// Ten times 10^j, moved to 10^(j+1)'s exponent, is that entry give or take the two cuts: a
// misplaced entry or a wrong exponent is off by far more.
TEST(NarrowPowersOfTenTest, EachEntryIsTenTimesTheOneBefore) {
  for (int j = kSmallestNarrowPower; j < kLargestNarrowPower; ++j) {
    const NarrowPowerOfTen& lower = NarrowPowerOfTenFor(j);
    const NarrowPowerOfTen& upper = NarrowPowerOfTenFor(j + 1);
    ASSERT_GE(upper.significand >> 63, 1U) << j + 1;
    const int step = upper.exponent - lower.exponent;
    ASSERT_TRUE(step == 3 || step == 4) << j;
    const auto tenfold = static_cast<std::uint64_t>((Uint128{lower.significand} * 10) >> step);
    const std::uint64_t difference =
        tenfold > upper.significand ? tenfold - upper.significand : upper.significand - tenfold;
    EXPECT_LE(difference, 8U) << j;
  }
}

}  // namespace
}  // namespace quorvel
