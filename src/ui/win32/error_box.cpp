#include "ui/win32/error_box.h"

#include <windows.h>

#include <string>

#include "text/wide_text.h"

namespace quorvel {
namespace {

bool EnterProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return false;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: try again with more room
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return false;
  // A folder at the root of a drive keeps its separator ("C:\").
  path.resize(separator == 2 && path[1] == L':' ? separator + 1 : separator);
  return SetCurrentDirectoryW(path.c_str()) != 0;
}

}  // namespace

void ShowRunTimeErrorBox(std::string_view box_text_gbk) {
  const std::wstring text = GbkToWide(box_text_gbk);
  MessageBoxW(nullptr, text.c_str(), L"错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

ProcessServices WindowsProcessServices() { return {.EnterProgramFolder = EnterProgramFolder}; }

}  // namespace quorvel
