// Hex digits sixteen at a time, for the batch modes' loops, which read or write one or two
// words of hex a line: checked and converted in the lanes of the compiler's vector extension
// (SSE2 on x86-64), inline so that a loop keeps its values in registers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "quorvel_calc/byte_mask.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::calc {

inline constexpr std::size_t kWordHexDigits = 16;

namespace hex_lanes {

// The lanes are laid out for a little-endian host, as the conversions this tool links are: the
// first byte in memory is a word's lowest.
static_assert(std::endian::native == std::endian::little,
              "the lanes are laid out for a little-endian load and store");

// Lanes of sixteen bytes (ByteLanes), and of eight 16-bit halves: every operation works on all
// lanes at once. They stay inside each function, never passed by value, so that a target without
// vector registers keeps its usual calling convention.
using SignedByteLanes = std::int8_t __attribute__((vector_size(16)));
using HalfLanes = std::uint16_t __attribute__((vector_size(16)));
using EightByteLanes = std::uint8_t __attribute__((vector_size(8)));

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// The sixteen characters at `chars` as eight pairs of hex digits (either case), one a 16-bit
// lane: in the low byte of each lane of `pairs` the byte a pair spells, the first digit the more
// significant, and in `is_hex` a byte of all ones for each character that is a hex digit
// (`pairs` means nothing where a character is not). The high byte of each lane is zero.
inline void SpellSixteenHexDigits(const char* chars, HalfLanes& pairs, ByteLanes& is_hex) {
  ByteLanes c{};
  std::memcpy(&c, chars, sizeof c);
  // A range of byte values [first, first + size) is moved to [-128, -128 + size) of the signed
  // bytes, where one signed comparison tells it (SSE2 compares signed bytes only). Digits are
  // '0' to '9'; letters of either case are 'a' to 'f' once bit 5 is set, which brings no other
  // byte into that range.
  const ByteLanes digits_moved = c + static_cast<std::uint8_t>(0x80 - '0');
  const ByteLanes letters_moved = (c | 0x20) + static_cast<std::uint8_t>(0x80 - 'a');
  const auto is_letter = reinterpret_cast<SignedByteLanes>(letters_moved) < -0x80 + 6;
  const auto is_hex_digit =
      (reinterpret_cast<SignedByteLanes>(digits_moved) < -0x80 + 10) | is_letter;
  // A digit's value is its low four bits, plus 9 for a letter.
  const ByteLanes nibbles = (c & 0x0F) + (reinterpret_cast<ByteLanes>(is_letter) & 9);
  // Each half holds one pair of characters' values, the first in its low byte: f + 256 s. The
  // first moved to the top four bits, over the second in the four below them, makes the high
  // byte the one they spell, 16 f + s, which the shift brings down.
  std::memcpy(&pairs, &nibbles, sizeof pairs);
  pairs = ((pairs << 12) | pairs) >> 8;
  is_hex = reinterpret_cast<ByteLanes>(is_hex_digit);
}

// Whether every byte of `mask` (each all ones or zero) is all ones.
inline bool AllBytesSet(const ByteLanes& mask) { return ByteMaskBits(mask) == 0xFFFF; }

// The lanes of `low` then of `high`, each a byte value, as bytes: the lanes in the order of the
// text. SSE2 packs them in one instruction (which would saturate, but no lane is above 0xFF);
// elsewhere each lane is cut to its low byte.
inline void PackBytes(const HalfLanes& low, const HalfLanes& high, ByteLanes& bytes) {
#if defined(__SSE2__)
  bytes = reinterpret_cast<ByteLanes>(
      _mm_packus_epi16(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(high)));
#else
  bytes =
      __builtin_shufflevector(reinterpret_cast<ByteLanes>(low), reinterpret_cast<ByteLanes>(high),
                              0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
#endif
}

// The lanes of `lanes` as eight bytes, the first lane's lowest.
inline std::uint64_t LowBytes(const HalfLanes& lanes) {
  ByteLanes bytes{};
  PackBytes(lanes, lanes, bytes);
  std::uint64_t word = 0;
  std::memcpy(&word, &bytes, sizeof word);
  return word;
}

// The lanes of `low` then of `high` as two words of eight bytes.
inline void LowBytesOfBoth(const HalfLanes& low, const HalfLanes& high, std::uint64_t& first,
                           std::uint64_t& second) {
  ByteLanes bytes{};
  PackBytes(low, high, bytes);
  std::memcpy(&first, &bytes, sizeof first);
  std::memcpy(&second, reinterpret_cast<const char*>(&bytes) + sizeof first, sizeof second);
}

}  // namespace hex_lanes

// Reads the 16 hex digits (either case) at `chars`, most significant first, into `word`; false
// when any of the 16 bytes is not a hex digit.
inline bool ReadHexWordAt(const char* chars, std::uint64_t& word) {
  hex_lanes::HalfLanes pairs{};
  ByteLanes is_hex{};
  hex_lanes::SpellSixteenHexDigits(chars, pairs, is_hex);
  word = __builtin_bswap64(hex_lanes::LowBytes(pairs));  // the first byte is the most significant
  return hex_lanes::AllBytesSet(is_hex);
}

// Reads the 16 hex digits (either case) at `first_chars` into `first` and those at
// `second_chars` into `second`, most significant first; false when any of the 32 bytes is not a
// hex digit. One check for both words: a line that holds two is read with one branch.
inline bool ReadTwoHexWordsAt(const char* first_chars, const char* second_chars,
                              std::uint64_t& first, std::uint64_t& second) {
  hex_lanes::HalfLanes first_pairs{};
  ByteLanes first_is_hex{};
  hex_lanes::HalfLanes second_pairs{};
  ByteLanes second_is_hex{};
  hex_lanes::SpellSixteenHexDigits(first_chars, first_pairs, first_is_hex);
  hex_lanes::SpellSixteenHexDigits(second_chars, second_pairs, second_is_hex);
  hex_lanes::LowBytesOfBoth(first_pairs, second_pairs, first, second);
  first = __builtin_bswap64(first);
  second = __builtin_bswap64(second);
  return hex_lanes::AllBytesSet(first_is_hex & second_is_hex);
}

// Decodes a parse line's hex (two digits a byte, either case) into the text's bytes at `text`.
// False, leaving `text` undefined, when the count of digits is odd, a character is not a hex
// digit or a byte is NUL: the caller's careful reading then finds and reports the fault. Works
// in blocks of 16 digits: up to 15 bytes past the end of `hex` are read (their values do not
// matter), and the text is written in blocks of 8 bytes, so `text` has room for hex.size() / 2
// bytes rounded up to a multiple of 8.
inline bool DecodeHexText(std::string_view hex, char* text) {
  if (hex.size() % 2 != 0) {
    return false;
  }
  constexpr std::size_t kBlockDigits = 16;
  // Spells the block at `at` into the text and sets in `good` a byte of all ones for each
  // character that is half a text's byte: a hex digit of a pair that does not spell NUL (the
  // pair's comparison covers both its characters).
  const auto decode_block = [&](std::size_t at, ByteLanes& good) {
    hex_lanes::HalfLanes pairs{};
    ByteLanes is_hex{};
    hex_lanes::SpellSixteenHexDigits(hex.data() + at, pairs, is_hex);
    const std::uint64_t bytes = hex_lanes::LowBytes(pairs);
    std::memcpy(text + at / 2, &bytes, sizeof bytes);
    good = is_hex & ~reinterpret_cast<ByteLanes>(pairs == 0);
  };
  // The characters of the last block that are not half a text's byte, one bit each; those past
  // the end of `hex` do not count.
  const auto last_block_bad = [&](std::size_t at) {
    ByteLanes good{};
    decode_block(at, good);
    return ~ByteMaskBits(good) & ((std::uint32_t{1} << (hex.size() - at)) - 1);
  };
  // A text of one block, as a calculator's mostly are, is checked on its own.
  if (hex.size() <= kBlockDigits) {
    return hex.empty() || last_block_bad(0) == 0;
  }
  // A longer one has the checks of its whole blocks joined in the lanes and gathered once.
  ByteLanes whole_blocks_good = ~ByteLanes{};
  std::size_t at = 0;
  for (; at + kBlockDigits <= hex.size(); at += kBlockDigits) {
    ByteLanes good{};
    decode_block(at, good);
    whole_blocks_good &= good;
  }
  std::uint32_t bad_digits = ~ByteMaskBits(whole_blocks_good) & 0xFFFF;
  if (at != hex.size()) {
    bad_digits |= last_block_bad(at);
  }
  return bad_digits == 0;
}

// Writes the 16 lowercase hex digits of `word`, most significant first, to `out`.
inline void WriteHexWord(std::uint64_t word, char* out) {
  using hex_lanes::EightByteLanes;
  using hex_lanes::kEveryByte;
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
