// Combo boxes: the style a box is made with, its own properties applied to it and the drawing
// of its lines (the binding draws them, so that every platform keeps the list's line height).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// The type bits, which Windows takes only when a box is made: a change of type makes the box
// anew.
inline constexpr DWORD kComboBoxMadeOnlyStyles = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;

// The combo box style of a box made from its stored properties: type 2 a drop-down list, every
// other type a drop-down box with an edit field that scrolls sideways as text is typed.
DWORD ComboBoxStyle(const LoadedControl& control);

// Makes one of the box's own properties (8 and above) take effect.
void ApplyComboBoxProperty(NativeWindow& window, NativeControl& box, const LoadedControl& control,
                           std::int32_t number);

// The value of one of the box's own properties that lives in the box (its selection, its text
// and the selected part of a typed text), or nothing to use the stored one.
std::optional<PropertyValue> ReadComboBoxProperty(HWND box, std::int32_t number);

// Draws one line of a combo box's list, or its closed box, in the box's colours; the text
// starts 2 pixels (at 96 dpi, scaled to `dpi`) in from the left.
void DrawComboItem(const DRAWITEMSTRUCT& item, const ControlColours& colours, UINT dpi);

}  // namespace quorvel
