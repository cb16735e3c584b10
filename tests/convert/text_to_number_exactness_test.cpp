// Texts whose value hangs on a fine detail of the fixed procedure. The expected bits were worked
// out by tools/exactness_cases.py, a model of the procedure in exact integer arithmetic written
// apart from this code (the comments: where the text's exact value lies from the nearest
// halfway point between two doubles, in units of 2^-75 of a double's unit, and whether the
// result is not the double nearest to it). TextToNumber, with its shortcuts, and
// TextToNumberFull must both give them. The script also writes more of each family into
// fuzz/corpus/text_to_number_paths, which every build replays.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "convert/text_to_number.h"
#include "decimals_near_halfway.h"

namespace quorvel {
namespace {

struct ExactCase {
  const char* text;
  std::uint64_t bits;
};

void ExpectBothPaths(std::span<const ExactCase> cases) {
  for (const ExactCase& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToNumber(c.text)), c.bits) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToNumberFull(c.text)), c.bits) << c.text;
  }
}

// N of 20 to 25 digits, so 2^64 or more, just above a halfway point: only N's top 64 bits are
// scaled, and where the bits cleared below them take it under the halfway point the result is
// the lower double, not the nearest.
TEST(TextToNumberExactnessTest, NearHalfwayPointsTheCutToSixtyFourBitsDecides) {
  const auto kCases = std::to_array<ExactCase>({
      {"7087196586594960306371e150", 0x639D57AD48F165D5},    // above halfway by 2^48.9, not nearest
      {"4843956191824770335204e-87", 0x326052F838F12D92},    // above halfway by 2^52.7, not nearest
      {"-24751059586.9408435837918", 0xC2170D1CCA0BC36D},    // above halfway by 2^63.8
      {"66969002835494310551e-324", 0x00C7837C5F81639E},     // above halfway by 2^58.9, not nearest
      {"29461660433272519011581e-263", 0x0DFF6E9FB3045B39},  // above halfway by 2^64.3
      {"-78884859854573320173e156", 0xE473EF1FCBB5811F},     // above halfway by 2^60.7, not nearest
      {"491977665738395483329e-93", 0x30EBD0E3E59279E1},     // above halfway by 2^58.5, not nearest
      {"7550156584286208275542e158", 0x65474A3A12260288},    // above halfway by 2^53.9, not nearest
      {"408094788896240276049e-321", 0x01917DB7A0261403},    // above halfway by 2^56.6, not nearest
      {"-252794212090239065763e-69", 0xB5D7A53802DA11FF},    // above halfway by 2^63.9
  });
  ExpectBothPaths(kCases);
}

// N below 2^64 and P from -327 to 308, the exact value 2^54 to 2^56 units from a halfway
// point: on both sides of the band of 2^55 units within which the 128-bit product leaves a
// number to the full procedure. The procedure's own error stays below 2^54 units, so the
// result is the nearest double.
TEST(TextToNumberExactnessTest, AroundTheFastPathsBandTheResultIsTheNearestDouble) {
  const auto kCases = std::to_array<ExactCase>({
      {"12189474791751262750e-78", 0x33B39675864943D4},    // above halfway by 2^55.4
      {"12948206281524754027e237", 0x751B985DE92A383B},    // below halfway by 2^54.2
      {"8956831071343511235e247", 0x772638E5EE716E14},     // below halfway by 2^55.7
      {"-16749697519724582015e243", 0xF661058878434FC8},   // below halfway by 2^56.0
      {"-10235522726557767971e-253", 0x8F5A091954EB880A},  // above halfway by 2^55.8
      {"-11689448324484347329e-260", 0x8DE8F149BA47F69C},  // above halfway by 2^55.1
      {"16693484015571572491e-288", 0x0821A35DF8619459},   // below halfway by 2^55.1
      {"7788708280651181093e-246", 0x10C79E0E25906475},    // above halfway by 2^55.6
      {"5030012007421300476e-170", 0x20851350961B9F57},    // above halfway by 2^55.8
      {"4479849732606660157e-134", 0x27FC3E0EA0CDBE4E},    // below halfway by 2^55.1
  });
  ExpectBothPaths(kCases);
}

// Halfway points H / 2^k (H odd) written exactly as H × 5^k with P = -k, k from 1 to 11, some
// with trailing zeros: every tie goes toward zero, whether N is below 2^64 or is cut.
TEST(TextToNumberExactnessTest, ExactTiesWithNegativePowersGoTowardZero) {
  const auto kCases = std::to_array<ExactCase>({
      {"-4121836772021252750e-3", 0xC32D4993D13CA809},         // halfway, not nearest
      {"633473043810749169921875e-11", 0x42970BAD6E176DF7},    // halfway, not nearest
      {"-4807194138690434687500e-7", 0xC2FB53635E679F37},      // halfway, not nearest
      {"8526640780105858125e-4", 0x43083BF29BDC46CE},          // halfway
      {"-6409634731977062.5", 0xC336C5876156E966},             // halfway
      {"4185374587694703515625e-8", 0x42C3086AD3E7E984},       // halfway
      {"5628775912629422500e-3", 0x4333FF5784CAE4AE},          // halfway
      {"439367383498570.28125", 0x42F8F9A30D1BF4A4},           // halfway
      {"-63722154434604431250e-5", 0xC3021C659E5A0DE2},        // halfway
      {"-4074112373200309765625000e-11", 0xC2C286E41A99118C},  // halfway
  });
  ExpectBothPaths(kCases);
}

// P = 0 with 20 to 24 digits: the whole 80-bit N is rounded, without a cut. Halfway points
// between doubles and their neighbours, and 24 digits whose 25th, after the point, rounds the
// last one up (to 10^24 for 24 nines).
TEST(TextToNumberExactnessTest, WholeNumbersOfTwentyToTwentyFourDigits) {
  const auto kCases = std::to_array<ExactCase>({
      {"999999999999999999999999.5", 0x44EA784379D99DB4},   // below halfway by 2^73.6
      {"999999999999999999999999.4", 0x44EA784379D99DB4},   // below halfway by 2^73.6
      {"-999999999999999999999999.9", 0xC4EA784379D99DB4},  // below halfway by 2^73.6
      {"42482304455498629382144", 0x44A1FDF0D04AC2CC},      // halfway
      {"-7992306185873749704704", 0xC47B1438782FFC9F},      // halfway, not nearest
      {"127639142230685130752", 0x441BAD654E63FE30},        // halfway
      {"90562810208903438335", 0x4413A33EF0402B3C},         // below halfway by 2^61.0
      {"-76149529738023350042624", 0xC4B0201303EF3B76},     // halfway
      {"908624429879413899263", 0x4448A0D938703A25},        // below halfway by 2^58.0
      {"64178272314116558848", 0x440BD538351BE9A2},         // halfway
  });
  ExpectBothPaths(kCases);
}

// N below 2^64 whose value lies below 2^-1022, near a halfway point between subnormal doubles:
// around the 128-bit product's band, just above a halfway point by about 2^-1118 (below that
// weight the procedure cuts the value first, so the tie goes toward zero), and around 2^-1075,
// which rounds to zero or to the smallest subnormal.
TEST(TextToNumberExactnessTest, BelowTheNormalRangeNearHalfwayPoints) {
  const auto kCases = std::to_array<ExactCase>({
      {"1138962902255760e-329", 0x000000008967E1B3},      // above halfway by 2^34.1
      {"247032572607462e-338", 0x0000000000000000},       // below halfway by 2^54.1
      {"877156709610816087e-327", 0x0000A17866E67D57},    // below halfway by 2^49.1
      {"-2467765022425440122e-342", 0x8000000000000000},  // below halfway by 2^64.1
      {"632159295321582888e-329", 0x00000129E86BAF2E},    // above halfway by 2^32.8, not nearest
      {"4817387079775074452e-338", 0x0000000000002616},   // above halfway by 2^30.7, not nearest
      {"117328980344618785e-335", 0x0000000000039FA5},    // above halfway by 2^31.9
      {"-1166267039992355e-327", 0x80000036F5FA9FF4},     // above halfway by 2^30.3, not nearest
      {"2470328150983369538e-342", 0x0000000000000000},   // below halfway by 2^49.1
      {"24700078284e-334", 0x0000000000000000},           // below halfway by 2^61.1
      {"-2160129268659e-320", 0x800F88729260A5C1},        // below halfway by 2^54.7
      {"1408087090647555887e-340", 0x000000000000001D},   // above halfway by 2^31.2
  });
  ExpectBothPaths(kCases);
}

// N / 10^k written with its point, leading zeros as needed.
std::string WithPoint(const std::string& digits, int places) {
  const auto size = static_cast<int>(digits.size());
  if (size > places) {
    return digits.substr(0, digits.size() - static_cast<std::size_t>(places)) + "." +
           digits.substr(digits.size() - static_cast<std::size_t>(places));
  }
  return "0." + std::string(static_cast<std::size_t>(places - size), '0') + digits;
}

// Decimals of k places (N <= 2^53) as near a halfway point as k places allow, 2^(E-53) / 5^k:
// the distance on which the proofs of ShortDecimal (k up to 3) and NearestOfFourToEightPlaces
// (up to 8) rest. For k <= 8 the result is the double nearest to the value, worked out from the
// halfway point; for k = 9, beyond both proofs, the procedure's own error may decide, and
// TextToNumber must give the full procedure's bits.
TEST(TextToNumberExactnessTest, DecimalsOfFewPlacesAtTheLeastDistanceFromAHalfwayPoint) {
  for (const int places : {1, 2, 3, 8, 9}) {
    std::mt19937_64 random(static_cast<std::uint64_t>(100 + places));
    const std::vector<test::DecimalNearHalfway> decimals =
        test::DecimalsNearHalfwayPoints(places, 6, random);
    EXPECT_GT(decimals.size(), 100U) << places;
    for (const test::DecimalNearHalfway& d : decimals) {
      const std::string digits = std::to_string(d.n);
      for (const std::string& text :
           {digits + "e-" + std::to_string(places), "-" + WithPoint(digits, places)}) {
        const auto fast = std::bit_cast<std::uint64_t>(TextToNumber(text.c_str()));
        const auto full = std::bit_cast<std::uint64_t>(TextToNumberFull(text.c_str()));
        EXPECT_EQ(fast, full) << text;
        if (places <= 8) {
          EXPECT_EQ(full & ~(std::uint64_t{1} << 63), d.nearest_bits) << text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
