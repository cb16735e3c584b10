// The 13 shown digits computed on integers, without writing the 17-digit text first. Each
// function gives, as one integer, exactly the digits and point position that
// RoundForDisplay(ExpandFiniteNumber(bits)) gives for the numbers it accepts; the reasoning
// stands above each. Inline, so that FormatNumber receives the digits in registers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "convert/decimal_expansion.h"
#include "convert/display_rounding.h"
#include "convert/narrow_powers_of_ten.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace direct_digits_detail {

inline constexpr std::array<std::uint64_t, 14> kPowersOfTen = {1,
                                                               10,
                                                               100,
                                                               1'000,
                                                               10'000,
                                                               100'000,
                                                               1'000'000,
                                                               10'000'000,
                                                               100'000'000,
                                                               1'000'000'000,
                                                               10'000'000'000,
                                                               100'000'000'000,
                                                               1'000'000'000'000,
                                                               10'000'000'000'000};
inline constexpr std::uint64_t kTenToThe5 = kPowersOfTen[5];
inline constexpr std::uint64_t kTenToThe12 = kPowersOfTen[12];
inline constexpr std::uint64_t kTenToThe13 = kPowersOfTen[13];
inline constexpr std::uint64_t kTenToThe17 = 100'000'000'000'000'000;
inline constexpr std::uint64_t kTenToThe18 = 10 * kTenToThe17;
// 10^13 lies between 2^43 and 2^44, so a whole number below it has a binary exponent of 43 at most.
inline constexpr std::int32_t kLargestWholeExponent = 43;

}  // namespace direct_digits_detail

// A whole number 1 <= |v| < 10^13: its own decimal digits. Nothing for any other double.
//
// Why the digits of a whole number v, 1 <= v < 10^13, are exactly what the full procedure
// shows. Let m be v's number of decimal digits (10^(m-1) <= v < 10^m, m <= 13) and w = v / 10^m,
// which lies in [0.1, 1) and has at most 13 significant digits.
//
// Error of the extended arithmetic. Each table factor is the exact power rounded to 80 bits,
// off by 2^-80 at most, and the one tenth of the expansion is cut below 0.1 by less than 2^-83,
// a relative 2^-79.7; so by the bound in extended_product.h each product of the expansion is
// its exact counterpart times (1 + d) with |d| < 2^-75.8. x = v is exact; the
// scaling by 10^-k (0 <= k <= 13, k = 0o15 at most, so two table factors) and the one tenth
// make at most three products, so the final y = (v / 10^P) (1 + d) with |d| < 2^-74.
//
// Which P. k is m - 1 or m (floor(log10 v) or one more). With k = m, y is w (1 + d) and below
// 1, since w <= 1 - 10^-13; so P = m. With k = m - 1, y = 10 w (1 + d): when y >= 1 it is
// multiplied by the one tenth and P = m again; it can be below 1 only when 10 w = 1 exactly
// (otherwise 10 w >= 1 + 10^-12), that is v = 10^(m-1), and then P = m - 1.
//
// The digits. F = (S 2^8) >> (-1 - e) shifts S 2^8, whose low 8 bits are 0, right by at most
// 3 places, so F / 2^88 = y exactly, and the 18 digits are floor(y 10^18) exactly (the split
// product in EighteenDigits floors twice, which is the same as flooring once). Let
// T = (v / 10^P) 10^18: with P = m, T = w 10^18, a multiple of 10^5 (w has at most 13 digits)
// from 10^17 up; with P = m - 1, T = 10^18. |T d| < 10^18 2^-74 < 10^-4, so the 18 digits are T
// (when d >= 0) or T - 1 (when d < 0). T ends in 0, which drops; T - 1 ends in ...99999, whose
// 9 rounds it up to T / 10 again. So the 17 digits are T / 10: for P = m, v 10^(17-m), the
// digits of v padded with zeros; for P = m - 1, 10^17, which becomes 10^16 with P = m. Either
// way the digit text is v's digits at point position m.
//
// Display. The 14th character is "0" (v has at most 13 digits), so the 13 shown digits are v's
// digits padded with "0", at point position m; v's own digits written directly are the same.
inline std::optional<DisplayInteger> WholeNumberDigits(std::uint64_t bits) {
  const IeeeDouble number{bits};
  const std::int32_t exponent = number.ExponentField() - IeeeDouble::kExponentBias;
  if (exponent < 0 || exponent > direct_digits_detail::kLargestWholeExponent) return std::nullopt;
  const std::uint64_t significand =
      number.Fraction() | (std::uint64_t{1} << IeeeDouble::kFractionBits);
  const int fraction_bits = IeeeDouble::kFractionBits - exponent;
  if ((significand & ((std::uint64_t{1} << fraction_bits) - 1)) != 0) return std::nullopt;
  const std::uint64_t whole = significand >> fraction_bits;
  if (whole >= direct_digits_detail::kTenToThe13) return std::nullopt;

  // The number of decimal digits. With b = bit_width(whole), 2^(b-1) <= whole < 2^b, so whole
  // has floor(b log10 2) digits or one more, one more exactly when it reaches 10^floor(b log10 2);
  // b × 1233 / 4096 gives floor(b log10 2) for every b up to 44.
  const auto estimate = static_cast<std::size_t>(std::bit_width(whole) * 1233 >> 12);
  const std::size_t length =
      estimate + (whole >= direct_digits_detail::kPowersOfTen[estimate] ? 1 : 0);
  DisplayInteger shown;
  shown.negative = number.Negative();
  shown.point_position = static_cast<std::int32_t>(length);
  shown.value = whole * direct_digits_detail::kPowersOfTen[kDisplayDigits - length];
  return shown;
}

// A finite number from about 10^-301 up whose 13 shown digits the 64-bit cut of |v| × 10^j
// decides (all but about one in 50000, those whose 18 digits lie next to a turning point of the
// two roundings): those digits from one product, without the extended arithmetic. Nothing for
// the others, for zeros, infinities and NaNs.
//
// Why the digits of the narrow product are exactly what the full procedure shows when the
// checks below pass. Let v = |number|, finite and not zero, E its point position (10^(E-1) <=
// v < 10^E), w = v / 10^E in [0.1, 1) and Y = w 10^18 in [10^17, 10^18).
//
// The procedure as a function of one real number. Its estimate k is E - 1 or E (the property
// of EstimateDecimalExponent on which the procedure itself rests; the shortcut takes the same
// k). It forms y0 = (v / 10^k)(1 + d0) with one product per non-zero octal digit of |k| <= 324,
// three at most; when y0 >= 1 it takes y = y0 × one tenth and P = k + 1, otherwise y = y0 and
// P = k.
// Each product is its exact counterpart times (1 + d_i), |d_i| < 2^-75.8 (see the reasoning for
// whole numbers above), so y = (v / 10^P)(1 + d) with |d| < (1 + 2^-75.8)^4 - 1 < 2^-73.7.
// When 10^17 + 1 <= Y <= 10^18 - 1, P = E: for k = E, y0 = w (1 + d0) <= (1 - 10^-18)(1 + 2^-74)
// < 1; for k = E - 1, y0 = 10 w (1 + d0) >= (1 + 10^-17)(1 - 2^-74) > 1, and the one tenth
// follows. Then y = w (1 + d) and the 18 digits are floor(Z) for Z = Y (1 + d), with
// |Z - Y| < 10^18 2^-73.7 < 10^-4. The rounding to 17 digits, a half up, then the rounding on
// the 14th digit, a half up again, give the 13 digits
//   floor((floor((floor(Z) + 5) / 10) + 5000) / 10^4) = floor((Z + 50005) / 10^5)
// at point position E, 10^13 becoming 10^12 at E + 1 (when the first rounding carries to
// 10^17, the second gives 10^12 at E + 1 as well). They change only where Z passes an integer
// whose last five digits are 49995.
//
// The narrow product. v = M 2^(b - 63) with M the significand moved up to bit 63 and b =
// floor(log2 v); with the cut power c 2^g of 10^j, j = 18 - k, the product M c 2^(b - 63 + g)
// is below v 10^j by a relative 2^-62.99 at most, and N is its integer part. v 10^j is Y for
// E = k and 10 Y for E = k + 1, below 10^19 < 2^64 either way, so it lies in
// [N, N + 1 + 10^19 2^-62.99) = [N, N + 2.1). If N >= 10^18, then v 10^j >= 10^18, E = k + 1,
// and n = floor(N / 10) >= N / 10 - 0.9 gives Y in [n, n + 1.11). Otherwise the error is below
// 10^18 2^-62.99 < 0.11 and n = N gives v 10^j in [n, n + 1.11): that is Y for E = k, while
// E = k + 1 would need v 10^j >= 10^18, so n >= 10^18 - 2, which the range check sends away.
//
// Together. With 10^17 + 1 <= n <= 10^18 - 3, Y lies from 10^17 + 1 to 10^18 - 1, so P = E,
// and Z lies in (n - 10^-4, n + 1.12): the only integers it can pass are n and n + 1. Unless
// n or n + 1 ends in 49995, the 13 digits are floor((n + 50005) / 10^5): n / 10^5, plus one
// when its last five digits are 49995 or more.
inline std::optional<DisplayInteger> DigitsFarFromTurningPoint(std::uint64_t bits) {
  constexpr std::uint64_t kTurningDigits = 49'995;
  const IeeeDouble number{bits};
  const std::int32_t biased = number.ExponentField();
  if (!number.IsFinite()) return std::nullopt;
  const std::uint64_t significand =
      number.Fraction() | (biased != 0 ? std::uint64_t{1} << IeeeDouble::kFractionBits : 0);
  if (significand == 0) return std::nullopt;

  // v = significand × 2^(e - 52), e = 1 - bias for the subnormal numbers.
  const auto width = static_cast<std::int32_t>(std::bit_width(significand));
  const std::int32_t binary_exponent = (biased != 0 ? biased : 1) - IeeeDouble::kExponentBias -
                                       IeeeDouble::kFractionBits + width - 1;
  const std::uint64_t moved_up = significand << (64 - width);
  const std::int32_t estimate =
      EstimateDecimalExponent(binary_exponent, static_cast<std::int32_t>(moved_up >> 56));
  const std::int32_t power = 18 - estimate;
  if (power < kSmallestNarrowPower || power > kLargestNarrowPower) return std::nullopt;
  const NarrowPowerOfTen& factor = NarrowPowerOfTenFor(power);
  const Uint128 product = Uint128{moved_up} * factor.significand;
  const auto scaled =
      static_cast<std::uint64_t>(product >> (63 - binary_exponent - factor.exponent));

  std::int32_t point = estimate;
  std::uint64_t n = scaled;
  if (n >= direct_digits_detail::kTenToThe18) {
    n /= 10;
    ++point;
  }
  if (n <= direct_digits_detail::kTenToThe17 || n > direct_digits_detail::kTenToThe18 - 3)
    return std::nullopt;
  std::uint64_t thirteen = n / direct_digits_detail::kTenToThe5;
  const std::uint64_t last_five = n - thirteen * direct_digits_detail::kTenToThe5;
  if (last_five == kTurningDigits || last_five == kTurningDigits - 1) return std::nullopt;
  if (last_five >= kTurningDigits) ++thirteen;
  if (thirteen == direct_digits_detail::kTenToThe13) {
    thirteen = direct_digits_detail::kTenToThe12;
    ++point;
  }
  DisplayInteger shown;
  shown.negative = number.Negative();
  shown.point_position = point;
  shown.value = thirteen;
  return shown;
}

// The 17 digits rounded to 13 on the integer: the first 13 digits, plus one when the 14th is
// 5 or more, 10^13 becoming 10^12 at the next point position.
//
// The digit text of the expansion is the 17 decimal digits of `value`, leading zeros included.
// Its first 13 characters are the digits of value / 10^4 and its 14th character is the last
// digit of value / 10^3; adding one to the 13 characters with a carry through 9s is adding one
// to the integer, and the carry passes the first character exactly when the sum is 10^13. So
// this is RoundForDisplay on the integer.
inline DisplayInteger RoundSeventeenToThirteen(const SeventeenDigits& seventeen) {
  constexpr std::uint64_t kTenToThe3 = direct_digits_detail::kPowersOfTen[3];
  constexpr std::uint64_t kTenToThe4 = direct_digits_detail::kPowersOfTen[4];
  DisplayInteger shown;
  shown.negative = seventeen.negative;
  shown.point_position = seventeen.point_position;
  std::uint64_t thirteen = seventeen.value / kTenToThe4;
  // The 14th digit is 5 or more exactly when the last four digits are 5000 or more.
  if (seventeen.value - thirteen * kTenToThe4 >= 5 * kTenToThe3) ++thirteen;
  if (thirteen == direct_digits_detail::kTenToThe13) {
    thirteen = direct_digits_detail::kTenToThe12;
    ++shown.point_position;
  }
  shown.value = thirteen;
  return shown;
}

}  // namespace quorvel
