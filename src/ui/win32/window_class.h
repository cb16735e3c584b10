// The window classes the binding registers for the windows it paints itself (the top-level
// window, the labels), with their procedures guarded.
#pragma once

#include <windows.h>

#include "ui/services/exception_guard.h"

namespace quorvel {

// `Procedure` run through RunGuarded, to be registered in its place: an exception inside it
// becomes the window layer's run-time error instead of unwinding through DispatchMessageW
// into Windows' own code.
template <WNDPROC Procedure>
LRESULT CALLBACK Guarded(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  return RunGuarded([&] { return Procedure(window, message, wparam, lparam); });
}

// Registers the class `name` of this program with `procedure` and the arrow pointer, and
// returns `name`; null when Windows refuses the class, so that making a window of it fails.
// A class that is already registered is taken as it is.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

}  // namespace quorvel
