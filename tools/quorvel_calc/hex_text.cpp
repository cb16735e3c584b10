#include "quorvel_calc/hex_text.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {
namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kTopBits = 0x80 * kEveryByte;

// The eight bytes at `chars`, the first in the lowest byte of the word: one load.
std::uint64_t LoadEight(const char* chars) {
  std::uint64_t word = 0;
  std::memcpy(&word, chars, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i, word >>= 8) reversed = (reversed << 8) | (word & 0xFF);
    word = reversed;
  }
  return word;
}

// For bytes below 0x80: the top bit of each byte of the result is set when the byte is at least
// `least` (no byte's sum carries into the next).
std::uint64_t BytesAtLeast(std::uint64_t bytes, unsigned least) {
  return (bytes + (0x80 - least) * kEveryByte) & kTopBits;
}

std::uint64_t BytesInRange(std::uint64_t bytes, unsigned first, unsigned last) {
  return BytesAtLeast(bytes, first) & ~BytesAtLeast(bytes, last + 1);
}

// Eight hex digits, most significant first, read a word at a time instead of a digit at a time:
// the check and the conversion work on all eight bytes at once. False when any byte is not a
// hex digit.
bool ReadEightHexDigits(const char* chars, std::uint32_t& value) {
  const std::uint64_t bytes = LoadEight(chars);
  // Digits are 0x30-0x39; letters either case, 0x41-0x46 or 0x61-0x66, are 0x61-0x66 with 0x20.
  const std::uint64_t digits = BytesInRange(bytes, '0', '9');
  const std::uint64_t letters = BytesInRange(bytes | (0x20 * kEveryByte), 'a', 'f');
  if ((bytes & kTopBits) != 0 || (digits | letters) != kTopBits) {
    return false;
  }
  // A digit's value is its low four bits, plus 9 for a letter (bit 6 set).
  const std::uint64_t nibbles = (bytes & (0x0F * kEveryByte)) + ((bytes >> 6) & kEveryByte) * 9;
  // Gather the nibbles, the first most significant: pairs into bytes, bytes into 16-bit
  // halves, halves into the value.
  const std::uint64_t pairs =
      ((nibbles & 0x00FF00FF00FF00FF) << 4) | ((nibbles >> 8) & 0x00FF00FF00FF00FF);
  const std::uint64_t quads =
      ((pairs & 0x000000FF000000FF) << 8) | ((pairs >> 16) & 0x000000FF000000FF);
  value = static_cast<std::uint32_t>(((quads & 0xFFFF) << 16) | ((quads >> 32) & 0xFFFF));
  return true;
}

}  // namespace

bool ReadHexWord(std::string_view digits, std::uint64_t& word) {
  std::uint32_t high = 0;
  std::uint32_t low = 0;
  if (digits.size() != kWordHexDigits || !ReadEightHexDigits(digits.data(), high) ||
      !ReadEightHexDigits(digits.data() + kWordHexDigits / 2, low)) {
    return false;
  }
  word = (std::uint64_t{high} << 32) | low;
  return true;
}

bool ReadWordField(std::string_view field, std::size_t column, std::uint64_t& word,
                   std::string& reason) {
  if (field.size() != kWordHexDigits) {
    reason = "expected 16 hex digits (a double's bits), got " + std::to_string(field.size()) +
             " characters " + QuotedBytes(field);
    return false;
  }
  if (ReadHexWord(field, word)) {
    return true;
  }
  std::size_t bad = 0;  // only a field known to hold one is searched for the non-digit
  while (HexDigitValue(field[bad]) >= 0) ++bad;
  reason = QuotedBytes(field.substr(bad, 1)) + " at column " + std::to_string(column + bad) +
           " is not a hex digit";
  return false;
}

std::string HexOfBytes(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

void WriteHexWord(std::uint64_t word, char* out) {
  // The two digits of every byte value, written a byte at a time.
  static constexpr std::array<std::array<char, 2>, 256> kBytePairs = [] {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) {
      pairs[byte] = {kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return pairs;
  }();
  for (std::size_t i = 0; i < kWordHexDigits / 2; ++i) {
    const std::array<char, 2>& pair = kBytePairs[(word >> (56 - 8 * i)) & 0xFF];
    out[2 * i] = pair[0];
    out[2 * i + 1] = pair[1];
  }
}

}  // namespace quorvel::calc
