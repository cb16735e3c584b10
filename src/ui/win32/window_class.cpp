/*
 * Registers a window class from a name and a procedure.
 */
#include "ui/win32/window_class.h"

namespace quorvel {

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  // Registering a name twice fails with ERROR_CLASS_ALREADY_EXISTS, and that case still returns
  // the name, so every call after the first also succeeds.
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return nullptr;
  }
  return name;
}

}  // namespace quorvel
