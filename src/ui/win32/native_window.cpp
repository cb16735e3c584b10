#include "ui/win32/native_window.h"

#include "ui/services/window_description.h"

namespace quorvel {

NativeControl* NativeWindow::Control(std::uint32_t control_id) {
  for (NativeControl& control : controls) {
    if (control.id == control_id) return &control;
  }
  return nullptr;
}

NativeControl* NativeWindow::ControlHolding(HWND child) {
  for (HWND at = child; at != nullptr && at != handle; at = GetParent(at)) {
    for (NativeControl& control : controls) {
      if (control.handle == at) return &control;
    }
  }
  return nullptr;
}

void NativeWindow::FreeResources() {
  for (HFONT font : fonts) DeleteObject(font);
  fonts.clear();
  if (background != nullptr) DeleteObject(background);
  background = nullptr;
  if (big_icon != nullptr) DestroyIcon(big_icon);
  if (small_icon != nullptr) DestroyIcon(small_icon);
  big_icon = small_icon = nullptr;
}

COLORREF ToColorref(std::int32_t stored) {
  if (stored == kNoColour) return GetSysColor(COLOR_BTNFACE);
  return static_cast<COLORREF>(stored) & 0x00FFFFFFU;
}

}  // namespace quorvel
