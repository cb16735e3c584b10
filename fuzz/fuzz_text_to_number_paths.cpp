// libFuzzer target comparing TextToNumber, with its exact shortcuts, with TextToNumberFull, the
// plain fold, scan and extended arithmetic: the bits must be equal for every text. Besides the
// input itself as a text, the input's bytes also build a text "N e P" (N of 1 to 19 digits, or
// up to 38, with leading and trailing zeros, P from -40 to 40 or -370 to -290, optional sign
// and point) so that the limits of the shortcuts (N × 5^P near 2^53, P near 22, -3 and -8, N
// near 2^53, the subnormal range) are reached densely. The same bytes also go to each rung of
// the ladder on its own, mapped into that rung's domain, so that a rung that the ladder reaches
// only after another still meets inputs of its own.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/four_to_eight_places.h"
#include "convert/nearest_far_from_halfway.h"
#include "convert/short_decimal.h"
#include "convert/text_to_number.h"
#include "numeric/double_or_none.h"
#include "numeric/uint128.h"

namespace {

void CheckSameBits(const std::string& text) {
  const auto fast = std::bit_cast<std::uint64_t>(quorvel::TextToNumber(text.c_str()));
  const auto full = std::bit_cast<std::uint64_t>(quorvel::TextToNumberFull(text.c_str()));
  if (fast != full) {
    std::abort();
  }
}

// Bytes 0-7: N's bits; byte 8: the digit count; byte 9: P; byte 10: where a point goes,
// whether P is near the subnormal range (bit 6) and whether a sign leads (bit 7). Byte 11, when
// there: leading zeros (bits 0-1) and trailing zeros (bits 2-5), which the fast scan keeps and the
// full procedure removes; bytes 12-19, when there: up to 19 more digits, so that mantissas of 20 to
// 38 digits (the 25th digit's rounding and its carry) are reached as well.
std::string NumberText(const std::uint8_t* data, std::size_t size) {
  std::uint64_t raw = 0;
  std::memcpy(&raw, data, sizeof raw);
  const int digits = 1 + data[8] % 19;
  std::uint64_t limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  std::string text = std::to_string(raw % limit);
  if (size >= 20) {
    std::uint64_t more = 0;
    std::memcpy(&more, data + 12, sizeof more);
    text += std::to_string(more).substr(0, 1 + data[19] % 19);
  }
  if (size >= 12) {
    text.insert(0, static_cast<std::size_t>(data[11] & 3U), '0');
    text.append(static_cast<std::size_t>((data[11] >> 2) & 15U), '0');
  }
  // Bit 6 of byte 10 moves P to -370 to -290, where values of up to 38 digits become subnormal
  // or round to zero.
  const int power = (data[10] & 0x40) != 0 ? data[9] % 81 - 370 : data[9] % 81 - 40;
  const std::size_t point = data[10] % 48U;
  if (point < text.size()) text.insert(point, ".");
  if ((data[10] & 0x80) != 0) text.insert(0, "-");
  return text + "e" + std::to_string(power);
}

// A rung's result, when it gives one, must be the full procedure's for the same number's text.
void CheckRung(const quorvel::DoubleOrNone& result, bool negative, const std::string& digits,
               std::int64_t p) {
  if (!result) return;
  const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(p);
  if (std::bit_cast<std::uint64_t>(*result) !=
      std::bit_cast<std::uint64_t>(quorvel::TextToNumberFull(text.c_str()))) {
    std::abort();
  }
}

// Bytes 0-7 as N, byte 9 as P and bit 7 of byte 10 as the sign, mapped into each rung's domain:
// ShortDecimal (P from -3 to 22, N up to its limit), NearestOfFourToEightPlaces (P from -8 to -4,
// N up to 2^53), NearestFarFromHalfway (any N, P over its table, by bytes 9 and 11) and, with
// bytes 12-19 for N's leading digits, NearestFarFromHalfwayOfWideN (N from 2^64 to 10^24, its
// last digit not 0, as IntegerOfDigits forms it).
void CheckEachRung(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint64_t kTwoToThe53 = std::uint64_t{1} << 53;
  std::uint64_t raw = 0;
  std::memcpy(&raw, data, sizeof raw);
  const bool negative = (data[10] & 0x80) != 0;
  const std::uint64_t short_n = 1 + raw % kTwoToThe53;

  const std::int64_t short_p = quorvel::kSmallestShortDecimalPower + data[9] % 26;
  std::uint64_t largest = kTwoToThe53;
  for (std::int64_t i = 0; i < short_p; ++i) largest /= 5;
  const std::uint64_t within = 1 + raw % largest;
  CheckRung(quorvel::ShortDecimal(negative, within, short_p), negative, std::to_string(within),
            short_p);

  const std::int64_t places_p = quorvel::kSmallestFourToEightPlacesPower + data[9] % 5;
  CheckRung(quorvel::NearestOfFourToEightPlaces(negative, short_n, places_p), negative,
            std::to_string(short_n), places_p);

  if (raw != 0 && size >= 12) {
    const std::int64_t any_p = (data[9] | (data[11] << 8)) % 661 - 350;
    CheckRung(quorvel::NearestFarFromHalfway(negative, raw, 0, any_p), negative,
              std::to_string(raw), any_p);
  }

  if (size >= 20) {
    // N = a × 10^19 + b with 2 <= a <= 99999: from above 2^64 to below 10^24.
    constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000U;
    std::uint64_t high = 0;
    std::memcpy(&high, data + 12, sizeof high);
    const std::uint64_t a = 2 + high % 99'998;
    const std::uint64_t b = raw % kTenToThe19;
    const std::string low_digits = std::to_string(b);
    const std::string digits =
        std::to_string(a) + std::string(19 - low_digits.size(), '0') + low_digits;
    const std::int64_t p = (data[9] | (data[11] << 8)) % 661 - 350;
    if (b % 10 != 0) {
      const quorvel::Uint128 n = quorvel::Uint128{a} * kTenToThe19 + b;
      CheckRung(quorvel::NearestFarFromHalfwayOfWideN(negative, n, p), negative, digits, p);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
  CheckSameBits(input.substr(0, input.find('\0')));
  if (size >= 11) {
    CheckSameBits(NumberText(data, size));
    CheckEachRung(data, size);
  }
  return 0;
}
