/*
 * Builds the reason text for a word field that ReadWordField refuses, naming either the field's
 * wrong length or its first non-digit, and spells bytes as lowercase hex, two digits a byte, high
 * digit first.
 */
#include "quorvel_calc/hex_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorvel_calc/counted.h"
#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {

bool RejectWordField(std::string_view field, std::size_t column, std::string& reason) {
  if (field.size() != kWordHexDigits) {
    reason = "expected 16 hex digits (a double's bits), got " + Counted(field.size(), "character") +
             " " + QuotedBytes(field);
    return false;
  }
  std::size_t bad = 0;  // only a field known to hold one is searched for the non-digit
  while (HexDigitValue(field[bad]) >= 0) ++bad;
  // The column is offset from the field's start: a field at column 5 whose third character is bad
  // gives bad 2 and column 7.
  reason = QuotedBytes(field.substr(bad, 1)) + " at column " + std::to_string(column + bad) +
           " is not a hex digit";
  return false;
}

std::string HexOfBytes(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace quorvel::calc
