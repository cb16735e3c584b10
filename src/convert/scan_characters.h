// The character classes and the exponent's saturation, shared by the number scanner, which holds
// the rules of a number (scan_number.h), and the fast scan that reads a whole text in place by
// the same rules (scan_decimal.h).
#pragma once

#include <cstdint>

namespace quorvel::scan_characters {

// The exponent part's value is kept exactly up to this bound, far beyond any exponent a text
// that fits in memory can cancel with its digits, so P = adjustment ± exponent cannot overflow.
inline constexpr std::int64_t kExponentCap = std::int64_t{1} << 62;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "d", "D", "e" and "E" are the only characters that setting bit 5 makes "d" or "e".
inline bool IsExponentLetter(char c) { return static_cast<std::uint8_t>((c | 0x20) - 'd') <= 1; }

// The value of a digit character; above 9 for every other character, so that one comparison
// both tells a digit and gives its value (a character below "0" wraps around).
inline std::uint32_t DigitValue(char c) {
  return static_cast<unsigned char>(c) - std::uint32_t{'0'};
}

// The exponent's value `value` (0 to kExponentCap) followed by one more digit, saturating at
// kExponentCap.
inline std::int64_t AppendExponentDigit(std::int64_t value, std::int64_t digit) {
  return value > (kExponentCap - digit) / 10 ? kExponentCap : value * 10 + digit;
}

// The exponent digits, leading zeros and all, as an integer saturating at kExponentCap.
inline std::int64_t ReadExponentDigits(const char*& position) {
  // Up to kSafeValue one more digit cannot reach the cap, and the test is a plain comparison.
  constexpr std::int64_t kSafeValue = (kExponentCap - 9) / 10;
  std::int64_t value = 0;
  for (; IsDigit(*position); ++position) {
    const std::int64_t digit = DigitValue(*position);
    if (value <= kSafeValue) {
      value = value * 10 + digit;
    } else {
      value = AppendExponentDigit(value, digit);
    }
  }
  return value;
}

struct ExponentPart {
  std::int64_t value = 0;  // 0 to kExponentCap
  bool negative = false;   // a "-" stood after the letter
};

// The exponent part at `position`, which counts only when a digit follows its letter, directly
// or after one sign; `position` then moves past it. Without one, nothing moves and the part is 0.
inline ExponentPart ReadExponentPart(const char*& position) {
  if (!IsExponentLetter(*position)) return {};
  const char after_letter = position[1];
  const bool has_sign = after_letter == '+' || after_letter == '-';
  if (!IsDigit(position[has_sign ? 2 : 1])) return {};
  position += has_sign ? 2 : 1;
  return {ReadExponentDigits(position), after_letter == '-'};
}

}  // namespace quorvel::scan_characters
