// libFuzzer target comparing TextToNumber, with its exact shortcuts, with TextToNumberFull, the
// plain fold, scan and extended arithmetic: the bits must be equal for every text. Besides the
// input itself as a text, the input's bytes also build a text "N e P" (N of 1 to 19 digits, or
// up to 38, with leading and trailing zeros, P from -40 to 40 or -370 to -290, optional sign
// and point) so that the limits of the shortcuts (N × 5^P near 2^53, P near 22, -3 and -8, N
// near 2^53, the subnormal range) are reached densely.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/text_to_number.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
  CheckSameBits(input.substr(0, input.find('\0')));
  if (size >= 11) {
    CheckSameBits(NumberText(data, size));
  }
  return 0;
}
