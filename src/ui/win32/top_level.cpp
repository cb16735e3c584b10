#include "ui/win32/top_level.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/services/window_layer.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/appearance.h"
#include "ui/win32/combo_box.h"
#include "ui/win32/control_kinds.h"
#include "ui/win32/icon.h"
#include "ui/win32/window.h"
#include "ui/win32/window_class.h"

namespace quorvel {
namespace {

NativeWindow* WindowOf(HWND handle) {
  return reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void PaintBackground(const NativeWindow& window, HDC dc) {
  RECT area;
  GetClientRect(window.handle, &area);
  FillRect(dc, &area,
           window.background ? window.background.get() : GetSysColorBrush(COLOR_BTNFACE));
}

// A button's click, by the mouse or by the keyboard press of the focused button.
void ReportClick(NativeWindow& window, HWND sender) {
  const NativeControl* control = window.ControlHolding(sender);
  if (control != nullptr && control->handle == sender && control->kind == ControlKind::kButton) {
    DeliverEvent(window.id, control->id, 0);
  }
}

// A new item chosen in a combo box's list or with the arrow keys on the closed box: screen
// readers read the box's value again.
void ReportSelectionChange(NativeWindow& window, HWND sender) {
  const NativeControl* control = window.ControlHolding(sender);
  if (control != nullptr && control->handle == sender && control->kind == ControlKind::kComboBox) {
    AnnounceValueChange(sender);
  }
}

void Activated(NativeWindow& window, bool active) {
  if (!active) {
    // Kept only when the focus is in one of the window's controls.
    const NativeControl* focused = window.ControlHolding(GetFocus());
    window.remembered_focus = focused != nullptr ? focused->handle : nullptr;
    return;
  }
  HWND remembered = std::exchange(window.remembered_focus, nullptr);
  if (remembered != nullptr && IsWindow(remembered) != 0 && IsWindowVisible(remembered) != 0 &&
      IsWindowEnabled(remembered) != 0) {
    SetFocus(remembered);
  } else {
    FocusFirstControl(window);
  }
}

// Shows the stored mouse pointer of the window or of the control under the mouse; false when
// none is stored there. The window's frame always keeps the platform's pointers.
bool SetStoredPointer(NativeWindow& window, HWND under, WORD hit) {
  HCURSOR cursor = nullptr;
  if (under == window.handle) {
    if (hit == HTCLIENT) cursor = window.cursor;
  } else if (const NativeControl* control = window.ControlHolding(under)) {
    cursor = control->cursor;
  }
  if (cursor == nullptr) return false;
  SetCursor(cursor);
  return true;
}

// Windows keeps a window within the screen's size plus its frame by default, so on a small
// screen the window would lose its right or lower part. The stored size holds on any screen,
// as a window that is partly off the screen.
void KeepStoredSize(const NativeWindow& window, MINMAXINFO& limits) {
  const LoadedWindow* loaded = FindLoadedWindow(window.id);
  if (loaded == nullptr) return;
  const SIZE size = ScaledSize(loaded->window, window.dpi);
  limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, size.cx);
  limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, size.cy);
}

// Windows asks for the window's size at the DPI of the screen it is moving to: the stored size
// scaled exactly, rather than the present size scaled, which rounding could make a pixel off.
bool AnswerDpiScaledSize(const NativeWindow& window, UINT dpi, SIZE& size) {
  const LoadedWindow* loaded = FindLoadedWindow(window.id);
  if (loaded == nullptr) return false;
  size = ScaledSize(loaded->window, dpi);
  return true;
}

// On a screen of another DPI, or when the screen's DPI changed: the window takes the outer
// rectangle Windows suggests (the scaled size, where the window is to be), and the controls,
// their fonts and the icons follow the new DPI.
void DpiChanged(NativeWindow& window, UINT dpi, const RECT& suggested) {
  window.dpi = dpi;
  SetWindowPos(window.handle, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (const LoadedWindow* loaded = FindLoadedWindow(window.id)) RelayControls(window, *loaded);
  SetWindowIcons(window);
}

LRESULT CALLBACK TopLevelProcedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* window = static_cast<NativeWindow*>(creation->lpCreateParams);
    window->handle = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  NativeWindow* window = WindowOf(handle);
  if (window == nullptr) return DefWindowProcW(handle, message, wparam, lparam);
  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(*window, reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED && lparam != 0) {
        ReportClick(*window, reinterpret_cast<HWND>(lparam));
      }
      if (HIWORD(wparam) == CBN_SELCHANGE && lparam != 0) {
        ReportSelectionChange(*window, reinterpret_cast<HWND>(lparam));
      }
      return 0;
    case WM_MEASUREITEM: {
      // The list's lines at first; the stored line spacing sets them afterwards.
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_COMBOBOX || item->itemID == static_cast<UINT>(-1)) return FALSE;
      item->itemHeight = static_cast<UINT>(FontLineHeight(DefaultGuiFont(window->dpi)));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_COMBOBOX) return FALSE;
      const NativeControl* box = window->ControlHolding(item->hwndItem);
      const ControlColours platform_colours;
      DrawComboItem(*item, box != nullptr ? box->colours : platform_colours, window->dpi);
      return TRUE;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const NativeControl* control = window->ControlHolding(reinterpret_cast<HWND>(lparam));
      HBRUSH brush = control != nullptr
                         ? AnswerColourMessage(*control, reinterpret_cast<HDC>(wparam))
                         : nullptr;
      if (brush != nullptr) return reinterpret_cast<LRESULT>(brush);
      return DefWindowProcW(handle, message, wparam, lparam);
    }
    case WM_SETCURSOR:
      if (SetStoredPointer(*window, reinterpret_cast<HWND>(wparam), LOWORD(lparam))) return TRUE;
      // A control without a pointer of its own shows its kind's usual one.
      if (reinterpret_cast<HWND>(wparam) != handle) return FALSE;
      return DefWindowProcW(handle, message, wparam, lparam);
    case WM_ACTIVATE:
      Activated(*window, LOWORD(wparam) != WA_INACTIVE);
      return 0;
    case WM_GETMINMAXINFO:
      KeepStoredSize(*window, *reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_GETDPISCALEDSIZE:
      return AnswerDpiScaledSize(*window, LOWORD(wparam), *reinterpret_cast<SIZE*>(lparam)) ? TRUE
                                                                                            : FALSE;
    case WM_DPICHANGED:
      DpiChanged(*window, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_DESTROY:
      window->handle = nullptr;
      for (NativeControl& control : window->controls) control.handle = nullptr;
      WindowDestroyed(window->id);
      return 0;
    case WM_NCDESTROY:
      // The controls are gone too by now: their fonts and brushes can go.
      SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
      window->FreeResources();
      return 0;
    default:
      return DefWindowProcW(handle, message, wparam, lparam);
  }
}

std::vector<HWND> FocusableInTabOrder(NativeWindow& window) {
  std::vector<HWND> focusable;
  const LoadedWindow* loaded = FindLoadedWindow(window.id);
  if (loaded == nullptr) return focusable;
  for (const std::uint32_t control_id : loaded->tab_order) {
    const NativeControl* control = window.Control(control_id);
    if (control != nullptr && control->handle != nullptr && IsWindowVisible(control->handle) != 0 &&
        IsWindowEnabled(control->handle) != 0) {
      focusable.push_back(control->handle);
    }
  }
  return focusable;
}

void MoveFocus(NativeWindow& window, bool backwards) {
  const std::vector<HWND> order = FocusableInTabOrder(window);
  if (order.empty()) return;
  const NativeControl* focused = window.ControlHolding(GetFocus());
  std::size_t at = order.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (focused != nullptr && order[i] == focused->handle) at = i;
  }
  std::size_t next = 0;
  if (at == order.size()) {
    next = backwards ? order.size() - 1 : 0;
  } else {
    next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  }
  SetFocus(order[next]);
}

bool EscCloses(const NativeWindow& window) {
  const LoadedWindow* loaded = FindLoadedWindow(window.id);
  return loaded != nullptr && loaded->window.Integer(kWindowEscCloses) != 0;
}

}  // namespace

const wchar_t* TopLevelClassName() {
  static const wchar_t* const kName =
      RegisterWindowClass(L"QuorvelWindow", Guarded<TopLevelProcedure>);
  return kName;
}

void FocusFirstControl(NativeWindow& window) {
  const std::vector<HWND> order = FocusableInTabOrder(window);
  if (!order.empty()) SetFocus(order.front());
}

bool HandleWindowKey(NativeWindow& window, WPARAM key, bool shift, bool control, bool alt) {
  switch (key) {
    case VK_TAB:
      if (control || alt) return false;
      MoveFocus(window, shift);
      return true;
    case VK_ESCAPE:
      if (shift || control || alt || !EscCloses(window)) return false;
      SendMessageW(window.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    case VK_F1:
      return true;  // no help
    default:
      return false;
  }
}

}  // namespace quorvel
