// The double nearest to N × 10^P for a decimal of four to eight places, such as "0.12345678":
// N up to 2^53 and P from -8 to -4, from a 128-bit product. The ladder in text_to_number.cpp
// reaches it only with the few such numbers that NearestFarFromHalfway leaves (values it finds
// near a halfway point); this takes every one of them.
#pragma once

#include <cstdint>

#include "numeric/double_or_none.h"

namespace quorvel {

inline constexpr std::int64_t kSmallestFourToEightPlacesPower = -8;
inline constexpr std::int64_t kLargestFourToEightPlacesPower = -4;

// What NumberFromIntegerAndPower gives when 1 <= N <= 2^53 and -8 <= P <= -4; nothing otherwise.
// N may carry trailing zeros that the procedure removes first (N × 10^z with P lowered by z).
DoubleOrNone NearestOfFourToEightPlaces(bool negative, std::uint64_t n, std::int64_t p);

}  // namespace quorvel
