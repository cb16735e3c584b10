// Reads the number at the start of a text where it stands, straight to the integer N and the
// power of ten P that the value is computed from, without collecting the digits one by one.
#pragma once

#include <cstddef>

#include "convert/number_from_scan.h"

namespace quorvel {

struct ScannedDecimal {
  bool negative = false;    // a "-" stood before the number
  bool has_digits = false;  // at least one digit, zero or not, belonged to the number
  // N and P as IntegerOfDigits forms them from ScanNumber's result for the same text, except
  // that an N below 2^64 may keep trailing zeros that IntegerOfDigits removes (N × 10^z and
  // P - z instead of N and P; WithoutKeptZeros undoes that); N = 0 when the mantissa held zeros
  // only (and then P means nothing).
  IntegerAndPower integer{0, 0};
  // Where the scan stopped, with ScanNumber's meaning: every byte before it is ASCII, and at
  // most the two bytes after it were read.
  std::size_t stop = 0;
};

// `text` is NUL-terminated and read by ScanNumber's rules; everything after the number is
// ignored. Whether the text needs folding first is for the caller to decide from `stop`.
ScannedDecimal ScanDecimal(const char* text);

// IntegerOfDigits' N and P from ScannedDecimal's (N >= 1): the trailing zeros of an N below 2^64
// are removed. IntegerOfDigits leaves none there; an N of 2^64 or more comes as it forms it,
// where the carry of a rounded 25th digit may leave zeros that count (only 24 digits round, so
// such an N is above 10^23).
IntegerAndPower WithoutKeptZeros(IntegerAndPower integer);

}  // namespace quorvel
