// Powers of ten 10^(16 q), q = -22 to 19, each as its top 128 bits (cut, not rounded) and a
// binary exponent: 10^(16 q) = significand × 2^exponent × (1 + r) with -2^-127 < r <= 0 and
// 2^127 <= significand < 2^128. They are found at compile time with exact multi-word integers:
// 10^(16 q) itself for q >= 0, floor(2^1408 / 10^(-16 q)) for q < 0.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numeric/uint128.h"

namespace quorvel {

struct WidePowerOfTen {
  Uint128 significand;
  std::int32_t exponent;
};

inline constexpr int kSmallestWidePowerIndex = -22;  // 10^-352
inline constexpr int kLargestWidePowerIndex = 19;    // 10^304
inline constexpr int kWidePowerStep = 16;

namespace wide_powers_detail {

// Enough 64-bit words for 2^1408 and for 10^304 (below 2^1010).
inline constexpr std::size_t kWords = 23;
inline constexpr int kReciprocalShift = 1408;
inline constexpr std::uint64_t kTenToThe16 = 10'000'000'000'000'000;
using Words = std::array<std::uint64_t, kWords>;  // least significant word first

constexpr int BitLength(const Words& words) {
  for (std::size_t i = kWords; i-- > 0;) {
    if (words[i] != 0) return static_cast<int>(64 * i) + static_cast<int>(std::bit_width(words[i]));
  }
  return 0;
}

constexpr void MultiplyBy(Words& words, std::uint64_t factor) {
  Uint128 carry = 0;
  for (std::uint64_t& word : words) {
    const Uint128 product = Uint128{word} * factor + carry;
    word = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
}

constexpr void DivideBy(Words& words, std::uint64_t divisor) {
  Uint128 remainder = 0;
  for (std::size_t i = kWords; i-- > 0;) {
    const Uint128 current = (remainder << 64) | Uint128{words[i]};
    words[i] = static_cast<std::uint64_t>(current / divisor);
    remainder = current % divisor;
  }
}

// The top 128 bits of a value of `length` bits (length >= 1), moved up when it is shorter.
constexpr Uint128 TopBits(const Words& words, int length) {
  if (length <= 128) {
    return ((Uint128{words[1]} << 64) | Uint128{words[0]}) << (128 - length);
  }
  const int shift = length - 128;
  const auto word = static_cast<std::size_t>(shift / 64);
  const int bit = shift % 64;
  const Uint128 low = (Uint128{words[word + 1]} << 64) | Uint128{words[word]};
  if (bit == 0) return low;
  const std::uint64_t above = word + 2 < kWords ? words[word + 2] : 0;
  return (low >> bit) | (Uint128{above} << (128 - bit));
}

constexpr std::array<WidePowerOfTen, kLargestWidePowerIndex - kSmallestWidePowerIndex + 1>
MakeTable() {
  std::array<WidePowerOfTen, kLargestWidePowerIndex - kSmallestWidePowerIndex + 1> table{};
  Words power{};
  power[0] = 1;
  for (int q = 0; q <= kLargestWidePowerIndex; ++q) {
    const int length = BitLength(power);
    table[static_cast<std::size_t>(q - kSmallestWidePowerIndex)] = {TopBits(power, length),
                                                                    length - 128};
    MultiplyBy(power, kTenToThe16);
  }
  Words reciprocal{};
  reciprocal[kReciprocalShift / 64] = std::uint64_t{1} << (kReciprocalShift % 64);
  for (int q = -1; q >= kSmallestWidePowerIndex; --q) {
    DivideBy(reciprocal, kTenToThe16);
    const int length = BitLength(reciprocal);
    table[static_cast<std::size_t>(q - kSmallestWidePowerIndex)] = {
        TopBits(reciprocal, length), length - 128 - kReciprocalShift};
  }
  return table;
}

}  // namespace wide_powers_detail

inline constexpr auto kWidePowersOfTen = wide_powers_detail::MakeTable();

// 10^(16 q) for q from kSmallestWidePowerIndex to kLargestWidePowerIndex.
constexpr const WidePowerOfTen& WidePowerOfTenFor(int q) {
  return kWidePowersOfTen[static_cast<std::size_t>(q - kSmallestWidePowerIndex)];
}

}  // namespace quorvel
