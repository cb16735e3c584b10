/*
 * Turns a double's bits into the calculator's text. FormatNumber tries, in order, whole numbers,
 * digits one product decides, and special values, then the 17-digit expansion rounded to 13
 * digits. FormatNumberFull takes only the plain special-or-expansion path. Both end in
 * LayOutNumber.
 */
#include "convert/format_number.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "convert/decimal_expansion.h"
#include "convert/direct_display_digits.h"
#include "convert/display_rounding.h"
#include "convert/special_values.h"

namespace quorvel {

NumberText FormatNumber(double number) {
  const auto bits = std::bit_cast<std::uint64_t>(number);
  if (const std::optional<DisplayInteger> whole = WholeNumberDigits(bits)) {
    return LayOutNumber(*whole);
  }
  if (const std::optional<DisplayInteger> far = DigitsFarFromTurningPoint(bits)) {
    return LayOutNumber(*far);
  }
  if (const std::optional<DecimalExpansion> special = ExpandSpecialValue(bits)) {
    return LayOutNumber(RoundForDisplay(*special));
  }
  // Finite numbers neither shortcut took. RoundSeventeenToThirteen stands in for
  // FormatNumberFull's general RoundForDisplay on the digit text.
  return LayOutNumber(RoundSeventeenToThirteen(ExpandToSeventeenDigits(bits)));
}

NumberText FormatNumberFull(double number) {
  const auto bits = std::bit_cast<std::uint64_t>(number);
  const std::optional<DecimalExpansion> special = ExpandSpecialValue(bits);
  const DecimalExpansion expansion = special ? *special : ExpandFiniteNumber(bits);
  return LayOutNumber(RoundForDisplay(expansion));
}

}  // namespace quorvel
