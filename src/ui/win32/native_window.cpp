/*
 * Finds a window's controls by identifier or by window handle, frees the window's GDI resources,
 * and converts stored colours for GDI.
 */
#include "ui/win32/native_window.h"

#include "ui/services/window_description.h"

namespace quorvel {
namespace {

// The open list of a combo box is a window of its own, not a child of the box.
HWND ComboList(const NativeControl& control) {
  if (control.kind != ControlKind::kComboBox || control.handle == nullptr) return nullptr;
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  // Null when GetComboBoxInfo fails, so that control is not matched.
  return GetComboBoxInfo(control.handle, &parts) != 0 ? parts.hwndList : nullptr;
}

}  // namespace

NativeControl* NativeWindow::Control(std::uint32_t control_id) {
  for (NativeControl& control : controls) {
    if (control.id == control_id) return &control;
  }
  return nullptr;
}

NativeControl* NativeWindow::ControlHolding(HWND child) {
  if (child == nullptr) return nullptr;
  // Climbs from `child` through its parents, stopping below the window itself, so a window inside
  // a control finds that control.
  for (HWND at = child; at != nullptr && at != handle; at = GetParent(at)) {
    for (NativeControl& control : controls) {
      if (control.handle == at) return &control;
    }
  }
  for (NativeControl& control : controls) {
    if (ComboList(control) == child) return &control;
  }
  return nullptr;
}

void NativeWindow::FreeResources() {
  for (NativeControl& control : controls) {
    control.font.reset();
    control.colours.brush.reset();
  }
  background.reset();
  big_icon.reset();
  small_icon.reset();
}

COLORREF ToColorref(std::int32_t stored) {
  if (stored == kNoColour) return GetSysColor(COLOR_BTNFACE);
  // Red already sits in the low byte as COLORREF has it, so only the top byte is cleared:
  // 0x7F0000FF gives 0x0000FF, pure red.
  return static_cast<COLORREF>(stored) & 0x00FFFFFFU;
}

}  // namespace quorvel
