// Edit boxes: the style a box is made with and its own properties applied to it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// The style bits that Windows takes only when a box is made: alignment and whether the
// selection is kept in sight without the focus. A change to them makes the box anew.
inline constexpr DWORD kEditBoxMadeOnlyStyles = ES_CENTER | ES_RIGHT | ES_NOHIDESEL;

// The edit style of a box made from its stored properties: one line that scrolls sideways.
DWORD EditBoxStyle(const LoadedControl& control);

// Makes one of the box's own properties (8 and above) take effect.
void ApplyEditBoxProperty(NativeWindow& window, NativeControl& box, const LoadedControl& control,
                          std::int32_t number);

}  // namespace quorvel
