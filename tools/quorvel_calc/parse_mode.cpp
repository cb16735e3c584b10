#include "quorvel_calc/parse_mode.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "convert/number_from_scan.h"
#include "convert/text_to_number.h"
#include "quorvel_calc/hex_text.h"
#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {
namespace {

bool HasZeroByte(std::uint32_t bytes) { return ((bytes - 0x01010101) & ~bytes & 0x80808080) != 0; }

}  // namespace

bool ParseLineReader::Take(std::string_view hex, std::string& reason) {
  const std::uint64_t first_column = hex_digits_ + 1;
  hex_digits_ += hex.size();
  std::size_t i = 0;
  if (has_pending_digit_ && !hex.empty()) {
    has_pending_digit_ = false;
    if (!TakePair(pending_digit_, hex[0], first_column - 1, reason)) {
      return false;
    }
    i = 1;
  }
  // Eight digits at a time while they spell four bytes none of which is NUL and the buffer has
  // room; the pairs below take the rest and find any fault.
  // The count is kept in a local: the byte stores could otherwise change the member, as far as
  // the compiler knows, and it would be stored and loaded again for each.
  std::uint32_t four = 0;
  std::size_t buffered = buffered_;
  while (i + 8 <= hex.size() && buffered + 4 <= kDirectTextLength &&
         ReadEightHexDigits(hex.data() + i, four) && !HasZeroByte(four)) {
    const std::array<char, 4> bytes = {static_cast<char>(four >> 24), static_cast<char>(four >> 16),
                                       static_cast<char>(four >> 8), static_cast<char>(four)};
    std::memcpy(text_.data() + buffered, bytes.data(), bytes.size());
    buffered += 4;
    i += 8;
  }
  buffered_ = buffered;
  for (; i + 1 < hex.size(); i += 2) {
    // Negative when either character is not a hex digit (value -1), zero for a NUL byte.
    const int byte = (HexDigitValue(hex[i]) << 4) | HexDigitValue(hex[i + 1]);
    if (byte > 0 && buffered_ < kDirectTextLength) {
      text_[buffered_++] = static_cast<char>(byte);
    } else if (!TakePair(hex[i], hex[i + 1], first_column + i, reason)) {
      return false;
    }
  }
  if (i < hex.size()) {
    if (HexDigitValue(hex[i]) < 0) {
      return RejectDigit(hex[i], first_column + i, reason);
    }
    pending_digit_ = hex[i];
    has_pending_digit_ = true;
  }
  return true;
}

// The pair of hex digits whose first stands at `column` of the line, with all the checks.
bool ParseLineReader::TakePair(char high, char low, std::uint64_t column, std::string& reason) {
  const int high_value = HexDigitValue(high);
  const int low_value = HexDigitValue(low);
  if ((high_value | low_value) < 0) {
    return high_value < 0 ? RejectDigit(high, column, reason)
                          : RejectDigit(low, column + 1, reason);
  }
  const auto byte = static_cast<char>((high_value << 4) | low_value);
  if (byte == '\0') {
    return Reject(
        "byte " + std::to_string((column + 1) / 2) + " is NUL (00), which a text cannot hold",
        reason);
  }
  if (buffered_ == kDirectTextLength) {
    // Too long to convert whole: from here on the text streams through the scan.
    streaming_ = true;
    scan_.TakeText(std::string_view(text_.data(), buffered_));
    buffered_ = 0;
  }
  text_[buffered_++] = byte;
  return true;
}

bool ParseLineReader::RejectDigit(char digit, std::uint64_t column, std::string& reason) {
  return Reject(QuotedBytes(std::string_view(&digit, 1)) + " at column " + std::to_string(column) +
                    " is not a hex digit",
                reason);
}

bool ParseLineReader::Reject(std::string text, std::string& reason) {
  reason = std::move(text);
  Reset();
  return false;
}

bool ParseLineReader::Finish(AnswerSpace answer, std::size_t& length, std::string& reason) {
  if (has_pending_digit_) {
    return Reject("odd number of hex digits (" + std::to_string(hex_digits_) + ")", reason);
  }
  double number = 0;
  if (streaming_) {
    scan_.TakeText(std::string_view(text_.data(), buffered_));
    number = NumberFromScan(scan_.Finish());
  } else {
    text_[buffered_] = '\0';
    number = TextToNumber(text_.data());
  }
  WriteHexWord(std::bit_cast<std::uint64_t>(number), answer.data());
  length = kWordHexDigits;
  Reset();
  return true;
}

void ParseLineReader::Reset() {
  buffered_ = 0;
  hex_digits_ = 0;
  has_pending_digit_ = false;
  if (streaming_) {  // only then: clearing the scan's state costs the short lines a good share
    streaming_ = false;
    scan_ = NumberScanner{};
  }
}

std::unique_ptr<LineReader> NewParseReader() { return std::make_unique<ParseLineReader>(); }

}  // namespace quorvel::calc
