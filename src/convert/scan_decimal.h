// Reads the number at the start of a text where it stands, straight to the integer N and the
// power of ten P that the value is computed from, without collecting the digits one by one.
#pragma once

#include <cstddef>

#include "convert/number_from_scan.h"

namespace quorvel {

struct ScannedDecimal {
  bool negative = false;    // a "-" stood before the number
  bool has_digits = false;  // at least one digit, zero or not, belonged to the number
  // N and P exactly as IntegerOfDigits forms them from ScanNumber's result for the same text;
  // N = 0 when the mantissa held zeros only (and then P means nothing).
  IntegerAndPower integer{0, 0};
  // Where the scan stopped, with ScanNumber's meaning: every byte before it is ASCII, and at
  // most the two bytes after it were read.
  std::size_t stop = 0;
};

// `text` is NUL-terminated and read by ScanNumber's rules; everything after the number is
// ignored. Whether the text needs folding first is for the caller to decide from `stop`.
ScannedDecimal ScanDecimal(const char* text);

}  // namespace quorvel
