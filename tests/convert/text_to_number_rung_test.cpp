// Each rung of TextToNumber's ladder (ValueOfScan, text_to_number.cpp) called directly with
// numbers drawn from its own domain, against the full procedure on the same number written out,
// so that a rung the ladder reaches only after another still meets inputs of its own. A rung
// that takes its whole domain must take every draw; those that leave the numbers near a halfway
// point to the full procedure must still take 95 in 100 random ones. Just outside its domain
// a rung must give nothing.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "convert/four_to_eight_places.h"
#include "convert/nearest_far_from_halfway.h"
#include "convert/short_decimal.h"
#include "convert/text_to_number.h"
#include "decimal_text.h"
#include "decimals_near_halfway.h"
#include "numeric/double_or_none.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

using test::Decimal;

// The full procedure's bits for "-N e P" or "N e P".
std::uint64_t FullBits(bool negative, Uint128 n, std::int64_t p) {
  const std::string text = (negative ? "-" : "") + Decimal(n) + "e" + std::to_string(p);
  return Bits(TextToNumberFull(text.c_str()));
}

// A random N from 1 to `largest`, its bit length spread evenly, so that short ones come often.
std::uint64_t SpreadN(std::mt19937_64& random, std::uint64_t largest) {
  const int length =
      1 + static_cast<int>(random() % static_cast<unsigned>(std::bit_width(largest)));
  const std::uint64_t top = std::uint64_t{1} << (length - 1);
  const std::uint64_t below_top = (random() >> 1) >> (64 - length);  // length - 1 bits
  return top + (top + below_top <= largest ? below_top : below_top % (largest - top + 1));
}

// N with up to six trailing zeros more, P lowered by as many, where that stays within `largest`:
// the scan keeps such zeros and every rung allows for them.
void WithTrailingZeros(std::mt19937_64& random, std::uint64_t& n, std::int64_t& p,
                       std::uint64_t largest) {
  for (auto zeros = random() % 7; zeros > 0 && n <= largest / 10; --zeros) {
    n *= 10;
    --p;
  }
}

// Compares a rung's result with the full procedure's bits; counts the numbers it took.
struct RungCheck {
  int taken = 0;
  int drawn = 0;

  void Compare(const DoubleOrNone& result, bool negative, Uint128 n, std::int64_t p) {
    ++drawn;
    if (!result) return;
    ++taken;
    EXPECT_EQ(Bits(*result), FullBits(negative, n, p)) << Decimal(n) << "e" << p;
  }
};

std::uint64_t LargestShortDecimalN(std::int64_t p) {
  std::uint64_t largest = kTwoToThe53;
  for (std::int64_t i = 0; i < p; ++i) largest /= 5;
  return largest;
}

TEST(TextToNumberRungTest, ShortDecimalTakesItsWholeDomainWithTheFullProceduresBits) {
  std::mt19937_64 random(31);
  RungCheck check;
  for (std::int64_t p = kSmallestShortDecimalPower; p <= kLargestShortDecimalPower; ++p) {
    const std::uint64_t largest = LargestShortDecimalN(p);
    for (int i = 0; i < 3000; ++i) {
      const std::array<std::uint64_t, 4> edges = {1, 2, largest - 1, largest};
      std::uint64_t n = i < 4 ? edges[static_cast<std::size_t>(i)] : SpreadN(random, largest);
      std::int64_t power = p;
      if (i % 3 == 0) {
        // Trailing zeros within the same domain: N × 10^z must stay within the lower power's N.
        std::int64_t lowered = p;
        std::uint64_t widened = n;
        WithTrailingZeros(random, widened, lowered, kTwoToThe53);
        if (lowered >= kSmallestShortDecimalPower && widened <= LargestShortDecimalN(lowered)) {
          n = widened;
          power = lowered;
        }
      }
      const bool negative = i % 2 == 1;
      check.Compare(ShortDecimal(negative, n, power), negative, n, power);
    }
  }
  EXPECT_EQ(check.taken, check.drawn);
}

TEST(TextToNumberRungTest, NearestOfFourToEightPlacesTakesItsWholeDomainWithTheFullProceduresBits) {
  std::mt19937_64 random(32);
  RungCheck check;
  for (std::int64_t p = kSmallestFourToEightPlacesPower; p <= kLargestFourToEightPlacesPower; ++p) {
    for (int i = 0; i < 20000; ++i) {
      const std::array<std::uint64_t, 4> edges = {1, 2, kTwoToThe53 - 1, kTwoToThe53};
      std::uint64_t n = i < 4 ? edges[static_cast<std::size_t>(i)] : SpreadN(random, kTwoToThe53);
      std::int64_t power = p;
      if (i % 3 == 0) WithTrailingZeros(random, n, power, kTwoToThe53);
      if (power < kSmallestFourToEightPlacesPower) continue;
      const bool negative = i % 2 == 1;
      check.Compare(NearestOfFourToEightPlaces(negative, n, power), negative, n, power);
    }
  }
  // The numbers the ladder brings it: as near a halfway point as four to eight places allow.
  for (int places = 4; places <= 8; ++places) {
    std::mt19937_64 draws(static_cast<std::uint64_t>(places));
    for (const test::DecimalNearHalfway& d : test::DecimalsNearHalfwayPoints(places, 40, draws)) {
      check.Compare(NearestOfFourToEightPlaces(false, d.n, -places), false, d.n, -places);
    }
  }
  EXPECT_EQ(check.taken, check.drawn);
}

// N below 2^64 with P over the whole table, trailing zeros, the short numbers that ShortDecimal
// and NearestOfFourToEightPlaces share with it, and the range below the normal doubles.
TEST(TextToNumberRungTest, NearestFarFromHalfwayGivesTheFullProceduresBitsWhereItTakesANumber) {
  std::mt19937_64 random(33);
  RungCheck check;
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t n = SpreadN(random, ~std::uint64_t{0});
    std::int64_t p = 0;
    switch (i % 3) {
      case 0:
        p = static_cast<std::int64_t>(random() % 661) - 350;
        break;
      case 1:  // where the shorter rungs take the same numbers
        n = SpreadN(random, kTwoToThe53);
        p = static_cast<std::int64_t>(random() % 31) - 8;
        break;
      default:  // subnormal values, and values that round to zero
        p = static_cast<std::int64_t>(random() % 50) - 350;
        break;
    }
    if (i % 5 == 0) WithTrailingZeros(random, n, p, ~std::uint64_t{0});
    const bool negative = i % 2 == 1;
    check.Compare(NearestFarFromHalfway(negative, n, 0, p), negative, n, p);
  }
  EXPECT_GT(check.taken, check.drawn / 100 * 95);
}

// N of 20 to 24 digits, 2^64 or more, its last digit not 0 (IntegerOfDigits' N as it stands).
TEST(TextToNumberRungTest,
     NearestFarFromHalfwayOfWideNGivesTheFullProceduresBitsWhereItTakesANumber) {
  std::mt19937_64 random(34);
  constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000U;
  RungCheck check;
  for (int i = 0; i < 100000; ++i) {
    const Uint128 n = Uint128{1 + random() % 99'999} * kTenToThe19 + random() % kTenToThe19;
    if (n % 10 == 0 || (n >> 64) == 0) continue;
    std::int64_t p = static_cast<std::int64_t>(random() % 661) - 350;
    if (p == 0) p = 1;
    if (i % 3 == 0) p = static_cast<std::int64_t>(random() % 60) - 350;
    const bool negative = i % 2 == 1;
    check.Compare(NearestFarFromHalfwayOfWideN(negative, n, p), negative, n, p);
  }
  EXPECT_GT(check.taken, check.drawn / 100 * 95);
}

TEST(TextToNumberRungTest, EachRungGivesNothingJustOutsideItsDomain) {
  const std::uint64_t kLargestAtTwentyTwo = LargestShortDecimalN(22);
  const Uint128 kTwoToThe64 = Uint128{1} << 64;
  EXPECT_FALSE(ShortDecimal(false, kTwoToThe53 + 1, 0));
  EXPECT_FALSE(ShortDecimal(false, kTwoToThe53 + 1, -3));
  EXPECT_FALSE(ShortDecimal(false, LargestShortDecimalN(1) + 1, 1));
  EXPECT_FALSE(ShortDecimal(false, kLargestAtTwentyTwo + 1, 22));
  EXPECT_FALSE(ShortDecimal(false, 1, 23));
  EXPECT_FALSE(ShortDecimal(false, 1, -4));
  EXPECT_FALSE(NearestOfFourToEightPlaces(false, 1, -3));
  EXPECT_FALSE(NearestOfFourToEightPlaces(false, 1, -9));
  EXPECT_FALSE(NearestOfFourToEightPlaces(false, kTwoToThe53 + 1, -8));
  EXPECT_FALSE(NearestOfFourToEightPlaces(false, 0, -8));
  EXPECT_FALSE(NearestFarFromHalfway(false, 1, 0, -351));
  EXPECT_FALSE(NearestFarFromHalfway(false, 1, 0, 311));
  EXPECT_FALSE(NearestFarFromHalfwayOfWideN(false, kTwoToThe64 - 1, 5));
  EXPECT_FALSE(NearestFarFromHalfwayOfWideN(false, kTwoToThe64 + 1, 0));
  // And just inside it, each takes the number.
  EXPECT_TRUE(ShortDecimal(false, kTwoToThe53, -3));
  EXPECT_TRUE(ShortDecimal(false, kLargestAtTwentyTwo, 22));
  EXPECT_TRUE(NearestOfFourToEightPlaces(false, kTwoToThe53, -8));
  EXPECT_TRUE(NearestOfFourToEightPlaces(false, 1, -4));
  EXPECT_TRUE(NearestFarFromHalfwayOfWideN(false, kTwoToThe64 + 1, 5));
}

}  // namespace
}  // namespace quorvel
