// The double nearest to N × 10^P from a 128-bit product, taken only where it lies far enough from
// every halfway point between two doubles that the fixed procedure's own error cannot move its
// result; the reasoning stands in nearest_far_from_halfway.cpp.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvel {

// What NumberFromScan gives when the value its scaling starts from is M × 2^t (1 <= M < 2^64,
// t >= 0) and the power of ten is P, provided M × 2^t × 10^P lies far enough from a halfway
// point (between two doubles, subnormal ones included, or between zero and the smallest one)
// and not within a factor of two below 2^-1075; nothing otherwise (also for P outside -350 to
// 310). With t = 0, M may also be that value times 10^z and P lowered by z (trailing zeros the
// procedure would remove first).
std::optional<double> NearestFarFromHalfway(bool negative, std::uint64_t m, std::int32_t t,
                                            std::int64_t p);

}  // namespace quorvel
