// A number's decimal digits before they are rounded for display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel {

inline constexpr std::size_t kExpansionDigits = 17;

// The value 0.d1 d2 d3 … × 10^point_position. For a finite non-zero number the digits are
// "0" to "9" and d1 is not "0". Zero is the single digit "0" with point position 0; infinities
// and NaNs carry their marker texts ("1#INF", "1#IND", "1#QNAN") with point position 1, so
// that the later steps lay them out like any digit text.
//
// The digit text is kept padded with "0" to all 17 places: padding zeros mean nothing after
// the point, and the rounding for display then needs no length.
struct DecimalExpansion {
  bool negative = false;
  std::int32_t point_position = 0;
  std::array<char, kExpansionDigits> digits{};
};

// The digit text without its padding: 1 to 17 characters, the last not "0" (except for zero).
std::string_view DigitText(const DecimalExpansion& expansion);

// The 17 digits of a finite non-zero double's expansion taken as one integer (below 10^17; its
// decimal digits with leading zeros are the digit text padded to 17 places), with the sign and
// the point position: what ExpandFiniteNumber writes out as characters.
struct SeventeenDigits {
  bool negative = false;
  std::int32_t point_position = 0;
  std::uint64_t value = 0;
};

// floor(log10 x) or one more for a finite non-zero x with 2^binary_exponent <= x <
// 2^(binary_exponent + 1), from that exponent and x's top 8 significant bits (128 to 255) alone.
constexpr std::int32_t EstimateDecimalExponent(std::int32_t binary_exponent,
                                               std::int32_t top_bits) {
  constexpr std::int32_t kExtendedExponentBias = 16383;
  const std::int32_t biased = binary_exponent + kExtendedExponentBias;
  const std::int32_t numerator = biased * 19728 + (biased / 256) * 77 + top_bits * 154 - 323162868;
  // An arithmetic shift divides by 65536 rounding toward minus infinity, also when negative.
  return numerator >> 16;
}

// The expansion of ExpandFiniteNumber, before its digits are written out.
SeventeenDigits ExpandToSeventeenDigits(std::uint64_t bits);

// The finite non-zero double with the given bits, expanded to 17 significant digits with the
// extended arithmetic: an estimate of the decimal exponent, a scaling into [0.1, 1), 18 digits
// cut from an 88-bit binary fraction and a rounding to 17.
DecimalExpansion ExpandFiniteNumber(std::uint64_t bits);

}  // namespace quorvel
