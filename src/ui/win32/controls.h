// The kinds of the Win32 binding: making each control, applying its stored properties and
// reading those that live in the control.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// Makes the control as a hidden child of the window, with every stored property but
// visibility applied; false when Windows cannot make it.
bool MakeNativeControl(NativeWindow& window, const LoadedControl& control);

// Makes property `number` of `control` (a control or the window itself) take effect.
void ApplyNativeProperty(NativeWindow& window, const LoadedControl& control, std::int32_t number);

// The value of a property that lives in the native control, or nothing to use the stored one.
std::optional<PropertyValue> ReadNativeProperty(NativeWindow& window, const LoadedControl& control,
                                                std::int32_t number);

// The stored properties of the window or a control that creation has not already given it:
// the kind's own and whether it is disabled (it is made at its place, and hidden).
void ApplyStoredProperties(NativeWindow& window, const LoadedControl& control);

// Draws one line of a combo box's list, or its closed box, as the platform would.
void DrawComboItem(const DRAWITEMSTRUCT& item);

// The height of a line of `font`, as a list shows it.
int FontLineHeight(HFONT font);

}  // namespace quorvel
