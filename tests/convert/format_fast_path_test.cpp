// FormatNumber takes integer shortcuts (whole numbers below 10^13, the 13 digits from one 64-bit
// product away from the turning points of the rounding, the rounding to 13 digits on the
// integer); FormatNumberFull runs the plain stages. Both must give the same text for every
// double.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "convert/format_number.h"
#include "convert/text_to_number.h"

namespace quorvel {
namespace {

struct BoundaryCase {
  std::uint64_t bits;
  const char* text;
  const char* what;
};

void ExpectSameText(double number) {
  ASSERT_EQ(FormatNumber(number).View(), FormatNumberFull(number).View())
      << std::bit_cast<std::uint64_t>(number);
}

TEST(FormatFastPathTest, BoundaryCasesMatchTheFullStagesAndTheExpectedText) {
  const auto kCases = std::to_array<BoundaryCase>({
      {0x3FF0000000000000, "1", "1, the smallest whole number taken directly"},
      {0x4022000000000000, "9", "9"},
      {0x4024000000000000, "10", "10, one more digit"},
      {0xBFF0000000000000, "-1", "-1"},
      {0x3FEFFFFFFFFFFFFF, "1", "1 less one unit: not whole, rounds to 1"},
      {0x3FF0000000000001, "1", "1 plus one unit: not whole, rounds to 1"},
      {0x40AFFF0000000000, "4095.5", "4095.5, not whole"},
      {0x426D1A94A2000000, "1000000000000", "10^12"},
      {0x426D1A94A1FFF000, "999999999999.5", "10^12 - 0.5"},
      {0x429FFFFFFFFFFE00, "8796093022208", "2^43 - 0.5: the 14th digit 5 rounds up"},
      {0x42A0000000000000, "8796093022208", "2^43, the largest binary exponent taken directly"},
      {0x42A2309CE53FFE00, "9999999999999", "10^13 - 1, the largest whole number taken directly"},
      {0x42A2309CE53FFF00, "1e+013", "10^13 - 0.5 rounds up into the exponential form"},
      {0x42A2309CE5400000, "1e+013", "10^13"},
      {0x42A2309CE5400200, "1e+013", "10^13 + 1"},
      {0x42B0000000000000, "1.759218604442e+013", "2^44"},
      {0x433FFFFFFFFFFFFF, "9.007199254741e+015", "2^53 - 1"},
      {0x4340000000000000, "9.007199254741e+015", "2^53"},
      {0x4340000000000001, "9.007199254741e+015", "2^53 + 2"},
      {0x432FFFFFFFFFFFFF, "4.50359962737e+015", "2^52 - 0.5"},
      {0xC271F71FB04CB000, "-1234567890123", "-1234567890123"},
      {0x423CBE991A144000, "123456789012.3", "123456789012.25: a tie at the 13th digit goes up"},
      {0x3FF3C0CA428C5ABE, "1.234567890124", "nearest to 1.2345678901235: rounded twice"},
      {0x3FE5555555555555, "0.6666666666667", "nearest to 2/3"},
      {0x3FB999999999999A, "0.1",
       "nearest to 0.1: 18 digits 10^17 + 5, just inside the product's range"},
      {0x4480F0CF064DD592, "1e+022", "10^22: 18 digits 10^17 exactly, left to the full stages"},
      {0x405E9E00BBBA971A, "122.4687947581", "122.468794758049995…: 18 digits end in 49995, go up"},
      {0x3FC1D797E504E71A, "0.1393918865449",
       "0.139391886544949994…: 18 digits end in 49994, stay"},
      {0x391B2E37633926BA, "1.308695043259e-033",
       "1.30869504325849995004e-33: the cut product can give 49994"},
      {0x7FEFFFFFFFFFFFFF, "1.797693134862e+308",
       "the largest double: 10^-291, the smallest power"},
      {0x017124E63593F5E1, "1e-301", "nearest to 1e-301, the smallest number the product takes"},
      {0x013B6E3D22865634, "1e-302", "nearest to 1e-302: below the cut powers, full stages"},
  });
  for (const BoundaryCase& c : kCases) {
    const auto number = std::bit_cast<double>(c.bits);
    EXPECT_EQ(FormatNumber(number).View(), c.text) << c.what;
    EXPECT_EQ(FormatNumberFull(number).View(), c.text) << c.what;
  }
}

TEST(FormatFastPathTest, AgreesWithTheFullStagesOnRandomBitPatterns) {
  std::mt19937_64 random(12);
  for (int i = 0; i < 300000; ++i) {
    ExpectSameText(std::bit_cast<double>(random()));
  }
}

// Whole numbers of every length up to 2^44, and their neighbours one unit away.
TEST(FormatFastPathTest, AgreesWithTheFullStagesOnWholeNumbersAndTheirNeighbours) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 200000; ++i) {
    const auto whole = static_cast<double>(random() >> (20 + random() % 44));
    ExpectSameText(whole);
    ExpectSameText(-whole);
    ExpectSameText(std::nextafter(whole, 0.0));
    ExpectSameText(std::nextafter(whole, INFINITY));
  }
}

// Short decimals and thirds, as a calculator shows them: many ties at the 14th digit.
TEST(FormatFastPathTest, AgreesWithTheFullStagesOnShortDecimals) {
  std::mt19937_64 random(14);
  for (int i = 0; i < 200000; ++i) {
    const auto integer = static_cast<double>(random() % 100000000000000);
    ExpectSameText(integer / std::pow(10.0, static_cast<double>(random() % 20)));
    ExpectSameText(integer / 3.0);
  }
}

// Numbers whose 18 digits lie at a turning point of the two roundings (13 digits, then 49995)
// and their neighbours a few units away: there the 64-bit product alone cannot decide.
TEST(FormatFastPathTest, AgreesWithTheFullStagesNearTheTurningPointsOfTheRounding) {
  std::mt19937_64 random(15);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t thirteen = 1'000'000'000'000 + random() % 9'000'000'000'000;
    const int exponent = static_cast<int>(random() % 640) - 340;
    const std::string text = std::to_string(thirteen) + "49995e" + std::to_string(exponent);
    const auto bits = std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr));
    for (std::uint64_t neighbour = bits - 2; neighbour != bits + 3; ++neighbour) {
      ExpectSameText(std::bit_cast<double>(neighbour));
    }
  }
}

// Every power of ten a double reaches, 10^-323 to 10^308, and the doubles up to four units on
// either side of it; and at every exponent the doubles nearest to 9.9999999999995 × 10^e, where
// the rounding to 13 digits carries into the next power, with their neighbours. The doubles are
// found by the full text-to-number procedure; either sign.
TEST(FormatFastPathTest, PowersOfTenTheirNeighboursAndTheThirteenDigitCarryMatchTheFullStages) {
  for (int exponent = -323; exponent <= 308; ++exponent) {
    for (const char* mantissa : {"1e", "9.9999999999995e", "9.99999999999949999e"}) {
      const std::string text = mantissa + std::to_string(exponent);
      const auto bits = std::bit_cast<std::uint64_t>(TextToNumberFull(text.c_str()));
      for (std::uint64_t offset = 0; offset <= 8; ++offset) {
        const std::uint64_t neighbour = bits + offset - 4;
        if ((neighbour & 0x7FF0000000000000) == 0x7FF0000000000000) continue;
        ExpectSameText(std::bit_cast<double>(neighbour));
        ExpectSameText(std::bit_cast<double>(neighbour | (std::uint64_t{1} << 63)));
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
