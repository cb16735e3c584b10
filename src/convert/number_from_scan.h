// The value of a scanned number: its digits become an exact 80-bit integer, which is scaled by
// the power of ten in the extended format and rounded once to double.
#pragma once

#include <cstdint>

#include "convert/scan_number.h"
#include "numeric/uint128.h"

namespace quorvel {

// The integer N the digits form (1 <= N <= 10^24) and the power of ten P it is scaled by: the
// 25th digit rounds the 24th, trailing zeros are removed, and P = adjustment ± exponent.
struct IntegerAndPower {
  Uint128 n;
  std::int64_t p;
};

// For a number with at least one collected digit (digit_count > 0).
IntegerAndPower IntegerOfDigits(const ScannedNumber& number);

// N × 10^P for N >= 1 by the extended arithmetic, N and P as IntegerOfDigits forms them: beyond
// 10^5200 infinity and below 10^-5200 zero, both with the sign given; otherwise N exactly in 80
// bits, scaled (from its top 64 bits) when P is not 0, and rounded once to double.
double NumberFromIntegerAndPower(bool negative, const IntegerAndPower& integer);

// Without digits +0; with only zero digits a zero of the number's sign; otherwise
// NumberFromIntegerAndPower of IntegerOfDigits.
double NumberFromScan(const ScannedNumber& number);

}  // namespace quorvel
