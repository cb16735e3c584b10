// The text of a window (the top-level window's title, a control's text), written from GBK and
// read as UTF-16.
#pragma once

#include <windows.h>

#include <string>

namespace quorvel {

void SetTextGbk(HWND handle, const std::string& text_gbk);
std::wstring WindowText(HWND handle);

}  // namespace quorvel
