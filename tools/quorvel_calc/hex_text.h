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

// Reads exactly 16 hex digits (either case), most significant first, into `word`; false when
// the text is not that.
bool ReadHexWord(std::string_view digits, std::uint64_t& word);

// Reads a field of exactly 16 hex digits, a double's bits, most significant first, into
// `word`. Otherwise returns false and sets `reason`, quoting the offending bytes; `column` is
// where the field starts in its line, counted from 1.
bool ReadWordField(std::string_view field, std::size_t column, std::uint64_t& word,
                   std::string& reason);

// The lowercase hex spelling of `bytes`, two digits a byte, as a parse line gives a text.
std::string HexOfBytes(std::string_view bytes);

// Decodes a parse line's hex (two digits a byte, either case) into the text's bytes at `text`,
// which has room for hex.size() / 2. False, leaving `text` undefined, when the count of digits is
// odd, a character is not a hex digit or a byte is NUL: the caller's careful reading then finds
// and reports the fault.
bool DecodeHexText(std::string_view hex, char* text);

// Writes the 16 lowercase hex digits of `word`, most significant first, to `out`.
void WriteHexWord(std::uint64_t word, char* out);

}  // namespace quorvel::calc
