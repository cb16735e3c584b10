// The 128-bit unsigned integer that holds 80-bit significands and the 96-bit working values.
//
// Where the compiler has a native 128-bit type (__SIZEOF_INT128__) Uint128 is that type.
// Elsewhere, for example on 32-bit x86, it is PortableUint128: two 64-bit halves with the
// operators the conversions and the arithmetic use, wrapping modulo 2^128 as the native type
// does. Defining QUORVEL_PORTABLE_UINT128 selects the portable type everywhere, so that the
// conversions can be tested with it on a machine that has the native one.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace quorvel {

class PortableUint128 {
 public:
  constexpr PortableUint128() = default;
  // Implicit, as an integer converts to the native type.
  constexpr PortableUint128(std::uint64_t value) : low_(value) {}  // NOLINT(*-explicit-*)

  static constexpr PortableUint128 FromHalves(std::uint64_t high, std::uint64_t low) {
    PortableUint128 value;
    value.high_ = high;
    value.low_ = low;
    return value;
  }

  [[nodiscard]] constexpr std::uint64_t High() const { return high_; }
  [[nodiscard]] constexpr std::uint64_t Low() const { return low_; }

  // The low bits, as a cast of the native type gives them.
  template <std::integral Integer>
  constexpr explicit operator Integer() const {
    return static_cast<Integer>(low_);
  }
  constexpr explicit operator bool() const { return (high_ | low_) != 0; }

  friend constexpr bool operator==(PortableUint128, PortableUint128) = default;
  friend constexpr std::strong_ordering operator<=>(PortableUint128 a, PortableUint128 b) {
    return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
  }

  friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    const std::uint64_t carry = low < a.low_ ? 1 : 0;
    return FromHalves(a.high_ + b.high_ + carry, low);
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
    const std::uint64_t borrow = a.low_ < b.low_ ? 1 : 0;
    return FromHalves(a.high_ - b.high_ - borrow, a.low_ - b.low_);
  }
  // The low 128 bits of the product; of two values below 2^64 that is the whole product.
  friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
    const PortableUint128 low = MultiplyWide(a.low_, b.low_);
    return FromHalves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
  }
  friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b) {
    PortableUint128 remainder;
    return Divide(a, b, remainder);
  }
  friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b) {
    PortableUint128 remainder;
    Divide(a, b, remainder);
    return remainder;
  }

  // Shifts take a count from 0 to 127, as the native type does.
  friend constexpr PortableUint128 operator<<(PortableUint128 a, int count) {
    if (count == 0) return a;
    if (count >= 64) return FromHalves(a.low_ << (count - 64), 0);
    return FromHalves((a.high_ << count) | (a.low_ >> (64 - count)), a.low_ << count);
  }
  friend constexpr PortableUint128 operator>>(PortableUint128 a, int count) {
    if (count == 0) return a;
    if (count >= 64) return FromHalves(0, a.high_ >> (count - 64));
    return FromHalves(a.high_ >> count, (a.low_ >> count) | (a.high_ << (64 - count)));
  }

  friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PortableUint128 operator^(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ ^ b.high_, a.low_ ^ b.low_);
  }
  constexpr PortableUint128 operator~() const { return FromHalves(~high_, ~low_); }

  constexpr PortableUint128& operator+=(PortableUint128 b) { return *this = *this + b; }
  constexpr PortableUint128& operator-=(PortableUint128 b) { return *this = *this - b; }
  constexpr PortableUint128& operator*=(PortableUint128 b) { return *this = *this * b; }
  constexpr PortableUint128& operator/=(PortableUint128 b) { return *this = *this / b; }
  constexpr PortableUint128& operator%=(PortableUint128 b) { return *this = *this % b; }
  constexpr PortableUint128& operator&=(PortableUint128 b) { return *this = *this & b; }
  constexpr PortableUint128& operator|=(PortableUint128 b) { return *this = *this | b; }
  constexpr PortableUint128& operator^=(PortableUint128 b) { return *this = *this ^ b; }
  constexpr PortableUint128& operator<<=(int count) { return *this = *this << count; }
  constexpr PortableUint128& operator>>=(int count) { return *this = *this >> count; }
  constexpr PortableUint128& operator++() { return *this += 1; }
  constexpr PortableUint128& operator--() { return *this -= 1; }
  constexpr PortableUint128 operator++(int) {
    const PortableUint128 before = *this;
    ++*this;
    return before;
  }
  constexpr PortableUint128 operator--(int) {
    const PortableUint128 before = *this;
    --*this;
    return before;
  }

 private:
  // The whole 128-bit product of two 64-bit values, from four 32 × 32-bit products.
  static constexpr PortableUint128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
    const std::uint64_t a_low = a & kLow32;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & kLow32;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t high_low = a_high * b_low;
    const std::uint64_t low_high = a_low * b_high;
    const std::uint64_t high_high = a_high * b_high;
    // The middle column: at most three 32-bit values, so it cannot overflow.
    const std::uint64_t middle = (low_low >> 32) + (high_low & kLow32) + (low_high & kLow32);
    return FromHalves(high_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
                      (middle << 32) | (low_low & kLow32));
  }

  // Division by zero is undefined, as for the native type. Two values below 2^64 are divided
  // in one step; otherwise one quotient bit is found per step, from the top.
  static constexpr PortableUint128 Divide(PortableUint128 dividend, PortableUint128 divisor,
                                          PortableUint128& remainder) {
    if (dividend.high_ == 0 && divisor.high_ == 0) {
      remainder = dividend.low_ % divisor.low_;
      return dividend.low_ / divisor.low_;
    }
    PortableUint128 quotient;
    remainder = 0;
    // The remainder never exceeds the leading bits of the dividend taken so far, so shifting
    // it left loses nothing.
    for (int bit = 127; bit >= 0; --bit) {
      remainder = (remainder << 1) | ((dividend >> bit) & 1);
      if (remainder >= divisor) {
        remainder -= divisor;
        quotient |= PortableUint128{1} << bit;
      }
    }
    return quotient;
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(QUORVEL_PORTABLE_UINT128)
__extension__ using Uint128 = unsigned __int128;
#else
using Uint128 = PortableUint128;
#endif

// The number of zero bits above the highest one bit; 128 for zero.
constexpr int CountLeadingZeros(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high)
                   : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

}  // namespace quorvel
