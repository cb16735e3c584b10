// Reads the number at the start of a text: sign, digits, point and exponent part. The rules of a
// number live in NumberScanner, which is fed the text a byte or a piece at a time: ScanNumber
// drives it over a whole folded text, the batch tool over a text of any length that arrives in
// pieces. (TextToNumber's fast scan, scan_decimal.h, reads a whole text in place by the same
// rules, and is checked against ScanNumber.)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/scan_characters.h"

namespace quorvel {

struct ScannedNumber {
  static constexpr int kMaxDigits = 25;
  // The exponent part's value is kept exactly up to this bound (see scan_characters.h).
  static constexpr std::int64_t kExponentCap = scan_characters::kExponentCap;

  bool negative = false;  // a "-" stood before the number
  // From the first non-zero digit on, at most 25 digit values.
  std::array<std::uint8_t, kMaxDigits> digits{};
  int digit_count = 0;
  // The power of ten by which the integer the digits form is multiplied, before the exponent.
  std::int64_t adjustment = 0;
  std::int64_t exponent = 0;  // the exponent part's value, 0 to kExponentCap
  bool exponent_negative = false;
  bool has_digits = false;  // at least one digit, zero or not, belonged to the number
  // Offset of the byte at which the scan stopped. To decide where to stop it reads at most the
  // two bytes after that one (or up to the text's end); every byte before it is ASCII.
  std::size_t stop = 0;
};

// Scans a number in constant memory however long the text: the digits beyond the 25th and the
// exponent's digits leave nothing behind but a count or a saturated value. Where the rules look
// ahead (a point without a digit before it, an exponent letter and its sign), the scanner waits
// for the next byte; the text's end leaves such a byte out of the number.
class NumberScanner {
 public:
  // The next byte of a folded text.
  void TakeFolded(char c);

  // The next bytes of a text as typed (without NUL): GBK's full-width pairs fold as
  // FoldFullWidth folds them, a pair split between two pieces included.
  void TakeText(std::string_view bytes);

  // The number has ended: further bytes change nothing.
  bool Done() const { return state_ == State::kDone; }

  // The text has ended: the scanned number. `stop` counts folded bytes.
  const ScannedNumber& Finish() const { return number_; }

 private:
  enum class State : std::uint8_t {
    kWhiteSpace,          // before the number: white space, then an optional sign
    kInteger,             // digits before the point (the sign taken)
    kPointWithoutDigits,  // a point with no digit before it: a digit must follow
    kFraction,            // digits after the point
    kExponentLetter,      // after e, E, d or D: a digit or a sign must follow
    kExponentSign,        // after the exponent's sign: a digit must follow
    kExponent,            // the exponent's digits
    kDone,
  };

  void TakeMantissaDigit(char c, bool after_point);
  void EndMantissa(char c);
  void TakeExponentDigit(char c);
  // The bytes taken so far belong to the number.
  void Accept() { number_.stop = taken_; }

  ScannedNumber number_;
  State state_ = State::kWhiteSpace;
  std::size_t taken_ = 0;  // folded bytes taken
  int lead_byte_ = -1;     // a byte of 0x80 or above waiting for the byte it pairs with
  bool exponent_sign_negative_ = false;
};

// `folded` is a folded copy, NUL-terminated. Everything after the number is ignored.
ScannedNumber ScanNumber(const char* folded);

}  // namespace quorvel
