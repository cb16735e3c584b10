// Where the line breaks are in the batch driver's read buffer, found 64 bytes at a time.
//
// The lines are found a window at a time, ahead of the lines, rather than one line after
// another: where a line starts then does not wait for the search through the line before it,
// and answering one line overlaps with the next.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::calc {

inline constexpr std::size_t kLineBreakWindow = 64;

// The LF bytes among the 64 bytes at `bytes`, one bit each: bit i is set when bytes[i] is LF.
// Sixteen bytes are compared at once with the compiler's vector extension; the lanes' results
// are gathered into bits by multiplication, as a target without SSE2 has no instruction for it.
inline std::uint64_t LineBreaksInPortably(const char* bytes) {
  static_assert(std::endian::native == std::endian::little,
                "the first byte is taken as the lowest of a word");
  using ByteLanes = std::uint8_t __attribute__((vector_size(16)));
  // Byte i of a lane mask (all ones or zero) is cut to bit i, so that the bytes hold distinct
  // bits; the product with 0x0101...01 then sums every byte into the top one without a carry,
  // as a sum of distinct bits is at most 0xFF.
  const auto gather = [](std::uint64_t lanes) {
    return ((lanes & 0x8040201008040201) * 0x0101010101010101) >> 56;
  };
  std::uint64_t breaks = 0;
  for (std::size_t at = 0; at < kLineBreakWindow; at += sizeof(ByteLanes)) {
    ByteLanes lanes{};
    std::memcpy(&lanes, bytes + at, sizeof lanes);
    const auto is_line_feed = lanes == '\n';
    std::array<std::uint64_t, 2> halves{};
    std::memcpy(halves.data(), &is_line_feed, sizeof halves);
    breaks |= (gather(halves[0]) | (gather(halves[1]) << 8)) << at;
  }
  return breaks;
}

// The same, with SSE2's byte mask where the target has it (every x86-64).
inline std::uint64_t LineBreaksIn(const char* bytes) {
#if defined(__SSE2__)
  const __m128i line_feeds = _mm_set1_epi8('\n');
  std::uint64_t breaks = 0;
  for (std::size_t at = 0; at < kLineBreakWindow; at += sizeof(__m128i)) {
    __m128i lanes;
    std::memcpy(&lanes, bytes + at, sizeof lanes);
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(lanes, line_feeds)));
    breaks |= std::uint64_t{mask} << at;
  }
  return breaks;
#else
  return LineBreaksInPortably(bytes);
#endif
}

}  // namespace quorvel::calc
