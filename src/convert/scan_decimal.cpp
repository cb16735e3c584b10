#include "convert/scan_decimal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "convert/scan_characters.h"
#include "convert/scan_number.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

using scan_characters::DigitValue;
using scan_characters::IsDigit;
using scan_characters::IsWhiteSpace;

constexpr std::size_t kDigitsIn64Bits = 19;
constexpr auto kKeptDigits = static_cast<std::size_t>(ScannedNumber::kMaxDigits);

// The mantissa's digits from its first non-zero one on, as they stand in the text: a run before
// the point and a run after it (after the zeros that only move the point). ScanNumber collects
// the first 25 of them.
struct DigitRuns {
  const char* integer;
  std::size_t integer_count;
  const char* fraction;
  std::size_t fraction_count;

  [[nodiscard]] char At(std::size_t k) const {
    return k < integer_count ? integer[k] : fraction[k - integer_count];
  }
};

// The integer a run of up to 25 digits forms (below 2^84), built from two words: the first 19
// digits, exact in 64 bits, and the rest times their power of ten.
struct DigitsValue {
  std::uint64_t leading = 0;
  std::size_t leading_count = 0;
  std::uint64_t trailing = 0;
  std::uint64_t trailing_scale = 1;

  void Append(const char* digits, std::size_t count) {
    const std::size_t into_leading = std::min(count, kDigitsIn64Bits - leading_count);
    for (std::size_t k = 0; k < into_leading; ++k) leading = leading * 10 + DigitValue(digits[k]);
    leading_count += into_leading;
    for (std::size_t k = into_leading; k < count; ++k) {
      trailing = trailing * 10 + DigitValue(digits[k]);
      trailing_scale *= 10;
    }
  }

  [[nodiscard]] Uint128 Value() const { return Uint128{leading} * trailing_scale + trailing; }
};

// The integer the first `count` digits form (count <= 25).
Uint128 ValueOfDigits(const DigitRuns& runs, std::size_t count) {
  const std::size_t from_integer = std::min(count, runs.integer_count);
  DigitsValue value;
  value.Append(runs.integer, from_integer);
  value.Append(runs.fraction, count - from_integer);
  return value.Value();
}

// IntegerOfDigits for more than 19 digits, step by step: ScanNumber keeps the first 25, and
// raises the adjustment by one for each integer digit past them and lowers it by one for each
// fraction digit it keeps; the 25th only rounds the 24th; trailing zeros are removed.
// `power` is the rest of P: the exponent part, less the fraction's zeros that only moved the
// point.
IntegerAndPower IntegerOfManyDigits(const DigitRuns& runs, std::int64_t power) {
  const std::size_t integer_count = runs.integer_count;
  std::size_t count = std::min(integer_count + runs.fraction_count, kKeptDigits);
  std::int64_t adjustment =
      static_cast<std::int64_t>(integer_count > kKeptDigits ? integer_count - kKeptDigits : 0) -
      static_cast<std::int64_t>(count > integer_count ? count - integer_count : 0);
  bool round_up = false;
  if (count == kKeptDigits) {
    --count;
    ++adjustment;
    round_up = runs.At(kKeptDigits - 1) >= '5';
  }
  if (!round_up) {
    while (runs.At(count - 1) == '0') {
      --count;
      ++adjustment;
    }
  }
  Uint128 n = ValueOfDigits(runs, count);
  if (round_up) ++n;
  return {n, adjustment + power};
}

}  // namespace

ScannedDecimal ScanDecimal(const char* text) {
  ScannedDecimal number;
  const char* position = text;
  while (IsWhiteSpace(*position)) ++position;
  if (*position == '+' || *position == '-') {
    number.negative = *position == '-';
    ++position;
  }

  // The digits go into one word as they come; it holds them exactly up to 19 of them.
  const char* const mantissa = position;
  while (*position == '0') ++position;
  DigitRuns runs{position, 0, position, 0};
  std::uint64_t value = 0;
  for (; IsDigit(*position); ++position) value = value * 10 + DigitValue(*position);
  runs.integer_count = static_cast<std::size_t>(position - runs.integer);
  bool has_digits = position != mantissa;

  std::int64_t power = 0;
  if (*position == '.' && (has_digits || IsDigit(position[1]))) {
    ++position;
    const char* const fraction = position;
    if (runs.integer_count == 0) {
      while (*position == '0') ++position;
    }
    power = -(position - fraction);
    runs.fraction = position;
    for (; IsDigit(*position); ++position) value = value * 10 + DigitValue(*position);
    runs.fraction_count = static_cast<std::size_t>(position - runs.fraction);
    has_digits = has_digits || position != fraction;
  }
  number.has_digits = has_digits;
  if (has_digits) {
    const scan_characters::ExponentPart exponent = scan_characters::ReadExponentPart(position);
    power += exponent.negative ? -exponent.value : exponent.value;
  }
  number.stop = static_cast<std::size_t>(position - text);

  if (runs.integer_count + runs.fraction_count > kDigitsIn64Bits) {
    number.integer = IntegerOfManyDigits(runs, power);
    return number;
  }
  // Up to 19 digits ScanNumber keeps them all, each after the point lowering the adjustment by
  // one, and the word holds their integer exactly. Trailing zeros stay (see ScannedDecimal).
  power -= static_cast<std::int64_t>(runs.fraction_count);
  number.integer = {value, power};
  return number;
}

IntegerAndPower WithoutKeptZeros(IntegerAndPower integer) {
  if ((integer.n >> 64) != 0) return integer;
  auto n = static_cast<std::uint64_t>(integer.n);
  while (n % 10 == 0) {
    n /= 10;
    ++integer.p;
  }
  return {n, integer.p};
}

}  // namespace quorvel
