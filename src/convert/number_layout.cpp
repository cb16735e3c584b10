/*
 * Packs the 13 digit characters into one 128-bit word, character i in byte i, and lays it out
 * through LayOutWord.
 */
#include "convert/number_layout.h"

#include <cstdint>
#include <cstring>

#include "numeric/uint128.h"

namespace quorvel {

NumberText LayOutNumber(const DisplayDigits& rounded) {
  using number_layout_detail::LayOutWord;
  std::uint64_t first = 0;
  // Starting at zero, only the last five characters land here, so bytes 13 to 15 stay zero, as
  // LayOutWord expects.
  std::uint64_t last = 0;
  std::memcpy(&first, rounded.digits.data(), sizeof first);
  std::memcpy(&last, rounded.digits.data() + sizeof first, kDisplayDigits - sizeof first);
  return LayOutWord(rounded.negative, rounded.point_position, (Uint128{last} << 64) | first);
}

}  // namespace quorvel
