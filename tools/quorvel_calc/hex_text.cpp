#include "quorvel_calc/hex_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "quorvel_calc/counted.h"
#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {
namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kTopBits = 0x80 * kEveryByte;

// The byte lanes below are laid out for a little-endian host, as the conversions this tool
// links are: the first byte in memory is a word's lowest.
static_assert(std::endian::native == std::endian::little,
              "the lanes are laid out for a little-endian load and store");

// The eight bytes at `chars`, the first in the lowest byte of the word: one load.
std::uint64_t LoadEight(const char* chars) {
  std::uint64_t word = 0;
  std::memcpy(&word, chars, sizeof word);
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

// The values of eight hex digits, checked and converted a word at a time instead of a digit at
// a time: each byte of `nibbles` holds the value of the digit in the same byte of `bytes`. False
// when any byte is not a hex digit.
bool HexNibbles(std::uint64_t bytes, std::uint64_t& nibbles) {
  // Digits are 0x30-0x39; letters either case, 0x41-0x46 or 0x61-0x66, are 0x61-0x66 with 0x20.
  const std::uint64_t digits = BytesInRange(bytes, '0', '9');
  const std::uint64_t letters = BytesInRange(bytes | (0x20 * kEveryByte), 'a', 'f');
  if ((bytes & kTopBits) != 0 || (digits | letters) != kTopBits) {
    return false;
  }
  // A digit's value is its low four bits, plus 9 for a letter (bit 6 set).
  nibbles = (bytes & (0x0F * kEveryByte)) + ((bytes >> 6) & kEveryByte) * 9;
  return true;
}

// The four bytes that eight nibbles spell, two a byte with the first the more significant:
// byte j of the text in the low 8 bits of the 16-bit lane j, the lane's high 8 bits zero.
std::uint64_t PairNibbles(std::uint64_t nibbles) {
  return ((nibbles & 0x00FF00FF00FF00FF) << 4) | ((nibbles >> 8) & 0x00FF00FF00FF00FF);
}

// Eight hex digits, most significant first, as one value. False when any byte is not a hex
// digit.
bool ReadEightHexDigits(const char* chars, std::uint32_t& value) {
  std::uint64_t nibbles = 0;
  if (!HexNibbles(LoadEight(chars), nibbles)) {
    return false;
  }
  // Gather the pairs, the first most significant: bytes into 16-bit halves, halves into the
  // value.
  const std::uint64_t pairs = PairNibbles(nibbles);
  const std::uint64_t quads =
      ((pairs & 0x000000FF000000FF) << 8) | ((pairs >> 16) & 0x000000FF000000FF);
  value = static_cast<std::uint32_t>(((quads & 0xFFFF) << 16) | ((quads >> 32) & 0xFFFF));
  return true;
}

// The four text bytes that eight hex digits (the first in the lowest byte of `chars`) spell,
// written to `out` in their order. False when any character is not a hex digit or any byte is
// NUL.
bool DecodeEightHexDigits(std::uint64_t chars, char* out) {
  std::uint64_t nibbles = 0;
  if (!HexNibbles(chars, nibbles)) {
    return false;
  }
  const std::uint64_t pairs = PairNibbles(nibbles);
  // A lane of 1 to 255 reaches 0x100 when 0xFF is added, a lane of 0 does not; no lane carries.
  constexpr std::uint64_t kEveryLane = 0x0001000100010001;
  if (((pairs + 0xFF * kEveryLane) & (0x100 * kEveryLane)) != 0x100 * kEveryLane) {
    return false;
  }
  // The lanes' low bytes gathered into the low four bytes, the first lowest: one store.
  const std::uint64_t halves = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFF;
  const std::uint64_t bytes = halves | (halves >> 16);
  std::memcpy(out, &bytes, 4);
  return true;
}

bool DecodeEightHexDigitsAt(const char* chars, char* out) {
  return DecodeEightHexDigits(LoadEight(chars), out);
}

// Lanes of sixteen bytes, and of eight 16-bit halves, as the compiler's vector extension gives
// them: every operation works on all lanes at once, with SIMD instructions where the target has
// them (SSE2 on x86-64).
using ByteLanes = std::uint8_t __attribute__((vector_size(16)));
using HalfLanes = std::uint16_t __attribute__((vector_size(16)));
using EightByteLanes = std::uint8_t __attribute__((vector_size(8)));

// The eight text bytes that sixteen hex digits spell, written to `out` in their order: the same
// checks and values as DecodeEightHexDigits, on twice as many digits at once.
bool DecodeSixteenHexDigits(const char* chars, char* out) {
  ByteLanes c{};
  std::memcpy(&c, chars, sizeof c);
  // As unsigned bytes, c - '0' is below 10 exactly for a digit and (c | 0x20) - 'a' below 6
  // exactly for a letter of either case. Each comparison gives all ones in a lane where it holds.
  const auto is_hex_digit = ((c - '0') < 10) | (((c | 0x20) - 'a') < 6);
  std::array<std::uint64_t, 2> valid{};
  std::memcpy(valid.data(), &is_hex_digit, sizeof valid);
  if ((valid[0] & valid[1]) != ~std::uint64_t{0}) {
    return false;
  }
  // A digit's value is its low four bits, plus 9 for a letter (bit 6 set).
  const ByteLanes nibbles = (c & 0x0F) + ((c >> 6) & 1) * 9;
  HalfLanes pairs{};
  std::memcpy(&pairs, &nibbles, sizeof pairs);
  // Each half holds one pair of digits, the first in its low byte.
  pairs = ((pairs & 0x0F) << 4) | (pairs >> 8);
  const EightByteLanes bytes = __builtin_convertvector(pairs, EightByteLanes);
  std::uint64_t word = 0;
  std::memcpy(&word, &bytes, sizeof word);
  // A byte is zero exactly when subtracting 1 borrows through its top bit while the byte's own
  // top bit is clear; a borrow out of a zero byte can only mark the bytes above it.
  if (((word - kEveryByte) & ~word & kTopBits) != 0) {
    return false;
  }
  std::memcpy(out, &word, sizeof word);
  return true;
}

constexpr std::size_t kSmallBlock = 8;
constexpr std::size_t kWideBlock = 16;

// Decodes `hex` block by block; a length that is not a whole number of blocks ends with a block
// that ends at the line's end and overlaps the one before. Its start is even, as every count of
// digits here is, so the bytes it writes again are the same bytes.
template <std::size_t kBlock, bool (*kDecodeBlock)(const char*, char*)>
bool DecodeInBlocks(std::string_view hex, char* text) {
  for (std::size_t at = 0; at + kBlock <= hex.size(); at += kBlock) {
    if (!kDecodeBlock(hex.data() + at, text + at / 2)) {
      return false;
    }
  }
  const std::size_t last = hex.size() - kBlock;
  return last % kBlock == 0 || kDecodeBlock(hex.data() + last, text + last / 2);
}

// One to three pairs, padded to a block with "11" (a valid byte that is not NUL), gathered in a
// register rather than through memory, which would stall the load.
bool DecodeFewHexDigits(std::string_view hex, char* text) {
  std::uint64_t padded = '1' * kEveryByte;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    const auto shift = static_cast<unsigned>(8 * i);
    padded = (padded & ~(std::uint64_t{0xFF} << shift)) |
             (std::uint64_t{static_cast<unsigned char>(hex[i])} << shift);
  }
  std::array<char, kSmallBlock / 2> bytes{};
  if (!DecodeEightHexDigits(padded, bytes.data())) {
    return false;
  }
  std::copy_n(bytes.data(), hex.size() / 2, text);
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
    reason = "expected 16 hex digits (a double's bits), got " + Counted(field.size(), "character") +
             " " + QuotedBytes(field);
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

bool DecodeHexText(std::string_view hex, char* text) {
  if (hex.size() % 2 != 0) {
    return false;
  }
  if (hex.size() < kSmallBlock) {
    return DecodeFewHexDigits(hex, text);
  }
  if (hex.size() < kWideBlock) {
    return DecodeInBlocks<kSmallBlock, DecodeEightHexDigitsAt>(hex, text);
  }
  return DecodeInBlocks<kWideBlock, DecodeSixteenHexDigits>(hex, text);
}

void WriteHexWord(std::uint64_t word, char* out) {
  // The word's bytes, most significant first, each split into its two digits' values, which
  // are then interleaved: high, low, high, low.
  const std::uint64_t in_text_order = __builtin_bswap64(word);
  // Split on the whole word: the target may have no shift of single bytes.
  EightByteLanes high{};
  EightByteLanes low{};
  const std::uint64_t high_values = (in_text_order >> 4) & (0x0F * kEveryByte);
  const std::uint64_t low_values = in_text_order & (0x0F * kEveryByte);
  std::memcpy(&high, &high_values, sizeof high);
  std::memcpy(&low, &low_values, sizeof low);
  const ByteLanes values =
      __builtin_shufflevector(high, low, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
  // A value v is '0' + v, plus 0x27 from 10 on ('a' is '0' + 10 + 0x27).
  const ByteLanes digits = values + '0' + ((values > 9) & 0x27);
  std::memcpy(out, &digits, sizeof digits);
}

}  // namespace quorvel::calc
