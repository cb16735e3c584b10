/*
 * Converts between GBK bytes and wide text through Windows' code page 936. GbkToWide makes two
 * calls, one to size the result and one to fill it. WideToGbk and AppendGbkCharacter go one
 * character at a time, so each character the code page lacks gives exactly one "?". A surrogate
 * pair or a lone surrogate also gives one "?", which keeps the character-by-character match that
 * GBK offsets rely on.
 */
#include "text/wide_text.h"

#include <windows.h>

#include <array>
#include <system_error>

#include "text/gbk.h"

namespace quorvel {
namespace {

constexpr UINT kGbkCodePage = 936;

bool IsSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

bool StartsSurrogatePair(std::wstring_view wide, std::size_t index) {
  return wide[index] >= 0xD800 && wide[index] <= 0xDBFF && index + 1 < wide.size() &&
         wide[index + 1] >= 0xDC00 && wide[index + 1] <= 0xDFFF;
}

}  // namespace

std::wstring GbkToWide(std::string_view gbk) {
  if (gbk.empty()) return {};
  const int source_length = static_cast<int>(gbk.size());
  // With a null output and a size of zero, the call only returns the length it needs.
  const int length = MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), source_length, nullptr, 0);
  // Without MB_ERR_INVALID_CHARS every byte converts: a failure is the system's.
  if (length <= 0) {
    throw GbkConversionError(static_cast<int>(GetLastError()), std::system_category(),
                             "MultiByteToWideChar");
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), source_length, wide.data(), length);
  return wide;
}

std::string WideToGbk(std::wstring_view wide) {
  std::string gbk;
  gbk.reserve(wide.size());
  for (std::size_t index = 0; index < wide.size(); ++index) {
    if (StartsSurrogatePair(wide, index)) {
      gbk += '?';  // beyond the plane code page 936 covers
      ++index;
    } else {
      AppendGbkCharacter(wide[index], gbk);
    }
  }
  return gbk;
}

void AppendGbkCharacter(wchar_t character, std::string& gbk) {
  // ASCII passes through unchanged, with no system call.
  if (character < 0x80) {
    gbk += static_cast<char>(character);
    return;
  }
  if (IsSurrogate(character)) {
    gbk += '?';
    return;
  }
  std::array<char, 4> bytes{};
  BOOL used_default = FALSE;
  const int count =
      WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, &character, 1, bytes.data(),
                          static_cast<int>(bytes.size()), "?", &used_default);
  if (count <= 0) {
    // With a default character given, every character converts: a failure is the system's.
    throw GbkConversionError(static_cast<int>(GetLastError()), std::system_category(),
                             "WideCharToMultiByte");
  }
  // A substituted character becomes a single "?", whatever the call wrote into bytes.
  if (used_default) {
    gbk += '?';
  } else {
    gbk.append(bytes.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace quorvel
