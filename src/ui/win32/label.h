// The label kind (标签): child windows of the binding's own class that paint their text
// themselves, as their look (LabelLook) says. Like the platform's controls, they answer
// WM_GETFONT with their font.
#pragma once

#include <windows.h>

#include "ui/win32/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kLabelKind;

// Fills the label's rectangle with its background, then draws its text in its font and colour,
// aligned as stored, on one line or wrapped, "&" shown as it is, clipped to the rectangle,
// without a text background.
void PaintLabel(HWND label, HDC dc);

}  // namespace quorvel
