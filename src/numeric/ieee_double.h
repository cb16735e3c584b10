// The bits of an IEEE 754 double: 1 sign bit, an 11-bit exponent field and a 52-bit fraction.
#pragma once

#include <bit>
#include <cstdint>

namespace quorvel {

struct IeeeDouble {
  static constexpr int kFractionBits = 52;
  static constexpr std::int32_t kExponentBias = 1023;
  static constexpr std::uint64_t kSignMask = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kExponentMask = std::uint64_t{0x7FF} << kFractionBits;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  // The fraction's top bit, set in a quiet NaN.
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << (kFractionBits - 1);
  static constexpr std::uint64_t kInfinityBits = kExponentMask;
  // The NaN every invalid operation gives: sign and quiet bit set, other fraction bits 0.
  static constexpr std::uint64_t kDefaultNanBits = kSignMask | kExponentMask | kQuietBit;

  std::uint64_t bits = 0;

  static constexpr IeeeDouble Of(double value) { return {std::bit_cast<std::uint64_t>(value)}; }
  // +0 or -0, +infinity or -infinity.
  static constexpr IeeeDouble Zero(bool negative) { return {negative ? kSignMask : 0}; }
  static constexpr IeeeDouble Infinity(bool negative) {
    return {Zero(negative).bits | kInfinityBits};
  }

  // The normal double significand × 2^(exponent − 52), for a significand from 2^52 to 2^53 − 1
  // and an exponent from −1022 to 1023.
  static constexpr IeeeDouble Normal(bool negative, std::int32_t exponent,
                                     std::uint64_t significand) {
    return {Zero(negative).bits |
            (static_cast<std::uint64_t>(exponent + kExponentBias) << kFractionBits) |
            (significand & kFractionMask)};
  }

  [[nodiscard]] constexpr double ToDouble() const { return std::bit_cast<double>(bits); }
  [[nodiscard]] constexpr bool Negative() const { return (bits & kSignMask) != 0; }
  // The bits without the sign.
  [[nodiscard]] constexpr std::uint64_t Magnitude() const { return bits & ~kSignMask; }
  // The biased exponent, 0 for zeros and subnormals and 0x7FF for infinities and NaNs.
  [[nodiscard]] constexpr std::int32_t ExponentField() const {
    return static_cast<std::int32_t>((bits & kExponentMask) >> kFractionBits);
  }
  [[nodiscard]] constexpr std::uint64_t Fraction() const { return bits & kFractionMask; }
  [[nodiscard]] constexpr bool IsFinite() const { return (bits & kExponentMask) != kExponentMask; }
  [[nodiscard]] constexpr bool IsNan() const { return Magnitude() > kInfinityBits; }
  [[nodiscard]] constexpr bool IsInfinity() const { return Magnitude() == kInfinityBits; }
};

}  // namespace quorvel
