// Labels: child windows of the binding's own class that paint their text themselves. Like
// the platform's controls, they answer WM_GETFONT with their font.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// The class name of the labels; registered on first use.
const wchar_t* LabelClassName();

// Makes one of the label's own properties (8 and above) take effect: its text, font (at `dpi`),
// colours and text layout.
void ApplyLabelProperty(NativeControl& label, const LoadedControl& control, std::int32_t number,
                        UINT dpi);

// Fills the label's rectangle with its background, then draws its text in its font and colour,
// aligned as stored, on one line or wrapped, "&" shown as it is, clipped to the rectangle,
// without a text background.
void PaintLabel(HWND label, HDC dc);

}  // namespace quorvel
