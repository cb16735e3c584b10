// Hexadecimal spelling of bytes and of 64-bit words, as the batch modes read and write them; the
// reading and writing a line at a time is in hex_lanes.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorvel_calc/hex_lanes.h"

namespace quorvel::calc {

// For every byte value: the value of the hex digit (either case), or -1.
inline constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t digit = 0; digit < 10; ++digit) {
    values['0' + digit] = static_cast<std::int8_t>(digit);
  }
  for (std::size_t letter = 0; letter < 6; ++letter) {
    values['a' + letter] = static_cast<std::int8_t>(10 + letter);
    values['A' + letter] = static_cast<std::int8_t>(10 + letter);
  }
  return values;
}();

// The value of a hex digit (either case), or -1.
inline int HexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }

// Reads a field of exactly 16 hex digits, a double's bits, most significant first, into
// `word`. Otherwise returns false and sets `reason`, quoting the offending bytes; `column` is
// where the field starts in its line, counted from 1.
bool ReadWordField(std::string_view field, std::size_t column, std::uint64_t& word,
                   std::string& reason);

// The lowercase hex spelling of `bytes`, two digits a byte, as a parse line gives a text.
std::string HexOfBytes(std::string_view bytes);

}  // namespace quorvel::calc
