// The x87 unit's control word: its fields, the settings the calculator computes with, and the
// instructions that read and write it. The instructions exist only where QUORVEL_HAS_X87 is 1:
// x86 and x86-64 with GCC-style inline assembly.
#pragma once

#include <cstdint>

#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__))
#define QUORVEL_HAS_X87 1
#else
#define QUORVEL_HAS_X87 0
#endif

namespace quorvel::x87 {

// Bits 0-5 mask the six exceptions (set: masked, no trap).
inline constexpr std::uint16_t kExceptionMasks = 0x003F;
// Bits 8-9, precision control; 11 rounds every result to a 64-bit significand.
inline constexpr std::uint16_t kPrecisionControl = 0x0300;
inline constexpr std::uint16_t kPrecision64Bits = 0x0300;
// Bits 10-11, rounding control; 00 rounds to nearest with ties to even.
inline constexpr std::uint16_t kRoundingControl = 0x0C00;
inline constexpr std::uint16_t kRoundToNearest = 0x0000;

// The fields that decide a calculation's result, and the values the calculator needs in them.
inline constexpr std::uint16_t kCalculationFields =
    kPrecisionControl | kRoundingControl | kExceptionMasks;
inline constexpr std::uint16_t kCalculationSettings =
    kPrecision64Bits | kRoundToNearest | kExceptionMasks;
// The whole word as the unit's initialisation sets it: those settings and bit 6, which is
// reserved and reads as 1.
inline constexpr std::uint16_t kInitialControlWord = kCalculationSettings | 0x0040;

#if QUORVEL_HAS_X87
inline std::uint16_t ReadControlWord() {
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

inline void WriteControlWord(std::uint16_t control) {
  asm volatile("fldcw %0" : : "m"(control) : "memory");
}

// Clears the exception flags of the status word, so that unmasking an exception afterwards
// cannot raise one still pending.
inline void ClearExceptions() { asm volatile("fnclex" : : : "memory"); }

inline std::uint16_t ReadStatusWord() {
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}
#endif

}  // namespace quorvel::x87
