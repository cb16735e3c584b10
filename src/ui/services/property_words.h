// The conversion between stored property values and the words that ReadProperty hands out
// and WriteProperty takes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/services/window_description.h"
#include "ui/services/window_services.h"

namespace quorvel {

// The whole font as a read with member -1 hands it out (a value from the value memory that
// the caller releases with ReleaseValue) and as a write with member -1 takes it.
struct FontRecord {
  std::int32_t height;
  std::int32_t width;
  std::int32_t escapement;
  std::int32_t orientation;
  std::int32_t weight;
  std::uint8_t italic;
  std::uint8_t underline;
  std::uint8_t strike_out;
  std::uint8_t char_set;
  std::array<char, 32> face_gbk;  // NUL-terminated
};

// The word a read hands out for `value`: an integer as it stands; a text, the joined items of
// a list, a font record or length-prefixed bytes as a new value from the value memory (null
// for none). Member -1 takes the whole value, a font member one part of a font; any other
// member is a run-time error.
PropertyWord PropertyToWord(const PropertyValue& value, std::int32_t member);

// The value that writing `word` to `member` of a property now holding `stored` leaves: of
// the same kind as `stored`, texts copied. A member the property lacks is a run-time error.
PropertyValue PropertyFromWord(const PropertyValue& stored, std::int32_t member, PropertyWord word);

}  // namespace quorvel
