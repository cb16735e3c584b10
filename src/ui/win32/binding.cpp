/*
 * Binds the loaded window descriptions to native Win32 windows, keeping one NativeWindow per
 * window id in windows_. A top-level window is created first, then its controls, which are then
 * stacked and shown; later, properties are read and applied by window and control id. Each step
 * looks the window up again by id and does nothing, or fails, when the window is missing. Every
 * entry point runs inside RunGuarded. RunLoop pumps messages until a quit message, showing each
 * key press to PreTranslate first; Release destroys the windows, and the destructor runs it as
 * well.
 */
#include "ui/win32/binding.h"

#include <utility>

#include "ui/services/exception_guard.h"
#include "ui/win32/control_kinds.h"
#include "ui/win32/dpi.h"
#include "ui/win32/icon.h"
#include "ui/win32/top_level.h"
#include "ui/win32/window.h"

namespace quorvel {

// Destroys any windows still open, so no window outlives the binding.
Win32Binding::~Win32Binding() { Release(); }

// In stored (96-dpi) pixels, as the window's size is stored: the services centre the stored
// size on it.
ScreenGeometry Win32Binding::PrimaryScreen() {
  return RunGuarded([]() -> ScreenGeometry {
    const UINT dpi = SystemDpi();
    // Screen pixels are converted back to stored pixels at the system DPI: 1920 pixels at 144 dpi
    // become 1280.
    return {0, 0, Unscaled(GetSystemMetrics(SM_CXSCREEN), dpi),
            Unscaled(GetSystemMetrics(SM_CYSCREEN), dpi)};
  });
}

bool Win32Binding::CreateTopLevel(const LoadedWindow& window, std::int32_t left, std::int32_t top,
                                  std::span<const IconImage> icon) {
  return RunGuarded([&] {
    auto made = std::make_unique<NativeWindow>();
    made->id = window.window.id();
    // The window joins windows_ only after MakeTopLevel succeeds; on failure the unique_ptr frees
    // it.
    if (!MakeTopLevel(*made, window.window, left, top)) return false;
    NativeWindow& native = *made;
    // `native` stays valid after the move, because the map holds the same heap object; the stored
    // properties and icons are applied only once the window is registered.
    windows_[native.id] = std::move(made);
    ApplyStoredProperties(native, window.window);
    // The icon images are copied into the NativeWindow, so they stay available to SetWindowIcons
    // after this call returns.
    native.icon_images.assign(icon.begin(), icon.end());
    SetWindowIcons(native);
    return true;
  });
}

bool Win32Binding::CreateControl(const LoadedWindow& window, const LoadedControl& control) {
  return RunGuarded([&] {
    NativeWindow* native = Find(window.window.id());
    // If the window was never created, the control fails and no window is made for it.
    return native != nullptr && MakeNativeControl(*native, control);
  });
}

void Win32Binding::StackControls(const LoadedWindow& window) {
  RunGuarded([&] {
    NativeWindow* native = Find(window.window.id());
    if (native == nullptr) return;
    // The first stored control on top, each next one right below the one before it.
    HWND above = HWND_TOP;
    for (const LoadedControl& control : window.controls) {
      const NativeControl* made = native->Control(control.id());
      if (made == nullptr || made->handle == nullptr) continue;
      // These flags change only the Z order. A control without a handle is skipped, so the next
      // control goes below the last one that has a handle.
      SetWindowPos(made->handle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      above = made->handle;
    }
  });
}

void Win32Binding::ShowControl(const LoadedWindow& window, const LoadedControl& control) {
  RunGuarded([&] {
    NativeWindow* native = Find(window.window.id());
    const NativeControl* made = native != nullptr ? native->Control(control.id()) : nullptr;
    // SW_SHOWNA shows the control without activating it, so the focus stays where it is.
    if (made != nullptr && made->handle != nullptr) ShowWindow(made->handle, SW_SHOWNA);
  });
}

void Win32Binding::ShowTopLevel(const LoadedWindow& window) {
  RunGuarded([&] {
    NativeWindow* native = Find(window.window.id());
    if (native == nullptr || native->handle == nullptr) return;
    ShowWindow(native->handle, SW_SHOWNORMAL);
    SetForegroundWindow(native->handle);
    // Activation has given the focus to the first control; not every platform activates a
    // window that is shown, so the focus is set here as well.
    FocusFirstControl(*native);
    // Paints the window at once instead of waiting for a WM_PAINT from the queue.
    UpdateWindow(native->handle);
  });
}

std::optional<PropertyValue> Win32Binding::ReadLive(const LoadedWindow& window,
                                                    const LoadedControl& control,
                                                    std::int32_t number) {
  return RunGuarded([&]() -> std::optional<PropertyValue> {
    NativeWindow* native = Find(window.window.id());
    if (native == nullptr) return std::nullopt;
    return ReadLiveProperty(*native, control, number);
  });
}

void Win32Binding::Apply(const LoadedWindow& window, const LoadedControl& control,
                         std::int32_t number) {
  RunGuarded([&] {
    // A window that is not bound is silently ignored.
    if (NativeWindow* native = Find(window.window.id())) ApplyProperty(*native, control, number);
  });
}

bool Win32Binding::PreTranslate(const MSG& message) {
  return RunGuarded([&] {
    // Only key presses are offered to the window's key handling; every other message goes straight
    // on to TranslateMessage.
    if (message.message != WM_KEYDOWN || message.hwnd == nullptr) return false;
    // GA_ROOT maps a press in any control to its top-level window, and FindByHandle looks for that
    // window only among the bound windows.
    NativeWindow* window = FindByHandle(GetAncestor(message.hwnd, GA_ROOT));
    if (window == nullptr) return false;
    // GetKeyState sets the high bit, which makes the value negative, when the key is down as of
    // this message.
    const auto pressed = [](int key) { return GetKeyState(key) < 0; };
    // True when the window handled the key; the message is then neither translated nor dispatched.
    return HandleWindowKey(*window, message.wParam, pressed(VK_SHIFT), pressed(VK_CONTROL),
                           pressed(VK_MENU));
  });
}

int Win32Binding::RunLoop() {
  return RunGuarded([&] {
    running_ = true;
    MSG message{};
    int code = 0;
    for (;;) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      // GetMessageW returns 0 for WM_QUIT, whose wParam carries the code passed to
      // PostQuitMessage.
      if (got == 0) {
        code = static_cast<int>(message.wParam);
        break;
      }
      if (got == -1) break;  // no message can come any more
      if (PreTranslate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // running_ is cleared before returning, so a later Quit posts nothing.
    running_ = false;
    return code;
  });
}

void Win32Binding::Quit(int code) {
  // Outside the loop (a window destroyed while the binding is released) no quit request is
  // left behind for the next loop.
  if (running_) PostQuitMessage(code);
}

void Win32Binding::Release() {
  RunGuarded([&] {
    // Each window, and with it its controls, goes before the NativeWindow that holds their
    // fonts, brushes and icons.
    auto windows = std::exchange(windows_, {});
    for (auto& [id, window] : windows) {
      if (window->handle != nullptr) DestroyWindow(window->handle);
    }
  });
}

HWND Win32Binding::WindowHandle(std::uint32_t window_id) const {
  // Null when the window id is not bound.
  const NativeWindow* window = Find(window_id);
  return window != nullptr ? window->handle : nullptr;
}

HWND Win32Binding::ControlHandle(std::uint32_t window_id, std::uint32_t control_id) const {
  NativeWindow* window = Find(window_id);
  const NativeControl* control = window != nullptr ? window->Control(control_id) : nullptr;
  return control != nullptr ? control->handle : nullptr;
}

NativeWindow* Win32Binding::Find(std::uint32_t window_id) const {
  const auto entry = windows_.find(window_id);
  return entry == windows_.end() ? nullptr : entry->second.get();
}

// Searches the bound windows one by one; a null handle is turned away first, so it never matches a
// window that has no handle.
NativeWindow* Win32Binding::FindByHandle(HWND top_level) const {
  if (top_level == nullptr) return nullptr;
  for (const auto& [id, window] : windows_) {
    if (window->handle == top_level) return window.get();
  }
  return nullptr;
}

}  // namespace quorvel
