/*
 * Builds the quoted form of a byte string for error messages, escaping each byte by its value and
 * cutting input longer than kMaxQuotedBytes.
 */
#include "quorvel_calc/quoted_bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::calc {

std::string QuotedBytes(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  const std::string_view shown = bytes.substr(0, kMaxQuotedBytes);
  std::string quoted = "'";
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += c;
    } else {
      quoted += "\\x";
      // Two lowercase hex digits from the byte's high and low nibbles: byte 0x9B gives \x9b.
      quoted += kDigits[byte >> 4];
      quoted += kDigits[byte & 0xF];
    }
  }
  quoted += '\'';
  if (shown.size() < bytes.size()) {
    quoted += "... (" + std::to_string(bytes.size()) + " bytes)";
  }
  return quoted;
}

}  // namespace quorvel::calc
