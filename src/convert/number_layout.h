// Laying out the 13 shown digits in fixed or exponential notation.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "convert/digit_characters.h"
#include "convert/display_rounding.h"
#include "numeric/uint128.h"

namespace quorvel {

// The longest text: sign, 13 digits, point and a five-character exponent ("-1.234567890123e-100").
inline constexpr std::size_t kMaxNumberTextLength = 20;

// The buffer is larger than the longest text so that the layout can store digits in words of a
// fixed size; only the first `length` characters count.
inline constexpr std::size_t kNumberTextCapacity = 40;

// A finished number text in a fixed buffer, so that formatting needs no allocation.
struct NumberText {
  std::array<char, kNumberTextCapacity> chars{};
  std::size_t length = 0;

  std::string_view View() const { return {chars.data(), length}; }
};

// Fixed notation when the decimal exponent of the first digit lies in -4..12, exponential
// notation with a signed exponent of at least three digits otherwise; trailing zeros after
// the point and a bare point are removed, and "-" leads a negative number.
NumberText LayOutNumber(const DisplayDigits& rounded);

// The steps of the layout, inline so that the integer paths of FormatNumber hand their digits
// over in registers.
namespace number_layout_detail {

static_assert(std::endian::native == std::endian::little,
              "the digit characters are kept in words in memory order");

inline constexpr std::int32_t kSmallestFixedExponent = -4;
inline constexpr std::int32_t kLargestFixedExponent = 12;
inline constexpr std::uint64_t kTenToThe8 = 100'000'000;

// The 13 digit characters as a 128-bit word in memory order: character i in byte i, bytes 13 to
// 15 zero. The layout stores the word, or the word moved down past the characters already
// written, as a whole into the text's buffer, which has room to spare, and the length decides
// what counts. The characters never pass through memory in between.
inline constexpr std::size_t kWordBytes = 16;
// The furthest store: a sign, 13 whole digits, the point and a word of the fraction.
static_assert(1 + kDisplayDigits + 1 + kWordBytes <= kNumberTextCapacity);

inline void StoreWord(char* out, Uint128 word) {
  const auto low = static_cast<std::uint64_t>(word);
  const auto high = static_cast<std::uint64_t>(word >> 64);
  std::memcpy(out, &low, sizeof low);
  std::memcpy(out + sizeof low, &high, sizeof high);
}

// The number of characters up to the last one that is not "0"; 0 when all are "0". In the
// word with every "0" turned into a zero byte, the highest non-zero byte is that character.
inline std::size_t SignificantLength(Uint128 word) {
  constexpr Uint128 kZeros = (Uint128{0x3030303030} << 64) | 0x3030303030303030;
  return kWordBytes - static_cast<std::size_t>(CountLeadingZeros(word ^ kZeros)) / 8;
}

// The three digit characters of each exponent magnitude 0 to 324, in memory order in the low
// three bytes: doubles reach only -324 to 308, so three digits always suffice.
inline constexpr std::int32_t kLargestExponentMagnitude = 324;
inline constexpr auto kExponentDigits = [] {
  std::array<std::uint32_t, kLargestExponentMagnitude + 1> digits{};
  for (std::uint32_t m = 0; m < digits.size(); ++m) {
    digits[m] = ('0' + m / 100) | (('0' + m / 10 % 10) << 8) | (('0' + m % 10) << 16);
  }
  return digits;
}();

// Writes "e", the sign and the three digits of the exponent as one word; returns the place after
// them.
inline char* PutExponent(char* out, std::int32_t exponent) {
  const auto magnitude = static_cast<std::size_t>(exponent < 0 ? -exponent : exponent);
  const std::uint64_t sign = exponent < 0 ? std::uint64_t{'-'} : std::uint64_t{'+'};
  const std::uint64_t word = 'e' | (sign << 8) | (std::uint64_t{kExponentDigits[magnitude]} << 16);
  std::memcpy(out, &word, sizeof word);
  return out + 5;
}

inline NumberText LayOutWord(bool negative, std::int32_t point, Uint128 word) {
  const std::size_t significant = SignificantLength(word);
  NumberText text;
  char* out = text.chars.data();
  if (negative) *out++ = '-';

  const std::int32_t exponent = point - 1;
  if (exponent < kSmallestFixedExponent || exponent > kLargestFixedExponent) {
    // d.ddd…e±XXX, the point only when a digit that is not "0" follows it.
    out[0] = static_cast<char>(word);
    out[1] = '.';
    StoreWord(out + 2, word >> 8);
    out += significant > 1 ? significant + 1 : 1;
    out = PutExponent(out, exponent);
  } else if (point >= 1) {
    // The first `point` digits, then the point and the rest, if any is not "0".
    const auto whole = static_cast<std::size_t>(point);
    StoreWord(out, word);
    StoreWord(out + whole + 1, word >> (8 * point));
    out[whole] = '.';
    out += significant > whole ? significant + 1 : whole;
  } else {
    // "0.", as many zeros as the point stands before the first digit (three at most), then the
    // digits. Zero itself has no significant digit and is just "0".
    const auto zeros = static_cast<std::size_t>(-point);
    constexpr std::array<char, 8> kLeadingZeros = {'0', '.', '0', '0', '0', '0', '0', '0'};
    std::memcpy(out, kLeadingZeros.data(), kLeadingZeros.size());
    StoreWord(out + 2 + zeros, word);
    out += significant > 0 ? 2 + zeros + significant : 1;
  }

  text.length = static_cast<std::size_t>(out - text.chars.data());
  return text;
}

}  // namespace number_layout_detail

// The same layout for the digits of the integer.
//
// The thirteen digits are one digit and three groups of four: value / 10^12, then the rest of
// value / 10^8, then value mod 10^8 in two halves. Characters 0 to 7 form the word's low half,
// 8 to 12 its high half, the third group straddling them.
inline NumberText LayOutNumber(const DisplayInteger& rounded) {
  constexpr std::uint32_t kTenToThe4 = 10'000;
  const std::uint64_t value = rounded.value;
  const auto top_five = static_cast<std::uint32_t>(value / number_layout_detail::kTenToThe8);
  const auto last_eight =
      static_cast<std::uint32_t>(value - top_five * number_layout_detail::kTenToThe8);
  const std::uint32_t first = top_five / kTenToThe4;
  const std::uint32_t second = FourDigitCharacters(top_five - first * kTenToThe4);
  const std::uint32_t third_group = last_eight / kTenToThe4;
  const std::uint32_t third = FourDigitCharacters(third_group);
  const std::uint32_t fourth = FourDigitCharacters(last_eight - third_group * kTenToThe4);
  const std::uint64_t low =
      ('0' + first) | (std::uint64_t{second} << 8) | (std::uint64_t{third} << 40);
  const std::uint64_t high = (third >> 24) | (std::uint64_t{fourth} << 8);
  return number_layout_detail::LayOutWord(rounded.negative, rounded.point_position,
                                          (Uint128{high} << 64) | low);
}

}  // namespace quorvel
