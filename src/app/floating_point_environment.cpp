#include "app/floating_point_environment.h"

#include <cfenv>
#include <cstdint>

#include "numeric/x87_control_word.h"

namespace quorvel {

void ResetFloatingPointEnvironment() {
#if QUORVEL_HAS_X87
  // 64-bit precision, rounding to nearest, all six exceptions masked; the flags are cleared
  // first.
  x87::ClearExceptions();
  x87::WriteControlWord(x87::kInitialControlWord);
#if defined(__SSE__)
  // MXCSR 0x1F80: all exceptions masked, round to nearest, flags clear, no flush to zero.
  const std::uint32_t sse_control = 0x1F80;
  asm volatile("ldmxcsr %0" : : "m"(sse_control));
#endif
#else
  std::fesetenv(FE_DFL_ENV);
  std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace quorvel
