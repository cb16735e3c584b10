// Reads the number at the start of a text where it stands, straight to the integer N and the
// power of ten P that the value is computed from, without collecting the digits one by one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "convert/number_from_scan.h"
#include "convert/scan_characters.h"

namespace quorvel {

// Decimal digits whose integer a 64-bit word always holds exactly.
inline constexpr std::size_t kDigitsExactIn64Bits = 19;

struct ScannedDecimal {
  bool negative = false;    // a "-" stood before the number
  bool has_digits = false;  // at least one digit, zero or not, belonged to the number
  // N and P as IntegerOfDigits forms them from ScanNumber's result for the same text, except
  // that an N below 2^64 may keep trailing zeros that IntegerOfDigits removes (N × 10^z and
  // P - z instead of N and P; WithoutKeptZeros undoes that); N = 0 when the mantissa held zeros
  // only (and then P means nothing).
  IntegerAndPower integer{0, 0};
  // Where the scan stopped, with ScanNumber's meaning: every byte before it is ASCII, and at
  // most the two bytes after it were read.
  std::size_t stop = 0;
};

// IntegerOfDigits for a mantissa of more than 19 digits, leading zeros included: the integer
// digits from `integer` to `integer_end`, the fraction digits from `fraction` to `end`, and
// `power` the exponent part. N = 0 for zeros only.
IntegerAndPower IntegerOfManyDigits(const char* integer, const char* integer_end,
                                    const char* fraction, const char* end, std::int64_t power);

namespace scan_decimal_detail {

// What a number's first character gives, bit by bit: a digit's value in the low four bits, a
// sign (with a minus) in the bits above, and kOtherBit for any character that is neither.
inline constexpr std::uint8_t kDigitBits = 0x0F;
inline constexpr std::uint8_t kSignBit = 0x10;
inline constexpr std::uint8_t kMinusBit = 0x20;
inline constexpr std::uint8_t kOtherBit = 0x80;

inline constexpr std::array<std::uint8_t, 256> kFirstCharacters = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kOtherBit);
  for (std::uint8_t digit = 0; digit <= 9; ++digit) table['0' + digit] = digit;
  table['+'] = kSignBit;
  table['-'] = kSignBit | kMinusBit;
  return table;
}();

// Appends the digits at `position` to `value` (modulo 2^64) and moves `position` past them.
// From the third digit on they go four at a time: each character is still read only after the
// one before it proved a digit, so nothing past the text's end is read, but the four are joined
// among themselves before they join `value`, which then waits for one multiplication per four
// digits instead of one step per digit. Where the run ends inside a group, the digits of it
// already read join on their own. The first two go one at a time because most fractions typed
// into a calculator end within them, and the grouped reading would only cost them.
inline void AppendDigits(std::uint64_t& value, const char*& position) {
  using scan_characters::DigitValue;
  const char* p = position;
  std::uint64_t v = value;
  for (int k = 0; k < 2; ++k, ++p) {
    const std::uint64_t digit = DigitValue(*p);
    if (digit > 9) {
      value = v;
      position = p;
      return;
    }
    v = v * 10 + digit;
  }
  for (;; p += 4) {
    const std::uint64_t a = DigitValue(p[0]);
    if (a > 9) break;
    const std::uint64_t b = DigitValue(p[1]);
    if (b > 9) {
      v = v * 10 + a;
      p += 1;
      break;
    }
    const std::uint64_t c = DigitValue(p[2]);
    if (c > 9) {
      v = v * 100 + (a * 10 + b);
      p += 2;
      break;
    }
    const std::uint64_t d = DigitValue(p[3]);
    if (d > 9) {
      v = v * 1000 + (a * 100 + b * 10 + c);
      p += 3;
      break;
    }
    v = v * 10'000 + ((a * 10 + b) * 100 + (c * 10 + d));
  }
  value = v;
  position = p;
}

}  // namespace scan_decimal_detail

// `text` is NUL-terminated and read by ScanNumber's rules; everything after the number is
// ignored. Whether the text needs folding first is for the caller to decide from `stop`.
// Inline, so that the caller keeps the result in registers: passed through memory, its fields
// cost the short numbers a noticeable share of their time.
inline ScannedDecimal ScanDecimal(const char* text) {
  ScannedDecimal number;
  // Every mantissa digit goes into one word, leading zeros too: up to 19 digits it holds their
  // integer exactly, and leading zeros add nothing to it. Each digit after the point lowers the
  // power by one.
  //
  // Nearly every number starts with a digit or a sign. Either way the digits go on from the
  // second character, where the loop then starts, so that its reads need not wait to learn
  // which of the two the first was; what the first gives is looked up rather than tested, so
  // that no branch guesses it either. Any other start (white space, a point, nothing) takes the
  // general way.
  namespace detail = scan_decimal_detail;
  const std::uint8_t first = detail::kFirstCharacters[static_cast<unsigned char>(text[0])];
  const char* position = text + 1;
  const char* integer = text + ((first & detail::kSignBit) != 0 ? 1 : 0);
  std::uint64_t value = first & detail::kDigitBits;
  number.negative = (first & detail::kMinusBit) != 0;
  if ((first & detail::kOtherBit) != 0) [[unlikely]] {
    position = text;
    while (scan_characters::IsWhiteSpace(*position)) ++position;
    if (*position == '+' || *position == '-') {
      number.negative = *position == '-';
      ++position;
    }
    integer = position;
    value = 0;
  }
  std::uint32_t digit = 0;
  for (; (digit = scan_characters::DigitValue(*position)) <= 9; ++position)
    value = value * 10 + digit;
  const char* const integer_end = position;
  const char* fraction = position;
  if (*position == '.') {
    fraction = ++position;
    detail::AppendDigits(value, position);
  }
  const char* const mantissa_end = position;
  const auto fraction_count = static_cast<std::size_t>(mantissa_end - fraction);
  const std::size_t count = static_cast<std::size_t>(integer_end - integer) + fraction_count;
  // A point with no digit before it or directly after it leaves no number, and the scan stops
  // at it.
  if (count == 0) [[unlikely]] {
    number.stop = static_cast<std::size_t>(integer_end - text);
    return number;
  }
  number.has_digits = true;
  const scan_characters::ExponentPart exponent = scan_characters::ReadExponentPart(position);
  const std::int64_t power = exponent.negative ? -exponent.value : exponent.value;
  number.stop = static_cast<std::size_t>(position - text);

  if (count > kDigitsExactIn64Bits) [[unlikely]] {
    // Through a copy: written straight into the result, the call would keep the whole result in
    // memory on every path, the short numbers' too.
    const IntegerAndPower many =
        IntegerOfManyDigits(integer, integer_end, fraction, mantissa_end, power);
    number.integer.n = many.n;
    number.integer.p = many.p;
    return number;
  }
  // Up to 19 digits, leading zeros counted, ScanNumber keeps every one from the first non-zero
  // on, and each digit after the point, a leading zero or not, lowers the adjustment by one.
  // Trailing zeros stay (see ScannedDecimal).
  number.integer = {value, power - static_cast<std::int64_t>(fraction_count)};
  return number;
}

// IntegerOfDigits' N and P from ScannedDecimal's (N >= 1): the trailing zeros of an N below 2^64
// are removed. IntegerOfDigits leaves none there; an N of 2^64 or more comes as it forms it,
// where the carry of a rounded 25th digit may leave zeros that count (only 24 digits round, so
// such an N is above 10^23).
IntegerAndPower WithoutKeptZeros(IntegerAndPower integer);

}  // namespace quorvel
