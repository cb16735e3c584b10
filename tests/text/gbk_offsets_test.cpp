// GBK byte offsets in a control's text taken to the UTF-16 index a platform's control counts.
#include "text/gbk_offsets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace quorvel {
namespace {

struct OffsetCase {
  const char* what;
  std::u16string_view text;
  std::string_view gbk;  // the text's GBK form
  std::int64_t offset;
  std::size_t index;
};

// "1中2": 中 is D6 D0 in GBK. "a😀b": the emoji is a surrogate pair in UTF-16 and "?" in GBK.
constexpr std::u16string_view kChinese = u"1\u4E2D2";
constexpr std::string_view kChineseGbk =
    "1\xD6\xD0"
    "2";
constexpr std::u16string_view kEmoji = u"a\U0001F600b";
constexpr std::u16string_view kLoneSurrogates = u"\xD800\xD800\xDC00x";  // lone high, pair, x

TEST(Utf16IndexOfGbkOffset, CountsGbkBytesRoundingIntoTheNextCharacter) {
  const std::vector<OffsetCase> cases = {
      {"start", kChinese, kChineseGbk, 0, 0},
      {"after a one-byte character", kChinese, kChineseGbk, 1, 1},
      {"inside a two-byte character: its end", kChinese, kChineseGbk, 2, 2},
      {"after a two-byte character", kChinese, kChineseGbk, 3, 2},
      {"the end", kChinese, kChineseGbk, 4, 3},
      {"beyond the end", kChinese, kChineseGbk, 5, 3},
      {"far beyond the end", kChinese, kChineseGbk, std::numeric_limits<std::int64_t>::max(), 3},
      {"negative", kChinese, kChineseGbk, -1, 0},
      {"most negative", kChinese, kChineseGbk, std::numeric_limits<std::int64_t>::min(), 0},
      {"empty text", u"", "", 3, 0},
      {"before a surrogate pair", kEmoji, "a?b", 1, 1},
      {"after a surrogate pair, one GBK byte", kEmoji, "a?b", 2, 3},
      {"after the character behind the pair", kEmoji, "a?b", 3, 4},
      {"after a lone surrogate", kLoneSurrogates, "??x", 1, 1},
      {"after a pair behind a lone surrogate", kLoneSurrogates, "??x", 2, 3},
      {"after the last of them", kLoneSurrogates, "??x", 3, 4},
  };
  for (const OffsetCase& c : cases) {
    EXPECT_EQ(Utf16IndexOfGbkOffset(c.text, c.gbk, c.offset), c.index) << c.what;
  }
}

struct RangeCase {
  const char* what;
  std::int32_t start;
  std::int32_t length;
  std::size_t first;
  std::size_t end;
};

// In "1中2": the ends round into the next character each on its own; the range never runs
// backwards and int32 ends do not overflow.
TEST(Utf16RangeOfGbkBytes, TakesEachEndToItsIndex) {
  const std::vector<RangeCase> cases = {
      {"the Chinese character", 1, 2, 1, 2},
      {"half of it selects all of it", 1, 1, 1, 2},
      {"from inside it", 2, 2, 2, 3},
      {"caret only", 3, 0, 2, 2},
      {"negative length: caret at the start", 4, -3, 3, 3},
      {"negative start", -2, 3, 0, 1},
      {"largest start and length", std::numeric_limits<std::int32_t>::max(),
       std::numeric_limits<std::int32_t>::max(), 3, 3},
      {"smallest start and length", std::numeric_limits<std::int32_t>::min(),
       std::numeric_limits<std::int32_t>::min(), 0, 0},
  };
  for (const RangeCase& c : cases) {
    const Utf16Range range = Utf16RangeOfGbkBytes(kChinese, kChineseGbk, c.start, c.length);
    EXPECT_EQ(range.start, c.first) << c.what;
    EXPECT_EQ(range.end, c.end) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
