#include "convert/text_to_number.h"

#include <cstddef>
#include <optional>

#include "convert/exact_short_number.h"
#include "convert/fold_full_width.h"
#include "convert/number_from_scan.h"
#include "convert/scan_decimal.h"
#include "convert/scan_number.h"
#include "numeric/ieee_double.h"

namespace quorvel {
namespace {

// Whether any byte the scan read past its stopping point is 0x80 or above.
bool ReadAFoldableByte(const char* text, std::size_t stop) {
  for (std::size_t i = stop; i <= stop + 2 && text[i] != '\0'; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      return true;
    }
  }
  return false;
}

// The scan of the folded copy; apart from the hot path, which has no copy to make.
ScannedDecimal ScanFoldedCopy(const char* text) {
  const FoldedText folded = FoldFullWidth(text);
  return ScanDecimal(folded.c_str());
}

// NumberFromScan of the same number, through an exact shortcut where one applies.
double ValueOfScan(const ScannedDecimal& number) {
  if (!number.has_digits) {
    return IeeeDouble::Zero(false).ToDouble();
  }
  if (number.integer.n == 0) {
    return IeeeDouble::Zero(number.negative).ToDouble();
  }
  if (const std::optional<double> exact =
          ExactShortNumber(number.negative, number.integer.n, number.integer.p)) {
    return *exact;
  }
  return NumberFromIntegerAndPower(number.negative, WithoutKeptZeros(number.integer));
}

}  // namespace

double TextToNumber(const char* text) {
  if (text == nullptr) {
    text = "";
  }
  // Folding changes only bytes of 0x80 and above and the bytes after them, so up to the first
  // such byte the folded copy is the text itself. When the scan of the text read no such byte,
  // it read exactly what it would have read in the folded copy, and the copy is not needed.
  ScannedDecimal number = ScanDecimal(text);
  if (ReadAFoldableByte(text, number.stop)) {
    number = ScanFoldedCopy(text);
  }
  return ValueOfScan(number);
}

double TextToNumberFull(const char* text) {
  const FoldedText folded = FoldFullWidth(text == nullptr ? "" : text);
  return NumberFromScan(ScanNumber(folded.c_str()));
}

}  // namespace quorvel
