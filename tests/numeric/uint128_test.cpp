/*
 * Checks the 128-bit unsigned type in three ways: at compile time, against answers worked out by
 * hand, and, where the compiler has a native unsigned __int128, against that type for every
 * operator. The native comparison runs on a fixed set of edge operands and on 50,000 seeded random
 * pairs. PrintTo shows failing values in hex. When the portable type is forced or no native type
 * exists, a static_assert checks that Uint128 is the portable type.
 */
#include "numeric/uint128.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>

namespace quorvel {

// GoogleTest shows a failing value in hex, high half first.
void PrintTo(const PortableUint128& value, std::ostream* out) {
  // 40 bytes hold "0x", two 16-digit halves, the underscore and the terminating null, which is 36
  // in all.
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "0x%016llx_%016llx",
                static_cast<unsigned long long>(value.High()),
                static_cast<unsigned long long>(value.Low()));
  *out << text.data();
}

namespace {

using P = PortableUint128;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

#if defined(QUORVEL_PORTABLE_UINT128) || !defined(__SIZEOF_INT128__)
static_assert(std::is_same_v<Uint128, PortableUint128>, "the fallback must be the one in use");
#endif

// The type is usable in constant expressions, as the conversions' tables need.
static_assert(P{kAllOnes} * kAllOnes == P::FromHalves(kAllOnes - 1, 1));
// (2^79 - 1) >> 16 is 2^63 - 1, so this checks the borrow out of the low half and the right shift
// that brings bits across the halves.
static_assert((((P{1} << 79) - 1) >> 16) == (P{1} << 63) - 1);

// `what` labels the failure message.
struct KnownCase {
  const char* what = nullptr;
  P result;
  P expected;
};

// Results worked out by hand, checked on every target.
TEST(PortableUint128Test, KnownAnswers) {
  const P two_to_64 = P::FromHalves(1, 0);
  const P all_ones = P::FromHalves(kAllOnes, kAllOnes);
  // Worked values: 3 × 0x5555555555555555 = 2^64 - 1, so 2^64 / 3 leaves remainder 1. Also 2^128 -
  // 1 = (2^127 + 1) + (2^127 - 2).
  const std::array cases = {
      KnownCase{"carry into the high half", P{kAllOnes} + 1, two_to_64},
      KnownCase{"borrow from the high half", two_to_64 - 1, P{kAllOnes}},
      KnownCase{"0 - 1 wraps", P{0} - 1, all_ones},
      KnownCase{"all ones + 1 wraps", all_ones + 1, P{0}},
      KnownCase{"(2^64 - 1)^2", P{kAllOnes} * kAllOnes, P::FromHalves(kAllOnes - 1, 1)},
      KnownCase{"the product is cut to 128 bits", two_to_64 * two_to_64, P{0}},
      KnownCase{"2^64 / 3", two_to_64 / 3, P{0x5555555555555555}},
      KnownCase{"2^64 % 3", two_to_64 % 3, P{1}},
      KnownCase{"all ones / 2^127", all_ones / (P{1} << 127), P{1}},
      KnownCase{"all ones % (2^127 + 1)", all_ones % ((P{1} << 127) + 1), (P{1} << 127) - 2},
      KnownCase{"shift across the halves", P{0x8000000000000001} << 1, P::FromHalves(1, 2)},
      KnownCase{"shift by 64", P{5} << 64, P::FromHalves(5, 0)},
      KnownCase{"shift right by 127", all_ones >> 127, P{1}},
      KnownCase{"complement", ~P{0}, all_ones},
  };
  for (const KnownCase& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  // Narrowing keeps only the low 32 bits of the low half: 0x123456789 becomes 0x23456789.
  EXPECT_EQ(static_cast<std::uint32_t>(P::FromHalves(7, 0x123456789)), 0x23456789U);
  EXPECT_FALSE(static_cast<bool>(P{0}));
  EXPECT_TRUE(static_cast<bool>(two_to_64));
}

#if defined(__SIZEOF_INT128__)
// __extension__ keeps pedantic builds from warning about this non-standard type.
__extension__ using Native = unsigned __int128;

P FromNative(Native value) {
  return P::FromHalves(static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value));
}

Native Make(std::uint64_t high, std::uint64_t low) { return (Native{high} << 64) | low; }

// 96 bytes fit the 80 formatted characters and the null.
std::string Describe(Native a, Native b) {
  std::array<char, 96> text{};
  std::snprintf(text.data(), text.size(), "a = 0x%016llx_%016llx, b = 0x%016llx_%016llx",
                static_cast<unsigned long long>(a >> 64), static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b >> 64), static_cast<unsigned long long>(b));
  return text.data();
}

// Every operator on one pair of operands, against the native type.
void ExpectSameAsNative(Native a, Native b) {
  SCOPED_TRACE(Describe(a, b));
  const P x = FromNative(a);
  const P y = FromNative(b);
  EXPECT_EQ(x + y, FromNative(a + b));
  EXPECT_EQ(x - y, FromNative(a - b));
  EXPECT_EQ(x * y, FromNative(a * b));
  // A full 64 × 64 → 128-bit product of the low halves.
  EXPECT_EQ(P{x.Low()} * y.Low(), FromNative(Native{x.Low()} * y.Low()));
  // Division by zero is undefined for the native type, so b = 0 is skipped.
  if (b != 0) {
    EXPECT_EQ(x / y, FromNative(a / b));
    EXPECT_EQ(x % y, FromNative(a % b));
  }
  EXPECT_EQ(x & y, FromNative(a & b));
  EXPECT_EQ(x | y, FromNative(a | b));
  EXPECT_EQ(x ^ y, FromNative(a ^ b));
  EXPECT_EQ(~x, FromNative(~a));
  EXPECT_EQ(x == y, a == b);
  EXPECT_EQ(x != y, a != b);
  EXPECT_EQ(x < y, a < b);
  EXPECT_EQ(x <= y, a <= b);
  EXPECT_EQ(x > y, a > b);
  EXPECT_EQ(x >= y, a >= b);
  // Taking b modulo 128 keeps the shift count in 0..127, where both types' shifts are defined.
  const int count = static_cast<int>(b % 128);
  EXPECT_EQ(x << count, FromNative(a << count));
  EXPECT_EQ(x >> count, FromNative(a >> count));
  EXPECT_EQ(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(a));
  EXPECT_EQ(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(a));
  EXPECT_EQ(static_cast<std::int32_t>(x), static_cast<std::int32_t>(a));
  EXPECT_EQ(static_cast<bool>(x), a != 0);

  // Each compound assignment works on the result of the one before it, mirrored by the single
  // native expression below. count / 2 keeps the last shift within 0..63.
  P compound = x;
  compound += y;
  compound *= y;
  compound -= x;
  compound <<= count;
  compound |= y;
  compound ^= x;
  compound &= ~y;
  compound >>= count / 2;
  Native expected = ((((((a + b) * b) - a) << count) | b) ^ a) & ~b;
  expected >>= count / 2;
  EXPECT_EQ(compound, FromNative(expected));
  // Post-increment and post-decrement must return the old value and the pre forms the new one.
  // Over the four steps the value goes up by 2 and comes back to x.
  P step = x;
  EXPECT_EQ(step++, x);
  EXPECT_EQ(++step, FromNative(a + 2));
  EXPECT_EQ(step--, FromNative(a + 2));
  EXPECT_EQ(--step, x);
}

// The values where carries, borrows and the split into halves go wrong.
TEST(PortableUint128Test, MatchesTheNativeTypeOnEdgeOperands) {
  // These values sit at the 32- and 64-bit boundaries and at the top bit of each half. Every
  // ordered pair of them is tried, 256 in all.
  const std::array<Native, 16> edges = {
      0,
      1,
      2,
      3,
      0xFFFFFFFF,
      Native{1} << 32,
      Native{1} << 63,
      kAllOnes,
      Native{1} << 64,
      Make(1, 1),
      Make(kAllOnes, 0),
      Make(0x8000000000000000, 0),
      Make(0x8000000000000000, 1),
      Make(0xFFFF, kAllOnes),            // the largest 80-bit significand
      Make(0x152D, 0x02C7E14AF6800000),  // 10^23
      Make(kAllOnes, kAllOnes),
  };
  for (const Native a : edges) {
    for (const Native b : edges) ExpectSameAsNative(a, b);
  }
}

// Random halves, each at times cut short, zero or all ones, so that both halves of either
// operand take every size.
Native RandomOperand(std::mt19937_64& random) {
  // Each case has one chance in five except the default, which has two. Case 2 shifts right by 0
  // to 63 bits to give every bit length.
  const auto half = [&random]() -> std::uint64_t {
    const std::uint64_t bits = random();
    switch (random() % 5) {
      case 0:
        return 0;
      case 1:
        return kAllOnes;
      case 2:
        return bits >> (random() % 64);
      default:
        return bits;
    }
  };
  // The high half is drawn in its own statement so that the order of the two draws is fixed. The
  // order in which function arguments are evaluated is unspecified.
  const std::uint64_t high = half();
  return Make(high, half());
}

TEST(PortableUint128Test, MatchesTheNativeTypeOnRandomOperands) {
  // A fixed seed makes every run draw the same operands.
  std::mt19937_64 random(20261212);
  // The loop stops at the first failure instead of logging thousands more.
  for (int i = 0; i < 50000 && !HasFailure(); ++i) {
    const Native a = RandomOperand(random);
    ExpectSameAsNative(a, RandomOperand(random));
  }
}
#endif

}  // namespace
}  // namespace quorvel
