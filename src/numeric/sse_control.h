// The SSE unit's control and status register (MXCSR): the value the calculator starts from,
// and the instructions that read and write it. Whether the processor has SSE at all is asked
// of the processor itself: a 32-bit build is compiled for processors without it, yet runs on
// ones that have it, where the C run-time and the system's libraries may use it.
#pragma once

#include <cstdint>

#include "numeric/x87_control_word.h"

#if QUORVEL_HAS_X87
#include <cpuid.h>
#endif

namespace quorvel::sse {

// All six exceptions masked (bits 7-12), rounding to nearest (bits 13-14 clear), no flush to
// zero, no denormals-are-zero, every exception flag (bits 0-5) clear.
inline constexpr std::uint32_t kInitialControl = 0x1F80;

#if QUORVEL_HAS_X87
// True when the processor runs SSE instructions: always on x86-64; on 32-bit x86 only when
// CPUID reports it (feature bit 25 of leaf 1).
inline bool Available() {
#if defined(__x86_64__)
  return true;
#else
  unsigned int eax = 0;
  unsigned int ebx = 0;
  unsigned int ecx = 0;
  unsigned int edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE) != 0;
#endif
}

// Only where Available() is true.
inline std::uint32_t ReadControl() {
  std::uint32_t control = 0;
  asm volatile("stmxcsr %0" : "=m"(control));
  return control;
}

inline void WriteControl(std::uint32_t control) {
  asm volatile("ldmxcsr %0" : : "m"(control) : "memory");
}
#endif

}  // namespace quorvel::sse
