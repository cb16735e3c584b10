// The combo box kind (组合框): the platform's combo box, a drop-down list or a drop-down box
// with an edit field, made anew when its type changes; the binding draws its lines, so that
// every platform keeps the list's line height. Its selection and text live in the box.
#pragma once

#include <windows.h>

#include "ui/win32/control_kinds.h"
#include "ui/win32/native_window.h"

namespace quorvel {

extern const ControlKindBinding kComboBoxKind;

// Draws one line of a combo box's list, or its closed box, in the box's colours; the text
// starts 2 pixels (at 96 dpi, scaled to `dpi`) in from the left.
void DrawComboItem(const DRAWITEMSTRUCT& item, const ControlColours& colours, UINT dpi);

}  // namespace quorvel
