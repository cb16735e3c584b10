// Reads the number at the start of a text that arrives in pieces, in constant memory however
// long the text is: what lies after the number, the digits beyond the 25th and the exponent's
// digits leave nothing behind but a count or a saturated value.
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/scan_number.h"

namespace quorvel::calc {

// Fed the bytes of a text (without NUL) in any number of pieces, it folds the full-width forms
// as FoldFullWidth does and scans as ScanNumber does, so that NumberFromScan of the result is
// TextToNumber of the whole text.
class StreamingScan {
 public:
  // The next bytes of the text.
  void Take(std::string_view bytes);

  // The number has ended: further bytes change nothing.
  bool Done() const { return state_ == State::kDone; }

  // The text has ended: the scanned number (all but its `stop`, which has no meaning here).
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

  void TakeFolded(char c);
  void TakeMantissaDigit(char c, bool after_point);
  void EndMantissa(char c);
  void TakeExponentDigit(char c);

  ScannedNumber number_;
  State state_ = State::kWhiteSpace;
  int lead_byte_ = -1;  // a byte of 0x80 or above waiting for the byte it pairs with
  bool exponent_sign_negative_ = false;
};

}  // namespace quorvel::calc
