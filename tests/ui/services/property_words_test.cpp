// Stored property values and the words a read hands out or a write takes, for each kind of
// value and member.
#include "ui/services/property_words.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "runtime/run_time_error.h"
#include "runtime/value_memory.h"
#include "tests/runtime/run_time_error_status.h"
#include "tests/ui/services/error_box_capture.h"
#include "ui/services/services_messages.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

// The face as GBK bytes, shared by SongFont() and SongRecord() so that a whole font handed out as
// a record, or taken in from one, compares equal to the Font built here.
const char* const kSongTi = "\xCB\xCE\xCC\xE5";  // 宋体

// A font whose members mostly differ from the empty font's (weight 700 rather than 400, character
// set 134 rather than 1, italic on), so a member read tells a stored value from a default;
// underline is left off and reads as 0.
Font SongFont() {
  Font font;
  font.face_gbk = kSongTi;
  font.height = 35;
  font.weight = 700;
  font.italic = true;
  font.char_set = 134;
  return font;
}

// SongFont() laid out as the record a whole-font read hands out and a whole-font write takes. It
// relies on the empty braces leaving the rest of face_gbk zero, because the face is copied without
// its NUL.
FontRecord SongRecord() {
  FontRecord record{};
  record.height = 35;
  record.weight = 700;
  record.italic = 1;
  record.char_set = 134;
  std::memcpy(record.face_gbk.data(), kSongTi, std::strlen(kSongTi));
  return record;
}

// All sizeof record bytes of the record. The whole-font read case compares them byte for byte with
// the start of the handed-out value.
std::string RecordBytes(const FontRecord& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

// A read: a null word, an integer word, or a value whose first bytes are `bytes`.
struct ReadCase {
  const char* name;
  PropertyValue value;
  std::int32_t member;
  std::optional<PropertyWord> word;  // set: the word itself; unset: a value holding `bytes`
  // Only the first bytes.size() bytes of the handed-out value are compared, so a text's
  // terminating NUL is checked only where the expectation spells it out, as the "\0"s literals do.
  std::string bytes;
};

// Every value handed out here is released in the loop. The outstanding count, taken before and
// compared after, then shows that each pointer read allocates exactly one value and that each word
// read allocates none.
TEST(PropertyToWord, HandsOutEachKindOfValue) {
  const std::size_t outstanding = OutstandingValues();
  // Empty values (text, items, bytes, no font) read as the null word 0 rather than as a pointer to
  // something empty. Items are joined with "\r\n", so a trailing empty item leaves the separator
  // at the end. Bytes come after a four-byte count whose first byte is 2 for two bytes.
  const std::vector<ReadCase> cases = {
      {"integer", -16777216, kWholeValue, -16777216, ""},
      {"text", std::string("A&B"), kWholeValue, std::nullopt, "A&B\0"s},
      {"empty text", std::string(), kWholeValue, 0, ""},
      {"items", TextList{"+", "-", ""}, kWholeValue, std::nullopt, "+\r\n-\r\n\0"s},
      {"no items", TextList{}, kWholeValue, 0, ""},
      {"bytes", Bytes{0xAA, 0xBB}, kWholeValue, std::nullopt,
       std::string("\x02\x00\x00\x00\xAA\xBB", 6)},
      {"no bytes", Bytes{}, kWholeValue, 0, ""},
      {"whole font", std::optional<Font>(SongFont()), kWholeValue, std::nullopt,
       RecordBytes(SongRecord())},
      {"no font", std::optional<Font>(), kWholeValue, 0, ""},
      {"font face", std::optional<Font>(SongFont()), kFontFace, std::nullopt,
       "\xCB\xCE\xCC\xE5\0"s},
      {"font height", std::optional<Font>(SongFont()), kFontHeight, 35, ""},
      {"font weight", std::optional<Font>(SongFont()), kFontWeight, 700, ""},
      {"font italic", std::optional<Font>(SongFont()), kFontItalic, 1, ""},
      {"font underline", std::optional<Font>(SongFont()), kFontUnderline, 0, ""},
      {"font character set", std::optional<Font>(SongFont()), kFontCharSet, 134, ""},
      // A member of no font reads as the empty font's: no face, weight 400, default set.
      {"no font's face", std::optional<Font>(), kFontFace, 0, ""},
      {"no font's weight", std::optional<Font>(), kFontWeight, 400, ""},
      {"no font's character set", std::optional<Font>(), kFontCharSet, 1, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PropertyWord word = PropertyToWord(c.value, c.member);
    if (c.word) {
      EXPECT_EQ(word, *c.word);
      continue;
    }
    ASSERT_NE(word, 0);
    // The word is the value's address; it is read back as chars to compare its first bytes.
    const auto* value = reinterpret_cast<const char*>(word);
    EXPECT_EQ(std::string(value, c.bytes.size()), c.bytes);
    // Each value is released as soon as it has been checked, which is what brings the outstanding
    // count back level at the end.
    ReleaseValue(value);
  }
  EXPECT_EQ(OutstandingValues(), outstanding);
}

// Turns a pointer into the word a write takes, as the program passes texts, items, bytes and font
// records.
PropertyWord Word(const void* pointer) { return reinterpret_cast<PropertyWord>(pointer); }

// SongFont() with one member changed, for member writes that must leave the rest of the stored
// font as it was.
Font SongFontWith(void (*change)(Font&)) {
  Font font = SongFont();
  change(font);
  return font;
}

struct WriteCase {
  const char* name;
  PropertyValue stored;
  std::int32_t member;
  PropertyWord written;
  PropertyValue expected;
};

TEST(PropertyFromWord, TakesEachKindOfValue) {
  static const FontRecord record = SongRecord();
  // A count word of 3 followed by three bytes. The write takes exactly that many bytes after the
  // count, giving Bytes{1, 2, 3}.
  static const std::array<std::uint8_t, 7> picture = {3, 0, 0, 0, 1, 2, 3};
  // Empty fonts with one member set: what a member write must produce when the property holds no
  // font.
  Font weight_only;
  weight_only.weight = 700;
  Font face_only;
  face_only.face_gbk = kSongTi;
  // A null word and an empty items text both store the empty value. An items text ending in "\r\n"
  // gains a trailing empty item, the inverse of the join in the read test.
  const std::vector<WriteCase> cases = {
      {"integer", 5, kWholeValue, -39, -39},
      {"text", std::string("old"), kWholeValue, Word("12.5"), std::string("12.5")},
      {"no text", std::string("old"), kWholeValue, 0, std::string()},
      {"items", TextList{"x"}, kWholeValue, Word("a\r\nb\r\n"), TextList{"a", "b", ""}},
      {"no items", TextList{"x"}, kWholeValue, Word(""), TextList{}},
      {"bytes", Bytes{9}, kWholeValue, Word(picture.data()), Bytes{1, 2, 3}},
      {"no bytes", Bytes{9}, kWholeValue, 0, Bytes{}},
      {"whole font", std::optional<Font>(), kWholeValue, Word(&record),
       std::optional<Font>(SongFont())},
      {"no font", std::optional<Font>(SongFont()), kWholeValue, 0, std::optional<Font>()},
      {"font height", std::optional<Font>(SongFont()), kFontHeight, 16,
       std::optional<Font>(SongFontWith([](Font& font) { font.height = 16; }))},
      {"font italic off", std::optional<Font>(SongFont()), kFontItalic, 0,
       std::optional<Font>(SongFontWith([](Font& font) { font.italic = false; }))},
      // A member written to no font starts from the empty font.
      {"weight of no font", std::optional<Font>(), kFontWeight, 700,
       std::optional<Font>(weight_only)},
      {"face of no font", std::optional<Font>(), kFontFace, Word(kSongTi),
       std::optional<Font>(face_only)},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored value is passed in so that a member write can keep the other members, and the
    // result is the whole new value.
    EXPECT_EQ(PropertyFromWord(c.stored, c.member, c.written), c.expected);
  }
}

// A member the property lacks ends the program with its message, in either direction.
struct WrongMemberCase {
  const char* name;
  bool read;
  PropertyValue value;
  std::int32_t member;
};

TEST(PropertyWords, WrongMemberIsARunTimeError) {
  // The threadsafe style re-executes the test program for each death test, so every child starts
  // from a fresh process rather than a fork of this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<WrongMemberCase> cases = {
      {"read member of an integer", true, 0, 0},
      {"read member of a text", true, std::string("x"), 1},
      {"read member past a font's", true, std::optional<Font>(SongFont()), 10},
      {"read negative member of a font", true, std::optional<Font>(), -2},
      {"write member of an integer", false, 0, 3},
      {"write member of items", false, TextList{}, 0},
      {"write member past a font's", false, std::optional<Font>(), 10},
  };
  for (const WrongMemberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // In the child the reporter prints the box text to standard error, where BoxPattern matches
    // it. The exit code is the one a run-time error ends the program with.
    EXPECT_EXIT(
        {
          SwapErrorReporter(test_fixtures::PrintBox);
          if (c.read) {
            // The result is ignored: the call is expected never to return.
            PropertyToWord(c.value, c.member);
          } else {
            // Any word would do here; only the member is expected to end the program.
            PropertyFromWord(c.value, c.member, 1);
          }
        },
        ::testing::ExitedWithCode(test_fixtures::kObservedRunTimeErrorStatus),
        test_fixtures::BoxPattern(messages::MissingMember(c.member)));
  }
}

}  // namespace
}  // namespace quorvel
