// The top-level window: its class, its style from the window's properties, its messages
// (painting, clicks, activation and focus, destruction) and the window's own keys.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// Makes the window hidden at `left`, `top` with its stored outer size, both scaled to the
// window's DPI (a window that starts centred is centred on the primary screen), styled from its
// properties; the NativeWindow receives the handle and the DPI. False when Windows cannot make
// it.
bool MakeTopLevel(NativeWindow& window, const LoadedControl& stored, std::int32_t left,
                  std::int32_t top);

// The window's stored outer size in pixels at `dpi`.
SIZE ScaledSize(const LoadedControl& stored, UINT dpi);

// Puts the window at its stored place with its stored outer size, scaled to its DPI.
void PlaceTopLevel(const NativeWindow& window, const LoadedControl& stored);

// Gives the focus to the first control of the tab order that is visible and enabled.
void FocusFirstControl(NativeWindow& window);

// The window's own handling of a key pressed in it; true when the key is used up. Tab and
// Shift+Tab walk the tab order, Esc without modifiers closes the window, F1 does nothing.
bool HandleWindowKey(NativeWindow& window, WPARAM key, bool shift, bool control, bool alt);

}  // namespace quorvel
