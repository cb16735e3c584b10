// The top-level window's behaviour: its class, its messages (painting, clicks, the controls'
// colours and drawn lines, pointers, activation and focus, a change of DPI, destruction) and
// the window's own keys. What it is made as and its properties are in window.h.
#pragma once

#include <windows.h>

#include "ui/win32/native_window.h"

namespace quorvel {

// The class name of the top-level window; registered on first use, null when Windows refuses
// it.
const wchar_t* TopLevelClassName();

// Gives the focus to the first control of the tab order that is visible and enabled.
void FocusFirstControl(NativeWindow& window);

// The window's own handling of a key pressed in it; true when the key is used up. Tab and
// Shift+Tab walk the tab order, Esc without modifiers closes the window, F1 does nothing.
bool HandleWindowKey(NativeWindow& window, WPARAM key, bool shift, bool control, bool alt);

}  // namespace quorvel
