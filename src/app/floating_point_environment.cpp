#include "app/floating_point_environment.h"

#include <cfenv>

#include "numeric/sse_control.h"
#include "numeric/x87_control_word.h"

namespace quorvel {

void ResetFloatingPointEnvironment() {
#if QUORVEL_HAS_X87
  // 64-bit precision, rounding to nearest, all six exceptions masked; the flags are cleared
  // first.
  x87::ClearExceptions();
  x87::WriteControlWord(x87::kInitialControlWord);
  // Decided at run time, not by the compiler's target: a 32-bit build runs on processors
  // with SSE too, and whatever else uses SSE in the process must find it in this state.
  if (sse::Available()) sse::WriteControl(sse::kInitialControl);
#else
  std::fesetenv(FE_DFL_ENV);
  std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace quorvel
