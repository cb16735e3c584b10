// Labels: child windows of the binding's own class that paint their text themselves. Like
// the platform's controls, they answer WM_GETFONT with their font.
#pragma once

#include <windows.h>

namespace quorvel {

// The class name of the labels; registered on first use.
const wchar_t* LabelClassName();

// Fills the label's rectangle with its background, then draws its text on one line, left,
// vertically centred, "&" shown as it is, clipped to the rectangle, without a text background.
void PaintLabel(HWND label, HDC dc);

}  // namespace quorvel
