#include "quorvel_calc/hex_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {

bool ReadWordField(std::string_view field, std::size_t column, std::uint64_t& word,
                   std::string& reason) {
  if (field.size() != kWordHexDigits) {
    reason = "expected 16 hex digits (a double's bits), got " + std::to_string(field.size()) +
             " characters " + QuotedBytes(field);
    return false;
  }
  word = 0;
  for (std::size_t i = 0; i < kWordHexDigits; ++i) {
    const int value = HexDigitValue(field[i]);
    if (value < 0) {
      reason = QuotedBytes(field.substr(i, 1)) + " at column " + std::to_string(column + i) +
               " is not a hex digit";
      return false;
    }
    word = (word << 4) | static_cast<std::uint64_t>(value);
  }
  return true;
}

void WriteHexWord(std::uint64_t word, char* out) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (std::size_t i = kWordHexDigits; i-- > 0; word >>= 4) {
    out[i] = kDigits[word & 0xF];
  }
}

}  // namespace quorvel::calc
