#include "convert/scan_number.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/fold_full_width.h"

namespace quorvel {
namespace {

using scan_characters::DigitValue;
using scan_characters::IsDigit;
using scan_characters::IsExponentLetter;
using scan_characters::IsWhiteSpace;

bool IsSign(char c) { return c == '+' || c == '-'; }

}  // namespace

void NumberScanner::TakeText(std::string_view bytes) {
  for (const char c : bytes) {
    if (Done()) {
      return;
    }
    if (lead_byte_ >= 0) {
      const std::array<char, 3> pair = {static_cast<char>(lead_byte_), c, '\0'};
      lead_byte_ = -1;
      const FoldedText folded = FoldFullWidth(pair.data());
      for (const char folded_byte : folded.view()) {
        TakeFolded(folded_byte);
      }
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      lead_byte_ = static_cast<unsigned char>(c);
    } else {
      TakeFolded(c);
    }
  }
}

void NumberScanner::TakeFolded(char c) {
  if (Done()) {
    return;
  }
  ++taken_;
  switch (state_) {
    case State::kWhiteSpace:
      if (IsWhiteSpace(c)) {
        Accept();
        return;
      }
      state_ = State::kInteger;
      if (IsSign(c)) {
        number_.negative = c == '-';
        Accept();
        return;
      }
      --taken_;
      TakeFolded(c);
      return;
    case State::kInteger:
      if (IsDigit(c)) {
        TakeMantissaDigit(c, false);
      } else if (c == '.' && number_.has_digits) {
        state_ = State::kFraction;
        Accept();
      } else if (c == '.') {
        state_ = State::kPointWithoutDigits;
      } else {
        EndMantissa(c);
      }
      return;
    case State::kPointWithoutDigits:
      if (IsDigit(c)) {
        state_ = State::kFraction;
        TakeMantissaDigit(c, true);
      } else {
        state_ = State::kDone;  // no number
      }
      return;
    case State::kFraction:
      if (IsDigit(c)) {
        TakeMantissaDigit(c, true);
      } else {
        EndMantissa(c);
      }
      return;
    case State::kExponentLetter:
      if (IsSign(c)) {
        exponent_sign_negative_ = c == '-';
        state_ = State::kExponentSign;
      } else {
        TakeExponentDigit(c);
      }
      return;
    case State::kExponentSign:
    case State::kExponent:
      TakeExponentDigit(c);
      return;
    case State::kDone:
      return;
  }
}

// Zeros before the first non-zero digit are not kept (after the point each lowers the
// adjustment); then up to 25 digits are kept; beyond them a digit before the point raises the
// adjustment and one after it is ignored.
void NumberScanner::TakeMantissaDigit(char c, bool after_point) {
  number_.has_digits = true;
  if (number_.digit_count == 0 && c == '0') {
    number_.adjustment -= after_point ? 1 : 0;
  } else if (number_.digit_count < ScannedNumber::kMaxDigits) {
    number_.digits[static_cast<std::size_t>(number_.digit_count++)] =
        static_cast<std::uint8_t>(DigitValue(c));
    number_.adjustment -= after_point ? 1 : 0;
  } else {
    number_.adjustment += after_point ? 0 : 1;
  }
  Accept();
}

// An exponent part counts only after at least one mantissa digit.
void NumberScanner::EndMantissa(char c) {
  state_ = number_.has_digits && IsExponentLetter(c) ? State::kExponentLetter : State::kDone;
}

// The exponent's digits, leading zeros and all. The letter and the sign count only once a digit
// follows them.
void NumberScanner::TakeExponentDigit(char c) {
  if (!IsDigit(c)) {
    state_ = State::kDone;
    return;
  }
  if (state_ != State::kExponent) {
    number_.exponent_negative = state_ == State::kExponentSign && exponent_sign_negative_;
    state_ = State::kExponent;
  }
  number_.exponent = scan_characters::AppendExponentDigit(number_.exponent, DigitValue(c));
  Accept();
}

ScannedNumber ScanNumber(const char* folded) {
  NumberScanner scanner;
  for (const char* position = folded; *position != '\0' && !scanner.Done(); ++position) {
    scanner.TakeFolded(*position);
  }
  return scanner.Finish();
}

}  // namespace quorvel
