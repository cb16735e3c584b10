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

// Without digits +0; with only zero digits a zero of the number's sign; beyond 10^5200
// infinity and below 10^-5200 zero, both with the number's sign.
double NumberFromScan(const ScannedNumber& number);

}  // namespace quorvel
