/*
 * Converts between GBK bytes and UTF-16 with the Windows conversion calls. Each direction makes
 * two passes: the first call, given no buffer, returns the length needed, and the second fills a
 * string of exactly that size.
 */
#include "ui/win32/wide_text.h"

#include <windows.h>

namespace quorvel {
namespace {

constexpr UINT kGbkCodePage = 936;

}  // namespace

std::wstring GbkToWide(std::string_view gbk) {
  // An empty input returns at once, because the conversion calls reject a source length of zero.
  if (gbk.empty()) return {};
  const int source_length = static_cast<int>(gbk.size());
  const int length = MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), source_length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), source_length, wide.data(), length);
  return wide;
}

std::string WideToGbk(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int source_length = static_cast<int>(wide.size());
  constexpr const char* kUnmappable = "?";
  const int length = WideCharToMultiByte(kGbkCodePage, 0, wide.data(), source_length, nullptr, 0,
                                         kUnmappable, nullptr);
  std::string gbk(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kGbkCodePage, 0, wide.data(), source_length, gbk.data(), length, kUnmappable,
                      nullptr);
  return gbk;
}

}  // namespace quorvel
