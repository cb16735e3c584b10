// Hexadecimal spelling of bytes and of 64-bit words, as the batch modes read and write them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The four bytes that the eight hex digits at `chars` (either case) spell, the first pair the
// most significant, into `value`; false when any of them is not a hex digit (`value` then means
// nothing). The eight characters are worked on at once in the bytes of one 64-bit word, the
// first character in the lowest byte.
inline bool ReadEightHexDigits(const char* chars, std::uint32_t& value) {
  static_assert(std::endian::native == std::endian::little,
                "the first character is the lowest byte");
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x80 * kOnes;
  std::uint64_t w = 0;
  std::memcpy(&w, chars, sizeof w);
  // For a byte x below 0x80, x + (0x80 - a) has its top bit set exactly when x >= a, and no sum
  // carries into the next byte. Setting bit 5 makes "A" to "F" "a" to "f" and brings no other
  // byte there.
  const std::uint64_t lower = w | (0x20 * kOnes);
  const std::uint64_t digit = (w + (0x80 - '0') * kOnes) & ~(w + (0x7F - '9') * kOnes);
  const std::uint64_t letter = (lower + (0x80 - 'a') * kOnes) & ~(lower + (0x7F - 'f') * kOnes);
  if ((w & kTops) != 0 || ((digit | letter) & kTops) != kTops) {
    return false;
  }
  // Each byte's digit value: its low four bits, plus 9 for a letter. Then neighbours are
  // joined: pairs into bytes, bytes into halves, halves into the whole.
  std::uint64_t lanes = (w & (0x0F * kOnes)) + ((letter & kTops) >> 7) * 9;
  lanes = ((lanes << 4) | (lanes >> 8)) & 0x00FF00FF00FF00FF;
  lanes = ((lanes << 8) | (lanes >> 16)) & 0x0000FFFF0000FFFF;
  value = static_cast<std::uint32_t>((lanes << 16) | (lanes >> 32));
  return true;
}

// The 16 hex digits at `digits` (either case), most significant first, into `word`; false when
// any of them is not a hex digit (`word` then means nothing).
inline bool ReadHexWordAt(const char* digits, std::uint64_t& word) {
  std::uint32_t high = 0;
  std::uint32_t low = 0;
  const bool high_read = ReadEightHexDigits(digits, high);
  const bool low_read = ReadEightHexDigits(digits + 8, low);
  word = (std::uint64_t{high} << 32) | low;
  return high_read && low_read;
}

// The 16 lowercase hex digits of `word`, most significant first, at `out`.
inline void WriteHexWord(std::uint64_t word, char* out) {
  // A byte's two digits at a time, from a table.
  static constexpr std::array<std::array<char, 2>, 256> kPairs = [] {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < 256; ++byte)
      pairs[byte] = {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return pairs;
  }();
  for (std::size_t i = 0; i < kWordHexDigits; i += 2) {
    std::memcpy(out + i, kPairs[(word >> (4 * (kWordHexDigits - 2 - i))) & 0xFF].data(), 2);
  }
}

// Sets `reason` for a field that ReadWordField does not take, and returns false.
bool RejectWordField(std::string_view field, std::size_t column, std::string& reason);

// Reads a field of exactly 16 hex digits, a double's bits, most significant first, into
// `word`. Otherwise returns false and sets `reason`, quoting the offending bytes; `column` is
// where the field starts in its line, counted from 1.
inline bool ReadWordField(std::string_view field, std::size_t column, std::uint64_t& word,
                          std::string& reason) {
  return (field.size() == kWordHexDigits && ReadHexWordAt(field.data(), word)) ||
         RejectWordField(field, column, reason);
}

// The lowercase hex spelling of `bytes`, two digits a byte, as a parse line gives a text.
std::string HexOfBytes(std::string_view bytes);

}  // namespace quorvel::calc
