// Selections in an edit box holding Chinese characters and a character beyond GBK, in UTF-16
// units as a platform's control counts them and in GBK bytes as the window services do. Both
// bindings' tests put the same cases to their edit boxes, so the two count alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel::gbk_selection_cases {

// "1中2😀文3": UTF-16 units 1 | 中 | 2 | 😀 (a surrogate pair) | 文 | 3, GBK bytes 1 | D6 D0 | 2 |
// ? | CE C4 | 3.
inline constexpr std::u16string_view kMixedText = u"1\u4E2D2\U0001F600\u65873";
inline constexpr std::string_view kMixedGbk =
    "1\xD6\xD0"
    "2?\xCE\xC4"
    "3";

struct UnitRange {
  std::size_t start = 0;
  std::size_t end = 0;
};

// The user selects `units` in the box; reads of selection start, length and selected text give
// the rest.
struct UserSelection {
  const char* what = "";
  UnitRange units;
  std::int32_t start = 0;
  std::int32_t length = 0;
  std::string_view selected;
};

inline constexpr std::array<UserSelection, 6> kUserSelections = {{
    {"a Chinese character", {1, 2}, 1, 2, "\xD6\xD0"},
    {"everything", {0, 7}, 0, 8, kMixedGbk},
    {"the character beyond GBK, one \"?\"", {3, 5}, 4, 1, "?"},
    {"a caret before the last Chinese character", {5, 5}, 5, 0, ""},
    {"across both kinds", {2, 6}, 3, 4, "2?\xCE\xC4"},
    {"a caret at the end", {7, 7}, 8, 0, ""},
}};

// The program writes selection start, then length; the box then selects `units` and reads
// give `read_start` and `read_length` back.
struct WrittenSelection {
  const char* what = "";
  std::int32_t start = 0;
  std::int32_t length = 0;
  UnitRange units;
  std::int32_t read_start = 0;
  std::int32_t read_length = 0;
};

inline constexpr std::array<WrittenSelection, 8> kWrittenSelections = {{
    {"a Chinese character", 1, 2, {1, 2}, 1, 2},
    {"half of it selects all of it", 1, 1, {1, 2}, 1, 2},
    {"from inside it: from its end", 2, 2, {2, 3}, 3, 1},
    {"the character beyond GBK", 4, 1, {3, 5}, 4, 1},
    {"to the end", 5, 3, {5, 7}, 5, 3},
    {"negative start: from the start", -1, 2, {0, 1}, 0, 1},
    {"beyond the end: to the end", 6, 100, {6, 7}, 7, 1},
    {"negative length: a caret at the start", 3, -2, {2, 2}, 3, 0},
}};

}  // namespace quorvel::gbk_selection_cases
