/*
 * Checks a typed value's mark before converting it: a text's low word is read as the address of
 * its bytes, and a double's 64 bits are rebuilt from its high and low 32-bit words. A wrong mark
 * raises a run-time error naming both marks in hex.
 */
#include "convert/typed_conversions.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/format_number.h"
#include "convert/text_to_number.h"
#include "runtime/run_time_error.h"

namespace quorvel {
namespace {

// The eight uppercase hex digits of a type mark.
std::string HexMark(std::uint32_t mark) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string text;
  // Eight steps from shift 28 down to 0, high nibble first, so 0x1F80 gives "00001F80".
  for (int shift = 28; shift >= 0; shift -= 4) text += kHexDigits[(mark >> shift) & 0xF];
  return text;
}

}  // namespace

double TextToNumber(const TypedValue& value) {
  if (value.mark != kTextTypeMark) {
    RaiseRunTimeError("TextToNumber needs a text (type mark " + HexMark(kTextTypeMark) +
                      ") but was given type mark " + HexMark(value.mark));
  }
  // The low word of a text value is the text's address.
  // NOLINTNEXTLINE(*-reinterpret-cast,performance-no-int-to-ptr)
  return TextToNumber(reinterpret_cast<const char*>(value.low));
}

TextValue NumberToText(double number) { return CopyToValue(FormatNumber(number).View()); }

TextValue NumberToText(const TypedValue& value) {
  if (value.mark != kDoubleTypeMark) {
    RaiseRunTimeError("NumberToText: the value's type mark 0x" + HexMark(value.mark) +
                      " is not that of a double-precision number (0x" + HexMark(kDoubleTypeMark) +
                      ")");
  }
  // A low word with more than 32 bits would overlap the high word in the OR below, so it is
  // rejected.
  if (value.low > 0xFFFFFFFF) {
    RaiseRunTimeError(
        "NumberToText: the low word of a double-precision number has more than "
        "32 bits");
  }
  const std::uint64_t bits = (std::uint64_t{value.high} << 32) | value.low;
  return NumberToText(std::bit_cast<double>(bits));
}

}  // namespace quorvel
