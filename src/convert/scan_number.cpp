#include "convert/scan_number.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {
namespace {

using scan_characters::DigitValue;
using scan_characters::IsDigit;
using scan_characters::IsWhiteSpace;

void Collect(std::uint8_t digit, ScannedNumber& number) {
  number.digits[static_cast<std::size_t>(number.digit_count++)] = digit;
}

}  // namespace

ScannedNumber ScanNumber(const char* folded) {
  ScannedNumber number;
  const char* position = folded;
  while (IsWhiteSpace(*position)) {
    ++position;
  }
  if (*position == '+' || *position == '-') {
    number.negative = *position == '-';
    ++position;
  }

  std::int64_t adjustment = 0;

  // Before the point: zeros before the first non-zero digit count for nothing; digits beyond
  // the 25th are not kept but raise the adjustment.
  const char* const mantissa = position;
  while (*position == '0') {
    ++position;
  }
  for (; IsDigit(*position); ++position) {
    if (number.digit_count < ScannedNumber::kMaxDigits) {
      Collect(static_cast<std::uint8_t>(DigitValue(*position)), number);
    } else {
      ++adjustment;
    }
  }
  bool has_digits = position != mantissa;

  // After the point, which needs a digit before it or directly after it: zeros before the first
  // non-zero digit only move the point; digits beyond the 25th are ignored.
  if (*position == '.' && (has_digits || IsDigit(position[1]))) {
    ++position;
    const char* const fraction = position;
    if (number.digit_count == 0) {
      for (; *position == '0'; ++position) {
        --adjustment;
      }
    }
    for (; IsDigit(*position); ++position) {
      if (number.digit_count < ScannedNumber::kMaxDigits) {
        Collect(static_cast<std::uint8_t>(DigitValue(*position)), number);
        --adjustment;
      }
    }
    has_digits = has_digits || position != fraction;
  }
  number.adjustment = adjustment;
  number.has_digits = has_digits;
  if (!has_digits) {
    number.stop = static_cast<std::size_t>(position - folded);
    return number;
  }

  const scan_characters::ExponentPart exponent = scan_characters::ReadExponentPart(position);
  number.exponent = exponent.value;
  number.exponent_negative = exponent.negative;
  number.stop = static_cast<std::size_t>(position - folded);
  return number;
}

}  // namespace quorvel
