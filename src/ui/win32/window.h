// The window kind (窗口) of the Win32 binding: the top-level window made and framed as its
// properties say, placed with its stored outer size, and its own properties applied. Its
// messages, focus and keys are in top_level.h.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/services/platform_binding.h"
#include "ui/win32/control_kinds.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// The window's own properties; it has no class in the table, since the binding makes it with
// MakeTopLevel.
extern const ControlKindBinding kWindowKind;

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

}  // namespace quorvel
