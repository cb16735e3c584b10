// The controls of the Win32 binding: making each one, applying its stored properties, making
// it anew where Windows takes a style only at creation, and reading the properties that live
// in the control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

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
// the kind's own, whether it is disabled and its mouse pointer (it is made at its place, and
// hidden).
void ApplyStoredProperties(NativeWindow& window, const LoadedControl& control);

// Makes the control anew when the style bits that Windows takes only at creation differ from
// those its stored properties ask for. The new control keeps the old one's text, selection,
// focus, visibility and place in the stacking order.
void RemakeWhenStyleDiffers(NativeWindow& window, NativeControl& native,
                            const LoadedControl& control);

// Puts a control at its stored place and size scaled to `dpi`, with the rules of its kind: an
// edit box is never lower than its font's text plus two edges, a combo box's height covers its
// open list.
void PlaceControl(HWND handle, const LoadedControl& control, UINT dpi);

// Makes every control's font and place follow the window's DPI after it changed.
void RelayControls(NativeWindow& window, const LoadedWindow& stored);

void SetTextGbk(HWND handle, const std::string& text_gbk);
std::wstring WindowText(HWND handle);

}  // namespace quorvel
