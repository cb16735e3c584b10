// GBK through Windows' code page 936. Characters are taken one at a time, so each one that
// code page 936 cannot hold becomes exactly one "?", whatever the system's ANSI code page is.
#include <windows.h>

#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/value_memory.h"
#include "text/gbk.h"
#include "text/gbk_character_length.h"
#include "text/wide_text.h"

namespace quorvel {
namespace {

constexpr UINT kGbkCodePage = 936;

// An empty text with room for `bytes`, the most its conversion can write, so that appending
// never asks for memory again; memory that cannot be had is reported with the size asked.
std::string WithRoomFor(std::size_t bytes) {
  std::string text;
  try {
    text.reserve(bytes);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(bytes);
  }
  return text;
}

// A Windows without code page 936 cannot convert at all.
void RequireGbkCodePage() {
  if (IsValidCodePage(kGbkCodePage) == 0) {
    throw GbkConversionError(ERROR_INVALID_PARAMETER, std::system_category(),
                             "code page 936 is not installed");
  }
}

// The code point of a well-framed UTF-8 sequence, or nothing (-1) when it is an overlong
// form, a surrogate or beyond U+10FFFF.
std::int32_t DecodeUtf8(std::string_view sequence) {
  constexpr std::array<std::uint32_t, 5> kLeadMask = {0, 0x7F, 0x1F, 0x0F, 0x07};
  constexpr std::array<std::uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  const std::size_t length = sequence.size();
  if (length == 1) {
    const auto byte = static_cast<unsigned char>(sequence[0]);
    return byte < 0x80 ? byte : -1;
  }
  std::uint32_t code_point = static_cast<unsigned char>(sequence[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
  }
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < kSmallest[length] || surrogate || code_point > 0x10FFFF) return -1;
  return static_cast<std::int32_t>(code_point);
}

void AppendUtf8(std::uint32_t code_point, std::string& utf8) {
  if (code_point < 0x80) {
    utf8 += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    utf8 += static_cast<char>(0xC0 | (code_point >> 6));
    utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (code_point >> 12));
    utf8 += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

// A character of n UTF-8 bytes takes at most n GBK bytes, and "?" stands for one or more.
std::string Utf8ToGbk(std::string_view utf8) {
  RequireGbkCodePage();
  std::string gbk = WithRoomFor(utf8.size());
  while (!utf8.empty()) {
    const std::size_t length = Utf8CharacterLength(utf8);
    const std::int32_t code_point = DecodeUtf8(utf8.substr(0, length));
    if (code_point < 0 || code_point > 0xFFFF) {
      gbk += '?';  // malformed, or beyond the plane code page 936 covers
    } else {
      AppendGbkCharacter(static_cast<wchar_t>(code_point), gbk);
    }
    utf8.remove_prefix(length);
  }
  return gbk;
}

// A GBK byte becomes at most three UTF-8 bytes (the single byte 0x80 is the euro sign).
std::string GbkToUtf8(std::string_view gbk) {
  RequireGbkCodePage();
  std::string utf8 = WithRoomFor(3 * gbk.size());
  while (!gbk.empty()) {
    const std::size_t length = GbkCharacterLength(gbk);
    wchar_t character = L'?';
    if (static_cast<unsigned char>(gbk.front()) < 0x80) {
      character = static_cast<wchar_t>(gbk.front());
    } else if (MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(),
                                   static_cast<int>(length), &character, 1) != 1) {
      // Bytes that are not a GBK character are "?"; any other failure is the system's.
      const DWORD error = GetLastError();
      if (error != ERROR_NO_UNICODE_TRANSLATION) {
        throw GbkConversionError(static_cast<int>(error), std::system_category(),
                                 "MultiByteToWideChar");
      }
      character = L'?';
    }
    AppendUtf8(static_cast<std::uint32_t>(character), utf8);
    gbk.remove_prefix(length);
  }
  return utf8;
}

}  // namespace quorvel
