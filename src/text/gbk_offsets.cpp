/*
 * Turns GBK byte positions into UTF-16 indexes by walking a text and its GBK form together, one
 * character of each per step.
 */
#include "text/gbk_offsets.h"

#include <algorithm>

#include "text/gbk_character_length.h"

namespace quorvel {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code units of the character at `index`: two for a surrogate pair, else one.
std::size_t CharacterUnits(std::u16string_view text, std::size_t index) {
  const bool pair =
      IsHighSurrogate(text[index]) && index + 1 < text.size() && IsLowSurrogate(text[index + 1]);
  return pair ? 2 : 1;
}

}  // namespace

std::size_t Utf16IndexOfGbkOffset(std::u16string_view text, std::string_view gbk,
                                  std::int64_t offset) {
  std::int64_t bytes = 0;
  std::size_t index = 0;
  // The walk stops once the counted bytes reach the offset, so an offset inside a character lands
  // after it. For example, offset 1, where the first character takes two GBK bytes, gives index 1.
  // A negative offset never enters the loop and gives 0.
  while (index < text.size() && !gbk.empty() && bytes < offset) {
    const std::size_t width = GbkCharacterLength(gbk);
    bytes += static_cast<std::int64_t>(width);
    gbk.remove_prefix(width);
    index += CharacterUnits(text, index);
  }
  return index;
}

Utf16Range Utf16RangeOfGbkBytes(std::u16string_view text, std::string_view gbk, std::int32_t start,
                                std::int32_t length) {
  Utf16Range range;
  range.start = Utf16IndexOfGbkOffset(text, gbk, start);
  // The end is summed in 64 bits so it cannot overflow. For a negative length the end falls below
  // start, and max lifts it to start.
  range.end = std::max(range.start, Utf16IndexOfGbkOffset(text, gbk, std::int64_t{start} + length));
  return range;
}

}  // namespace quorvel
