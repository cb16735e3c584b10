#include "convert/text_to_number.h"

#include <cstddef>
#include <cstdint>

#include "convert/exact_short_number.h"
#include "convert/fold_full_width.h"
#include "convert/nearest_far_from_halfway.h"
#include "convert/number_from_scan.h"
#include "convert/scan_decimal.h"
#include "convert/scan_number.h"
#include "convert/short_decimal.h"
#include "numeric/double_or_none.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

// Whether any byte the scan read past its stopping point (at most two, and none after the
// text's end) is 0x80 or above. Most texts end where the number does.
bool ReadAFoldableByte(const char* text, std::size_t stop) {
  const auto* after = reinterpret_cast<const unsigned char*>(text + stop);
  if (after[0] == 0) return false;
  if (after[0] >= 0x80) return true;
  if (after[1] == 0) return false;
  return after[1] >= 0x80 || after[2] >= 0x80;
}

// The value of a number that ShortDecimal does not take: through the wider shortcuts, then the
// full procedure. Kept out of line, so that the short numbers need not set up what these calls
// take; N and P come as values, so that they pass in registers. An N below 2^64 goes first to
// NearestFarFromHalfway, inline here, which takes most of them: whatever it gives is the
// procedure's result for any such N and P. What it leaves (a value on or near a halfway point,
// or too small) goes on to ExactShortNumber, whose exact cases take many of those.
[[gnu::noinline]] double ValueOfLongerNumber(bool negative, Uint128 n, std::int64_t p) {
  if (static_cast<std::uint64_t>(n >> 64) == 0) {
    if (const DoubleOrNone far =
            NearestFarFromHalfway(negative, static_cast<std::uint64_t>(n), 0, p)) {
      return *far;
    }
  }
  if (const DoubleOrNone exact = ExactShortNumber(negative, n, p)) {
    return *exact;
  }
  return NumberFromIntegerAndPower(negative, WithoutKeptZeros({n, p}));
}

// NumberFromScan of the same number, through an exact shortcut where one applies.
double ValueOfScan(const ScannedDecimal& number) {
  if (!number.has_digits) {
    return IeeeDouble::Zero(false).ToDouble();
  }
  if (number.integer.n == 0) {
    return IeeeDouble::Zero(number.negative).ToDouble();
  }
  if (static_cast<std::uint64_t>(number.integer.n >> 64) == 0) {
    if (const DoubleOrNone exact = ShortDecimal(
            number.negative, static_cast<std::uint64_t>(number.integer.n), number.integer.p)) {
      return *exact;
    }
  }
  return ValueOfLongerNumber(number.negative, number.integer.n, number.integer.p);
}

// The value of the folded copy; apart from the hot path, which has no copy to make. Kept out of
// line: its buffer would otherwise give every conversion a large stack frame to set up.
[[gnu::noinline]] double ValueOfFoldedCopy(const char* text) {
  const FoldedText folded = FoldFullWidth(text);
  return ValueOfScan(ScanDecimal(folded.c_str()));
}

}  // namespace

double TextToNumber(const char* text) {
  if (text == nullptr) {
    text = "";
  }
  // Folding changes only bytes of 0x80 and above and the bytes after them, so up to the first
  // such byte the folded copy is the text itself. When the scan of the text read no such byte,
  // it read exactly what it would have read in the folded copy, and the copy is not needed.
  const ScannedDecimal number = ScanDecimal(text);
  if (ReadAFoldableByte(text, number.stop)) {
    return ValueOfFoldedCopy(text);
  }
  return ValueOfScan(number);
}

double TextToNumberFull(const char* text) {
  const FoldedText folded = FoldFullWidth(text == nullptr ? "" : text);
  return NumberFromScan(ScanNumber(folded.c_str()));
}

}  // namespace quorvel
