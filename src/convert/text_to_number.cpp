#include "convert/text_to_number.h"

#include <cstddef>
#include <cstdint>

#include "convert/fold_full_width.h"
#include "convert/four_to_eight_places.h"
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

// The full procedure's value of N × 10^P, out of line: it has a large stack frame to set up,
// which the numbers the rungs take need not pay for.
[[gnu::noinline]] double FullValue(bool negative, Uint128 n, std::int64_t p) {
  return NumberFromIntegerAndPower(negative, WithoutKeptZeros({n, p}));
}

// NumberFromScan of the same number: the ladder of shortcuts, and the one place that orders its
// rungs. Each rung takes the N and P of its own domain, named here and in its header with the
// proof that it gives the full procedure's bits, and gives nothing for the rest, which go on to
// the next; an N below 2^64 may carry trailing zeros (see ScannedDecimal), which each allows for.
//   1. no digits or only zeros: a zero.
//   2. ShortDecimal: N <= 2^53 and P from -3 to 22 (N × 5^P <= 2^53 for P > 0), from a 64-bit
//      product; most numbers people type.
//   3. NearestFarFromHalfway: any N below 2^64 whose value lies far from a halfway point, from a
//      128-bit product.
//   4. NearestOfFourToEightPlaces: N <= 2^53 and P from -8 to -4, from a 128-bit product; only
//      the few such numbers that rung 3 leaves come here.
//   5. NearestFarFromHalfwayOfWideN: N of 2^64 or more and P other than 0, far from a halfway
//      point, from the 128-bit product of N's top 64 bits.
//   6. FullValue: everything else, by the full procedure.
// Inline in both callers, so that the scan's N and P reach the rungs in registers.
[[gnu::always_inline]] inline double ValueOfScan(const ScannedDecimal& number) {
  if (!number.has_digits) {
    return IeeeDouble::Zero(false).ToDouble();
  }
  const bool negative = number.negative;
  const Uint128 n = number.integer.n;
  const std::int64_t p = number.integer.p;
  if (n == 0) {
    return IeeeDouble::Zero(negative).ToDouble();
  }
  if (static_cast<std::uint64_t>(n >> 64) == 0) {
    const auto n_word = static_cast<std::uint64_t>(n);
    if (const DoubleOrNone value = ShortDecimal(negative, n_word, p)) return *value;
    if (const DoubleOrNone value = NearestFarFromHalfway(negative, n_word, 0, p)) return *value;
    if (const DoubleOrNone value = NearestOfFourToEightPlaces(negative, n_word, p)) return *value;
  } else if (const DoubleOrNone value = NearestFarFromHalfwayOfWideN(negative, n, p)) {
    return *value;
  }
  return FullValue(negative, n, p);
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
