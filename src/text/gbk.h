// GBK is the system's encoding: descriptions and text values hold GBK bytes, and the window
// binding converts at its boundary. Each platform links its own implementation (the C
// library's iconv on Linux); either takes time in proportion to the text, however many
// characters become "?".
//
// Both conversions throw GbkConversionError when the platform cannot convert at all, and
// OutOfMemory (runtime/value_memory.h) when the converted text's memory cannot be had.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace quorvel {

// The conversion failed otherwise than on one character: no converter for GBK, or an error
// of the system library. what() names the call and the system's reason.
class GbkConversionError : public std::system_error {
 public:
  using std::system_error::system_error;
};

// A character GBK cannot hold becomes "?", as does each byte of a malformed UTF-8 sequence.
std::string Utf8ToGbk(std::string_view utf8);

// A byte sequence that is not GBK becomes "?" for each byte that cannot start a character.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace quorvel
