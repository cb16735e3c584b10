// Where the line breaks are in the batch driver's read buffer, found 64 bytes at a time.
//
// The lines are found a window at a time, ahead of the lines, rather than one line after
// another: where a line starts then does not wait for the search through the line before it,
// and answering one line overlaps with the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "quorvel_calc/byte_mask.h"

namespace quorvel::calc {

inline constexpr std::size_t kLineBreakWindow = 64;

// The LF bytes among the 64 bytes at `bytes`, one bit each: bit i is set when bytes[i] is LF.
// Sixteen bytes are compared at once with the compiler's vector extension, and the comparison
// gathered into bits by `kBitsOf`.
template <std::uint32_t (*kBitsOf)(const ByteLanes&)>
inline std::uint64_t LineBreaksAt(const char* bytes) {
  std::uint64_t breaks = 0;
  for (std::size_t at = 0; at < kLineBreakWindow; at += sizeof(ByteLanes)) {
    ByteLanes lanes{};
    std::memcpy(&lanes, bytes + at, sizeof lanes);
    breaks |= std::uint64_t{kBitsOf(reinterpret_cast<ByteLanes>(lanes == '\n'))} << at;
  }
  return breaks;
}

// With the bits gathered without SSE2, as a target without it does.
inline std::uint64_t LineBreaksInPortably(const char* bytes) {
  return LineBreaksAt<ByteMaskBitsPortably>(bytes);
}

// With SSE2's byte mask where the target has it (every x86-64).
inline std::uint64_t LineBreaksIn(const char* bytes) { return LineBreaksAt<ByteMaskBits>(bytes); }

}  // namespace quorvel::calc
