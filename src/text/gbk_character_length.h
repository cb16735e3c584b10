// How many bytes the character at the start of a UTF-8 or GBK text takes, as every platform's GBK
// conversion frames what it turns into a single "?".
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// Bytes of the UTF-8 character at the start of `rest` (not empty) by its lead byte, or 1 when
// the lead byte starts no character or the sequence is cut short or has a wrong continuation
// byte.
inline std::size_t Utf8CharacterLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest.front());
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > rest.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// Bytes of the GBK character at the start of `rest` (not empty): two for a lead byte followed
// by a valid trail byte, otherwise one.
inline std::size_t GbkCharacterLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest.front());
  if (lead >= 0x81 && lead <= 0xFE && rest.size() >= 2) {
    const auto trail = static_cast<unsigned char>(rest[1]);
    if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) return 2;
  }
  return 1;
}

}  // namespace quorvel
