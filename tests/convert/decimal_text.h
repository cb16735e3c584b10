// The decimal digits of a 128-bit integer, for tests that write numbers of more than 64 bits.
#pragma once

#include <string>

#include "numeric/uint128.h"

namespace quorvel::test {

inline std::string Decimal(Uint128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return text;
}

}  // namespace quorvel::test
