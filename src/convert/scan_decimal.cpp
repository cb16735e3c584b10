#include "convert/scan_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "convert/scan_characters.h"
#include "convert/scan_number.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

using scan_characters::DigitValue;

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

// The eight characters at `characters` as one word, the first as its lowest byte.
std::uint64_t EightCharacters(const char* characters) {
  static_assert(std::endian::native == std::endian::little,
                "the first character is taken as the lowest byte of the word");
  std::uint64_t lanes = 0;
  std::memcpy(&lanes, characters, sizeof lanes);
  return lanes;
}

// The integer eight digit characters form, read as one word: neighbouring lanes are joined,
// pairs (a × 10 + b, at most 99), quadruples (at most 9999), then the whole (below 10^8), the
// first character being the most significant digit; no lane overflows into the next.
std::uint64_t EightDigitsValue(std::uint64_t lanes) {
  lanes -= 0x3030303030303030;
  lanes = (lanes * 10 + (lanes >> 8)) & 0x00FF00FF00FF00FF;
  lanes = (lanes * 100 + (lanes >> 16)) & 0x0000FFFF0000FFFF;
  return (lanes * 10'000 + (lanes >> 32)) & 0xFFFFFFFF;
}

std::uint64_t EightDigitsValue(const char* digits) {
  return EightDigitsValue(EightCharacters(digits));
}

// Lanes below `count` (1 to 8) from `low`, the others from `high`.
std::uint64_t JoinLanes(std::uint64_t low, std::uint64_t high, std::size_t count) {
  const std::uint64_t low_mask = ~std::uint64_t{0} >> (64 - 8 * count);
  return (low & low_mask) | (high & ~low_mask);
}

// The integer a run of up to 25 digits forms (below 2^84), built from two words: the first 19
// digits, exact in 64 bits, and the rest times their power of ten.
struct DigitsValue {
  std::uint64_t leading = 0;
  std::size_t leading_count = 0;
  std::uint64_t trailing = 0;
  std::uint64_t trailing_scale = 1;

  void Append(const char* digits, std::size_t count) {
    const std::size_t into_leading = std::min(count, kDigitsExactIn64Bits - leading_count);
    std::size_t k = 0;
    for (; k + 8 <= into_leading; k += 8) {
      leading = leading * 100'000'000 + EightDigitsValue(digits + k);
    }
    for (; k < into_leading; ++k) leading = leading * 10 + DigitValue(digits[k]);
    leading_count += into_leading;
    for (; k < count; ++k) {
      trailing = trailing * 10 + DigitValue(digits[k]);
      trailing_scale *= 10;
    }
  }

  [[nodiscard]] Uint128 Value() const { return Uint128{leading} * trailing_scale + trailing; }
};

constexpr std::array<std::uint64_t, 9> kPowersOfTenUpTo8 = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

// The integer the first `count` digits form when 1 to 8 of them stand before the point and
// 16 to 24 in all, as most long numbers are written: three words of eight characters, with no
// loop over the digits. The first takes its characters up to the point from where the digits
// start and the rest from one character further on, past the point; the second is the fraction
// digits that follow; the third ends with the last digit and is taken from its last
// count - 16 characters, the others counting as "0". With at least 16 digits and at most 8 of
// them before the point, every character read lies between the first digit and the last
// fraction digit.
Uint128 ValueOfDigitsAroundThePoint(const DigitRuns& runs, std::size_t count) {
  const std::size_t before = runs.integer_count;
  const std::uint64_t first =
      JoinLanes(EightCharacters(runs.integer), EightCharacters(runs.integer + 1), before);
  const std::uint64_t second = EightCharacters(runs.fraction + 8 - before);
  const std::size_t last_count = count - 16;
  std::uint64_t last = 0;
  if (last_count != 0) {
    const std::uint64_t word = EightCharacters(runs.fraction + count - before - 8);
    last = EightDigitsValue(last_count == 8 ? word
                                            : JoinLanes(0x3030303030303030, word, 8 - last_count));
  }
  const std::uint64_t leading = EightDigitsValue(first) * 100'000'000 + EightDigitsValue(second);
  return Uint128{leading} * kPowersOfTenUpTo8[last_count] + last;
}

// The integer the first `count` digits form (count <= 25).
Uint128 ValueOfDigits(const DigitRuns& runs, std::size_t count) {
  if (runs.integer_count - 1 < 8 && count >= 16) return ValueOfDigitsAroundThePoint(runs, count);
  const std::size_t from_integer = std::min(count, runs.integer_count);
  DigitsValue value;
  value.Append(runs.integer, from_integer);
  value.Append(runs.fraction, count - from_integer);
  return value.Value();
}

}  // namespace

// Step by step as IntegerOfDigits: zeros before the first non-zero digit are passed over, those
// after the point lowering the power by one each; ScanNumber keeps the next 25 digits, and
// raises the adjustment by one for each integer digit past them and lowers it by one for each
// fraction digit it keeps; the 25th only rounds the 24th; trailing zeros are removed unless the
// 25th rounded them in.
IntegerAndPower IntegerOfManyDigits(const char* integer, const char* integer_end,
                                    const char* fraction, const char* end, std::int64_t power) {
  while (integer != integer_end && *integer == '0') ++integer;
  if (integer == integer_end) {
    const char* const zeros = fraction;
    while (fraction != end && *fraction == '0') ++fraction;
    power -= fraction - zeros;
  }
  const DigitRuns runs{integer, static_cast<std::size_t>(integer_end - integer), fraction,
                       static_cast<std::size_t>(end - fraction)};
  const std::size_t integer_count = runs.integer_count;
  std::size_t count = std::min(integer_count + runs.fraction_count, kKeptDigits);
  if (count == 0) return {0, 0};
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
