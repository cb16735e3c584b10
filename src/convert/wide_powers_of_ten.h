// Powers of ten 10^P, P = -350 to 310, each as its top 128 bits (cut, not rounded) and a binary
// exponent: significand × 2^exponent = 10^P × (1 + r) with -2^-127 < r <= 0 and
// 2^127 <= significand < 2^128. They are found at compile time with exact multi-word integers:
// 10^P itself for P >= 0, floor(2^1408 / 10^-P) for P < 0.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numeric/uint128.h"

namespace quorvel {

inline constexpr int kSmallestWidePowerOfTen = -350;
inline constexpr int kLargestWidePowerOfTen = 310;

namespace wide_powers_detail {

// Enough 64-bit words for 2^1408 and for 10^310 (below 2^1030).
inline constexpr std::size_t kWords = 23;
inline constexpr int kReciprocalShift = 1408;
inline constexpr std::size_t kCount = kLargestWidePowerOfTen - kSmallestWidePowerOfTen + 1;
using Words = std::array<std::uint64_t, kWords>;  // least significant word first

constexpr int BitLength(const Words& words) {
  for (std::size_t i = kWords; i-- > 0;) {
    if (words[i] != 0) return static_cast<int>(64 * i) + static_cast<int>(std::bit_width(words[i]));
  }
  return 0;
}

constexpr void MultiplyByTen(Words& words) {
  Uint128 carry = 0;
  for (std::uint64_t& word : words) {
    const Uint128 product = Uint128{word} * 10 + carry;
    word = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
}

// Half a word at a time, so that every step divides a 64-bit value (the remainder is below 10).
constexpr void DivideByTen(Words& words) {
  std::uint64_t remainder = 0;
  for (std::size_t i = kWords; i-- > 0;) {
    const std::uint64_t high = (remainder << 32) | (words[i] >> 32);
    const std::uint64_t low = ((high % 10) << 32) | (words[i] & 0xFFFFFFFF);
    words[i] = ((high / 10) << 32) | (low / 10);
    remainder = low % 10;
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

struct Table {
  std::array<Uint128, kCount> significands{};
  std::array<std::int16_t, kCount> exponents{};
};

constexpr Table MakeTable() {
  Table table;
  const auto record = [&table](int p, const Words& words, int exponent_offset) {
    const int length = BitLength(words);
    const auto index = static_cast<std::size_t>(p - kSmallestWidePowerOfTen);
    table.significands[index] = TopBits(words, length);
    table.exponents[index] = static_cast<std::int16_t>(length - 128 + exponent_offset);
  };
  Words power{};
  power[0] = 1;
  for (int p = 0; p <= kLargestWidePowerOfTen; ++p) {
    record(p, power, 0);
    MultiplyByTen(power);
  }
  Words reciprocal{};
  reciprocal[kReciprocalShift / 64] = std::uint64_t{1} << (kReciprocalShift % 64);
  for (int p = -1; p >= kSmallestWidePowerOfTen; --p) {
    DivideByTen(reciprocal);
    record(p, reciprocal, -kReciprocalShift);
  }
  return table;
}

}  // namespace wide_powers_detail

inline constexpr wide_powers_detail::Table kWidePowersOfTen = wide_powers_detail::MakeTable();

struct WidePowerOfTen {
  Uint128 significand;
  std::int32_t exponent;
};

// 10^p for p from kSmallestWidePowerOfTen to kLargestWidePowerOfTen.
constexpr WidePowerOfTen WidePowerOfTenFor(int p) {
  const auto index = static_cast<std::size_t>(p - kSmallestWidePowerOfTen);
  return {kWidePowersOfTen.significands[index], kWidePowersOfTen.exponents[index]};
}

}  // namespace quorvel
