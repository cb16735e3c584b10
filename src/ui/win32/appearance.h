// The look that a control's properties give it after it is made: its font, its colours and
// its mouse pointer. Each control owns its font and its brush; a new one replaces the old,
// which is freed once the control no longer uses it.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>

#include "ui/services/window_description.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// The platform's GUI font at `dpi`, with a face that shows GBK text; shared, never freed.
HFONT DefaultGuiFont(UINT dpi);

// The font the control draws with: the one it was given, else the default GUI font at its DPI.
HFONT ControlFont(HWND handle);

// The height of a line of `font`, as a list shows it.
int FontLineHeight(HFONT font);

// Gives the control the stored font, or the default GUI font when none is stored, at `dpi`
// (the stored height is for 96 dpi). A stored font is made with the GBK character set, default
// output and clip precision, proof quality and default pitch, in a face that shows GBK text
// (gbk_fonts.h).
void SetControlFont(NativeControl& control, const std::optional<Font>& stored, UINT dpi);

// Paints the edit box or combo box in these colours from now on.
void SetControlColours(NativeControl& control, COLORREF text, COLORREF background);

// A WM_CTLCOLOR* message of the control: sets the colours of `dc` to the control's and returns
// its brush; null when the control has no colours of its own or is disabled.
HBRUSH AnswerColourMessage(const NativeControl& control, HDC dc);

// The flag of a stored horizontal alignment among `flags` (left, centred, right): 1 centred,
// 2 right, every other number left.
DWORD HorizontalFlag(std::int32_t stored, const std::array<DWORD, 3>& flags);

// The flag of a stored vertical alignment among `flags` (top, centred, bottom): 0 top,
// 2 bottom, every other number centred.
DWORD VerticalFlag(std::int32_t stored, const std::array<DWORD, 3>& flags);

// The cursor of a stored mouse pointer number; null for 0 (and an unknown number), the usual
// pointer of the kind.
HCURSOR PointerCursor(std::int32_t pointer);

// When the mouse is over `handle` or one of its children, has that window choose its cursor
// again, so that a changed pointer shows without waiting for the mouse to move.
void RefreshPointer(HWND handle);

}  // namespace quorvel
