// Powers of ten 10^j for every j from -291 to 319, each cut to its top 64 bits: the significand
// c (2^63 <= c < 2^64) and a binary exponent g with
//   10^j (1 - 2^-62.99) < c × 2^g <= 10^j.
// They are taken at compile time from the wide powers: 10^j = 10^b × 10^r with b the smaller of
// j and the largest wide power and r = j - b below 10, the 128-bit cut of 10^b times the exact
// 10^r, cut again to 64 bits. The first cut is below 10^b by a relative 2^-127 at most and the
// second, of a value of at least 2^127 to its top 64 bits, by 2^-63 at most.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/wide_powers_of_ten.h"
#include "numeric/uint128.h"

namespace quorvel {

struct NarrowPowerOfTen {
  std::uint64_t significand;
  std::int32_t exponent;
};

// 10^-291 is the smallest power a double's 18 digits need (the largest double is below 10^309);
// 10^319 reaches the numbers from about 10^-301 up.
inline constexpr int kSmallestNarrowPower = -291;
inline constexpr int kLargestNarrowPower = kLargestWidePowerOfTen + 9;

namespace narrow_powers_detail {

inline constexpr std::size_t kCount = kLargestNarrowPower - kSmallestNarrowPower + 1;

constexpr NarrowPowerOfTen Narrow(int power) {
  const int base = power < kLargestWidePowerOfTen ? power : kLargestWidePowerOfTen;
  std::uint64_t small = 1;
  for (int r = power - base; r > 0; --r) small *= 10;
  const WidePowerOfTen wide = WidePowerOfTenFor(base);

  // The 192-bit product wide × 10^r as high × 2^64 + low, high from 2^63 up to below 2^94.
  const Uint128 low_product = Uint128{static_cast<std::uint64_t>(wide.significand)} * small;
  const Uint128 high =
      Uint128{static_cast<std::uint64_t>(wide.significand >> 64)} * small + (low_product >> 64);
  const auto low = static_cast<std::uint64_t>(low_product);
  const int extra = 64 - CountLeadingZeros(high);  // bits of the product above its top 128
  const Uint128 top = (high << (64 - extra)) | Uint128{low >> extra};
  return {static_cast<std::uint64_t>(top >> 64), wide.exponent + 64 + extra};
}

constexpr std::array<NarrowPowerOfTen, kCount> MakeTable() {
  std::array<NarrowPowerOfTen, kCount> table{};
  for (std::size_t i = 0; i < kCount; ++i) {
    table[i] = Narrow(static_cast<int>(i) + kSmallestNarrowPower);
  }
  return table;
}

}  // namespace narrow_powers_detail

inline constexpr auto kNarrowPowersOfTen = narrow_powers_detail::MakeTable();

// 10^power for power from kSmallestNarrowPower to kLargestNarrowPower.
constexpr const NarrowPowerOfTen& NarrowPowerOfTenFor(int power) {
  return kNarrowPowersOfTen[static_cast<std::size_t>(power - kSmallestNarrowPower)];
}

}  // namespace quorvel
