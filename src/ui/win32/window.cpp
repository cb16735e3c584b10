#include "ui/win32/window.h"

#include "text/wide_text.h"
#include "ui/services/window_layer.h"
#include "ui/win32/dpi.h"
#include "ui/win32/top_level.h"
#include "ui/win32/window_text.h"

namespace quorvel {
namespace {

struct WindowStyle {
  DWORD style;
  DWORD extended_style;
};

// Border style 0 has no frame; 1, 3 and 5 can be resized; 2 and 4 are fixed frames. A title
// bar comes with a frame and a title, or with the control box.
WindowStyle StyleOf(const LoadedControl& window) {
  const std::int32_t border = window.Integer(kWindowBorderStyle);
  const bool control_box = window.Integer(kWindowControlBox) != 0;
  const bool title_bar = border != 0 && (!window.Text(kWindowTitle).empty() || control_box);
  DWORD style = WS_CLIPCHILDREN;
  if (border == kBorderNone) {
    style |= WS_POPUP;
  } else if (title_bar) {
    style |= WS_CAPTION;
  } else {
    style |= WS_POPUP | WS_DLGFRAME;
  }
  if (BorderResizable(border)) style |= WS_THICKFRAME;
  if (title_bar && control_box) {
    style |= WS_SYSMENU;
    if (window.Integer(kWindowMaximiseButton) != 0) style |= WS_MAXIMIZEBOX;
    if (window.Integer(kWindowMinimiseButton) != 0) style |= WS_MINIMIZEBOX;
  }
  DWORD extended_style = 0;
  if (window.Integer(kWindowShownInTaskbar) != 0) extended_style |= WS_EX_APPWINDOW;
  if (window.Integer(kWindowAlwaysOnTop) != 0) extended_style |= WS_EX_TOPMOST;
  return {style, extended_style};
}

// Where the window starts, in pixels at `dpi`: the stored size at `left`, `top` scaled. A
// window that starts centred is centred again in the screen's own pixels, where the scaled
// place of the centred stored size could be a pixel off.
RECT StartRect(const LoadedControl& stored, std::int32_t left, std::int32_t top, UINT dpi) {
  const SIZE size = ScaledSize(stored, dpi);
  POINT at = {Scaled(left, dpi), Scaled(top, dpi)};
  if (stored.Integer(kWindowStartPosition) == 1) {
    at = {CentredStart(0, GetSystemMetrics(SM_CXSCREEN), size.cx),
          CentredStart(0, GetSystemMetrics(SM_CYSCREEN), size.cy)};
  }
  return {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

void Apply(NativeWindow& window, NativeControl* /*native*/, const LoadedControl& control,
           std::int32_t number) {
  switch (number) {
    case kWindowTitle:
      SetTextGbk(window.handle, control.Text(number));
      break;
    case kWindowBackgroundColour:
      window.background.reset(CreateSolidBrush(ToColorref(control.Integer(number))));
      InvalidateRect(window.handle, nullptr, TRUE);
      break;
    default:
      break;  // the frame's properties take effect when the window is made
  }
}

}  // namespace

const ControlKindBinding kWindowKind = {
    .made_as = nullptr,
    .prepare = nullptr,
    .made_only_styles = 0,
    .font_property = -1,
    .least_height = nullptr,
    .apply = Apply,
    .read_live = nullptr,
    .read_live_state = nullptr,
    .restore_live_state = nullptr,
};

SIZE ScaledSize(const LoadedControl& stored, UINT dpi) {
  return {Scaled(stored.Integer(kWidth), dpi), Scaled(stored.Integer(kHeight), dpi)};
}

void PlaceTopLevel(const NativeWindow& window, const LoadedControl& stored) {
  const SIZE size = ScaledSize(stored, window.dpi);
  SetWindowPos(window.handle, nullptr, Scaled(stored.Integer(kLeft), window.dpi),
               Scaled(stored.Integer(kTop), window.dpi), size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MakeTopLevel(NativeWindow& window, const LoadedControl& stored, std::int32_t left,
                  std::int32_t top) {
  const WindowStyle style = StyleOf(stored);
  // Made on the primary screen, so at first at the system's DPI; once it is made, its own.
  window.dpi = SystemDpi();
  RECT outer = StartRect(stored, left, top, window.dpi);
  HWND handle = CreateWindowExW(
      style.extended_style, TopLevelClassName(), GbkToWide(stored.Text(kWindowTitle)).c_str(),
      style.style, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
      nullptr, nullptr, GetModuleHandleW(nullptr), &window);
  if (handle == nullptr) return false;
  window.dpi = WindowDpi(handle);
  outer = StartRect(stored, left, top, window.dpi);
  RECT made;
  GetWindowRect(handle, &made);
  if (EqualRect(&made, &outer) == 0) {
    SetWindowPos(handle, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A window that cannot be moved loses Move from its system menu.
  if (stored.Integer(kWindowMovable) == 0) {
    if (HMENU menu = GetSystemMenu(handle, FALSE)) DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
  }
  return true;
}

}  // namespace quorvel
