// quorvel-calc --batch parse: text to number, one text per line, of any length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "convert/scan_number.h"

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/hex_text.h"

namespace quorvel::calc {

// A line is the text as hex of its GBK bytes (empty for the empty text); the answer is the 16
// lowercase hex digits of the resulting double's bits. A character that is not a hex digit, or
// a NUL byte, which a text cannot hold, rejects the line at once; an odd number of digits at
// its end.
//
// Memory does not grow with the line: a text of up to kDirectTextLength bytes is decoded into a
// buffer and converted by TextToNumber; a longer one streams through a NumberScanner, which
// gives the same bits.
class ParseLineReader final : public LineReader {
 public:
  static constexpr std::size_t kDirectTextLength = 4096;

  bool Take(std::string_view hex, std::string& reason) override;
  bool Finish(AnswerSpace answer, std::size_t& length, std::string& reason) override;

 private:
  bool TakePair(char high, char low, std::uint64_t column, std::string& reason);
  bool RejectDigit(char digit, std::uint64_t column, std::string& reason);
  bool Reject(std::string text, std::string& reason);
  void Reset();

  std::array<char, kDirectTextLength + 1> text_{};  // decoded bytes not yet scanned, and a NUL
  std::size_t buffered_ = 0;
  std::uint64_t hex_digits_ = 0;  // taken so far in this line
  char pending_digit_ = 0;        // the first digit of a pair whose second has not come yet
  bool has_pending_digit_ = false;
  bool streaming_ = false;
  NumberScanner scan_;
};

std::unique_ptr<LineReader> NewParseReader();

}  // namespace quorvel::calc
