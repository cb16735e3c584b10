// Hexadecimal spelling of bytes and of 64-bit words, as the batch modes read and write them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::calc {

inline constexpr std::size_t kWordHexDigits = 16;

// For every byte value: the value of the hex digit (either case), or -1.
inline constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int digit = 0; digit < 10; ++digit) {
    values[static_cast<std::size_t>('0' + digit)] = static_cast<std::int8_t>(digit);
  }
  for (int digit = 0; digit < 6; ++digit) {
    values[static_cast<std::size_t>('a' + digit)] = static_cast<std::int8_t>(10 + digit);
    values[static_cast<std::size_t>('A' + digit)] = static_cast<std::int8_t>(10 + digit);
  }
  return values;
}();

// The value of a hex digit (either case), or -1.
inline int HexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }

// Reads exactly 16 hex digits (either case), most significant first, into `word`; false when
// the text is not that.
bool ReadHexWord(std::string_view digits, std::uint64_t& word);

// Reads a field of exactly 16 hex digits, a double's bits, most significant first, into
// `word`. Otherwise returns false and sets `reason`, quoting the offending bytes; `column` is
// where the field starts in its line, counted from 1.
bool ReadWordField(std::string_view field, std::size_t column, std::uint64_t& word,
                   std::string& reason);

// Writes the 16 lowercase hex digits of `word`, most significant first, to `out`.
void WriteHexWord(std::uint64_t word, char* out);

}  // namespace quorvel::calc
