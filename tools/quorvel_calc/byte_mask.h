// A mask of sixteen bytes, each all ones or zero, as sixteen bits: how the batch modes' loops turn
// a comparison of a block of characters into a number they can test or search.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::calc {

// Sixteen bytes, in the compiler's vector extension: every operation works on all of them at
// once (SSE2 on x86-64).
using ByteLanes = std::uint8_t __attribute__((vector_size(16)));

// Bit i is set when byte i of `mask` is. Gathered by multiplication, for a target without SSE2:
// byte i of each half is cut to bit i, so that the bytes hold distinct bits; the product with
// 0x0101...01 then sums every byte into the top one without a carry, as a sum of distinct bits
// is at most 0xFF.
inline std::uint32_t ByteMaskBitsPortably(const ByteLanes& mask) {
  static_assert(std::endian::native == std::endian::little,
                "the first byte is taken as the lowest of a word");
  const auto gather = [](std::uint64_t bytes) {
    return static_cast<std::uint32_t>(((bytes & 0x8040201008040201) * 0x0101010101010101) >> 56);
  };
  std::array<std::uint64_t, 2> halves{};
  std::memcpy(halves.data(), &mask, sizeof halves);
  return gather(halves[0]) | (gather(halves[1]) << 8);
}

// The same, with SSE2's byte mask where the target has it (every x86-64).
inline std::uint32_t ByteMaskBits(const ByteLanes& mask) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  return ByteMaskBitsPortably(mask);
#endif
}

}  // namespace quorvel::calc
