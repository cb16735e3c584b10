// The exit status with which a test sees a run-time error end a child process.
#pragma once

#include "runtime/run_time_error.h"

namespace quorvel::test_fixtures {

// The process ends with -1; Windows reports that as it stands, POSIX systems as its low byte,
// 255.
inline constexpr int kObservedRunTimeErrorStatus =
#if defined(_WIN32)
    kRunTimeErrorStatus;
#else
    kRunTimeErrorStatus & 0xFF;
#endif

}  // namespace quorvel::test_fixtures
