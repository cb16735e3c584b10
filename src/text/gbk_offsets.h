// Positions in a control's text count GBK bytes, as the system's texts do, while the platforms'
// controls count UTF-16 code units. A text and its GBK form match character by character: each
// character of the text (a surrogate pair or a lone surrogate being one) is one character of
// the GBK form, of one or two bytes, "?" where GBK has no form for it. Both bindings' GBK
// conversions keep to that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel {

// The UTF-16 index in `text` at which byte `offset` of its GBK form `gbk` falls. An offset
// inside a two-byte character counts as the end of that character, a negative offset as the
// start of the text and one beyond the GBK form as its end; an index never splits a surrogate
// pair.
std::size_t Utf16IndexOfGbkOffset(std::u16string_view text, std::string_view gbk,
                                  std::int64_t offset);

// A range of UTF-16 indexes in a text, `start` <= `end`.
struct Utf16Range {
  std::size_t start = 0;
  std::size_t end = 0;
};

// The UTF-16 range of a selection of `length` GBK bytes from byte `start`, each end taken as
// Utf16IndexOfGbkOffset takes it; a negative length selects nothing and leaves the caret at
// the start.
Utf16Range Utf16RangeOfGbkBytes(std::u16string_view text, std::string_view gbk, std::int32_t start,
                                std::int32_t length);

}  // namespace quorvel
