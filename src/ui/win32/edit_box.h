// The edit box kind (编辑框): the platform's single-line edit control, made anew when its
// alignment or the keeping of its selection in sight changes; its text and selection live in
// the control.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/win32/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kEditBoxKind;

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
