// Property values as they cross the services table: each kind of stored value to the one
// word a read hands out, and the word a write takes back to a stored value.
#include "ui/services/property_words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "runtime/run_time_error.h"
#include "runtime/value_memory.h"
#include "ui/services/services_messages.h"

namespace quorvel {
namespace {

// Empty text is handed out as word 0 rather than as a copy, and WordText reads 0 back as "". Any
// other text becomes the address of its copy in value memory.
PropertyWord TextWord(std::string_view text) {
  if (text.empty()) return 0;
  return reinterpret_cast<PropertyWord>(CopyToValue(text));
}

// A control without a stored font reads the members of Font{}: for example the face member yields
// 0, since an empty face goes through TextWord.
PropertyWord FontMemberWord(const std::optional<Font>& stored, std::int32_t member) {
  const Font font = stored.value_or(Font{});
  switch (member) {
    case kFontFace:
      return TextWord(font.face_gbk);
    case kFontHeight:
      return font.height;
    case kFontWidth:
      return font.width;
    case kFontEscapement:
      return font.escapement;
    case kFontOrientation:
      return font.orientation;
    case kFontWeight:
      return font.weight;
    case kFontItalic:
      return font.italic ? 1 : 0;
    case kFontUnderline:
      return font.underline ? 1 : 0;
    case kFontStrikeOut:
      return font.strike_out ? 1 : 0;
    case kFontCharSet:
      return font.char_set;
    default:
      RaiseRunTimeError(messages::MissingMember(member));
  }
}

// Word 0 means no font at all. Otherwise the font is packed into a zero-filled FontRecord, and its
// bytes are copied into value memory.
PropertyWord FontWord(const std::optional<Font>& font) {
  if (!font) return 0;
  FontRecord record{};
  record.height = font->height;
  record.width = font->width;
  record.escapement = font->escapement;
  record.orientation = font->orientation;
  record.weight = font->weight;
  record.italic = font->italic ? 1 : 0;
  record.underline = font->underline ? 1 : 0;
  record.strike_out = font->strike_out ? 1 : 0;
  record.char_set = font->char_set;
  // At least the record's last face byte stays zero, so the face is always terminated. For
  // example, if the field held 32 bytes, a 40-byte face would keep its first 31.
  const std::size_t face_length = std::min(font->face_gbk.size(), record.face_gbk.size() - 1);
  std::memcpy(record.face_gbk.data(), font->face_gbk.data(), face_length);
  char* value = AllocateValue(sizeof record);
  std::memcpy(value, &record, sizeof record);
  return reinterpret_cast<PropertyWord>(value);
}

// The value is a 4-byte little-endian length followed by the bytes. For example, AB CD EF gives 03
// 00 00 00 AB CD EF, and empty bytes give word 0.
PropertyWord BytesWord(const Bytes& bytes) {
  if (bytes.empty()) return 0;
  const auto length = static_cast<std::uint32_t>(bytes.size());
  char* value = AllocateValue(sizeof length + bytes.size());
  const std::array<std::uint8_t, 4> prefix = {
      static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
      static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  std::memcpy(value, prefix.data(), prefix.size());
  std::memcpy(value + prefix.size(), bytes.data(), bytes.size());
  return reinterpret_cast<PropertyWord>(value);
}

}  // namespace

// Only font values take a member number; every other kind accepts kWholeValue alone and raises
// MissingMember otherwise.
PropertyWord PropertyToWord(const PropertyValue& value, std::int32_t member) {
  if (const auto* font = std::get_if<std::optional<Font>>(&value)) {
    return member == kWholeValue ? FontWord(*font) : FontMemberWord(*font, member);
  }
  if (member != kWholeValue) RaiseRunTimeError(messages::MissingMember(member));
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
  if (const auto* text = std::get_if<std::string>(&value)) return TextWord(*text);
  // The items are joined with CRLF, so {"a", "b"} gives "a\r\nb". An empty list, or a list of one
  // empty item, gives "" and therefore word 0.
  if (const auto* items = std::get_if<TextList>(&value)) {
    std::string joined;
    for (std::size_t i = 0; i < items->size(); ++i) {
      if (i > 0) joined += "\r\n";
      joined += (*items)[i];
    }
    return TextWord(joined);
  }
  return BytesWord(std::get<Bytes>(value));
}

namespace {

// A nonzero word is read as the address of a zero-terminated string.
std::string WordText(PropertyWord word) {
  return word == 0 ? std::string() : std::string(reinterpret_cast<const char*>(word));
}

// This is the reverse of the join in PropertyToWord. "a\r\n\r\nb" gives {"a", "", "b"}, a trailing
// CRLF adds an empty last item, and "" gives no items.
TextList SplitItems(const std::string& joined) {
  TextList items;
  if (joined.empty()) return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = joined.find("\r\n", start);
    // When no CRLF is left, end is npos and end - start wraps to a huge count, so substr takes the
    // rest of the text.
    items.push_back(joined.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return items;
}

// This is the reverse of FontWord. The face is read up to its first zero byte, or up to the end of
// the field if it has none.
std::optional<Font> FontFromRecord(PropertyWord word) {
  if (word == 0) return std::nullopt;
  FontRecord record{};
  std::memcpy(&record, reinterpret_cast<const void*>(word), sizeof record);
  Font font;
  font.face_gbk.assign(record.face_gbk.data(),
                       strnlen(record.face_gbk.data(), record.face_gbk.size()));
  font.height = record.height;
  font.width = record.width;
  font.escapement = record.escapement;
  font.orientation = record.orientation;
  font.weight = record.weight;
  font.italic = record.italic != 0;
  font.underline = record.underline != 0;
  font.strike_out = record.strike_out != 0;
  font.char_set = record.char_set;
  return font;
}

// A font member written to a control without a font starts from an empty font: face "" and
// height 0 mean the default GUI font's face and height.
std::optional<Font> WithFontMember(const std::optional<Font>& stored, std::int32_t member,
                                   PropertyWord word) {
  // Members are changed one at a time on a copy of the stored font; integer members take the low
  // 32 bits of the word.
  Font font = stored.value_or(Font{});
  const auto integer = static_cast<std::int32_t>(word);
  switch (member) {
    case kFontFace:
      font.face_gbk = WordText(word);
      break;
    case kFontHeight:
      font.height = integer;
      break;
    case kFontWidth:
      font.width = integer;
      break;
    case kFontEscapement:
      font.escapement = integer;
      break;
    case kFontOrientation:
      font.orientation = integer;
      break;
    case kFontWeight:
      font.weight = integer;
      break;
    case kFontItalic:
      font.italic = integer != 0;
      break;
    case kFontUnderline:
      font.underline = integer != 0;
      break;
    case kFontStrikeOut:
      font.strike_out = integer != 0;
      break;
    case kFontCharSet:
      // Only the low 8 bits are kept, so 0x186 is stored as 0x86 (134).
      font.char_set = static_cast<std::uint8_t>(integer);
      break;
    default:
      RaiseRunTimeError(messages::MissingMember(member));
  }
  return font;
}

Bytes BytesFromWord(PropertyWord word) {
  if (word == 0) return {};
  const auto* data = reinterpret_cast<const std::uint8_t*>(word);
  std::uint32_t length = 0;
  // The length is assembled from byte 3 down to byte 0, so 03 00 00 00 gives 3.
  for (int i = 3; i >= 0; --i) length = (length << 8U) | data[i];
  return {data + 4, data + 4 + length};
}

}  // namespace

// `stored` decides only which kind the word is decoded into, and for a font member, which font the
// change starts from.
PropertyValue PropertyFromWord(const PropertyValue& stored, std::int32_t member,
                               PropertyWord word) {
  if (const auto* font = std::get_if<std::optional<Font>>(&stored)) {
    return member == kWholeValue ? FontFromRecord(word) : WithFontMember(*font, member, word);
  }
  if (member != kWholeValue) RaiseRunTimeError(messages::MissingMember(member));
  // The word is cut to 32 bits, the same width that PropertyToWord handed the integer out in.
  if (std::holds_alternative<std::int32_t>(stored)) return static_cast<std::int32_t>(word);
  if (std::holds_alternative<std::string>(stored)) return WordText(word);
  if (std::holds_alternative<TextList>(stored)) return SplitItems(WordText(word));
  return BytesFromWord(word);
}

}  // namespace quorvel
