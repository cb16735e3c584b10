// Edit boxes: the style a box is made with and its own properties applied to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The value of one of the box's own properties that lives in the box (its text and its
// selection), or nothing to use the stored one.
std::optional<PropertyValue> ReadEditBoxProperty(HWND box, std::int32_t number);

// The text of an edit control (an edit box or a combo box's field) and its selection as the
// control counts it, in UTF-16 code units.
struct EditSelection {
  std::wstring text;
  std::size_t start = 0;
  std::size_t end = 0;

  std::wstring_view Before() const { return std::wstring_view(text).substr(0, start); }
  std::wstring_view Selected() const { return std::wstring_view(text).substr(start, end - start); }
};

EditSelection ReadEditSelection(HWND edit);

}  // namespace quorvel
