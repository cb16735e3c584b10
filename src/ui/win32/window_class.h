// The window classes the binding registers for the windows it paints itself (the top-level
// window, the labels).
#pragma once

#include <windows.h>

namespace quorvel {

// Registers the class `name` of this program with `procedure` and the arrow pointer, and
// returns `name`; null when Windows refuses the class, so that making a window of it fails.
// A class that is already registered is taken as it is.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

}  // namespace quorvel
