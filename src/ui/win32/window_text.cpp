/*
 * Sets a window's text from GBK and reads it back as UTF-16.
 */
#include "ui/win32/window_text.h"

#include "text/wide_text.h"

namespace quorvel {

void SetTextGbk(HWND handle, const std::string& text_gbk) {
  SetWindowTextW(handle, GbkToWide(text_gbk).c_str());
}

std::wstring WindowText(HWND handle) {
  // The extra element holds the terminator that GetWindowTextW writes, and the resize keeps only
  // the characters it reports.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace quorvel
